/*
 * Lets movement components tick and, on registering, picks the owner's root as the component to
 * move unless one is already set.
 */
#include "World/MovementComponent.h"

#include "World/Actor.h"
#include "World/SceneComponent.h"

UMovementComponent::UMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    if (!UpdatedComponent)
        if (AActor* Owner = GetOwner()) UpdatedComponent = Owner->GetRootComponent();
}
