/*
 * Builds a character from a root collision capsule, a skeletal mesh attached to it and a movement
 * component, and turns jump and launch requests into calls on that component. Jump goes through
 * CanJump, which needs ground under the character, while LaunchCharacter works in the air too.
 */
#include "Framework/Character.h"

#include "Animation/SkeletalMeshComponent.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/CapsuleComponent.h"

ACharacter::ACharacter()
{
    PrimaryActorTick.bCanEverTick = true;
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName("CollisionCylinder"));
    CapsuleComponent->InitCapsuleSize(34.0f, 88.0f);
    CapsuleComponent->SetCollisionProfileName(FName("Pawn"));
    RootComponent = CapsuleComponent.Get();
    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(FName("CharMoveComp"));
    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("CharacterMesh0"));
    Mesh->SetupAttachment(CapsuleComponent.Get());
    Mesh->SetCollisionProfileName(FName("CharacterMesh"));
}

// --- components

UCapsuleComponent* ACharacter::GetCapsuleComponent() const { return CapsuleComponent.Get(); }
USkeletalMeshComponent* ACharacter::GetMesh() const { return Mesh.Get(); }
UCharacterMovementComponent* ACharacter::GetCharacterMovement() const { return CharacterMovement.Get(); }
// Hands back the stored component, where APawn's version searches the components by class.
UPawnMovementComponent* ACharacter::GetMovementComponent() const { return CharacterMovement.Get(); }

// --- jumping

bool ACharacter::CanJump() const
{
    const UPawnMovementComponent* Movement = GetCharacterMovement();
    return Movement && Movement->IsMovingOnGround();
}

void ACharacter::Jump()
{
    // The press is recorded even when CanJump refuses the jump; StopJumping clears only this flag
    // and leaves the movement alone.
    bPressedJump = true;
    if (UPawnMovementComponent* Movement = GetCharacterMovement(); Movement && CanJump()) Movement->DoJump();
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
}

// An axis without override adds to the current velocity. With velocity (300, 0, -100) and
// LaunchVelocity (0, 0, 500), no overrides give (300, 0, 400), and bZOverride alone gives (300, 0,
// 500).
void ACharacter::LaunchCharacter(const FVector& LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    UPawnMovementComponent* Movement = GetCharacterMovement();
    if (!Movement) return;
    FVector Final = LaunchVelocity;
    if (!bXYOverride)
    {
        Final.X += Movement->Velocity.X;
        Final.Y += Movement->Velocity.Y;
    }
    if (!bZOverride) Final.Z += Movement->Velocity.Z;
    Movement->Launch(Final);
}
