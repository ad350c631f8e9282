// UMaterialInstance: a parent material (or instance) with some parameters overridden. Overrides of names the
// chain does not define are never stored.
#pragma once

#include "Core/Map.h"
#include "World/MaterialInterface.h"

class UMaterialInstance : public UMaterialInterface
{
    VASTREL_CLASS(UMaterialInstance, UMaterialInterface)

public:
    UMaterialInstance() = default;

    // --- parent
    UMaterialInterface* GetParent() const { return Parent.Get(); }
    void SetParent(UMaterialInterface* NewParent) { Parent = NewParent; }

    // --- lifecycle overrides
    UMaterial* GetMaterial() const override;
    bool GetScalarParameterValue(FName Name, float& OutValue) const override;
    bool GetVectorParameterValue(FName Name, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName Name, UTexture*& OutValue) const override;

    // --- overrides (reflected; content fills them, dynamic instances write them)
    TObjectPtr<UMaterialInterface> Parent;
    TMap<FName, float> ScalarParameterValues;
    TMap<FName, FLinearColor> VectorParameterValues;
    TMap<FName, TObjectPtr<UTexture>> TextureParameterValues;
};
