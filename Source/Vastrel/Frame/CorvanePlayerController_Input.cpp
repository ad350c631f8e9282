// The controller's own input bindings: orbit and zoom of the camera, run, jump and flash jump, and the routing
// of mouse buttons and editing keys to the mode that is active.
//
// Sections: bindings; orbit; right button; zoom; run and jump; routing.

#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Input/InputComponent.h"
#include "Input/PlayerInput.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/HitResult.h"
#include "World/SpringArmComponent.h"
#include "World/World.h"

namespace
{
// Binds keys, mouse buttons and two look axes, and sends each event to creation mode, a placement
// in progress or the walking character, depending on flags read when the event arrives. A right
// press and its release frame an orbit: the axis handlers turn the boom in between and add up
// RightDragAmount, from which the release tells a drag from a click. The zoom handlers don't move
// the boom; they set a desired arm length, its smoothing values and the collision test. Space in
// the air stores launch and restore velocities before it launches the character.
constexpr float OrbitDegreesPerUnit = 3.0f;
constexpr float MinOrbitPitch = -80.0f;
constexpr float MaxOrbitPitch = 60.0f;
constexpr float MinArmLength = 300.0f;
constexpr float MaxArmLength = 25000.0f;
constexpr float WheelStep = 100.0f;
constexpr float ArmCollisionTestLimit = 1000.0f;
// A right click that moved less than this (look input plus 5 % of the mouse travel) orders a move.
constexpr float QuietReleaseLimit = 1.25f;
// 100 x ln(12.5) / (0.34 x 0.92): the dash covers FlashJumpDistanceMeters during the decaying air phase.
constexpr float FlashJumpSpeedPerMeter = 807.458f;
} // namespace

// --- bindings

void ACorvanePlayerController::SetupInputComponent()
{
    // Must come first: InputComponent is dereferenced right below without a check, so it has to
    // exist by then.
    Super::SetupInputComponent();
    UInputComponent* Input = InputComponent.Get();
    Input->BindKey(EKeys::Q, IE_Pressed, this, &ACorvanePlayerController::OnLoveShotKeyPressed);
    // W also walks: the character's forward axis must still see it.
    Input->BindKey(EKeys::W, IE_Pressed, this, &ACorvanePlayerController::OnTranslateToolKey).bConsumeInput = false;
    Input->BindKey(EKeys::E, IE_Pressed, this, &ACorvanePlayerController::OnRotateToolKey);
    Input->BindKey(EKeys::R, IE_Pressed, this, &ACorvanePlayerController::OnScaleToolKey);
    Input->BindKey(EKeys::Z, IE_Pressed, this, &ACorvanePlayerController::OnUndoKeyPressed);
    Input->BindKey(EKeys::Y, IE_Pressed, this, &ACorvanePlayerController::OnRedoKeyPressed);
    Input->BindKey(EKeys::LeftMouseButton, IE_Pressed, this, &ACorvanePlayerController::OnLeftMousePressed);
    Input->BindKey(EKeys::LeftMouseButton, IE_Released, this, &ACorvanePlayerController::OnLeftMouseReleased);
    Input->BindKey(EKeys::Delete, IE_Pressed, this, &ACorvanePlayerController::OnDeletePressed);
    Input->BindKey(EKeys::LeftShift, IE_Pressed, this, &ACorvanePlayerController::OnRunPressed);
    Input->BindKey(EKeys::LeftShift, IE_Released, this, &ACorvanePlayerController::OnRunReleased);
    Input->BindKey(EKeys::RightShift, IE_Pressed, this, &ACorvanePlayerController::OnRunPressed);
    Input->BindKey(EKeys::RightShift, IE_Released, this, &ACorvanePlayerController::OnRunReleased);
    Input->BindKey(EKeys::SpaceBar, IE_Pressed, this, &ACorvanePlayerController::OnJumpPressed);
    Input->BindKey(EKeys::MouseScrollUp, IE_Pressed, this, &ACorvanePlayerController::OnMouseWheelUp);
    Input->BindKey(EKeys::MouseScrollDown, IE_Pressed, this, &ACorvanePlayerController::OnMouseWheelDown);
    Input->BindKey(EKeys::F, IE_Pressed, this, &ACorvanePlayerController::OnCameraResetKey);
    Input->BindKey(EKeys::MiddleMouseButton, IE_Pressed, this, &ACorvanePlayerController::OnMiddleMousePressed);
    // Both axes stay bound all the time; their handlers drop the input unless the right button has
    // started an orbit.
    Input->BindAxis(FName("Turn"), this, &ACorvanePlayerController::AddYawInput);
    Input->BindAxis(FName("LookUp"), this, &ACorvanePlayerController::AddPitchInput);
    Input->BindKey(EKeys::RightMouseButton, IE_Pressed, this, &ACorvanePlayerController::OnRightMousePressed);
    Input->BindKey(EKeys::RightMouseButton, IE_Released, this, &ACorvanePlayerController::OnRightMouseReleased);
}

