/*
 * Turns a JSON asset file into an object by reading its root and dispatching on the "type" string.
 * Materials receive the parsed root, while a registered loader gets only the request. Reasons for
 * failure travel up in one error string, which the outer function logs once.
 */
#include "JsonAssetLoader.h"

#include "AssetsLog.h"
#include "JsonText.h"

namespace Vastrel::Assets
{
namespace
{
UObject* LoadByType(const FAssetLoadRequest& Request, FString& OutError)
{
    FJson Root;
    FString Type;
    if (!LoadJsonFile(Request.FilePath, Root, OutError)) return nullptr;
    if (!Root.is_object())
    {
        OutError = "not a JSON object";
        return nullptr;
    }
    // An absent type passes this check, because ReadString fails only on a wrong kind; Type then
    // stays empty.
    if (!ReadString(Root, "type", Type, OutError)) return nullptr;
    if (Type == "Material") return LoadMaterialAsset(Request, Root, OutError);
    // A registered loader reports its own failures.
    if (const FAssetRegistry::FLoader* Loader = FAssetRegistry::Get().FindJsonLoader(Type)) return (*Loader)(Request);
    if (Type == "ContentClass")
        OutError = FString::Printf("a content class: load it as the class %s.%s_C", Request.Path.PackageName, Request.Path.GetPackageLeaf());
    else
        OutError = FString::Printf("unknown asset type \"%s\"", Type);
    return nullptr;
}
} // namespace

UObject* LoadJsonAsset(const FAssetLoadRequest& Request)
{
    FString Error;
    UObject* Asset = LoadByType(Request, Error);
    // A null asset with an empty Error comes from a registered loader, so no second warning is
    // logged.
    if (!Asset && !Error.IsEmpty()) VASTREL_LOG(LogAssets, Warning, "Cannot load %s from %s: %s", Request.Path.ToString(), Request.FilePath, Error);
    return Asset;
}
} // namespace Vastrel::Assets
