// ACharacter: a walking pawn with a capsule root (radius 34, half height 88, "Pawn" profile). The mesh and the
// character movement are filled in by the animation and physics modules; until a movement component is set,
// Jump and LaunchCharacter only record the request.
#pragma once

#include "Framework/Pawn.h"

class UCapsuleComponent;
class UPawnMovementComponent;
class USceneComponent;

class ACharacter : public APawn
{
    VASTREL_CLASS(ACharacter, APawn)

public:
    ACharacter();

    // --- components
    UCapsuleComponent* GetCapsuleComponent() const;
    USceneComponent* GetMesh() const;
    UPawnMovementComponent* GetCharacterMovement() const;
    UPawnMovementComponent* GetMovementComponent() const override { return GetCharacterMovement(); }
    // For the modules that provide the mesh and the movement.
    void SetMesh(USceneComponent* InMesh);
    void SetCharacterMovement(UPawnMovementComponent* InMovement);

    // --- jumping
    virtual void Jump();
    virtual void StopJumping();
    bool IsJumpRequested() const { return bPressedJump; }
    virtual bool CanJump() const;
    // Adds LaunchVelocity to the current velocity, or replaces its XY and/or Z part; applied at the next
    // movement step.
    virtual void LaunchCharacter(const FVector& LaunchVelocity, bool bXYOverride, bool bZOverride);

    // --- hooks
    // When the movement reports that falling ended on a walkable floor.
    virtual void Landed(const FHitResult& Hit) {}
    void NotifyLanded(const FHitResult& Hit) override { Landed(Hit); }

private:
    TObjectPtr<UCapsuleComponent> CapsuleComponent;
    TObjectPtr<USceneComponent> Mesh;
    TObjectPtr<UPawnMovementComponent> CharacterMovement;
    bool bPressedJump = false;
};
