// APawn: an actor a controller can possess. Movement input accumulates in the pawn until its movement
// component consumes it; while the controller ignores move input, AddMovementInput adds nothing unless forced.
#pragma once

#include "World/Actor.h"
#include "World/PawnControls.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

enum class EAutoReceiveInput : uint8
{
    Disabled,
    Player0
};

class APawn : public AActor, public IPawnControls
{
    VASTREL_CLASS(APawn, AActor)

public:
    APawn();

    // --- controller
    AController* GetController() const;
    template <typename T> T* GetController() const { return Cast<T>(GetController()); }
    bool IsControlled() const { return GetController() != nullptr; }
    // Controlled by a player controller (this program has one local player).
    bool IsLocallyControlled() const;
    bool IsPlayerControlled() const { return IsLocallyControlled(); }

    // --- movement input
    void AddMovementInput(const FVector& WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    virtual UPawnMovementComponent* GetMovementComponent() const;
    // The movement component's velocity, else zero.
    FVector GetVelocity() const;

    // --- controller rotation
    // Turns the pawn to the parts of the control rotation its bUseControllerRotation flags select.
    virtual void FaceRotation(const FRotator& NewControlRotation, float DeltaSeconds = 0.0f);
    void AddControllerYawInput(float Value);
    void AddControllerPitchInput(float Value);

    // --- IPawnControls
    FRotator GetControlRotation() const override;
    FVector ConsumeMovementInputVector() override;
    FVector GetPendingMovementInputVector() const override { return ControlInputVector; }

    // --- player input
    // Binds the pawn's input when a player controller possesses it, on a new component each time.
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
    // Made by the possessing player controller; null while no player controls the pawn.
    TObjectPtr<UInputComponent> InputComponent;

    // --- lifecycle overrides and hooks
    // When a controller takes this pawn.
    virtual void PossessedBy(AController* NewController);
    // When the controller lets go.
    virtual void UnPossessed();

    // --- settings (reflected)
    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    EAutoReceiveInput AutoPossessPlayer = EAutoReceiveInput::Disabled;

private:
    TObjectPtr<AController> Controller;
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;
};
