/*
 * Resolves the hit's stored actor and component references to plain pointers.
 */
#include "World/HitResult.h"

#include "World/Actor.h"
#include "World/PrimitiveComponent.h"

AActor* FHitResult::GetActor() const
{
    return HitActor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}
