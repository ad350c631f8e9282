/*
 * Answers material queries along a parent chain that ends in a UMaterial. Shading model, blend
 * mode and sidedness come from that root, while a parameter comes from the nearest instance that
 * overrides it, or else from further up. Dynamic instances add setters that accept only names the
 * parent already knows.
 */
#include "World/MaterialInterface.h"

#include "World/Material.h"
#include "World/MaterialInstance.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/Texture.h"

#include "Object/ObjectGlobals.h"

// --- interface

EMaterialShadingModel UMaterialInterface::GetShadingModel() const
{
    const UMaterial* Root = GetMaterial();
    // A chain without a root material falls back to default lit here, and to opaque and one-sided
    // in the next two getters.
    return Root ? Root->ShadingModel : MSM_DefaultLit;
}

EBlendMode UMaterialInterface::GetBlendMode() const
{
    const UMaterial* Root = GetMaterial();
    return Root ? Root->BlendMode : BLEND_Opaque;
}

bool UMaterialInterface::IsTwoSided() const
{
    const UMaterial* Root = GetMaterial();
    return Root && Root->TwoSided;
}

// --- material

namespace
{
// Stored and output types are separate parameters, so a map of TObjectPtr can fill a raw pointer.
// A missing name returns false and leaves OutValue untouched.
template <typename TValue, typename TOut> bool ReadParameter(const TMap<FName, TValue>& Values, FName Name, TOut& OutValue)
{
    const TValue* Found = Values.Find(Name);
    if (!Found) return false;
    OutValue = *Found;
    return true;
}
} // namespace

bool UMaterial::GetScalarParameterValue(FName Name, float& OutValue) const { return ReadParameter(ScalarParameters, Name, OutValue); }
bool UMaterial::GetVectorParameterValue(FName Name, FLinearColor& OutValue) const { return ReadParameter(VectorParameters, Name, OutValue); }
bool UMaterial::GetTextureParameterValue(FName Name, UTexture*& OutValue) const { return ReadParameter(TextureParameters, Name, OutValue); }

// --- instance

UMaterial* UMaterialInstance::GetMaterial() const
{
    return Parent ? Parent->GetMaterial() : nullptr;
}

bool UMaterialInstance::GetScalarParameterValue(FName Name, float& OutValue) const
{
    // The instance's own value wins, and the parent is asked only when there is none. False means
    // that no level has the name.
    return ReadParameter(ScalarParameterValues, Name, OutValue) || (Parent && Parent->GetScalarParameterValue(Name, OutValue));
}

bool UMaterialInstance::GetVectorParameterValue(FName Name, FLinearColor& OutValue) const
{
    return ReadParameter(VectorParameterValues, Name, OutValue) || (Parent && Parent->GetVectorParameterValue(Name, OutValue));
}

bool UMaterialInstance::GetTextureParameterValue(FName Name, UTexture*& OutValue) const
{
    return ReadParameter(TextureParameterValues, Name, OutValue) || (Parent && Parent->GetTextureParameterValue(Name, OutValue));
}

// --- dynamic instance

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* Parent, UObject* Outer, FName Name)
{
    if (!Parent) return nullptr;
    UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(Outer, UMaterialInstanceDynamic::StaticClass(), Name, RF_Transient);
    // The parent must be set before any parameter, because the setters below look names up in it.
    Instance->SetParent(Parent);
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName Name, float Value)
{
    float Existing = 0.0f;
    // Existing only receives the lookup result, which is not used. A name the parent lacks is
    // ignored silently, as is every name when there is no parent.
    if (Parent && Parent->GetScalarParameterValue(Name, Existing)) ScalarParameterValues.Add(Name, Value);
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName Name, const FLinearColor& Value)
{
    FLinearColor Existing;
    if (Parent && Parent->GetVectorParameterValue(Name, Existing)) VectorParameterValues.Add(Name, Value);
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName Name, UTexture* Value)
{
    UTexture* Existing = nullptr;
    // A null texture is stored as an override too: reads then succeed with null instead of going
    // to the parent.
    if (Parent && Parent->GetTextureParameterValue(Name, Existing)) TextureParameterValues.Add(Name, TObjectPtr<UTexture>(Value));
}

void UMaterialInstanceDynamic::ClearParameterValues()
{
    // Emptying the maps does not reset values to zero; reads go through to the parent again.
    ScalarParameterValues.Empty();
    VectorParameterValues.Empty();
    TextureParameterValues.Empty();
}

void UMaterialInstanceDynamic::CopyParameterOverrides(const UMaterialInstance* Source)
{
    if (!Source) return;
    // Each map is replaced whole, so overrides missing from Source are lost. The parent stays the
    // same, and names are not checked against it as the setters do.
    ScalarParameterValues = Source->ScalarParameterValues;
    VectorParameterValues = Source->VectorParameterValues;
    TextureParameterValues = Source->TextureParameterValues;
}
