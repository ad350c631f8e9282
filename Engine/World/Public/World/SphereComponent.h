// USphereComponent: a sphere; its scaled radius uses the smallest axis scale.
#pragma once

#include "World/ShapeComponent.h"

class USphereComponent : public UShapeComponent
{
    VASTREL_CLASS(USphereComponent, UShapeComponent)

public:
    USphereComponent() = default;

    // --- size
    void SetSphereRadius(float NewRadius);
    void InitSphereRadius(float NewRadius) { SphereRadius = NewRadius; }
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    float GetScaledSphereRadius() const;

    // --- lifecycle overrides
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    float SphereRadius = 32.0f;
};
