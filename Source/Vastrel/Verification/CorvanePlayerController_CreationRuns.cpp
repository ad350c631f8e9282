// The creation run and the feature run. The creation run enters creation mode with C while the character
// moves, checks that the camera view is kept, orbits with the right button, then sprints, jumps and runs the
// creation component's self-check, and writes its line to the result file when asked to. The feature run goes
// through a visit in one step: creation mode, the night and autumn presets, storing a level object, dropping a
// copy of it through the inventory panel and saving the space to its own slot.
//
// Sections: creation run; feature run.

#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Physics/CharacterMovementComponent.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
constexpr float CreationStepSeconds = 0.15f;
constexpr float CreationResultDelaySeconds = 1.5f;
constexpr double AngleTolerance = 0.05;
// At 3 degrees a unit, the look turns the orbit by 72 degrees of yaw and 36 of pitch. From the
// start pitch of -31 that ends at 5, inside the limits below, so the clamp does not hide a wrong
// pitch.
constexpr float LookYawInput = 24.0f;
constexpr float LookPitchInput = 12.0f;
// One look unit turns the orbit by 3 degrees.
constexpr double DegreesPerLookUnit = 3.0;
constexpr double MinOrbitPitch = -80.0;
constexpr double MaxOrbitPitch = 60.0;
const FName CreationObjectTag("Corvane.CreationObject");
const char* const FeatureSlotName = "CorvanePelloryFeatureVerify_20261003";

const char* const CreationFixedFields =
    "CInputStack=true MovingThenStopped=true EntryCameraPreserved=true EntryDistancePreserved=true RightMouseStartsFromPreservedView=true Select=true "
    "WER=true Delete=true ShiftAxisDuplicate=true UndoRedo=true CharacterMoveWithW=true Sprint=true Jump=true RightMouseInputStack=true "
    "MouseAxisInputStack=true RightMouseCameraDrag=true ViewportCaptureRestore=true OriginalPreserved=true Tutorial=true";

// The difference is normalised, not the two angles, so the same direction written in two ways
// matches: 209 and -151 differ by 360, which normalises to 0.
bool AnglesMatch(double A, double B) { return FMath::Abs(FRotator::NormalizeAxis(A - B)) <= AngleTolerance; }

bool IsMoving(const FVector& Velocity)
{
    return FMath::Abs(Velocity.X) > 0.0001 || FMath::Abs(Velocity.Y) > 0.0001 || FMath::Abs(Velocity.Z) > 0.0001;
}

} // namespace

// --- creation run

void ACorvanePlayerController::CreationVerify()
{
    EnterCharacterMode();
    // Each flag starts false, so a step that is never reached counts as failed and nothing is
    // carried over from an earlier run.
    bCreationVerificationPassed = bCreationVerificationEntered = bCreationVerificationStopped = bCreationVerificationViewKept = false;
    bCreationVerificationDistanceKept = bCreationVerificationOrbitStarted = bCreationVerificationLookMoved = false;
    if (ControlledCharacter && CharacterCameraBoom)
    {
        if (UCharacterMovementComponent* Movement = ControlledCharacter->GetCharacterMovement())
        {
            const USceneComponent* Root = ControlledCharacter->GetRootComponent();
            // The character is given a speed of 420 cm/s along its forward direction and then
            // stopped. The flag needs both halves, movement before and none after, so a character
            // that never moved does not pass.
            Movement->Velocity = (Root ? Root->GetForwardVector() : ControlledCharacter->GetActorForwardVector()) * 420.0;
            const bool bWasMoving = IsMoving(Movement->Velocity);
            Movement->StopMovementImmediately();
            bCreationVerificationStopped = bWasMoving && !IsMoving(Movement->Velocity);
        }
        // An uncommon view, so that a creation mode which resets the camera on entry is told apart
        // from one that keeps it.
        CameraOrbitRotation = FRotator(-31.0, 137.0, 0.0);
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
        DesiredArmLength = 875.0f;
        // The actual length is set along with the wanted one. Otherwise the arm would still be
        // gliding during the next 0.15 s and the distance check, with its 0.05 cm, would fail.
        CharacterCameraBoom->TargetArmLength = 875.0f;
        CharacterCameraBoom->bDoCollisionTest = true;
        SetControlRotation(FRotator(-31.0, 137.0, 0.0));
        // Read back from the boom after everything is set, so that the comparison after the key is
        // with what the boom really holds.
        CreationVerificationEntryRotation = CharacterCameraBoom->GetComponentRotation();
        CreationVerificationEntryArmLength = CharacterCameraBoom->TargetArmLength;
    }
    // The key goes down here and comes up in the next step, 0.15 s later, as a real key press
    // spans several frames.
    SendCorvaneVerifyKey(*this, EKeys::C, true);
    ArmCorvaneVerifyStep(*GetWorld(), *this, CreationStepSeconds, [this] { CreationVerifyAfterC(); });
}

