/*
 * Answers ray and transform questions by testing components one at a time, and keeps no state
 * between calls. Both ray tests measure along the direction as given, so their parameter is a
 * distance only when that direction has unit length. Their out parameters hold an answer only
 * after a true result: either one may be written before the last check fails.
 */
#include "Creation/CorvaneCreationMath.h"

#include <cmath>

namespace CorvaneCreationMath
{
namespace
{
constexpr double ParallelTolerance = 1e-8;

bool IsFinite(const FVector& V) { return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z); }

// A NaN component does not count as above the limit, because comparisons with NaN are false.
bool AnyAbove(const FVector& V, double Limit) { return FMath::Abs(V.X) > Limit || FMath::Abs(V.Y) > Limit || FMath::Abs(V.Z) > Limit; }

bool AnyAbove(const FQuat& Q, double Limit)
{
    return FMath::Abs(Q.X) > Limit || FMath::Abs(Q.Y) > Limit || FMath::Abs(Q.Z) > Limit || FMath::Abs(Q.W) > Limit;
}
} // namespace

bool IsFinite(const FTransform& Transform)
{
    const FQuat& Q = Transform.GetRotation();
    return IsFinite(Transform.GetLocation()) && IsFinite(Transform.GetScale3D()) && std::isfinite(Q.X) && std::isfinite(Q.Y) && std::isfinite(Q.Z) &&
           std::isfinite(Q.W);
}

bool RayIntersectsBox(const FVector& Origin, const FVector& Direction, const FBox& Box, float MaxDistance, float& OutEntry)
{
    // Near and Far bound the stretch of ray inside every slab tested so far. Starting Near at 0
    // rejects a box behind the origin, whose exits are negative.
    double Near = 0.0;
    double Far = MaxDistance;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Step = Direction[Axis];
        if (FMath::Abs(Step) < ParallelTolerance)
        {
            if (Origin[Axis] < Box.Min[Axis] || Origin[Axis] > Box.Max[Axis]) return false;
            continue;
        }
        const double T1 = (Box.Min[Axis] - Origin[Axis]) / Step;
        const double T2 = (Box.Max[Axis] - Origin[Axis]) / Step;
        // Min and Max order the two crossings for either ray direction: from 30 with step -1, a
        // slab of 10 to 20 gives T1 = 20 and T2 = 10, so the entry is 10.
        Near = FMath::Max(Near, FMath::Min(T1, T2));
        Far = FMath::Min(Far, FMath::Max(T1, T2));
        if (Near > Far) return false;
    }
    OutEntry = static_cast<float>(Near);
    return MaxDistance >= OutEntry;
}

bool IntersectRayWithPlane(const FVector& Origin, const FVector& Direction, const FVector& PlanePoint, const FVector& PlaneNormal, FVector& OutHit)
{
    const double Facing = PlaneNormal | Direction;
    if (FMath::Abs(Facing) < ParallelTolerance) return false;
    const double T = ((PlanePoint - Origin) | PlaneNormal) / Facing;
    if (!std::isfinite(T) || T < 0.0) return false;
    OutHit = Origin + Direction * T;
    return IsFinite(OutHit);
}

bool TransformsDiffer(const FTransform& A, const FTransform& B, double Tolerance)
{
    const FQuat& QA = A.GetRotation();
    const FQuat& QB = B.GetRotation();
    // Only when both the difference and the sum are large do the rotations differ. For (0,0,0,1)
    // and (0,0,0,-1) the difference has W = 2 but the sum is zero, so they match.
    const bool bRotationDiffers = AnyAbove(QA - QB, Tolerance) && AnyAbove(QA + QB, Tolerance);
    return bRotationDiffers || AnyAbove(A.GetLocation() - B.GetLocation(), Tolerance) || AnyAbove(A.GetScale3D() - B.GetScale3D(), Tolerance);
}

FVector SafeNormal(const FVector& Vector) { return Vector.GetSafeNormal(ParallelTolerance); }

bool IsUsableDirection(const FVector& Vector) { return AnyAbove(Vector, 1e-4); }
} // namespace CorvaneCreationMath
