/*
 * Flattens a material and its parameters into the fixed set of values the renderer shades with.
 * Resolve takes the shading and blend settings from the root material and asks the given material
 * for the rest, trying several parameter names for each value. The helpers return the first name
 * that answers, so the order of a list is its priority.
 */
#include "MaterialResolver.h"

#include "World/Material.h"

namespace
{
float ScalarOf(const UMaterialInterface& Material, std::initializer_list<const char*> Names, float Default)
{
    float Value = Default;
    for (const char* Name : Names)
        if (Material.GetScalarParameterValue(FName(Name), Value)) return Value;
    // Returns the default itself rather than Value, in case a failed lookup has written to it.
    return Default;
}

bool VectorOf(const UMaterialInterface& Material, std::initializer_list<const char*> Names, FLinearColor& OutValue)
{
    for (const char* Name : Names)
        if (Material.GetVectorParameterValue(FName(Name), OutValue)) return true;
    return false;
}

const UTexture* TextureOf(const UMaterialInterface& Material, std::initializer_list<const char*> Names)
{
    for (const char* Name : Names)
    {
        UTexture* Texture = nullptr;
        // A parameter that is found ends the search even if its texture is null; for the base
        // colour, Resolve then falls back to FirstColorTexture.
        if (Material.GetTextureParameterValue(FName(Name), Texture)) return Texture;
    }
    return nullptr;
}

bool IsDataMapName(const FString& Name)
{
    // Matches any part of the name, so "DetailNormalMap" counts as data and is not taken for a
    // colour.
    for (const char* Part : {"Normal", "Roughness", "Metallic", "Occlusion", "Emissive", "ClearCoat", "Sheen", "Transmission", "Specular"})
        if (Name.Contains(FString(Part))) return true;
    return false;
}

// The first texture parameter of the chain that is a colour map by its name.
const UTexture* FirstColorTexture(const UMaterialInterface& Material, const UMaterial& Root)
{
    // The root lists the names, but the values are asked of Material, so an instance's own texture
    // takes precedence.
    for (const auto& Pair : Root.TextureParameters)
    {
        if (IsDataMapName(Pair.Key.ToString())) continue;
        UTexture* Texture = nullptr;
        if (Material.GetTextureParameterValue(Pair.Key, Texture) && Texture) return Texture;
    }
    return nullptr;
}
} // namespace

FResolvedMaterial FMaterialResolver::Resolve(const UMaterialInterface* Material)
{
    FResolvedMaterial Out;
    const UMaterial* Root = Material ? Material->GetMaterial() : nullptr;
    if (!Root) return Out;

    Out.ShadingModel = Root->ShadingModel;
    Out.BlendMode = Root->BlendMode;
    Out.bTwoSided = Root->TwoSided;
    Out.OpacityMaskClip = ScalarOf(*Material, {"AlphaCutoff", "OpacityMaskClipValue"}, Root->OpacityMaskClipValue);

    FLinearColor Color = FLinearColor::White;
    if (VectorOf(*Material, {"BaseColorFactor", "Color", "BaseColor"}, Color)) Out.BaseColor = Color;
    else Out.BaseColor = FLinearColor::White;
    // The colour's alpha stands in when there is no Opacity parameter, so it must be read before
    // it is set to 1 below. A colour with alpha 0.4 gives an opacity of 0.4, untouched by
    // PhotoExposure.
    Out.Opacity = ScalarOf(*Material, {"Opacity"}, Out.BaseColor.A);
    Out.BaseColor = Out.BaseColor * ScalarOf(*Material, {"PhotoExposure"}, 1.0f);
    Out.BaseColor.A = 1.0f;
    Out.Metallic = ScalarOf(*Material, {"MetallicFactor", "Metallic"}, 0.0f);
    Out.Roughness = ScalarOf(*Material, {"RoughnessFactor", "Roughness", "CanvasRoughness"}, 0.5f);
    FLinearColor Emissive = FLinearColor::Black;
    // Strength counts only with an emissive colour; without one, Out keeps its initial emissive
    // colour.
    if (VectorOf(*Material, {"EmissiveFactor", "EmissiveColor"}, Emissive))
        Out.Emissive = Emissive * ScalarOf(*Material, {"EmissiveStrength", "EmissiveIntensity"}, 1.0f);
    Out.Emissive.A = 1.0f;
    Out.UVTile = ScalarOf(*Material, {"UVTile"}, 1.0f);
    Out.NormalScale = ScalarOf(*Material, {"NormalScale"}, 1.0f);
    Out.OcclusionStrength = ScalarOf(*Material, {"OcclusionStrength"}, 1.0f);

    Out.BaseColorTexture = TextureOf(*Material, {"BaseColorTexture", "Texture"});
    if (!Out.BaseColorTexture) Out.BaseColorTexture = FirstColorTexture(*Material, *Root);
    Out.NormalTexture = TextureOf(*Material, {"NormalTexture"});
    Out.MetallicRoughnessTexture = TextureOf(*Material, {"MetallicRoughnessTexture"});
    Out.OcclusionTexture = TextureOf(*Material, {"OcclusionTexture"});
    Out.EmissiveTexture = TextureOf(*Material, {"EmissiveTexture"});
    return Out;
}
