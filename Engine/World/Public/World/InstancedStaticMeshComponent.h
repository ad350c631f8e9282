// UInstancedStaticMeshComponent: one mesh drawn at many transforms. Instance transforms are stored relative to
// the component; the bWorldSpace arguments convert from and to world space.
#pragma once

#include "World/StaticMeshComponent.h"

class UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    VASTREL_CLASS(UInstancedStaticMeshComponent, UStaticMeshComponent)

public:
    UInstancedStaticMeshComponent() = default;

    // --- instances
    // Returns the new instance's index.
    int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
    // False for an index out of range.
    bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewTransform, bool bWorldSpace = false);
    // Later instances move down one index. False for an index out of range.
    bool RemoveInstance(int32 InstanceIndex);
    void ClearInstances();
    int32 GetInstanceCount() const { return PerInstanceTransforms.Num(); }
    bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutTransform, bool bWorldSpace = false) const;

    // --- lifecycle overrides
    // Around every instance; an empty component has zero-sized bounds at its location.
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

private:
    TArray<FTransform> PerInstanceTransforms;
};
