// UMaterialInterface: what a primitive draws with. A material (UMaterial) defines the shading and named
// parameters with defaults; instances override parameters by name. A name the material does not define
// is unknown: reads return false and writes are silent no-ops.
#pragma once

#include "Core/Math/Math.h"
#include "Object/Enum.h"
#include "Object/Object.h"

class UMaterial;
class UTexture;

enum EMaterialShadingModel : uint8
{
    MSM_DefaultLit,
    MSM_Unlit
};
VASTREL_ENUM(EMaterialShadingModel, MSM_DefaultLit, MSM_Unlit)

enum EBlendMode : uint8
{
    BLEND_Opaque,
    BLEND_Masked,
    BLEND_Translucent,
    BLEND_Additive
};
VASTREL_ENUM(EBlendMode, BLEND_Opaque, BLEND_Masked, BLEND_Translucent, BLEND_Additive)

class UMaterialInterface : public UObject
{
    VASTREL_CLASS(UMaterialInterface, UObject)

public:
    UMaterialInterface() = default;

    // --- the material at the root of the chain (null for a broken chain)
    virtual UMaterial* GetMaterial() const { return nullptr; }
    EMaterialShadingModel GetShadingModel() const;
    EBlendMode GetBlendMode() const;
    bool IsTwoSided() const;

    // --- parameters: the nearest override in the chain, else the material's default
    virtual bool GetScalarParameterValue(FName Name, float& OutValue) const { return false; }
    virtual bool GetVectorParameterValue(FName Name, FLinearColor& OutValue) const { return false; }
    virtual bool GetTextureParameterValue(FName Name, UTexture*& OutValue) const { return false; }
};
