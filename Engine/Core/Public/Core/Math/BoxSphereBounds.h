// FBoxSphereBounds: a box extent and a sphere radius about one origin, as primitives report their bounds.
#pragma once

#include "Core/Math/Box.h"
#include "Core/Math/Vector.h"

struct FTransform;

struct FBoxSphereBounds
{
    FVector Origin = FVector::ZeroVector;
    FVector BoxExtent = FVector::ZeroVector;
    double SphereRadius = 0.0;

    // --- construction
    FBoxSphereBounds() = default;
    FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
        : Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius) {}
    // The sphere is the one through the box corners; an invalid box gives zero bounds.
    explicit FBoxSphereBounds(const FBox& Box);

    // --- operations
    FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
    FVector GetBoxExtrema(bool bMax) const { return bMax ? Origin + BoxExtent : Origin - BoxExtent; }
    // The box is re-fitted around the transformed box; the radius grows by the largest axis scale.
    FBoxSphereBounds TransformBy(const FTransform& Transform) const;
    // Both bounds enclosed: the box around both boxes, the sphere about its centre that holds both spheres.
    FBoxSphereBounds operator+(const FBoxSphereBounds& Other) const;
    bool Equals(const FBoxSphereBounds& Other, double Tolerance = KINDA_SMALL_NUMBER) const;
};
