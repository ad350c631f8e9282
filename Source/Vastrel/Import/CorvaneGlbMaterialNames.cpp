/*
 * Reduces names to a common spelling and compares an engine material's name with a GLB record's
 * through it, so case, spacing or punctuation does not prevent a match.
 */
#include "Import/CorvaneGlbMaterialInfo.h"

namespace CorvaneGlb
{
FString SanitizeGlbName(const FString& Name)
{
    FString Result;
    bool bInSeparatorRun = false;
    for (int32 Index = 0; Index < Name.Len(); ++Index)
    {
        const TCHAR Unit = Name[Index];
        if (FChar::IsAlnum(Unit))
        {
            Result.AppendChar(FChar::ToLower(Unit));
            bInSeparatorRun = false;
        }
        else if (!bInSeparatorRun)
        {
            Result.AppendChar(u'_');
            bInSeparatorRun = true;
        }
    }
    // Runs are already collapsed, so each end holds at most one "_"; a name of separators only,
    // such as "--", becomes "_" and then empty.
    if (Result.StartsWith(FString("_"), ESearchCase::CaseSensitive)) Result = Result.RightChop(1);
    if (Result.EndsWith(FString("_"), ESearchCase::CaseSensitive)) Result = Result.LeftChop(1);
    return Result;
}

bool GlbMaterialNameMatches(const FString& EngineMaterialName, const FCorvaneGlbMaterialInfo& Material)
{
    return EngineMaterialName.Equals(Material.Name, ESearchCase::IgnoreCase) || SanitizeGlbName(EngineMaterialName) == SanitizeGlbName(Material.Name);
}
} // namespace CorvaneGlb
