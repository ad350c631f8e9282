/*
 * Gathers movement input for a pawn and passes turning input on to its player controller.
 * AddMovementInput adds to ControlInputVector until ConsumeMovementInputVector takes the sum and
 * clears it. AController drives PossessedBy and UnPossessed, which set only the pawn's end of the
 * link.
 */
#include "Framework/Pawn.h"

#include "Framework/Controller.h"
#include "Framework/PlayerController.h"
#include "World/PawnMovementComponent.h"

APawn::APawn() = default;

AController* APawn::GetController() const
{
    return Controller.Get();
}

bool APawn::IsLocallyControlled() const
{
    return Cast<APlayerController>(GetController()) != nullptr;
}

// Calls add up without a clamp: direction (1, 0, 0) at scale 1, then (0, 1, 0) at 0.5, leave (1,
// 0.5, 0). A pawn without a controller accepts input, and bForce gets past a controller that
// ignores it.
void APawn::AddMovementInput(const FVector& WorldDirection, float ScaleValue, bool bForce)
{
    if (ScaleValue == 0.0f || WorldDirection.IsZero()) return;
    const AController* Current = GetController();
    if (!bForce && Current && Current->IsMoveInputIgnored()) return;
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // Each call overwrites the last value, so a second call with no new input returns zero and
    // leaves zero here.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    return FindComponentByClass<UPawnMovementComponent>();
}

FVector APawn::GetVelocity() const
{
    const UPawnMovementComponent* Movement = GetMovementComponent();
    return Movement ? Movement->Velocity : FVector::ZeroVector;
}

FRotator APawn::GetControlRotation() const
{
    const AController* Current = GetController();
    return Current ? Current->GetControlRotation() : GetActorRotation();
}

// Axes whose flag is off keep the actor's own angle. With only yaw on, an actor at yaw 10 and a
// control rotation of pitch 30, yaw 90 ends at yaw 90 with its pitch unchanged.
void APawn::FaceRotation(const FRotator& NewControlRotation, float DeltaSeconds)
{
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll) return;
    FRotator Rotation = GetActorRotation();
    if (bUseControllerRotationPitch) Rotation.Pitch = NewControlRotation.Pitch;
    if (bUseControllerRotationYaw) Rotation.Yaw = NewControlRotation.Yaw;
    if (bUseControllerRotationRoll) Rotation.Roll = NewControlRotation.Roll;
    SetActorRotation(Rotation);
}

void APawn::AddControllerYawInput(float Value)
{
    // Without a player controller the value is dropped, not stored; pitch below works the same
    // way.
    if (APlayerController* Player = GetController<APlayerController>()) Player->AddYawInput(Value);
}

void APawn::AddControllerPitchInput(float Value)
{
    if (APlayerController* Player = GetController<APlayerController>()) Player->AddPitchInput(Value);
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
    SetOwner(NewController);
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    // Drops input not yet consumed, so it cannot move the pawn under its next controller.
    ControlInputVector = FVector::ZeroVector;
}
