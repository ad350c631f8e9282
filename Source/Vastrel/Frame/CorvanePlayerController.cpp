// The controller's construction, start-up sequence, per-frame update and character mode.
//
// Sections: construction; start-up; per-frame update; camera arm spring; flash-jump air phase; character mode.

#include "Frame/CorvanePlayerController.h"

#include "Core/Math/MathUtility.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneConsoleVariables.h"
#include "Frame/CorvaneWindowIcon.h"
#include "Object/ConstructorHelpers.h"
#include "Physics/CharacterMovementComponent.h"
#include "Units/CorvaneUnitCatalog.h"
#include "World/ActorIterator.h"
#include "World/MaterialInterface.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/World.h"

#include <cmath>

namespace
{
// BindControlledCharacter and ReturnCharacterToPelloryEntry write this length to both the arm and
// DesiredArmLength, so the spring has no gap to close afterwards.
constexpr float DefaultArmLength = 300.0f;
// The boom's collision test would pull a far camera in through the scenery.
constexpr float ArmCollisionTestLimit = 1000.0f;
constexpr float CameraDefaultPitch = -20.0f;
constexpr float FlashJumpPhaseSeconds = 0.34f;
constexpr float FlashJumpDecayAtEnd = 0.08f;
} // namespace

// --- construction

