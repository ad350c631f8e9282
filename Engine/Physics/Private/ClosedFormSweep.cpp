/*
 * Answers start distances and sweeps for shape pairs that have an exact formula. Each call asks
 * the box form for a start first and the capsule form second; the first that gives one also
 * supplies the sweep that continues from it. Sweep settles overlapping and touching starts itself,
 * so the chosen form's sweep only ever begins from a positive gap. Unhandled hands the decision
 * back to the caller.
 */
#include "ClosedFormSweep.h"

#include "BoxSweep.h"
#include "CapsuleSweep.h"

#include <cmath>

namespace ClosedFormSweep
{
double EntryRoot(double DirectionSquared, double OffsetDotDirection, double OffsetSquared, double Radius)
{
    if (DirectionSquared <= 0.0) return -1.0;
    const double Half = OffsetDotDirection;
    // The dot product is half the quadratic's middle term, so its factors of two cancel. A start 5
    // before the centre, radius 1 and a move of 10 give inputs 100, -50 and 25: the discriminant
    // is 2500 - 100 * 24 = 100 and the root (50 - 10) / 100 = 0.4.
    const double Discriminant = Half * Half - DirectionSquared * (OffsetSquared - Radius * Radius);
    if (Discriminant < 0.0) return -1.0;
    return (-Half - std::sqrt(Discriminant)) / DirectionSquared;
}

namespace
{
// The closed form that covers the pair, with the pair's start; Unhandled when none does.
template <typename FOnCovered>
EResult WithCover(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform,
                  FOnCovered&& OnCovered)
{
    if (const std::optional<FStart> Box = BoxSweep::Start(Query, Transform, Target, TargetTransform)) return OnCovered(*Box, &BoxSweep::Sweep);
    if (const std::optional<FStart> Capsule = CapsuleSweep::Start(Query, Transform, Target, TargetTransform)) return OnCovered(*Capsule, &CapsuleSweep::Sweep);
    return EResult::Unhandled;
}

using FSweepFromOutside = EResult (*)(const btConvexShape&, const btTransform&, const btVector3&, const btCollisionShape&, const btTransform&, FHit&);
} // namespace

std::optional<double> Gap(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform)
{
    std::optional<double> Found;
    // Only the start is wanted here; the Miss returned below merely satisfies the callback's type
    // and is discarded.
    WithCover(Query, Transform, Target, TargetTransform, [&](const FStart& Start, FSweepFromOutside) {
        Found = Start.Gap;
        return EResult::Miss;
    });
    return Found;
}

EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit)
{
    if (Delta.length2() <= 0.0) return EResult::Unhandled;
    return WithCover(Query, From, Target, TargetTransform, [&](const FStart& Start, FSweepFromOutside SweepFromOutside) {
        if (Start.Gap < -OverlapTolerance) return EResult::Unhandled;
        if (Start.Gap <= StartClearance)
        {
            // The normal faces the query, so a clearly negative dot product means heading into the
            // surface.
            if (Start.Normal.dot(Delta.normalized()) >= -AlongFaceCosine) return EResult::Miss;
            if (Start.Gap <= 0.0)
            {
                OutHit = {0.0, Start.Point, Start.Normal, Start.ChildIndex};
                return EResult::Hit;
            }
        }
        return SweepFromOutside(Query, From, Delta, Target, TargetTransform, OutHit);
    });
}
} // namespace ClosedFormSweep