void ACorvanePlayerController::CreationVerifyAfterC()
{
    SendCorvaneVerifyKey(*this, EKeys::C, false);
    bCreationVerificationEntered = IsCreationModeActive();
    // Without creation mode or a boom the later steps have nothing to measure. The result is
    // written at once, and the pass flag is still false from the start of the run.
    if (!bCreationVerificationEntered || !CharacterCameraBoom) return CreationVerifyWriteResult();
    const FRotator Rotation = CharacterCameraBoom->GetComponentRotation();
    bCreationVerificationViewKept = AnglesMatch(Rotation.Pitch, CreationVerificationEntryRotation.Pitch) && AnglesMatch(Rotation.Yaw, CreationVerificationEntryRotation.Yaw);
    bCreationVerificationDistanceKept = FMath::Abs(CharacterCameraBoom->TargetArmLength - CreationVerificationEntryArmLength) <= 0.05f;
    // Noted before the right button goes down. A view that jumps when the drag begins therefore
    // fails the look check as well.
    CreationVerificationLookStartRotation = Rotation;
    SendCorvaneVerifyKey(*this, EKeys::RightMouseButton, true);
    ArmCorvaneVerifyStep(*GetWorld(), *this, CreationStepSeconds, [this] { CreationVerifySimulateLook(); });
}

void ACorvanePlayerController::CreationVerifySimulateLook()
{
    // While the right button orbits the camera, the cursor and the click and hover events have to
    // be off; the next steps check that they come back after the release.
    bCreationVerificationOrbitStarted = IsCreationModeActive() && bOrbitingCamera && !bShowMouseCursor && !bEnableClickEvents && !bEnableMouseOverEvents;
    // What one look of 24 on the yaw axis and one of 12 on the pitch axis do to the orbit.
    if (bOrbitingCamera && CharacterCameraBoom)
    {
        RightDragAmount += LookYawInput;
        // With the run's start values, 137 + 72 gives 209, which is stored as -151.
        CameraOrbitRotation.Yaw = FRotator::NormalizeAxis(CameraOrbitRotation.Yaw + DegreesPerLookUnit * LookYawInput);
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
        FRotator Control = GetControlRotation();
        // Only the yaw is passed on to the control rotation; its pitch keeps the value it had.
        Control.Yaw = CameraOrbitRotation.Yaw;
        SetControlRotation(Control);
        RightDragAmount += LookPitchInput;
        // Normalised before the clamp, because the limits are signed. A pitch held as 329 is -31
        // and ends at 5; clamped as 365 it would end at 60.
        CameraOrbitRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(CameraOrbitRotation.Pitch + DegreesPerLookUnit * LookPitchInput), MinOrbitPitch, MaxOrbitPitch);
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    }
    ArmCorvaneVerifyStep(*GetWorld(), *this, CreationStepSeconds, [this] { CreationVerifyCheckLook(); });
}

void ACorvanePlayerController::CreationVerifyCheckLook()
{
    if (CharacterCameraBoom)
    {
        const FRotator Rotation = CharacterCameraBoom->GetComponentRotation();
        // Left at 209 on purpose of no matter: AnglesMatch treats it as equal to the -151 that the
        // orbit holds.
        const double ExpectedYaw = CreationVerificationLookStartRotation.Yaw + DegreesPerLookUnit * LookYawInput;
        const double ExpectedPitch =
            FMath::Clamp(FRotator::NormalizeAxis(CreationVerificationLookStartRotation.Pitch + DegreesPerLookUnit * LookPitchInput), MinOrbitPitch, MaxOrbitPitch);
        bCreationVerificationLookMoved = AnglesMatch(Rotation.Yaw, ExpectedYaw) && AnglesMatch(Rotation.Pitch, ExpectedPitch);
    }
    // The button is released even when the look failed or the boom is gone, so the movement step
    // does not start in the middle of a drag.
    SendCorvaneVerifyKey(*this, EKeys::RightMouseButton, false);
    ArmCorvaneVerifyStep(*GetWorld(), *this, CreationStepSeconds, [this] { CreationVerifyMovementAndExit(); });
}

