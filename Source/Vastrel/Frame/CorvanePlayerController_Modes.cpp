// Switching between character and creation mode, the floating panels' toggles, the input state of play with
// panels, the inventory hint and the quick-access bar's toast.
//
// Sections: input mode; creation mode; panels; hint and toast.

#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvanePlayerController.h"
#include "World/SpringArmComponent.h"
#include "World/World.h"

namespace
{
// Moves the controller between character and creation mode and owns the two timed texts, the
// inventory hint and the toast. One toggle serves both directions: the component's active flag
// picks leaving or entering, and entering rebinds the character while carrying the current view
// over. Input state is restored through RefreshInputModeForPanels, which the panel code calls
// after it opens or closes a widget. Hint and toast each have a single timer handle, so a newer
// text takes over the countdown of the older one.
constexpr float ToastSeconds = 2.8f;
constexpr float ArmCollisionTestLimit = 1000.0f;
} // namespace

// --- input mode

void ACorvanePlayerController::RefreshInputModeForPanels()
{
    ApplyCharacterInputMode();
    // Closing the system menu over creation mode brings the tool panel and gizmo back.
    if (IsCreationModeActive()) CreationMode->SetModeSuspended(false);
}

// The pointer is tested before the flag, so callers such as HandleEscape may use CreationMode
// without a null check of their own after a true result.
bool ACorvanePlayerController::IsCreationModeActive() const
{
    return CreationMode && CreationMode->bActive;
}

// --- creation mode

void ACorvanePlayerController::ToggleCreationMode()
{
    if (!CreationMode) return;
    if (CreationMode->bActive)
    {
        // The character stays possessed and the camera where it is.
        CreationMode->ExitCreationMode();
        bOrbitingCamera = false;
        FlushPressedKeys();
        ApplyCharacterInputMode();
        return;
    }

    ClearGlbPlacementPreview(FString("CreationMode"));
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    // The bound character may be missing or on its way out, so the possessed pawn is tried next.
    // It can be the same dying actor, hence the second test below.
    if (!Character || Character->IsActorBeingDestroyed()) Character = GetPawn<ABrannockPlayerCharacter>();
    if (Character && Character->IsActorBeingDestroyed()) Character = nullptr;
    USpringArmComponent* Boom = Character ? Character->CameraBoom.Get() : nullptr;
    if (Boom)
    {
        // Entering keeps the current view: remember it across the bind, which resets the camera.
        const FRotator ViewRotation = Boom->GetComponentRotation();
        const float ViewLength = Boom->TargetArmLength;
        const FRotator ViewControl = GetControlRotation();
        BindControlledCharacter();
        // The bind may have changed the boom, so the member is tested and used here instead of the
        // local pointer taken before it.
        if (CharacterCameraBoom)
        {
            CameraOrbitRotation = ViewRotation.GetNormalized();
            CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
            // Wanted and actual length get the same value and the velocity goes to zero, which
            // leaves no gap between the two to be closed after the switch.
            DesiredArmLength = ViewLength;
            CharacterCameraBoom->TargetArmLength = ViewLength;
            // The comparison is strict: a boom of 999 keeps the collision test, one of 1000 or
            // more goes without it.
            SetBoomCollisionTest(ViewLength < ArmCollisionTestLimit);
            ArmLengthVelocity = 0.0f;
            SetControlRotation(ViewControl);
        }
    }
    else
    {
        BindControlledCharacter();
    }

    if (ControlledCharacter) ControlledCharacter->SetRunning(false);
    bOrbitingCamera = false;
    bLeftMouseSelecting = false;
    bSelectionMarqueeActive = false;
    ClearUnitSelection();
    CreationMode->EnterCreationMode();
    // The component can stay inactive after the call. The input mode is then left alone, though
    // the selection is already cleared and the character rebound.
    if (CreationMode->bActive)
    {
        ApplyCharacterInputMode();
        CreationMode->SetModeSuspended(false);
    }
    EnsureQuickAccessWidget();
}

void ACorvanePlayerController::ToggleSaveToInventoryTool()
{
    if (!IsCreationModeActive()) return;
    const bool bSaving = CreationMode->CurrentTool == ECorvaneCreationTool::SaveToInventory;
    // Switching off leads to Translate, whichever tool was in use before saving was switched on.
    CreationMode->SetCreationTool(bSaving ? ECorvaneCreationTool::Translate : ECorvaneCreationTool::SaveToInventory);
}

// --- panels

void ACorvanePlayerController::ToggleBackgroundMusic()
{
    ACorvaneGameMode* GameMode = GetWorld() ? GetWorld()->GetAuthGameMode<ACorvaneGameMode>() : nullptr;
    if (GameMode && !GameMode->IsActorBeingDestroyed()) GameMode->ToggleBackgroundMusic();
}

// --- hint and toast

void ACorvanePlayerController::SetInventoryHint(const FText& Hint, float Seconds)
{
    // The old timer goes first, or its countdown would wipe the new hint early. With Seconds at
    // zero or below no timer is set, and the hint stays until it is replaced or cleared. The text
    // is stored even without a widget, so that ToggleInventoryPanel can show it later.
    UWorld* World = GetWorld();
    if (World) World->GetTimerManager().ClearTimer(InventoryHintTimerHandle);
    InventoryHint = Hint;
    if (ObjectPlacementWidget) ObjectPlacementWidget->SetStatusMessage(Hint);
    if (World && Seconds > 0.0f)
    {
        World->GetTimerManager().SetTimer(InventoryHintTimerHandle, this, &ACorvanePlayerController::ClearInventoryHint, Seconds, false);
    }
}

// Serves as the timer's callback and as a direct call from CloseInventoryPanel; in the second case
// a countdown may still be running and has to be stopped.
void ACorvanePlayerController::ClearInventoryHint()
{
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearTimer(InventoryHintTimerHandle);
    InventoryHint = FText();
    if (ObjectPlacementWidget) ObjectPlacementWidget->ClearStatusMessage();
}

// The bar must be ensured first, because ShowStatusOnBar drops the text when there is no widget.
void ACorvanePlayerController::ShowToast(const FText& Text, bool bSuccess)
{
    EnsureQuickAccessWidget();
    ShowStatusOnBar(Text, bSuccess);
    ArmToastHide(ToastSeconds);
}

void ACorvanePlayerController::ArmToastHide(float Seconds)
{
    if (UWorld* World = GetWorld())
    {
        // Restarts the countdown: a second toast 1.0 s after the first is hidden 3.8 s after the
        // first, not 2.8 s.
        World->GetTimerManager().ClearTimer(ToastTimerHandle);
        World->GetTimerManager().SetTimer(ToastTimerHandle, this, &ACorvanePlayerController::HideToast, Seconds, false);
    }
}