// --- orbit

void ACorvanePlayerController::AddYawInput(float Value)
{
    if (!bOrbitingCamera || !CharacterCameraBoom || FMath::Abs(Value) <= 1e-8f) return;
    // Adds absolute values, so a drag out and back again doesn't cancel to zero and pass for a
    // click.
    RightDragAmount += FMath::Abs(Value);
    // Wraps instead of growing without limit: a yaw of 179 with an input of 1 becomes 182, stored
    // as -178.
    CameraOrbitRotation.Yaw = FRotator::NormalizeAxis(CameraOrbitRotation.Yaw + OrbitDegreesPerUnit * Value);
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    // The character's movement axes turn with the camera.
    FRotator Control = GetControlRotation();
    Control.Yaw = CameraOrbitRotation.Yaw;
    SetControlRotation(Control);
}

void ACorvanePlayerController::AddPitchInput(float Value)
{
    if (!bOrbitingCamera || !CharacterCameraBoom || FMath::Abs(Value) <= 1e-8f) return;
    RightDragAmount += FMath::Abs(Value);
    const double Pitch = FRotator::NormalizeAxis(CameraOrbitRotation.Pitch - OrbitDegreesPerUnit * Value);
    // Stops the boom short of straight up or down, where the view would flip: from -79 an input of
    // 1 gives -82, held at -80. Unlike yaw, pitch isn't copied to the control rotation.
    CameraOrbitRotation.Pitch = FMath::Clamp(Pitch, static_cast<double>(MinOrbitPitch), static_cast<double>(MaxOrbitPitch));
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
}

// --- right button

void ACorvanePlayerController::OnRightMousePressed()
{
    // A placement in progress takes the right click as its cancel. Returning before
    // bOrbitingCamera is set also means that the release of this same click orders no move.
    if (bGlbPlacing)
    {
        ClearGlbPlacementPreview(FString("RightClick"));
        return;
    }
    if (bUnitPlacementArmed)
    {
        CancelUnitPlacement(FString("RightClick"));
        return;
    }
    const bool bCreation = IsCreationModeActive();
    // Creation mode can orbit without a character; outside it a character is required and no
    // catalog drag may be running. The open menu blocks both.
    if (bSystemMenuOpen || (!bCreation && (!ControlledCharacter || bUnitCatalogDragActive))) return;
    bOrbitingCamera = true;
    RightDragAmount = 0.0f;
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    GetMousePosition(MouseX, MouseY);
    // Kept so that the release in creation mode can put the cursor back where the drag began.
    RightPressScreenPosition = FVector2D(MouseX, MouseY);
    if (bCreation)
    {
        // Dragging in creation mode must not leave the cursor on screen.
        SetInputMode(FInputModeGameOnly());
        bShowMouseCursor = false;
        bEnableClickEvents = false;
        bEnableMouseOverEvents = false;
    }
}

void ACorvanePlayerController::OnRightMouseReleased()
{
    const bool bCreation = IsCreationModeActive();
    // Has to be worked out before the flag is cleared below. Inputs of 0.7 and 0.5 add up to 1.2
    // and still count as a click; 0.7 and 0.6 make 1.3 and count as a drag.
    const bool bQuiet = bOrbitingCamera && !bCreation && RightDragAmount <= QuietReleaseLimit;
    bOrbitingCamera = false;
    // Under the open menu creation mode stays suspended; the menu's closing brings it back.
    if (bCreation && !bSystemMenuOpen)
    {
        // Undoes the game-only input mode set by the press, then returns the cursor to the press
        // point, rounded to whole pixels.
        RefreshInputModeForPanels();
        const FVector2D Press(FMath::RoundToInt(RightPressScreenPosition.X), FMath::RoundToInt(RightPressScreenPosition.Y));
        GetPlayerInput()->SetMousePosition(Press);
    }
    if (bQuiet) IssueMoveCommandAtCursor();
}

// --- zoom

