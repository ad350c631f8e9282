// UBoxComponent: a box given by its half extent, scaled by the component's scale.
#pragma once

#include "World/ShapeComponent.h"

class UBoxComponent : public UShapeComponent
{
    VASTREL_CLASS(UBoxComponent, UShapeComponent)

public:
    UBoxComponent() = default;

    // --- size
    void SetBoxExtent(const FVector& NewExtent);
    void InitBoxExtent(const FVector& NewExtent) { BoxExtent = NewExtent; }
    const FVector& GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentScale(); }

    // --- lifecycle overrides
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    FVector BoxExtent = FVector(32.0);
};
