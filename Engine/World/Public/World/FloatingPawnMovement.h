// UFloatingPawnMovement: flying movement without gravity. Input accelerates up to MaxSpeed; without input the
// velocity brakes to rest. Moves the updated component directly (no sweep until a collision world is used).
#pragma once

#include "World/PawnMovementComponent.h"

class UFloatingPawnMovement : public UPawnMovementComponent
{
    VASTREL_CLASS(UFloatingPawnMovement, UPawnMovementComponent)

public:
    UFloatingPawnMovement();

    // --- lifecycle overrides
    float GetMaxSpeed() const override { return MaxSpeed; }
    // Takes the input, updates the velocity and moves.
    void TickComponent(float DeltaSeconds) override;

    // --- tuning (reflected)
    float MaxSpeed = 1200.0f;
    float Acceleration = 4000.0f;
    float Deceleration = 8000.0f;
};
