/*
 * Links a controller to one pawn at a time, keeping both ends in step, and counts requests to
 * ignore move and look input.
 */
#include "Framework/Controller.h"

#include "Framework/Pawn.h"
#include "Framework/PlayerController.h"

AController::AController() = default;

void AController::Possess(APawn* InPawn)
{
    if (!InPawn || InPawn == GetPawn()) return;
    // Both old links are cut first, so neither the pawn's former controller nor this one's former
    // pawn keeps a stale link.
    if (AController* Previous = InPawn->GetController()) Previous->UnPossess();
    if (GetPawn()) UnPossess();
    Pawn = InPawn;
    InPawn->PossessedBy(this);
    SetControlRotation(InPawn->GetActorRotation());
    OnPossess(InPawn);
}

APawn* AController::GetPawn() const
{
    return Pawn.Get();
}

void AController::UnPossess()
{
    APawn* Current = GetPawn();
    if (!Current) return;
    // Runs while both ends are still linked, so the hook can use GetPawn.
    OnUnPossess();
    Current->UnPossessed();
    Pawn = nullptr;
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Requests nest: two calls with true need two with false, and surplus false calls stop at 0.
    IgnoreMoveInputCount = FMath::Max(0, IgnoreMoveInputCount + (bNewMoveInput ? 1 : -1));
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
    IgnoreLookInputCount = FMath::Max(0, IgnoreLookInputCount + (bNewLookInput ? 1 : -1));
}

bool AController::IsLocalPlayerController() const
{
    return IsA<APlayerController>();
}
