// Closed-form sweeps and gaps for the pairs a walking character meets on nearly every move, which Bullet's
// iterative cast answers many times slower: spheres and capsules against boxes (BoxSweep) and against other
// spheres and capsules standing parallel to them (CapsuleSweep). A pair none of them covers is Unhandled and left
// to Bullet.
#pragma once

#include <LinearMath/btTransform.h>

#include <optional>

class btCollisionShape;
class btConvexShape;

namespace ClosedFormSweep
{
// A start this close to the target touches it (Bullet's cast counts 0.001 as contact): moving along or away from
// the touched surface is free, moving into it is blocked at once.
constexpr double StartClearance = 0.002;
// Shallower than this, shapes touch rather than overlap (a shape resting on a floor does not overlap it).
constexpr double OverlapTolerance = 0.001;
// Moves this close to parallel with the touched surface count as along it (normals carry rounding noise).
constexpr double AlongFaceCosine = 1e-6;

enum class EResult
{
    Unhandled,
    Miss,
    Hit
};

struct FHit
{
    // Fraction of the move at first contact.
    double Time = 1.0;
    // World space: the contact on the target, and the target's normal there (towards the query).
    btVector3 Point{0, 0, 0};
    btVector3 Normal{0, 0, 0};
    // The box's child index inside a compound target, as Bullet reports it; -1 for a plain shape.
    int ChildIndex = -1;
};

// How Query stands against Target before it moves: the distance between them (negative when they overlap), and the
// target's nearest point with its normal there (towards the query).
struct FStart
{
    double Gap = 0.0;
    btVector3 Point{0, 0, 0};
    btVector3 Normal{0, 0, 0};
    int ChildIndex = -1;
};

// Earliest root of |Offset + t Direction| = Radius (Offset: start minus centre), or a negative value for none.
double EntryRoot(double DirectionSquared, double OffsetDotDirection, double OffsetSquared, double Radius);

// The distance between Query at Transform and Target's surface (negative when they overlap), where a closed form
// covers the pair.
std::optional<double> Gap(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform);

// Query (a sphere or capsule at From) moving by Delta against Target placed at TargetTransform. A start that
// overlaps deeper than OverlapTolerance is left to Bullet.
EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit);
} // namespace ClosedFormSweep
