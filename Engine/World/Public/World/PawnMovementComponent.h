// UPawnMovementComponent: movement driven by a pawn's input (through IPawnControls on the owner). Jumping and
// launching are answered by movement that supports them (character movement); here they do nothing.
#pragma once

#include "World/MovementComponent.h"

class IPawnControls;

class UPawnMovementComponent : public UMovementComponent
{
    VASTREL_CLASS(UPawnMovementComponent, UMovementComponent)

public:
    UPawnMovementComponent() = default;

    // --- input
    IPawnControls* GetPawnControls() const;
    // The owner's pending input, cleared; zero without a pawn owner.
    FVector ConsumeInputVector();

    // --- jumping and launching (false / nothing when unsupported)
    virtual bool DoJump() { return false; }
    virtual bool IsFalling() const { return false; }
    virtual bool IsMovingOnGround() const { return false; }
    // The velocity to take at the next movement step.
    virtual void Launch(const FVector& LaunchVelocity) {}

private:
    // The owner's controls, found once: a component's owner never changes, and the cast is asked every move.
    mutable const AActor* ControlsOwner = nullptr;
    mutable IPawnControls* Controls = nullptr;
};
