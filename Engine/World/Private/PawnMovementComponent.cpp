#include "World/PawnMovementComponent.h"

#include "World/Actor.h"
#include "World/PawnControls.h"

IPawnControls* UPawnMovementComponent::GetPawnControls() const
{
    return dynamic_cast<IPawnControls*>(GetOwner());
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    IPawnControls* Controls = GetPawnControls();
    return Controls ? Controls->ConsumeMovementInputVector() : FVector::ZeroVector;
}
