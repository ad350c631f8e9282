// FPhysicsScene: the collision world of one UWorld, on Bullet. Constructing it registers it as the world's
// collision (UWorld::SetCollision) and as a component observer; from then on every registered primitive whose
// collision has queries enabled is mirrored, and kept in step when it moves, changes shape or settings, or
// leaves the world (unregistered, destroyed, actor destroyed). Hidden components keep colliding: hiding is a
// matter of drawing. Destroying the scene unregisters it; the world must outlive it.
//
// Queries (IWorldCollision, reached through UWorld's trace, sweep and overlap functions):
// - A component is found by a query by channel when its response to the channel is Overlap (a touch) or Block;
//   by a query by object type when its object type is asked for (always blocking).
// - Complex queries read a mesh's triangles, simple ones its collision primitives or bounds box.
// - A sweep or line that starts inside a shape reports a start-penetrating blocking hit at time 0 (lines do so
//   for convex shapes only), with the penetration depth and the normal that pushes the query out.
// - Swept component moves are blocked by a component when each blocks the other's object type; components of
//   the mover's own actor and its move-ignored actors never block. Moves out of a shape already overlapped are
//   not blocked by it.
// Bullet runs in double precision, so results are as exact 10 km from the origin as next to it.
#pragma once

#include "Core/Templates.h"
#include "World/ComponentObserver.h"
#include "World/WorldCollision.h"

class UWorld;

class FPhysicsScene final : public IWorldCollision, public IComponentObserver
{
public:
    explicit FPhysicsScene(UWorld* InWorld);
    ~FPhysicsScene() override;
    FPhysicsScene(const FPhysicsScene&) = delete;
    FPhysicsScene& operator=(const FPhysicsScene&) = delete;

    // --- lookup
    // The scene registered on World, or null.
    static FPhysicsScene* Find(const UWorld* World);
    UWorld* GetWorld() const { return World.Get(); }

    // --- IWorldCollision
    bool Trace(const FWorldCollisionQuery& Query, bool bMulti, TArray<FHitResult>& OutHits) const override;
    bool Overlap(const FWorldCollisionQuery& Query, TArray<FOverlapResult>& OutOverlaps) const override;
    bool TraceComponent(const UPrimitiveComponent* Component, const FVector& Start, const FVector& End, const FCollisionQueryParams& Params,
                        FHitResult& OutHit) const override;
    bool SweepComponent(const UPrimitiveComponent* Component, const FVector& End, const FQuat& Rotation, FHitResult& OutHit) const override;
    bool SweepSphereBlocking(const FVector& Start, const FVector& End, double Radius, ECollisionChannel Channel, const AActor* IgnoredActor,
                             double& OutTime) const override;

    // --- IComponentObserver
    void OnComponentRegistered(UActorComponent* Component) override;
    void OnComponentUnregistered(UActorComponent* Component) override;
    void OnComponentTransformChanged(USceneComponent* Component) override;
    void OnCollisionSettingsChanged(UPrimitiveComponent* Component) override;
    void OnRenderStateChanged(USceneComponent* Component) override;

private:
    struct FImpl;

    TWeakObjectPtr<UWorld> World;
    TUniquePtr<FImpl> Impl;
};