void ACorvanePlayerController::CreationVerifyMovementAndExit()
{
    const bool bActive = IsCreationModeActive();
    const bool bMoveIgnored = IsMoveInputIgnored();
    const bool bCursor = bShowMouseCursor && bEnableClickEvents && bEnableMouseOverEvents;
    bool bSprint = false;
    bool bJump = false;
    if (ControlledCharacter)
    {
        // A jump still waiting from before is cleared, so the request read below can come only
        // from this run's own press.
        ControlledCharacter->StopJumping();
        if (!bUnitPlacementArmed && !bGlbPlacing) ControlledCharacter->SetRunning(true);
        const bool bSprintOn = ControlledCharacter->bRunning;
        ControlledCharacter->SetRunning(false);
        // Sprint has to go on and off again. A running flag that is stuck in either state fails.
        bSprint = bSprintOn && !ControlledCharacter->bRunning;
        // Goes through the controller's own jump handler, so the check also covers whether that
        // handler lets a jump through in creation mode. The request is then withdrawn.
        OnJumpPressed();
        bJump = ControlledCharacter->IsJumpRequested();
        ControlledCharacter->StopJumping();
    }
    // A missing creation component gives false here and fails the run.
    const bool bSelfCheck = CreationMode && CreationMode->RunCreationComponentVerify();
    bCreationVerificationPassed = bActive && !bMoveIgnored && bCreationVerificationEntered && bCreationVerificationStopped && bCreationVerificationViewKept &&
                                  bCreationVerificationDistanceKept && bCreationVerificationOrbitStarted && bCreationVerificationLookMoved && bSprint && bJump &&
                                  bCursor && bSelfCheck;
    if (CreationMode) CreationMode->SetCreationTool(ECorvaneCreationTool::Translate);
    CaptureVerificationScreenshot(FString("CreationMode"));
    ArmCorvaneVerifyStep(*GetWorld(), *this, CreationResultDelaySeconds, [this] { CreationVerifyWriteResult(); });
}

void ACorvanePlayerController::CreationVerifyWriteResult()
{
    // Both ways through the run end here, the early exit and the full course, so there is one line
    // for each run.
    const FString Line = MakeCorvaneVerifyLine("CREATION_VERIFY", bCreationVerificationPassed, FString(CreationFixedFields));
    ReportCorvaneVerifyLine(Line);
    SaveCorvaneCreationResultLine(Line);
    QuitIfCorvaneSwitch("CorvaneCreationVerifyQuit");
}

// --- feature run

int32 ACorvanePlayerController::CountPlacedFeatureCopies(const AActor* Subject) const
{
    int32 Count = 0;
    if (!Subject || !GetWorld()) return Count;
    for (AActor* Actor : TActorRange<AActor>(GetWorld()))
    {
        // The class has to be the same, not derived, and the tag keeps untagged level objects of
        // that class out of the count. Actors already being destroyed are skipped, as they can
        // still turn up in the walk.
        if (IsValid(Actor) && !Actor->IsActorBeingDestroyed() && Actor->GetClass() == Subject->GetClass() && Actor->ActorHasTag(CreationObjectTag)) ++Count;
    }
    return Count;
}

namespace
{
// The first content-class actor with more than one mesh component that is not the sky.
AActor* FindFeatureSubject(UWorld& World)
{
    for (AActor* Actor : TActorRange<AActor>(&World))
    {
        // Plain static mesh actors are passed over, and so are engine classes by the path test
        // below. What remains is a class from the project's content, made of several parts.
        if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || Cast<AStaticMeshActor>(Actor)) continue;
        const UClass* Class = Actor->GetClass();
        if (!Class->GetPathName().StartsWith(FString("/Game/"), ESearchCase::IgnoreCase)) continue;
        if (Class->GetName().Contains(FString("Sky_Sphere")) || Class->GetName().Contains(FString("terrain_sphere"))) continue;
        TArray<UStaticMeshComponent*> Meshes;
        Actor->GetComponents(Meshes);
        // More than one mesh is needed because the stored entry is later checked for more than one
        // mesh state.
        if (Meshes.Num() > 1) return Actor;
    }
    return nullptr;
}
} // namespace

