// The world's collision queries, provided by the physics module once it registers itself on a world
// (UWorld::SetCollision). Without it, code that would query (spring-arm probes, swept moves, traces) acts as if
// nothing is in the way.
#pragma once

#include "Core/Math/Math.h"
#include "World/Actor.h"
#include "World/CollisionQueryParams.h"
#include "World/CollisionShape.h"
#include "World/CollisionTypes.h"
#include "World/HitResult.h"
#include "World/OverlapResult.h"
// Hit and overlap results resolve their weak references inline: the classes they name must be complete.
#include "World/PrimitiveComponent.h"

// One trace, sweep or overlap: by channel (the components' responses to Channel decide) or by object type.
struct FWorldCollisionQuery
{
    FVector Start = FVector::ZeroVector;
    FVector End = FVector::ZeroVector;
    FQuat Rotation = FQuat::Identity;
    FCollisionShape Shape;
    ECollisionChannel Channel = ECC_Visibility;
    bool bByObjectType = false;
    FCollisionObjectQueryParams ObjectParams;
    FCollisionQueryParams Params;
};

class IWorldCollision
{
public:
    virtual ~IWorldCollision() = default;

    // Traces or sweeps Query.Shape from Start to End. Single: OutHits gets the first blocking hit only. Multi:
    // the overlaps met before the first blocking hit, nearest first, then that hit. True when a blocking hit was
    // found.
    virtual bool Trace(const FWorldCollisionQuery& Query, bool bMulti, TArray<FHitResult>& OutHits) const = 0;
    // Components overlapping Query.Shape placed at Query.Start. True when any of them blocks.
    virtual bool Overlap(const FWorldCollisionQuery& Query, TArray<FOverlapResult>& OutOverlaps) const = 0;
    // A line trace against Component alone (its own collision switch applies; responses do not).
    virtual bool TraceComponent(const UPrimitiveComponent* Component, const FVector& Start, const FVector& End,
                                const FCollisionQueryParams& Params, FHitResult& OutHit) const = 0;
    // Sweeps Component's own shape from its location to End at Rotation against what blocks it both ways. On a
    // blocking hit returns true; OutHit.Location is where it may stop (pulled back a hair from the contact).
    virtual bool SweepComponent(const UPrimitiveComponent* Component, const FVector& End, const FQuat& Rotation, FHitResult& OutHit) const = 0;
    // Sweeps a sphere from Start to End on Channel, ignoring IgnoredActor. On a blocking hit returns true with
    // OutTime the fraction of the way (0..1) at which the sphere stops.
    virtual bool SweepSphereBlocking(const FVector& Start, const FVector& End, double Radius, ECollisionChannel Channel,
                                     const AActor* IgnoredActor, double& OutTime) const = 0;
};
