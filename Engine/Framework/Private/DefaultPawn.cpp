/*
 * Sets up a pawn with a collision sphere as its root and a floating movement component, and gives
 * access to both.
 */
#include "Framework/DefaultPawn.h"

#include "World/FloatingPawnMovement.h"
#include "World/SphereComponent.h"

ADefaultPawn::ADefaultPawn()
{
    // Makes APawn::FaceRotation copy the controller's pitch too, so the whole actor tilts with the
    // view.
    bUseControllerRotationPitch = true;
    CollisionComponent = CreateDefaultSubobject<USphereComponent>(FName("CollisionComponent"));
    CollisionComponent->InitSphereRadius(35.0f);
    CollisionComponent->SetCollisionProfileName(FName("Pawn"));
    RootComponent = CollisionComponent.Get();
    MovementComponent = CreateDefaultSubobject<UFloatingPawnMovement>(FName("MovementComponent"));
}

USphereComponent* ADefaultPawn::GetCollisionComponent() const
{
    return CollisionComponent.Get();
}

UPawnMovementComponent* ADefaultPawn::GetMovementComponent() const
{
    return MovementComponent.Get();
}
