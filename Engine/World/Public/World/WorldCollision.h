// The world's collision queries, provided by the physics module once it registers itself on a world
// (UWorld::SetCollision). Without it, code that would query (spring-arm probes, swept moves) acts as if
// nothing is in the way.
#pragma once

#include "Core/Math/Math.h"
#include "World/CollisionTypes.h"

class AActor;

class IWorldCollision
{
public:
    virtual ~IWorldCollision() = default;

    // Sweeps a sphere from Start to End on Channel, ignoring IgnoredActor. On a blocking hit returns true with
    // OutTime the fraction of the way (0..1) at which the sphere stops.
    virtual bool SweepSphereBlocking(const FVector& Start, const FVector& End, double Radius, ECollisionChannel Channel,
                                     const AActor* IgnoredActor, double& OutTime) const = 0;
};
