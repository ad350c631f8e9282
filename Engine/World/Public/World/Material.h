// UMaterial: shading model, blend mode and the named parameters with their defaults.
#pragma once

#include "Core/Map.h"
#include "World/MaterialInterface.h"

class UMaterial : public UMaterialInterface
{
    VASTREL_CLASS(UMaterial, UMaterialInterface)

public:
    UMaterial() = default;

    // --- lifecycle overrides
    UMaterial* GetMaterial() const override { return const_cast<UMaterial*>(this); }
    bool GetScalarParameterValue(FName Name, float& OutValue) const override;
    bool GetVectorParameterValue(FName Name, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName Name, UTexture*& OutValue) const override;

    // --- settings and parameter defaults (reflected; content fills them)
    EMaterialShadingModel ShadingModel = MSM_DefaultLit;
    EBlendMode BlendMode = BLEND_Opaque;
    bool TwoSided = false;
    float OpacityMaskClipValue = 0.3333f;
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;
    TMap<FName, TObjectPtr<UTexture>> TextureParameters;
};
