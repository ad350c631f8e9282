/*
 * Turns the pending input into velocity, braking when there is none, and moves the updated
 * component without a sweep.
 */
#include "World/FloatingPawnMovement.h"

#include "World/SceneComponent.h"

UFloatingPawnMovement::UFloatingPawnMovement() = default;

void UFloatingPawnMovement::TickComponent(float DeltaSeconds)
{
    USceneComponent* Updated = GetUpdatedComponent();
    // Consumed before the early return, so input does not pile up while nothing can move.
    const FVector Input = ConsumeInputVector().GetClampedToMaxSize(1.0);
    if (!Updated || DeltaSeconds <= 0.0f) return;

    if (!Input.IsNearlyZero())
    {
        // Input also scales the top speed: half input allows half of MaxSpeed.
        Velocity = (Velocity + Input * (Acceleration * DeltaSeconds)).GetClampedToMaxSize(MaxSpeed * Input.Size());
    }
    else
    {
        const double Speed = Velocity.Size();
        // At speed 100 with deceleration 400 over 0.1 s, 60 remains, so velocity is scaled by 0.6.
        // The floor at 0 prevents reversing.
        const double Braked = FMath::Max(0.0, Speed - Deceleration * DeltaSeconds);
        Velocity = Speed > 0.0 ? Velocity * (Braked / Speed) : FVector::ZeroVector;
    }
    if (!Velocity.IsNearlyZero()) Updated->AddWorldOffset(Velocity * DeltaSeconds);
}