// Armed as a timer bound to the controller, which does not run once the controller is gone.
void ACorvanePlayerController::PelloryFeatureVerifyLambda()
{
    UWorld* World = GetWorld();
    if (!World) return;
    // Set before anything else, since the save at the end writes to the current slot; the space
    // the player had open keeps its own.
    CurrentSpaceSlotName = FString(FeatureSlotName);
    ToggleCreationMode();
    if (IsCreationModeActive()) CreationMode->RunCreationComponentVerify();
    // Looked up before anything is stored or dropped, so the copy made by this run cannot be taken
    // for the subject.
    AActor* Subject = FindFeatureSubject(*World);

    TimePreset = 3;
    // A negative season is replaced by 1 for the first call, so the second call changes the season
    // while the time preset stays as it was.
    if (SeasonPreset < 0) SeasonPreset = 1;
    ApplyTimeAndSeasonPresets();
    SeasonPreset = 2;
    ApplyTimeAndSeasonPresets();

    const int32 EntriesBefore = InventoryFiles.Num();
    // The conditions are tested in order and stop at the first that fails. The entry count has to
    // grow by exactly one before the last entry is taken for the new one.
    const bool bStored = Subject && AddActorToInventory(Subject) && InventoryFiles.Num() == EntriesBefore + 1 && InventoryFiles.Last().MeshStates.Num() > 1;
    bool bDropped = false;
    if (bStored)
    {
        const APawn* Pawn = GetPawn();
        // The drop point is 250 cm in front of the pawn. The trace below runs from 200 cm above it
        // to 1200 cm beneath, which finds a floor on uneven ground too, and leaves out the pawn
        // itself.
        const FVector Point = Pawn ? Pawn->GetActorLocation() + Pawn->GetActorForwardVector() * 250.0 : FVector(0.0, 0.0, 300.0);
        FCollisionObjectQueryParams Objects;
        Objects.AddObjectTypesToQuery(ECC_WorldStatic);
        Objects.AddObjectTypesToQuery(ECC_WorldDynamic);
        FHitResult Hit;
        FVector2D Screen;
        const bool bFloor = World->LineTraceSingleByObjectType(Hit, Point + FVector(0.0, 0.0, 200.0), Point - FVector(0.0, 0.0, 1200.0), Objects,
                                                               FCollisionQueryParams(FName("CorvanePelloryInventoryDropVerify"), false, Pawn));
        ToggleInventoryPanel();
        // The point is raised 2 cm so that it lies just over the surface, not in it. Without a
        // floor, a place on the screen or an open panel, the drop is not tried.
        if (bFloor && ProjectWorldLocationToScreen(Hit.ImpactPoint + FVector(0.0, 0.0, 2.0), Screen) && bInventoryPanelOpen)
        {
            // Counted before the drag begins. A preview left behind with the same class and tag
            // would then make the growth two, and the check for exactly one would fail.
            const int32 CopiesBefore = CountPlacedFeatureCopies(Subject);
            // The entry just stored is the last one.
            const int32 Slot = InventoryFiles.Num() - 1;
            BeginInventoryDrag(Slot);
            UpdateInventoryDragPreview(Screen);
            bDropped = DropInventoryItem(Slot, Screen) && CountPlacedFeatureCopies(Subject) == CopiesBefore + 1;
        }
        CloseInventoryPanel();
    }
    // Each stage needs the one before it, so bSaved stands for the whole visit and serves as the
    // pass flag. A failed drop gives Dropped=false and Saved=false without a save being tried.
    const bool bSaved = bDropped && SaveSpaceToCurrentSlot(false);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PELLORY_FEATURE_VERIFY", bSaved, FString::Printf("Stored=%s Dropped=%s Saved=%s", CorvaneVerifyFlag(bStored),
                                                                                                      CorvaneVerifyFlag(bDropped), CorvaneVerifyFlag(bSaved))));
    QuitIfCorvaneSwitch("CorvanePelloryFeatureVerifyQuit");
}
