// Closed-form sweeps of spheres and capsules against boxes: a walking character's capsule over floors, walls and
// furniture boxes. Covered: a sphere in any direction; a capsule whose axis runs along one of the box's axes,
// moving along that axis or across it. Everything else is left to Bullet.
#pragma once

#include "ClosedFormSweep.h"

namespace BoxSweep
{
using ClosedFormSweep::EResult;
using ClosedFormSweep::FHit;
using ClosedFormSweep::FStart;

// How Query at Transform stands against Target, where the closed form covers the pair.
std::optional<FStart> Start(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform);

// Query (a sphere or capsule at From, clear of the box) moving by Delta against Target (a box, or a compound of
// exactly one box) placed at TargetTransform.
EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit);
} // namespace BoxSweep