ACorvanePlayerController::ACorvanePlayerController()
{
    PrimaryActorTick.bCanEverTick = true;
    CreationMode = CreateDefaultSubobject<UCorvaneCreationModeComponent>(FName("CreationMode"));

    // The finders are function-local statics, so the lookups run for the first controller
    // constructed and later ones reuse the results.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> BurstMesh(TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> BurstMaterial(
        TEXT("/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> UnitGhost(
        TEXT("/Game/UI/UnitPlacement/M_UnitPlacementGhost.M_UnitPlacementGhost"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> GlbGhost(TEXT("/Game/UI/UnitPlacement/M_GlbDragGhost.M_GlbDragGhost"));
    FlashBurstMesh = BurstMesh.Object;
    FlashBurstBaseMaterial = BurstMaterial.Object;
    UnitPlacementPreviewMaterial = UnitGhost.Object;
    UnitPlacementCatalog = MakeDefaultUnitCatalog();
    UploadedGlbDragPreviewMaterial = GlbGhost.Object;
}

// --- start-up

void ACorvanePlayerController::BeginPlay()
{
    Super::BeginPlay();
    if (IsPelloryMap()) ShowLoadingOverlay();
    ClearViewportEnabledStats();
    ApplyMainWindowIcon();
    ReadStoredDisplayName();
    ResetShortcutsToDefault();
    ScanBundledPlaylistTracks();
    // The baseline must describe the level as loaded, because saves are stored as differences
    // against it. It therefore comes before InitializeAllFrames changes the canvases and before
    // EnsureRuntimeEnvironment can spawn actors.
    CaptureBaselineActorStates();
    InitializeAllFrames();

    // Both flags are copied before the Set calls below clear them; ArmStartupTimers works from the
    // copies.
    const bool bStartInCreationMode = CVarCorvaneStartInCreationMode.GetValueOnGameThread();
    const bool bStartWithUnitPlacement = CVarCorvaneStartWithUnitPlacement.GetValueOnGameThread();
    // Console priority, so a start flag given on the command line does not survive into the next level.
    CVarCorvaneStartInCharacterMode->Set(false, ECVF_SetByConsole);
    CVarCorvaneStartInCreationMode->Set(false, ECVF_SetByConsole);
    CVarCorvaneStartWithUnitPlacement->Set(false, ECVF_SetByConsole);

    ArmBrandingRun();
    // These three steps build on each other: the environment step finds or spawns the actors, the
    // look writes its values to them, and the preset override has to come last or the look would
    // replace it.
    EnsureRuntimeEnvironment();
    ApplyStartupLook();
    ApplyStartPresetOverride();
    ArmStartupTimers(bStartInCreationMode, bStartWithUnitPlacement);
    ArmVerificationRuns();
}

// The delays set the order: character mode on the next tick, creation mode at 0.15 s, the unit
// panel at 0.25 s. EnterCharacterMode leaves creation mode, so running it after
// StartInCreationModeTimer would undo the requested start.
void ACorvanePlayerController::ArmStartupTimers(bool bStartInCreationMode, bool bStartWithUnitPlacement)
{
    FTimerManager& Timers = GetWorld()->GetTimerManager();
    Timers.SetTimerForNextTick(this, &ACorvanePlayerController::EnterCharacterMode);
    FTimerHandle Unused;
    if (bStartInCreationMode) Timers.SetTimer(Unused, this, &ACorvanePlayerController::StartInCreationModeTimer, 0.15f, false);
    // Each timer gets its own handle, since setting a timer through a handle already in use
    // replaces the earlier timer, and both flags can be on together.
    FTimerHandle UnusedPanel;
    if (bStartWithUnitPlacement) Timers.SetTimer(UnusedPanel, this, &ACorvanePlayerController::ToggleUnitPlacementPanel, 0.25f, false);
}

void ACorvanePlayerController::StartInCreationModeTimer()
{
    // The toggle would switch the mode off if it were already on by the time the timer fires.
    if (!IsCreationModeActive()) ToggleCreationMode();
}

// --- per-frame update

void ACorvanePlayerController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateLoadingOverlay();
    UpdateFallRescue();
    ClearViewportEnabledStats();
    TickPlaylist();
    UpdateCameraArmSpring(DeltaSeconds);
    UpdateFlashJumpAirPhase(DeltaSeconds);
    UpdateFlashJumpBurst(DeltaSeconds);
    MovementVerifyTick(DeltaSeconds);
    TraversalVerifyTick(DeltaSeconds);
    CameraVerifyTick(DeltaSeconds);
    UpdateUnitPlacementPreview();
    PumpGlbImports(DeltaSeconds);
    UpdateGlbPreviewUnderCursor();
    UpdateLeftMouseDrag();
    UpdateOrbitDragAmount();
    PruneSelectedNpcs();
    RtsVerifyTick(DeltaSeconds);
}

// Keeps the greatest distance from the press point, not the current one, so moving the pointer
// back does not lower the amount. 40 pixels away gives 0.05 * 40 = 2. This method only ever raises
// the value.
void ACorvanePlayerController::UpdateOrbitDragAmount()
{
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    if (!bOrbitingCamera || !GetMousePosition(MouseX, MouseY)) return;
    const double Travel = (FVector2D(MouseX, MouseY) - RightPressScreenPosition).Size();
    RightDragAmount = FMath::Max(RightDragAmount, static_cast<float>(0.05 * Travel));
}

// --- camera arm spring

void ACorvanePlayerController::UpdateCameraArmSpring(float DeltaSeconds)
{
    // While another pawn is possessed, both the arm and its stored velocity stay as they are.
    if (!CharacterCameraBoom || !ControlledCharacter || GetPawn() != ControlledCharacter.Get()) return;
    // A critically damped spring: it never overshoots DesiredArmLength, and a zero step leaves the arm still.
    const float Length = CharacterCameraBoom->TargetArmLength;
    const float Dt = FMath::Max(DeltaSeconds, 0.0f);
    const float Omega = 2.0f / ArmSmoothTime;
    const float MaxChange = ArmSmoothTime * ArmMaxSpeed;
    // Limits the pull on a distant target. With the defaults MaxChange is 0.24 * 12000 = 2880, so
    // an arm at 25000 heading for 300 steers this frame toward 22120 instead.
    const float Change = FMath::Clamp(Length - DesiredArmLength, -MaxChange, MaxChange);
    const float Target = Length - Change;
    const float X = Omega * Dt;
    // Approximates exp(-X) and stays between 0 and 1 for any step, so a long frame cannot make the
    // spring blow up. At 1/60 s X is about 0.139 and Decay about 0.87.
    const float Decay = 1.0f / (1.0f + X + 0.48f * X * X + 0.235f * X * X * X);
    const float Temp = (ArmLengthVelocity + Omega * Change) * Dt;
    float NewVelocity = (ArmLengthVelocity - Omega * Temp) * Decay;
    float NewLength = Target + (Change + Temp) * Decay;
    // True when the step reached or crossed the goal: a growing arm ended above it, or a shrinking
    // one ended at or below it. Going from 300 to 600 with a NewLength of 605 snaps to 600 and
    // drops the velocity, so nothing swings back.
    if ((DesiredArmLength - Length > 0.0f) == (NewLength > DesiredArmLength))
    {
        NewLength = DesiredArmLength;
        NewVelocity = 0.0f;
    }
    ArmLengthVelocity = NewVelocity;
    CharacterCameraBoom->TargetArmLength = NewLength;
}

// --- flash-jump air phase

void ACorvanePlayerController::UpdateFlashJumpAirPhase(float DeltaSeconds)
{
    if (!ControlledCharacter) return;
    UCharacterMovementComponent* Movement = ControlledCharacter->GetCharacterMovement();
    if (!Movement->IsFalling())
    {
        // Landing gives the spent charges back.
        if (bFlashJumpActive || FlashJumpChargesUsed > 0) ResetFlashJumpState();
        return;
    }
    if (!bFlashJumpActive) return;
    FlashJumpElapsed += DeltaSeconds;
    // The clamp holds the exponent at 1, so a long frame never takes the factor below 0.08.
    const float Decay = std::pow(FlashJumpDecayAtEnd, FMath::Clamp(FlashJumpElapsed / FlashJumpPhaseSeconds, 0.0f, 1.0f));
    // Only X and Y are replaced, scaled from the stored launch velocity and not from last frame's
    // value, so the decay does not compound. Z stays with the movement component, and the
    // character goes on rising or falling normally.
    Movement->Velocity.X = Decay * FlashJumpLaunchVelocity.X;
    Movement->Velocity.Y = Decay * FlashJumpLaunchVelocity.Y;
    if (bMovementVerifyActive)
    {
        const float HorizontalSpeed = static_cast<float>(FVector(Movement->Velocity.X, Movement->Velocity.Y, 0.0).Size());
        // Recorded before the restore below, so the peak covers the flash speed alone.
        MovementVerifyFlashSpeed = FMath::Max(MovementVerifyFlashSpeed, HorizontalSpeed);
    }
    // The phase ends in mid-air without giving charges back. That is why the landing branch above
    // also tests FlashJumpChargesUsed once the active flag is off.
    if (FlashJumpElapsed >= FlashJumpPhaseSeconds)
    {
        Movement->Velocity.X = FlashJumpRestoreVelocity.X;
        Movement->Velocity.Y = FlashJumpRestoreVelocity.Y;
        bFlashJumpActive = false;
        FlashJumpElapsed = 0.0f;
    }
}

// Clears the bookkeeping only. Landing during a phase leaves the movement component's current
// velocity alone.
void ACorvanePlayerController::ResetFlashJumpState()
{
    FlashJumpChargesUsed = 0;
    bFlashJumpActive = false;
    FlashJumpElapsed = 0.0f;
    FlashJumpRestoreVelocity = FVector::ZeroVector;
    FlashJumpLaunchVelocity = FVector::ZeroVector;
}

// --- character mode

bool ACorvanePlayerController::IsPelloryMap() const
{
    const UWorld* World = GetWorld();
    return World && World->GetMapName().Contains(FString("Modular_Pellory_Map"), ESearchCase::IgnoreCase);
}

// Binding comes first because possession and the view target need ControlledCharacter. Without a
// character the method stops there, and the current pawn and view target stay.
void ACorvanePlayerController::EnterCharacterMode()
{
    LeaveCreationModeForCharacter();
    BindControlledCharacter();
    if (!ControlledCharacter) return;
    if (GetPawn() != ControlledCharacter.Get())
    {
        // The old pawn has to be fetched before Possess changes what GetPawn returns. It is hidden
        // and loses its collision but stays in the world.
        if (APawn* Previous = GetPawn())
        {
            Previous->SetActorHiddenInGame(true);
            Previous->SetActorEnableCollision(false);
        }
        Possess(ControlledCharacter.Get());
    }
    FViewTargetTransitionParams Transition;
    // A zero blend time cuts to the character at once, so the blend function and exponent below
    // have no visible effect.
    Transition.BlendTime = 0.0f;
    Transition.BlendFunction = VTBlend_Cubic;
    Transition.BlendExp = 2.0f;
    Transition.bLockOutgoing = false;
    SetViewTarget(ControlledCharacter.Get(), Transition);
    EnsureQuickAccessWidget();
    ApplyCharacterInputMode();
}

void ACorvanePlayerController::LeaveCreationModeForCharacter()
{
    if (!IsCreationModeActive()) return;
    CreationMode->ExitCreationMode();
    // Left set, this flag would keep UpdateOrbitDragAmount measuring a drag that belonged to
    // creation mode.
    bOrbitingCamera = false;
    FlushPressedKeys();
    ApplyCharacterInputMode();
}

void ACorvanePlayerController::ApplyCharacterInputMode()
{
    FInputModeGameAndUI Mode;
    Mode.SetLockMouseToViewportBehavior(EMouseLockMode::DoNotLock);
    Mode.SetHideCursorDuringCapture(false);
    SetInputMode(Mode);
    bShowMouseCursor = true;
    bEnableClickEvents = true;
    bEnableMouseOverEvents = true;
}

void ACorvanePlayerController::BindControlledCharacter()
{
    // The possessed character wins over the world scan, so repeated binds keep the same one even
    // when the level holds several.
    ABrannockPlayerCharacter* Character = GetPawn<ABrannockPlayerCharacter>();
    if (!Character)
    {
        for (ABrannockPlayerCharacter* Candidate : TActorRange<ABrannockPlayerCharacter>(GetWorld()))
        {
            if (Candidate->IsActorBeingDestroyed()) continue;
            Character = Candidate;
            break;
        }
    }
    // Assigned even when null, so a failed bind drops the former character and the per-frame
    // camera and flash-jump steps return early. ReturnCharacterToPelloryEntry below also reads
    // this member.
    ControlledCharacter = Character;
    if (!Character) return;

    // The outdoor map's entry is applied once per controller; later binds keep the character where it is.
    if (IsPelloryMap() && !bPelloryEntryApplied)
    {
        bPelloryEntryApplied = true;
        ReturnCharacterToPelloryEntry();
    }
    Character->SetCharacterName(CharacterDisplayName);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->bOrientRotationToMovement = true;
    // At 540 degrees a second of yaw, a full reversal of direction takes a third of a second.
    Movement->RotationRate = FRotator(0.0, 540.0, 0.0);
    Movement->AirControl = 0.3f;
    // The skill values live on the controller, so each bind has to push them to the character
    // again.
    Character->SetMovementSpeedPercent(MovementSpeedPercent);
    Character->SetJumpHeightMeters(JumpHeightMeters);
    Character->SetRunning(false);
    ResetFlashJumpState();

    // The yaw is read after the entry placement above, so a first bind on that map looks along yaw
    // 90.
    const FRotator DefaultView(CameraDefaultPitch, Character->GetActorRotation().Yaw, 0.0);
    CharacterCameraBoom = Character->CameraBoom.Get();
    if (CharacterCameraBoom)
    {
        // The character turns toward its movement, so the boom is cut loose from both pawn and
        // control rotation. Otherwise the camera would swing with every turn; CameraOrbitRotation
        // sets its direction instead.
        CharacterCameraBoom->bUsePawnControlRotation = false;
        CharacterCameraBoom->SetUsingAbsoluteRotation(true);
        CharacterCameraBoom->bInheritPitch = false;
        CharacterCameraBoom->bInheritYaw = false;
        CharacterCameraBoom->bInheritRoll = false;
        CameraOrbitRotation = DefaultView;
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
        DesiredArmLength = DefaultArmLength;
        SetBoomArmLength(DefaultArmLength);
        ArmLengthVelocity = 0.0f;
        SetBoomCollisionTest(DesiredArmLength < ArmCollisionTestLimit);
    }
    // Outside the boom check, so a character without a boom still gets the default control
    // rotation.
    SetControlRotation(DefaultView);
}

void ACorvanePlayerController::ReturnCharacterToPelloryEntry()
{
    if (!IsPelloryMap() || !ControlledCharacter) return;
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    // Moves without a sweep, so obstacles on the way cannot stop the character short of the entry.
    Character->SetActorLocationAndRotation(FVector(0.0, 0.0, 2160.0), FRotator(0.0, 90.0, 0.0), false, nullptr, ETeleportType::TeleportPhysics);
    Character->SetActorScale3D(FVector(1.0, 1.0, 1.0));
    // Without this, the speed of a fall would carry on from the new position.
    Character->GetCharacterMovement()->StopMovementImmediately();

    // The yaw is taken after the move, so it is the entry's 90 degrees and the camera ends up
    // behind the character.
    CameraOrbitRotation = FRotator(CameraDefaultPitch, Character->GetActorRotation().Yaw, 0.0);
    DesiredArmLength = DefaultArmLength;
    ArmLengthVelocity = 0.0f;
    if (CharacterCameraBoom)
    {
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
        SetBoomArmLength(DefaultArmLength);
        SetBoomCollisionTest(true);
    }
    SetControlRotation(CameraOrbitRotation);
}

void ACorvanePlayerController::SetBoomArmLength(float Length)
{
    if (CharacterCameraBoom) CharacterCameraBoom->TargetArmLength = Length;
}

void ACorvanePlayerController::SetBoomCollisionTest(bool bOn)
{
    if (CharacterCameraBoom) CharacterCameraBoom->bDoCollisionTest = bOn;
}
