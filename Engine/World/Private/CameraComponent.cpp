/*
 * On each tick, turns the camera to its owner's control rotation if bUsePawnControlRotation is set
 * and the owner implements IPawnControls.
 */
#include "World/CameraComponent.h"

#include "World/Actor.h"
#include "World/PawnControls.h"

UCameraComponent::UCameraComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UCameraComponent::TickComponent(float DeltaSeconds)
{
    if (!bUsePawnControlRotation) return;
    if (const IPawnControls* Controls = dynamic_cast<const IPawnControls*>(GetOwner()))
        SetWorldRotation(Controls->GetControlRotation());
}
