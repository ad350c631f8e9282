// Closed-form sweeps of spheres and capsules against spheres and capsules: characters walking into each other.
// Covered: two spheres, a sphere and a capsule, and two capsules whose axes are parallel (upright characters), in
// any direction. Tilted pairs are left to Bullet.
#pragma once

#include "ClosedFormSweep.h"

namespace CapsuleSweep
{
using ClosedFormSweep::EResult;
using ClosedFormSweep::FHit;
using ClosedFormSweep::FStart;

// How Query at Transform stands against Target, where the closed form covers the pair.
std::optional<FStart> Start(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform);

// Query (clear of Target) moving by Delta from From against Target placed at TargetTransform.
EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit);
} // namespace CapsuleSweep
