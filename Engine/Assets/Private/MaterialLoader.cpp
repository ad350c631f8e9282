/*
 * Builds a material from parsed JSON: a "parent" makes it an instance that overrides the parent's
 * parameters, otherwise it is a base material with its own shading settings. Both kinds share one
 * reader for scalars, vectors and textures, which writes straight into the new object's maps.
 * Because those writes happen as entries are read, a failure after creation marks the half-filled
 * object as garbage and returns null with OutError set.
 */
#include "JsonAssetLoader.h"

#include "Object/ObjectGlobals.h"
#include "World/Material.h"
#include "World/MaterialInstance.h"
#include "World/Texture.h"

namespace Vastrel::Assets
{
namespace
{
// Matches a word against Words, ignoring case, and returns its position. Callers cast that
// position to an enum, so the list must follow the enum's values from 0 without gaps: "masked" in
// the blend mode list gives 1. An empty word leaves InOutIndex at the caller's default.
bool ReadEnumWord(const FJson& Root, const char* Key, std::initializer_list<const char*> Words, int32& InOutIndex, FString& OutError)
{
    FString Word;
    if (!ReadString(Root, Key, Word, OutError)) return false;
    if (Word.IsEmpty()) return true;
    int32 Index = 0;
    for (const char* Candidate : Words)
    {
        if (Word.Equals(Candidate, ESearchCase::IgnoreCase))
        {
            InOutIndex = Index;
            return true;
        }
        ++Index;
    }
    OutError = FString::Printf("\"%s\": unknown value \"%s\"", Key, Word);
    return false;
}

// The parameter maps a material defines or an instance overrides.
struct FParameterMaps
{
    // References to the owner's maps: passing the struct by value still fills the material itself,
    // which must outlive it.
    TMap<FName, float>& Scalars;
    TMap<FName, FLinearColor>& Vectors;
    TMap<FName, TObjectPtr<UTexture>>& Textures;
};

// Null means either that the key is absent, which is fine, or that it holds something other than
// an object; only the second sets OutError. The pointer refers into Root and lasts no longer than
// it.
const FJson* FindObject(const FJson& Root, const char* Key, FString& OutError)
{
    const auto Found = Root.find(Key);
    if (Found == Root.end()) return nullptr;
    if (!Found->is_object()) OutError = FString::Printf("\"%s\" must be an object of named values", Key);
    return Found->is_object() ? &*Found : nullptr;
}

// OutError must be empty on entry, since the final result is read from it. Entries stored before a
// failure stay in the maps, so the caller has to discard their owner.
bool ReadParameters(const FJson& Root, FParameterMaps Maps, FString& OutError)
{
    if (const FJson* Scalars = FindObject(Root, "scalars", OutError))
        for (const auto& [Name, Value] : Scalars->items())
        {
            if (!Value.is_number()) { OutError = FString::Printf("scalar \"%s\" must be a number", Name.c_str()); return false; }
            Maps.Scalars.Add(FName(ToFString(Name)), Value.get<float>());
        }
    if (const FJson* Vectors = FindObject(Root, "vectors", OutError))
        for (const auto& [Name, Value] : Vectors->items())
        {
            FLinearColor Color;
            if (!ReadColor(Value, Color)) { OutError = FString::Printf("vector \"%s\" must be 3 or 4 numbers", Name.c_str()); return false; }
            Maps.Vectors.Add(FName(ToFString(Name)), Color);
        }
    if (const FJson* Textures = FindObject(Root, "textures", OutError))
        for (const auto& [Name, Value] : Textures->items())
        {
            if (!Value.is_string()) { OutError = FString::Printf("texture \"%s\" must be an asset path", Name.c_str()); return false; }
            // A missing texture is reported by the loader and leaves the parameter empty.
            Maps.Textures.Add(FName(ToFString(Name)), LoadObject<UTexture>(nullptr, ToFString(Value.get<std::string>())));
        }
    // A section of the wrong kind does not stop the reading above; it is turned into a failure
    // here, through the message FindObject left.
    return OutError.IsEmpty();
}

// Refuses an override of a name the parent chain does not define: instances never store those.
template <typename V, typename F> bool CheckDefined(TMap<FName, V>& Overrides, F IsDefined, const char* What, FString& OutError)
{
    // IsDefined answers for one name. The first undefined name ends the check, and an empty map
    // passes.
    for (const auto& Pair : Overrides)
    {
        if (!IsDefined(Pair.Key))
        {
            OutError = FString::Printf("the parent defines no %s parameter \"%s\"", What, Pair.Key);
            return false;
        }
    }
    return true;
}

UObject* LoadInstance(const FAssetLoadRequest& Request, const FJson& Root, const FString& ParentPath, FString& OutError)
{
    // The parent is loaded before the instance is created, so a missing parent leaves nothing to
    // clean up. It is requested as UMaterialInterface, not UMaterial, so it need not be a base
    // material.
    UMaterialInterface* Parent = LoadObject<UMaterialInterface>(nullptr, ParentPath);
    if (!Parent)
    {
        OutError = FString::Printf("parent material %s cannot be loaded", ParentPath);
        return nullptr;
    }
    UMaterialInstance* Instance = NewObject<UMaterialInstance>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    Instance->SetParent(Parent);
    // Overrides are stored first and checked afterwards. The checks ask Parent, not Instance, so
    // an override just stored cannot vouch for itself; the values fetched into V are dropped, as
    // only the found-or-not answer counts.
    if (!ReadParameters(Root, {Instance->ScalarParameterValues, Instance->VectorParameterValues, Instance->TextureParameterValues}, OutError) ||
        !CheckDefined(Instance->ScalarParameterValues, [Parent](FName Name) { float V; return Parent->GetScalarParameterValue(Name, V); }, "scalar", OutError) ||
        !CheckDefined(Instance->VectorParameterValues, [Parent](FName Name) { FLinearColor V; return Parent->GetVectorParameterValue(Name, V); }, "vector", OutError) ||
        !CheckDefined(Instance->TextureParameterValues, [Parent](FName Name) { UTexture* V; return Parent->GetTextureParameterValue(Name, V); }, "texture", OutError))
    {
        Instance->MarkAsGarbage();
        return nullptr;
    }
    return Instance;
}
} // namespace

// Unknown keys are refused for both kinds. The "type" key is allowed but not read here.
UObject* LoadMaterialAsset(const FAssetLoadRequest& Request, const FJson& Root, FString& OutError)
{
    FString ParentPath;
    if (!CheckKnownKeys(Root, {"type", "parent", "shadingModel", "blendMode", "twoSided", "scalars", "vectors", "textures"}, OutError) ||
        !ReadString(Root, "parent", ParentPath, OutError))
        return nullptr;
    // The shading model, blend mode and sidedness are read below, for materials without a parent
    // only.
    if (!ParentPath.IsEmpty()) return LoadInstance(Request, Root, ParentPath, OutError);

    // The defaults are enum values held as int32, so that ReadEnumWord can replace them with a
    // list position.
    int32 ShadingModel = MSM_DefaultLit;
    int32 BlendMode = BLEND_Opaque;
    bool bTwoSided = false;
    // All settings are read before the object exists, so a bad word returns without any cleanup.
    if (!ReadEnumWord(Root, "shadingModel", {"DefaultLit", "Unlit"}, ShadingModel, OutError) ||
        !ReadEnumWord(Root, "blendMode", {"Opaque", "Masked", "Translucent", "Additive"}, BlendMode, OutError) ||
        !ReadBool(Root, "twoSided", bTwoSided, OutError))
        return nullptr;
    // Created in the request's package under the path's object name, so that the object's own path
    // agrees with the one asked for.
    UMaterial* Material = NewObject<UMaterial>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    Material->ShadingModel = static_cast<EMaterialShadingModel>(ShadingModel);
    Material->BlendMode = static_cast<EBlendMode>(BlendMode);
    Material->TwoSided = bTwoSided;
    if (!ReadParameters(Root, {Material->ScalarParameters, Material->VectorParameters, Material->TextureParameters}, OutError))
    {
        // Parameters read before the error are already in the material, so it is given up whole
        // rather than returned incomplete.
        Material->MarkAsGarbage();
        return nullptr;
    }
    return Material;
}
} // namespace Vastrel::Assets
