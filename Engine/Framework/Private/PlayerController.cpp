/*
 * Turns look input into control rotation once per tick and works out what the player sees. The
 * Add...Input functions only add to RotationInput; Tick samples the input stack first, then
 * applies and clears that sum and turns the pawn. The view point is derived on demand from the
 * view target, which possession resets to the new pawn.
 */
#include "Framework/PlayerController.h"

#include "Framework/HUD.h"
#include "Framework/Pawn.h"
#include "World/CameraComponent.h"
#include "World/World.h"

APlayerController::APlayerController()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bTickEvenWhenPaused = true;
    PrimaryActorTick.TickGroup = ETickingGroup::First;
}

// --- look input

void APlayerController::AddYawInput(float Value)
{
    // Not scaled by frame time, so callers pass amounts per frame: 1.5 and 0.5 at scale 1 leave 2
    // degrees pending. Input given while look is ignored is dropped, not kept for later.
    if (!IsLookInputIgnored()) RotationInput.Yaw += Value * InputYawScale;
}

void APlayerController::AddPitchInput(float Value)
{
    if (!IsLookInputIgnored()) RotationInput.Pitch += Value * InputPitchScale;
}

void APlayerController::AddRollInput(float Value)
{
    if (!IsLookInputIgnored()) RotationInput.Roll += Value * InputRollScale;
}

void APlayerController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Runs before RotationInput is read, so look bindings it fires turn the view in this same
    // tick.
    ProcessPlayerInput(DeltaSeconds);
    // With nothing pending the pawn is not turned here either, even if the control rotation was
    // set elsewhere.
    if (RotationInput.IsZero()) return;
    FRotator Rotation = GetControlRotation() + RotationInput;
    RotationInput = FRotator::ZeroRotator;
    // Normalizing has to come before clamping: a pitch of 350 becomes -10 and stays -10, while
    // clamping 350 first would throw the view up to 89.9.
    Rotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(Rotation.Pitch), -89.9, 89.9);
    Rotation.Yaw = FRotator::NormalizeAxis(Rotation.Yaw);
    Rotation.Roll = FRotator::NormalizeAxis(Rotation.Roll);
    SetControlRotation(Rotation);
    if (APawn* Controlled = GetPawn()) Controlled->FaceRotation(Rotation, DeltaSeconds);
}

// --- view target

void APlayerController::SetViewTarget(AActor* NewViewTarget, const FViewTargetTransitionParams& Params)
{
    // The new target takes effect at once for GetViewTarget; the transition is only stored. Null
    // returns the view to the pawn or the controller.
    ViewTarget = NewViewTarget;
    ViewTransition = Params;
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime, EViewTargetBlendFunction BlendFunction, float BlendExp, bool bLockOutgoing)
{
    SetViewTarget(NewViewTarget, FViewTargetTransitionParams{BlendTime, BlendFunction, BlendExp, bLockOutgoing});
}

AActor* APlayerController::GetViewTarget() const
{
    // The chain ends at the controller itself, so the result is never null and callers use it
    // unchecked.
    if (AActor* Target = ViewTarget.Get()) return Target;
    if (APawn* Controlled = GetPawn()) return Controlled;
    return const_cast<APlayerController*>(this);
}

UCameraComponent* APlayerController::FindViewCamera() const
{
    const AActor* Target = GetViewTarget();
    // With several active cameras, the first in the order of the component list wins.
    for (UCameraComponent* Camera : Target->GetComponentsByClass<UCameraComponent>())
        if (Camera->IsActive()) return Camera;
    return nullptr;
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (const UCameraComponent* Camera = FindViewCamera())
    {
        OutLocation = Camera->GetComponentLocation();
        OutRotation = Camera->GetComponentRotation();
        return;
    }
    const AActor* Target = GetViewTarget();
    OutLocation = Target->GetActorLocation();
    // The pawn may follow just part of the control rotation (yaw alone by default), so its actor
    // rotation would lose the pitch the player looks with. Other targets show their own facing.
    OutRotation = Target == GetPawn() || Target == this ? GetControlRotation() : Target->GetActorRotation();
}

// --- pause

bool APlayerController::SetPause(bool bPause)
{
    UWorld* World = GetWorld();
    if (!World) return false;
    World->SetPause(bPause);
    return true;
}

bool APlayerController::IsPaused() const
{
    const UWorld* World = GetWorld();
    return World && World->IsPaused();
}

// --- HUD

AHUD* APlayerController::GetHUD() const
{
    return MyHUD.Get();
}

void APlayerController::SetHUD(AHUD* HUD)
{
    MyHUD = HUD;
}

// --- lifecycle

void APlayerController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    // Replaces any view target set earlier, with the default transition and its blend time of 0.
    SetViewTarget(InPawn);
    SetupPawnInput(InPawn);
}
