// The geometry of creation mode: ray tests for picking and dragging and the comparisons its undo records use.
#pragma once

#include "Core/Math/Math.h"

namespace CorvaneCreationMath
{
// Every component of the location, rotation and scale is finite.
bool IsFinite(const FTransform& Transform);
// Slab test from Origin along Direction, up to MaxDistance: OutEntry is where the ray enters (0 when it starts
// inside). An axis with a direction component below 1e-8 fails unless Origin lies within the box on it.
bool RayIntersectsBox(const FVector& Origin, const FVector& Direction, const FBox& Box, float MaxDistance, float& OutEntry);
// The ray's crossing of the plane; false when parallel (|n . d| < 1e-8), behind the origin or not finite.
bool IntersectRayWithPlane(const FVector& Origin, const FVector& Direction, const FVector& PlanePoint, const FVector& PlaneNormal, FVector& OutHit);
// Differ by more than Tolerance in some component of the location or scale, or in rotation (q and -q are the
// same).
bool TransformsDiffer(const FTransform& A, const FTransform& B, double Tolerance = 0.001);
// Unit length, or zero when the squared length is at most 1e-8.
FVector SafeNormal(const FVector& Vector);
// Some component exceeds 1e-4 in magnitude: a direction worth following rather than a zeroed one.
bool IsUsableDirection(const FVector& Vector);
} // namespace CorvaneCreationMath
