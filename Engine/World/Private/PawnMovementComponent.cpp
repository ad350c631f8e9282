/*
 * Fetches a pawn's pending movement input through the owner's IPawnControls interface, giving a
 * zero vector when the owner lacks it.
 */
#include "World/PawnMovementComponent.h"

#include "World/Actor.h"
#include "World/PawnControls.h"

IPawnControls* UPawnMovementComponent::GetPawnControls() const
{
    AActor* Owner = GetOwner();
    // The cast runs again only when the owner changes; a failed cast is remembered as null too.
    if (Owner != ControlsOwner)
    {
        ControlsOwner = Owner;
        Controls = dynamic_cast<IPawnControls*>(Owner);
    }
    return Controls;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    IPawnControls* Controls = GetPawnControls();
    return Controls ? Controls->ConsumeMovementInputVector() : FVector::ZeroVector;
}
