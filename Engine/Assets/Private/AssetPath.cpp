/*
 * Splits asset path text into root, package and object name, and derives content file locations
 * from them. Parse fills its output only after each part has passed the checks. The getters slice
 * the stored PackageName without checking it again, so they rely on a path that Parse accepted.
 */
#include "Assets/AssetPath.h"

namespace
{
// "Type'/Game/X.X'" -> "/Game/X.X".
FString Unwrap(const FString& Text)
{
    FString Clean = Text.TrimStartAndEnd();
    int32 First = INDEX_NONE;
    int32 Last = INDEX_NONE;
    if (Clean.FindChar(u'\'', First) && Clean.FindLastChar(u'\'', Last) && Last > First + 1)
        Clean = Clean.Mid(First + 1, Last - First - 1);
    return Clean;
}

// These parts end up in file names, so a part that climbs a folder or names a drive must not pass.
bool IsPlainPart(const FString& Part)
{
    return !Part.IsEmpty() && Part != "." && Part != ".." && !Part.Contains("\\") && !Part.Contains(":");
}
} // namespace

bool FAssetPath::Parse(const FString& Text, FAssetPath& OutPath)
{
    const FString Clean = Unwrap(Text);
    if (!Clean.StartsWith("/")) return false;

    FString Package = Clean;
    FString Object;
    int32 Dot = INDEX_NONE;
    int32 LastSlash = INDEX_NONE;
    Clean.FindLastChar(u'/', LastSlash);
    // A dot counts only after the last slash: "/Game/Props/Crate.Crate" splits into
    // "/Game/Props/Crate" and "Crate", while the dot in "/Game/A.B/C" stays in the package and
    // fails the part check below.
    if (Clean.FindLastChar(u'.', Dot) && Dot > LastSlash)
    {
        Package = Clean.Left(Dot);
        Object = Clean.Mid(Dot + 1);
        if (!IsPlainPart(Object) || Object.Contains("/")) return false;
    }

    TArray<FString> Parts;
    // Empty parts are kept, so a doubled or trailing slash is rejected.
    Package.RightChop(1).ParseIntoArray(Parts, "/", false);
    if (Parts.Num() < 2) return false;
    for (const FString& Part : Parts)
        if (!IsPlainPart(Part) || Part.Contains(".")) return false;

    OutPath.Root = Parts[0];
    OutPath.PackageName = Package;
    OutPath.ObjectName = Object.IsEmpty() ? Parts.Last() : Object;
    return true;
}

FString FAssetPath::GetRelativePackagePath() const
{
    // Drops the root and both slashes around it: "/Game/Props/Crate" loses 4 + 2 characters and
    // leaves "Props/Crate".
    return PackageName.RightChop(Root.Len() + 2);
}

FString FAssetPath::GetContentFileBase() const
{
    if (Root.Equals("Game", ESearchCase::IgnoreCase)) return GetRelativePackagePath();
    // Imported-material parents keep their own root, with their files in a folder of that name.
    if (Root.Equals("InterchangeAssets", ESearchCase::IgnoreCase)) return PackageName.RightChop(1);
    return FString();
}

FString FAssetPath::GetPackageLeaf() const
{
    int32 LastSlash = INDEX_NONE;
    PackageName.FindLastChar(u'/', LastSlash);
    return PackageName.Mid(LastSlash + 1);
}
