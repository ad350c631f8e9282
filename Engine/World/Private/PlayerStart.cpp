/*
 * Gives a player start a root capsule of radius 40 and half height 92, so 184 tall, with the
 * NoCollision profile.
 */
#include "World/PlayerStart.h"

#include "World/CapsuleComponent.h"

APlayerStart::APlayerStart()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName("CollisionCapsule"));
    CapsuleComponent->InitCapsuleSize(40.0f, 92.0f);
    CapsuleComponent->SetCollisionProfileName(FName("NoCollision"));
    RootComponent = CapsuleComponent.Get();
}

UCapsuleComponent* APlayerStart::GetCapsuleComponent() const
{
    return CapsuleComponent.Get();
}
