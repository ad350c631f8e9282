// FResolvedMaterial: a material chain read down to what the shaders need. Parameter names follow the content's
// two families: the basic ones ("Color", "EmissiveColor", "Roughness", "Metallic", "Opacity") and the imported
// metal-rough ones ("BaseColorFactor", "BaseColorTexture", "MetallicRoughnessTexture", "NormalTexture", ...).
// The colour texture is "BaseColorTexture" (or "Texture"), else the chain's first texture that is not one of the
// other maps, so a photo material's "Painting" shows.
#pragma once

#include "Core/Math/LinearColor.h"
#include "World/MaterialInterface.h"

class UTexture;

struct FResolvedMaterial
{
    EMaterialShadingModel ShadingModel = MSM_DefaultLit;
    EBlendMode BlendMode = BLEND_Opaque;
    bool bTwoSided = false;
    float OpacityMaskClip = 0.3333f;
    FLinearColor BaseColor = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f);
    float Opacity = 1.0f;
    float Metallic = 0.0f;
    float Roughness = 0.5f;
    FLinearColor Emissive = FLinearColor::Black;
    float UVTile = 1.0f;
    float NormalScale = 1.0f;
    float OcclusionStrength = 1.0f;
    const UTexture* BaseColorTexture = nullptr;
    const UTexture* NormalTexture = nullptr;
    const UTexture* MetallicRoughnessTexture = nullptr;
    const UTexture* OcclusionTexture = nullptr;
    const UTexture* EmissiveTexture = nullptr;

    bool IsTranslucent() const { return BlendMode == BLEND_Translucent || BlendMode == BLEND_Additive; }
};

class FMaterialResolver
{
public:
    // Null (or a broken chain) gives the default surface: grey, lit, opaque.
    static FResolvedMaterial Resolve(const UMaterialInterface* Material);
};
