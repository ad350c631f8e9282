/*
 * Keeps a box and a sphere around one shared origin, and derives both anew when bounds are moved
 * or merged.
 */
#include "Core/Math/BoxSphereBounds.h"

#include "Core/Math/Transform.h"

FBoxSphereBounds::FBoxSphereBounds(const FBox& Box)
{
    if (!Box.IsValid()) return;
    Box.GetCenterAndExtents(Origin, BoxExtent);
    // Half the box diagonal, so the sphere reaches the corners: extents (1, 2, 2) give 3.
    SphereRadius = BoxExtent.Size();
}

FBoxSphereBounds FBoxSphereBounds::TransformBy(const FTransform& Transform) const
{
    const FBox Moved = GetBox().TransformBy(Transform);
    // Scales the old radius instead of using the new box, which rotation alone can enlarge.
    return FBoxSphereBounds(Moved.GetCenter(), Moved.GetExtent(), SphereRadius * Transform.GetMaximumAxisScale());
}

FBoxSphereBounds FBoxSphereBounds::operator+(const FBoxSphereBounds& Other) const
{
    const FBox Both = GetBox() + Other.GetBox();
    const FVector Centre = Both.GetCenter();
    // Must reach the far side of both spheres: with radius 1 at distance 5 from the new centre, 5
    // + 1 = 6.
    const double Radius = FMath::Max(FVector::Dist(Centre, Origin) + SphereRadius, FVector::Dist(Centre, Other.Origin) + Other.SphereRadius);
    return FBoxSphereBounds(Centre, Both.GetExtent(), Radius);
}

bool FBoxSphereBounds::Equals(const FBoxSphereBounds& Other, double Tolerance) const
{
    return Origin.Equals(Other.Origin, Tolerance) && BoxExtent.Equals(Other.BoxExtent, Tolerance) &&
           FMath::Abs(SphereRadius - Other.SphereRadius) <= Tolerance;
}
