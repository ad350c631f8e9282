// UStaticMeshComponent: draws and collides with a UStaticMesh ("BlockAllDynamic" by default). Sockets are the
// mesh's; materials are the overrides, else the mesh's slots.
#pragma once

#include "World/MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
    VASTREL_CLASS(UStaticMeshComponent, UMeshComponent)

public:
    UStaticMeshComponent();

    // --- mesh
    // Returns false when the mesh is already set (nothing changes then).
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const;

    // --- lifecycle overrides
    int32 GetNumMaterials() const override;
    UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
    bool DoesSocketExist(FName SocketName) const override;
    FTransform GetSocketTransform(FName SocketName, ERelativeTransformSpace Space = RTS_World) const override;
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    TObjectPtr<UStaticMesh> StaticMesh;
};