void ACorvanePlayerController::OnMouseWheelUp()
{
    // During a placement the wheel adjusts the thing being placed, and the camera keeps its
    // distance.
    if (bGlbPlacing) return ScaleGlbPreview(1);
    if (bUnitPlacementArmed) return AdjustUnitPlacementSpacingByWheel(1);
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    DesiredArmLength = FMath::Clamp(DesiredArmLength - WheelStep, MinArmLength, MaxArmLength);
    // Decided from the desired length, not the current one: a step in from 1000 to 900 turns the
    // test on, a step out from 900 to 1000 turns it off.
    SetBoomCollisionTest(DesiredArmLength < ArmCollisionTestLimit);
}

void ACorvanePlayerController::OnMouseWheelDown()
{
    if (bGlbPlacing) return ScaleGlbPreview(-1);
    if (bUnitPlacementArmed) return AdjustUnitPlacementSpacingByWheel(-1);
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    DesiredArmLength = FMath::Clamp(DesiredArmLength + WheelStep, MinArmLength, MaxArmLength);
    SetBoomCollisionTest(DesiredArmLength < ArmCollisionTestLimit);
}

void ACorvanePlayerController::OnCameraResetKey()
{
    // Faster than a wheel zoom, so F after a far zoom comes back quickly.
    DesiredArmLength = MinArmLength;
    ArmSmoothTime = 0.2f;
    ArmMaxSpeed = 50000.0f;
    // The reset length of 300 lies under the 1000 limit, so this agrees with what the wheel would
    // choose.
    SetBoomCollisionTest(true);
}

void ACorvanePlayerController::OnMiddleMousePressed()
{
    if (!ControlledCharacter) return;
    ++MiddleClickCount;
    FTimerManager& Timers = GetWorld()->GetTimerManager();
    // The first click only starts a wait of 0.25 s. If no second click comes, the timer resolves
    // it as a single click.
    if (MiddleClickCount == 1)
    {
        Timers.SetTimer(MiddleClickTimerHandle, this, &ACorvanePlayerController::ResolveMiddleClickZoom, 0.25f, false);
        return;
    }
    // Without this the pending timer would resolve again with the count already back at 0, and
    // pull a double click's 25000 in to 7000.
    Timers.ClearTimer(MiddleClickTimerHandle);
    ResolveMiddleClickZoom();
}

void ACorvanePlayerController::ResolveMiddleClickZoom()
{
    DesiredArmLength = MiddleClickCount < 2 ? 7000.0f : MaxArmLength;
    MiddleClickCount = 0;
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    // Both possible lengths, 7000 and 25000, are above the limit for collision testing.
    SetBoomCollisionTest(false);
}

// --- run and jump

void ACorvanePlayerController::OnRunPressed()
{
    if (bUnitPlacementArmed || bGlbPlacing || !ControlledCharacter) return;
    ControlledCharacter->SetRunning(true);
}

void ACorvanePlayerController::OnRunReleased()
{
    // Not held back by a placement as the press is, so a run begun before the placement still ends
    // when the key is let go.
    if (ControlledCharacter) ControlledCharacter->SetRunning(false);
}

void ACorvanePlayerController::OnJumpPressed()
{
    // Space under the open menu belongs to the menu, not to the character behind it.
    if (!ControlledCharacter || bSystemMenuOpen) return;
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    // On the ground Space is an ordinary jump and gives the flash charges back. In the air it
    // spends one, whether the character jumped or walked off an edge.
    if (!Movement->IsFalling())
    {
        ResetFlashJumpState();
        Character->Jump();
        return;
    }
    if (FlashJumpChargesUsed >= FlashJumpMaxCharges) return;

    FVector Direction = Character->GetActorForwardVector();
    Direction.Z = 0.0;
    // A forward vector pointing almost straight up or down leaves next to nothing here; it is kept
    // as it is, and the dash then has hardly any speed.
    if (Direction.SizeSquared() > 1e-8) Direction = Direction.GetSafeNormal();
    // A distance of 2 meters, for example, gives a launch speed of about 1615.
    const float Speed = FlashJumpDistanceMeters * FlashJumpSpeedPerMeter;
    FlashJumpLaunchVelocity = FVector(Speed * Direction.X, Speed * Direction.Y, 0.0);
    // A chained flash jump keeps the velocity from before the first one.
    if (!bFlashJumpActive) FlashJumpRestoreVelocity = FVector(Movement->Velocity.X, Movement->Velocity.Y, 0.0);
    ++FlashJumpChargesUsed;
    FlashJumpElapsed = 0.0f;
    bFlashJumpActive = true;
    SpawnFlashJumpBurst(Direction);
    // Replaces the horizontal velocity but adds the zero Z to the vertical one, so a rise or fall
    // carries on through the dash.
    Character->LaunchCharacter(FlashJumpLaunchVelocity, true, false);
    if (bMovementVerifyActive)
    {
        bMovementVerifySawFlash = true;
        MovementVerifyFlashSpeed = FMath::Max(MovementVerifyFlashSpeed, Speed);
    }
}

