// UCapsuleComponent: a capsule along the component's Z axis. The half height runs from the centre to the tip
// of a cap and is never below the radius. Scaled radius uses the smaller of the X and Y scales, scaled half
// height the Z scale.
#pragma once

#include "World/ShapeComponent.h"

class UCapsuleComponent : public UShapeComponent
{
    VASTREL_CLASS(UCapsuleComponent, UShapeComponent)

public:
    UCapsuleComponent() = default;

    // --- size
    void SetCapsuleSize(float NewRadius, float NewHalfHeight);
    void SetCapsuleRadius(float NewRadius) { SetCapsuleSize(NewRadius, CapsuleHalfHeight); }
    void SetCapsuleHalfHeight(float NewHalfHeight) { SetCapsuleSize(CapsuleRadius, NewHalfHeight); }
    void InitCapsuleSize(float NewRadius, float NewHalfHeight);
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;

    // --- lifecycle overrides
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    float CapsuleHalfHeight = 44.0f;
    float CapsuleRadius = 22.0f;
};
