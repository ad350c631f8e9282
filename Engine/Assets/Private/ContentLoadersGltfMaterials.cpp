/*
 * Turns the "materials" array of a parsed glTF document into plain records, and a record into a
 * material instance. Reading needs only the JSON: the number and color readers overwrite a
 * record's default just when the key holds a usable value, so bad input never stops the load. For
 * the instance, the record's alpha mode, sidedness and unlit flag pick the parent asset by path,
 * and the factors are then set on a new child of that parent.
 */
#include "ContentLoadersGltfMaterials.h"

#include "Object/ObjectGlobals.h"
#include "World/MaterialInstance.h"

namespace Vastrel::Assets
{
namespace
{
void ReadNumber(const FJson& Object, const char* Key, float& InOutValue)
{
    const auto Found = Object.find(Key);
    if (Found != Object.end() && Found->is_number()) InOutValue = Found->get<float>();
}

void ReadFactorColor(const FJson& Object, const char* Key, FLinearColor& InOutColor)
{
    // The color is read into a local first, so whatever a failed ReadColor leaves there never
    // reaches InOutColor.
    const auto Found = Object.find(Key);
    FLinearColor Color;
    if (Found != Object.end() && ReadColor(*Found, Color)) InOutColor = Color;
}

// Matching is case-sensitive: "mask" ends as Opaque, like a missing key or a value that is not a
// string.
EGltfAlphaMode ReadAlphaMode(const FJson& Material)
{
    const auto Found = Material.find("alphaMode");
    if (Found == Material.end() || !Found->is_string()) return EGltfAlphaMode::Opaque;
    const std::string& Mode = Found->get_ref<const std::string&>();
    if (Mode == "MASK") return EGltfAlphaMode::Mask;
    if (Mode == "BLEND") return EGltfAlphaMode::Blend;
    return EGltfAlphaMode::Opaque;
}

FGltfMaterialRecord ReadMaterial(const FJson& Material)
{
    FGltfMaterialRecord Record;
    // An entry that is not an object still yields a default record, so record N stays paired with
    // material N.
    if (!Material.is_object()) return Record;
    if (const auto Name = Material.find("name"); Name != Material.end() && Name->is_string())
        Record.Name = ToFString(Name->get<std::string>());
    if (const auto Pbr = Material.find("pbrMetallicRoughness"); Pbr != Material.end() && Pbr->is_object())
    {
        ReadFactorColor(*Pbr, "baseColorFactor", Record.BaseColorFactor);
        ReadNumber(*Pbr, "metallicFactor", Record.MetallicFactor);
        ReadNumber(*Pbr, "roughnessFactor", Record.RoughnessFactor);
    }
    ReadFactorColor(Material, "emissiveFactor", Record.EmissiveFactor);
    // glTF's emissiveFactor has three components, so alpha is pinned to 1 whatever ReadColor
    // stored.
    Record.EmissiveFactor.A = 1.0f;
    Record.AlphaMode = ReadAlphaMode(Material);
    ReadNumber(Material, "alphaCutoff", Record.AlphaCutoff);
    if (const auto Sided = Material.find("doubleSided"); Sided != Material.end() && Sided->is_boolean())
        Record.bDoubleSided = Sided->get<bool>();
    // The key's presence alone makes the material unlit; its value is not looked at.
    if (const auto Extensions = Material.find("extensions"); Extensions != Material.end() && Extensions->is_object())
        Record.bUnlit = Extensions->contains("KHR_materials_unlit");
    return Record;
}
} // namespace

TArray<FGltfMaterialRecord> ReadGltfMaterials(const FJson& Document)
{
    TArray<FGltfMaterialRecord> Records;
    const auto Materials = Document.is_object() ? Document.find("materials") : Document.end();
    if (Materials == Document.end() || !Materials->is_array()) return Records;
    for (const FJson& Material : *Materials) Records.Add(ReadMaterial(Material));
    return Records;
}

FString GetGltfParentMaterialPath(const FGltfMaterialRecord& Record)
{
    // Indexed by the enum's value, so the words must keep the order of EGltfAlphaMode. A lit,
    // masked, double-sided record gives "MI_Default_Mask_DS".
    static const char* const ModeWords[] = {"Opaque", "Mask", "Blend"};
    return FString::Printf("/InterchangeAssets/gltf/MaterialInstances/MI_%s_%s%s", Record.bUnlit ? "Unlit" : "Default",
                           ModeWords[int32(Record.AlphaMode)], Record.bDoubleSided ? "_DS" : "");
}

UMaterialInstance* CreateGltfMaterialInstance(const FGltfMaterialRecord& Record, UObject* Outer, FName Name)
{
    UMaterialInterface* Parent = LoadObject<UMaterialInterface>(nullptr, GetGltfParentMaterialPath(Record));
    // Tested before NewObject, so a missing parent leaves no half-made instance in Outer.
    if (!Parent) return nullptr;
    UMaterialInstance* Instance = NewObject<UMaterialInstance>(Outer, Name, RF_Public);
    Instance->SetParent(Parent);
    Instance->VectorParameterValues.Add(FName("BaseColorFactor"), Record.BaseColorFactor);
    Instance->VectorParameterValues.Add(FName("EmissiveFactor"), Record.EmissiveFactor);
    Instance->ScalarParameterValues.Add(FName("MetallicFactor"), Record.MetallicFactor);
    Instance->ScalarParameterValues.Add(FName("RoughnessFactor"), Record.RoughnessFactor);
    // The cutoff is set for masked materials alone; for the other modes the record's value is
    // dropped.
    if (Record.AlphaMode == EGltfAlphaMode::Mask) Instance->ScalarParameterValues.Add(FName("AlphaCutoff"), Record.AlphaCutoff);
    return Instance;
}
} // namespace Vastrel::Assets
