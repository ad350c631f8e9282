// UMeshComponent: a primitive drawn from a mesh asset with per-slot override materials.
#pragma once

#include "World/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UMeshComponent, UPrimitiveComponent)

public:
    UMeshComponent();

    // --- materials
    // Every slot's material: the override, else the asset's.
    TArray<UMaterialInterface*> GetMaterials() const;
    void EmptyOverrideMaterials();
};