// --- routing

void ACorvanePlayerController::OnLeftMousePressed()
{
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    const bool bHasMouse = GetMousePosition(MouseX, MouseY);
    if (IsCreationModeActive())
    {
        FHitResult Hit;
        GetHitResultUnderCursor(ECC_Visibility, true, Hit);
        const double WorldTime = GetWorld()->GetTimeSeconds();
        // The frame gets the first chance at a click, and the tool sees it only if the frame
        // declines. With SaveToInventory the frame isn't asked at all.
        if (CreationMode->CurrentTool == ECorvaneCreationTool::SaveToInventory || !HandleFrameClick(Hit, FVector2D(MouseX, MouseY), WorldTime, false))
        {
            CreationMode->HandlePrimaryPress();
        }
        return;
    }
    if (!ControlledCharacter || bSystemMenuOpen || bUnitCatalogDragActive || bUnitPlacementArmed || bGlbPlacing || !bHasMouse) return;
    bLeftMouseSelecting = true;
    bSelectionMarqueeActive = false;
    SelectionPressPosition = FVector2D(MouseX, MouseY);
    // Both corners start at the same point, so the selection begins with no extent.
    SelectionCurrentPosition = SelectionPressPosition;
}

void ACorvanePlayerController::OnLeftMouseReleased()
{
    if (IsCreationModeActive()) return CreationMode->HandlePrimaryRelease();
    // Also reached when the press was refused, in which case that press did not set
    // bLeftMouseSelecting.
    FinishLeftClickSelection();
}

void ACorvanePlayerController::OnDeletePressed()
{
    if (IsCreationModeActive())
    {
        CreationMode->DeleteSelected();
        // Returns even if creation mode had nothing to delete, so selected units outside it are
        // not touched.
        return;
    }
    if (SelectedNpcs.Num() > 0) DeleteSelectedUnits();
}

void ACorvanePlayerController::OnUndoKeyPressed()
{
    if (!IsInputKeyDown(EKeys::LeftControl) && !IsInputKeyDown(EKeys::RightControl)) return;
    const bool bRedo = IsShiftDown();
    if (IsCreationModeActive())
    {
        if (bRedo) CreationMode->Redo();
        else CreationMode->Undo();
        return;
    }
    // Outside creation mode there is only undo; Ctrl+Shift+Z does nothing there.
    if (!bRedo) UndoLastUnitPlacement();
}

void ACorvanePlayerController::OnRedoKeyPressed()
{
    if (!IsCreationModeActive()) return;
    if (IsInputKeyDown(EKeys::LeftControl) || IsInputKeyDown(EKeys::RightControl)) CreationMode->Redo();
}

void ACorvanePlayerController::OnTranslateToolKey()
{
    if (IsCreationModeActive()) CreationMode->SetCreationTool(ECorvaneCreationTool::Translate);
}

void ACorvanePlayerController::OnRotateToolKey()
{
    if (IsCreationModeActive()) CreationMode->SetCreationTool(ECorvaneCreationTool::Rotate);
}

void ACorvanePlayerController::OnScaleToolKey()
{
    if (IsCreationModeActive()) CreationMode->SetCreationTool(ECorvaneCreationTool::Scale);
}

void ACorvanePlayerController::OnLoveShotKeyPressed()
{
    // Comes before the checks, so the count tested below is that of the pruned list, and pruning
    // happens even when the key is then refused.
    PruneSelectedNpcs();
    if (!ControlledCharacter || bSystemMenuOpen || IsCreationModeActive() || bUnitCatalogDragActive || bUnitPlacementArmed || bGlbPlacing) return;
    if (SelectedNpcs.Num() > 0) CommandLoveShotAtCursor();
}

bool ACorvanePlayerController::IsShiftDown() const
{
    return IsInputKeyDown(EKeys::LeftShift) || IsInputKeyDown(EKeys::RightShift);
}
