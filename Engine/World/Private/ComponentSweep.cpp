/*
 * Shortens a component's move at the first blocking hit and reports that hit to both sides.
 * SweepMove only works out the target and the hit, and DispatchBlockingHit then broadcasts
 * OnComponentHit.
 */
#include "ComponentSweep.h"

#include "World/Actor.h"
#include "World/PrimitiveComponent.h"
#include "World/World.h"

namespace ComponentSweep
{
bool SweepMove(const USceneComponent& Component, FTransform& InOutTarget, FHitResult& OutHit)
{
    const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(&Component);
    const UWorld* World = Component.GetWorld();
    const IWorldCollision* Collision = World ? World->GetCollision() : nullptr;
    if (!Primitive || !Collision || !Primitive->IsRegistered() || !Primitive->IsQueryCollisionEnabled()) return false;
    // A move that only rotates is not swept and goes straight to its target.
    if (InOutTarget.GetLocation().Equals(Component.GetComponentLocation(), 1e-9)) return false;
    if (!Collision->SweepComponent(Primitive, InOutTarget.GetLocation(), InOutTarget.GetRotation(), OutHit)) return false;
    // Only the location is cut back; the requested rotation stays.
    InOutTarget.SetLocation(OutHit.Location);
    return true;
}

void DispatchBlockingHit(USceneComponent& Moved, const FHitResult& Hit)
{
    UPrimitiveComponent* Mover = Cast<UPrimitiveComponent>(&Moved);
    UPrimitiveComponent* Other = Hit.GetComponent();
    if (!Mover) return;
    Mover->OnComponentHit.Broadcast(Mover, Hit.GetActor(), Other, FVector::ZeroVector, Hit);
    if (!Other) return;
    // The other side gets a copy with flipped normals: a floor's normal (0, 0, 1) arrives there as
    // (0, 0, -1), with the mover as the hit actor and component.
    FHitResult Reversed = Hit;
    Reversed.Normal = -Hit.Normal;
    Reversed.ImpactNormal = -Hit.ImpactNormal;
    Reversed.HitActor = Mover->GetOwner();
    Reversed.Component = Mover;
    Other->OnComponentHit.Broadcast(Other, Mover->GetOwner(), Mover, FVector::ZeroVector, Reversed);
}
} // namespace ComponentSweep
