// ACharacter: a walking pawn with a capsule root (radius 34, half height 88, "Pawn" profile) moved by its
// character movement ("CharMoveComp"); its skeletal mesh "CharacterMesh0" hangs below the capsule.
#pragma once

#include "Framework/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

class ACharacter : public APawn
{
    VASTREL_CLASS(ACharacter, APawn)

public:
    ACharacter();

    // --- components
    UCapsuleComponent* GetCapsuleComponent() const;
    USkeletalMeshComponent* GetMesh() const;
    UCharacterMovementComponent* GetCharacterMovement() const;
    UPawnMovementComponent* GetMovementComponent() const override;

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
    TObjectPtr<USkeletalMeshComponent> Mesh;
    TObjectPtr<UCharacterMovementComponent> CharacterMovement;
    bool bPressedJump = false;
};
