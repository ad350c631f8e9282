// UMaterialInstanceDynamic: a material instance made and changed at run time.
#pragma once

#include "World/MaterialInstance.h"

class UMaterialInstanceDynamic : public UMaterialInstance
{
    VASTREL_CLASS(UMaterialInstanceDynamic, UMaterialInstance)

public:
    UMaterialInstanceDynamic() = default;
    // Null when Parent is null. The instance lives inside Outer (and dies with it).
    static UMaterialInstanceDynamic* Create(UMaterialInterface* Parent, UObject* Outer, FName Name = FName());

    // --- parameters (a name the parent chain does not define is ignored)
    void SetScalarParameterValue(FName Name, float Value);
    void SetVectorParameterValue(FName Name, const FLinearColor& Value);
    void SetTextureParameterValue(FName Name, UTexture* Value);
    // Drops every override, so the parent's values show again.
    void ClearParameterValues();
    // Takes the overrides of Source (an instance of the same chain).
    void CopyParameterOverrides(const UMaterialInstance* Source);
};
