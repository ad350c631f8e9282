// Closed-form sweeps of spheres and capsules against boxes: the pairs a walking character meets on nearly every
// move (its capsule over floors, walls and furniture boxes), which Bullet's iterative cast answers many times
// slower. Covered: a sphere in any direction; a capsule whose axis runs along one of the box's axes, moving along
// that axis or across it. Everything else, and every start within a hair of the box, is left to Bullet, whose
// touching-contact rules then apply unchanged.
#pragma once

#include <LinearMath/btTransform.h>

#include <optional>

class btCollisionShape;
class btConvexShape;

namespace BoxSweep
{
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
    // World space: the contact on the box, and the box's normal there (towards the query).
    btVector3 Point{0, 0, 0};
    btVector3 Normal{0, 0, 0};
    // The box's child index inside a compound target, as Bullet reports it; -1 for a plain box.
    int ChildIndex = -1;
};

// The distance between Query at Transform and Target's surface (negative when they overlap), where the closed form
// covers the pair.
std::optional<double> Gap(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform);

// Query (a sphere or capsule at From) moving by Delta against Target (a box, or a compound of exactly one box)
// placed at TargetTransform.
EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit);
} // namespace BoxSweep
