// AController: what possesses a pawn and holds the control rotation. Ignoring move and look input is
// counted: each SetIgnore...(true) needs one SetIgnore...(false) before input flows again.
#pragma once

#include "World/Actor.h"

class APawn;

class AController : public AActor
{
    VASTREL_CLASS(AController, AActor)

public:
    AController();

    // --- possession
    // Takes Pawn from its current controller and leaves this controller's current pawn first.
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    APawn* GetPawn() const;
    template <typename T> T* GetPawn() const { return Cast<T>(GetPawn()); }

    // --- control rotation
    virtual FRotator GetControlRotation() const { return ControlRotation; }
    virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

    // --- ignoring input (counted)
    void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreMoveInput() { IgnoreMoveInputCount = 0; }
    bool IsMoveInputIgnored() const { return IgnoreMoveInputCount > 0; }
    void SetIgnoreLookInput(bool bNewLookInput);
    void ResetIgnoreLookInput() { IgnoreLookInputCount = 0; }
    bool IsLookInputIgnored() const { return IgnoreLookInputCount > 0; }
    void ResetIgnoreInputFlags() { ResetIgnoreMoveInput(); ResetIgnoreLookInput(); }

    // --- overridable hooks
    // After the pawn is possessed (the pawn's PossessedBy ran).
    virtual void OnPossess(APawn* InPawn) {}
    // Before the pawn is let go.
    virtual void OnUnPossess() {}
    bool IsLocalPlayerController() const;

protected:
    FRotator ControlRotation = FRotator::ZeroRotator;

private:
    TObjectPtr<APawn> Pawn;
    int32 IgnoreMoveInputCount = 0;
    int32 IgnoreLookInputCount = 0;
};
