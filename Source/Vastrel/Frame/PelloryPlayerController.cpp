// The Pellory character mode: binding the level's third-person character, its camera, flash jump and clips.
//
// Sections: construction and start; character mode; input; camera; flash jump; burst; animation.

#include "Frame/PelloryPlayerController.h"
#include "Frame/CorvaneFlashBurst.h"

#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/CommandLine.h"
#include "Core/ConsoleVariables.h"
#include "Core/Math/MathUtility.h"
#include "Core/Parse.h"
#include "Input/InputComponent.h"
#include "Object/ConstructorHelpers.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/ActorIterator.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/PointLightComponent.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <cmath>

namespace
{
constexpr float MinArm = 300.0f;
constexpr float MaxArm = 25000.0f;
constexpr float WheelStep = 500.0f;
// Arms shorter than this keep the boom's collision test; from this length on it is switched off.
constexpr float CollisionTestLimit = 5000.0f;
// The single-precision 4037.29 cm/s: a 5 m dash over the decaying air phase.
constexpr float FlashLaunchSpeed = 4037.2900390625f;
constexpr float FlashPhaseSeconds = 0.34f;

FVector Horizontal(const FVector& Velocity)
{
    return FVector(Velocity.X, Velocity.Y, 0.0);
}
} // namespace

// --- construction and start

APelloryPlayerController::APelloryPlayerController()
{
    PrimaryActorTick.bCanEverTick = true;
    static ConstructorHelpers::FObjectFinder<USkeletalMesh> Mesh(TEXT("/Game/CharacterModeCM/PelloryCharacter.PelloryCharacter"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/CharacterModeCM/Pellory_Walk.Pellory_Walk"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Run(TEXT("/Game/CharacterModeCM/Pellory_Run.Pellory_Run"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Jump(TEXT("/Game/CharacterModeCM/Pellory_Jump.Pellory_Jump"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> Burst(TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> BurstMaterial(TEXT("/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial"));
    PelloryMesh = Mesh.Object;
    WalkAnimation = Walk.Object;
    RunAnimation = Run.Object;
    JumpAnimation = Jump.Object;
    FlashBurstMesh = Burst.Object;
    FlashBurstBaseMaterial = BurstMaterial.Object;
}

void APelloryPlayerController::BeginPlay()
{
    Super::BeginPlay();
    // The program registers no variable of this name; content or a console may.
    IConsoleVariable* StartVariable = FConsoleManager::Get().FindConsoleVariable(FString("Pellory.StartInCharacterMode"));
    const bool bMovementRun = FParse::Param(FCommandLine::Get(), FString("PelloryVerify"));
    const bool bCameraRun = FParse::Param(FCommandLine::Get(), FString("PelloryCameraVerify"));
    // Any one of the three is enough to start in character mode: the console variable or either
    // verification switch.
    if (!(StartVariable && StartVariable->GetBool()) && !bMovementRun && !bCameraRun) return;
    // Clearing the variable makes it a one-time request, so a later BeginPlay does not enter the
    // mode again because of it.
    if (StartVariable) StartVariable->Set(0);
    FTimerManager& Timers = GetWorld()->GetTimerManager();
    // Entering waits for the next tick, while the verification runs wait 1.25 s, which leaves time
    // for the character to be bound before they start.
    Timers.SetTimerForNextTick([this] { EnterCharacterMode(); });
    FTimerHandle Unused;
    if (bMovementRun) Timers.SetTimer(Unused, this, &APelloryPlayerController::StartPelloryVerify, 1.25f, false);
    FTimerHandle UnusedCamera;
    if (bCameraRun) Timers.SetTimer(UnusedCamera, this, &APelloryPlayerController::StartPelloryCameraVerify, 1.25f, false);
}

// --- character mode

ACharacter* APelloryPlayerController::FindThirdPersonCharacter() const
{
    for (ACharacter* Character : TActorRange<ACharacter>(GetWorld()))
    {
        if (Character->IsActorBeingDestroyed()) continue;
        const FString Name("ThirdPersonCharacter");
        // Either the actor name starts with the text or the class name contains it, ignoring case.
        // An actor "thirdpersoncharacter_2" matches by name, and a class
        // "BP_ThirdPersonCharacter_C" matches whatever its actor is called. The first match in
        // iteration order wins.
        if (Character->GetName().StartsWith(Name, ESearchCase::IgnoreCase) || Character->GetClass()->GetName().Contains(Name, ESearchCase::IgnoreCase))
        {
            return Character;
        }
    }
    return nullptr;
}

ACharacter* APelloryPlayerController::EnterCharacterMode()
{
    ACharacter* Character = FindThirdPersonCharacter();
    if (!Character) return nullptr;
    if (GetPawn() == Character)
    {
        // Entering again while already in the mode rebinds the character, which resets flash jump,
        // sprint, orbit, camera and clip to their starting state.
        BindControlledCharacter(Character);
    }
    else
    {
        if (APawn* Previous = GetPawn())
        {
            // The previous pawn is hidden and made non-colliding but not destroyed, so it stays in
            // the level without blocking the character.
            Previous->SetActorHiddenInGame(true);
            Previous->SetActorEnableCollision(false);
        }
        // Binding comes before Possess, so HasPossessedCharacter turns true only once boom,
        // movement and clip are set up.
        BindControlledCharacter(Character);
        Possess(Character);
    }
    SetControlRotation(FRotator(-20.0, Character->GetRootComponent()->GetComponentRotation().Yaw, 0.0));
    FViewTargetTransitionParams Transition;
    Transition.BlendFunction = VTBlend_Cubic;
    Transition.BlendExp = 2.0f;
    SetViewTarget(Character, Transition);
    return Character;
}

void APelloryPlayerController::BindControlledCharacter(ACharacter* Character)
{
    ControlledThirdPersonCharacter = Character;
    ResetFlashJumpState();
    // Forgets the clip of an earlier binding. Otherwise the comparison further down could skip
    // starting the walk clip on a newly bound character.
    AnimationState = EPelloryAnimationState::None;
    bSprinting = false;
    bOrbitingCamera = false;

    CharacterCameraBoom = Character->FindComponentByClass<USpringArmComponent>();
    if (CharacterCameraBoom)
    {
        CharacterCameraBoom->bUsePawnControlRotation = false;
        // With absolute rotation and no inherited axes, the boom does not swing when the character
        // turns. CameraOrbitRotation becomes its one source of rotation, written by the orbit
        // input and reapplied in Tick.
        CharacterCameraBoom->SetUsingAbsoluteRotation(true);
        CharacterCameraBoom->bInheritPitch = false;
        CharacterCameraBoom->bInheritYaw = false;
        CharacterCameraBoom->bInheritRoll = false;
        CameraOrbitRotation = FRotator(-20.0, CharacterCameraBoom->GetComponentRotation().Yaw, 0.0);
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
        SetArmLength(FMath::Clamp(CharacterCameraBoom->TargetArmLength, MinArm, MaxArm));
        // SetArmLength changes just the target length, which Tick approaches gradually. Writing
        // the boom directly skips that easing on entry: an authored arm of 100 starts at 300 at
        // once.
        CharacterCameraBoom->TargetArmLength = DesiredArmLength;
    }

    Character->SetActorHiddenInGame(false);
    Character->SetActorEnableCollision(true);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->SetMovementMode(MOVE_Walking);
    Movement->bOrientRotationToMovement = true;
    // Matches the cleared bSprinting flag. If Shift is held during the bind, the character walks
    // until the next press.
    Movement->MaxWalkSpeed = 390.0f;
    Movement->JumpZVelocity = 806.0f;
    Movement->AirControl = 0.3f;
    Movement->RotationRate = FRotator(0.0, 540.0, 0.0);

    USkeletalMeshComponent* Mesh = Character->GetMesh();
    if (PelloryMesh) Mesh->SetSkeletalMesh(PelloryMesh.Get(), true);
    // Lowers the mesh by 96 and turns it by -90 degrees, the same placement APelloryCharacter
    // gives its own mesh.
    Mesh->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -96.0), FRotator(0.0, -90.0, 0.0));
    Mesh->SetRelativeScale3D(FVector(1.0, 1.0, 1.0));
    Mesh->SetAnimationMode(EAnimationMode::AnimationSingleNode);
    if (WalkAnimation && AnimationState != EPelloryAnimationState::Walk)
    {
        Mesh->PlayAnimation(WalkAnimation.Get(), true);
        AnimationState = EPelloryAnimationState::Walk;
    }
    // Holds the first walk frame until UpdateCharacterAnimation sees movement and raises the rate.
    Mesh->SetPosition(0.0f);
    Mesh->GlobalAnimRateScale = 0.0f;
}

bool APelloryPlayerController::HasPossessedCharacter() const
{
    // The bound pointer alone is not enough, since it stays set when another pawn is possessed.
    // Handlers that need the character to be under control test this first.
    return ControlledThirdPersonCharacter && GetPawn() == ControlledThirdPersonCharacter.Get();
}

// --- input

void APelloryPlayerController::SetupInputComponent()
{
    Super::SetupInputComponent();
    UInputComponent* Input = InputComponent.Get();
    // These keys are bound whether or not the mode is active, so the handlers check for the
    // character themselves.
    Input->BindKey(EKeys::One, IE_Pressed, [this] { EnterCharacterMode(); });
    for (const FKey& Shift : {EKeys::LeftShift, EKeys::RightShift})
    {
        Input->BindKey(Shift, IE_Pressed, this, &APelloryPlayerController::OnSprintPressed);
        Input->BindKey(Shift, IE_Released, this, &APelloryPlayerController::OnSprintReleased);
    }
    Input->BindKey(EKeys::MouseScrollUp, IE_Pressed, this, &APelloryPlayerController::OnMouseWheelUp);
    Input->BindKey(EKeys::MouseScrollDown, IE_Pressed, this, &APelloryPlayerController::OnMouseWheelDown);
    Input->BindKey(EKeys::F, IE_Pressed, this, &APelloryPlayerController::OnCameraResetKey);
    Input->BindKey(EKeys::MiddleMouseButton, IE_Pressed, this, &APelloryPlayerController::OnMiddleMousePressed);
    Input->BindKey(EKeys::RightMouseButton, IE_Pressed, this, &APelloryPlayerController::OnRightMousePressed);
    Input->BindKey(EKeys::RightMouseButton, IE_Released, this, &APelloryPlayerController::OnRightMouseReleased);
    Input->BindKey(EKeys::SpaceBar, IE_Pressed, this, &APelloryPlayerController::OnJumpPressed);
}

void APelloryPlayerController::OnSprintPressed()
{
    bSprinting = true;
    // The flag is set even without a bound character; binding clears it again. The limits 975 and
    // 390 are also the divisors in UpdateCharacterAnimation and have to stay equal to them.
    if (ControlledThirdPersonCharacter) ControlledThirdPersonCharacter->GetCharacterMovement()->MaxWalkSpeed = 975.0f;
}

void APelloryPlayerController::OnSprintReleased()
{
    bSprinting = false;
    if (ControlledThirdPersonCharacter) ControlledThirdPersonCharacter->GetCharacterMovement()->MaxWalkSpeed = 390.0f;
}

void APelloryPlayerController::OnMouseWheelUp()
{
    // The step starts from the desired length, not the eased one, so quick wheel clicks add up.
    // From 700, one click gives 200, which is clamped to 300.
    if (HasPossessedCharacter()) SetArmLength(FMath::Clamp(DesiredArmLength - WheelStep, MinArm, MaxArm));
}

void APelloryPlayerController::OnMouseWheelDown()
{
    if (HasPossessedCharacter()) SetArmLength(FMath::Clamp(DesiredArmLength + WheelStep, MinArm, MaxArm));
}

void APelloryPlayerController::OnCameraResetKey()
{
    if (HasPossessedCharacter()) SetArmLength(MinArm);
}

void APelloryPlayerController::OnMiddleMousePressed()
{
    if (!HasPossessedCharacter()) return;
    ++MiddleClickCount;
    FTimerManager& Timers = GetWorld()->GetTimerManager();
    // Stops the pending single-click timer, so a second click within 0.25 s cannot be followed by
    // the single-click length.
    Timers.ClearTimer(MiddleClickTimerHandle);
    if (MiddleClickCount < 2)
    {
        Timers.SetTimer(MiddleClickTimerHandle, this, &APelloryPlayerController::ResolveMiddleClick, 0.25f, false);
        return;
    }
    // Second click in time: the longest arm, 25000. A lone click gets 10000, but only after the
    // 0.25 s wait has shown that no second one follows.
    SetArmLength(MaxArm);
    MiddleClickCount = 0;
}

void APelloryPlayerController::ResolveMiddleClick()
{
    if (MiddleClickCount == 1) SetArmLength(10000.0f);
    MiddleClickCount = 0;
}

void APelloryPlayerController::OnRightMousePressed()
{
    if (HasPossessedCharacter()) bOrbitingCamera = true;
}

void APelloryPlayerController::OnRightMouseReleased()
{
    // Not guarded by possession, so releasing the button ends orbiting even if the pawn changed
    // while it was held.
    bOrbitingCamera = false;
}

// --- camera

void APelloryPlayerController::SetArmLength(float Length)
{
    DesiredArmLength = Length;
    // The test depends on the target length, not the current one. Zooming from 10000 to 300
    // therefore turns collision on at once, while the arm is still long.
    if (CharacterCameraBoom) CharacterCameraBoom->bDoCollisionTest = DesiredArmLength < CollisionTestLimit;
}

void APelloryPlayerController::AddYawInput(float Value)
{
    if (!bOrbitingCamera || !CharacterCameraBoom || FMath::Abs(Value) <= 1e-8f) return;
    CameraOrbitRotation.Yaw = FRotator::NormalizeAxis(CameraOrbitRotation.Yaw + Value);
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    FRotator Control = GetControlRotation();
    // The control yaw follows the camera, so code that reads the control rotation sees the orbit's
    // heading. The pitch is not passed on by AddPitchInput.
    Control.Yaw = CameraOrbitRotation.Yaw;
    SetControlRotation(Control);
}

void APelloryPlayerController::AddPitchInput(float Value)
{
    if (!bOrbitingCamera || !CharacterCameraBoom || FMath::Abs(Value) <= 1e-8f) return;
    // Positive input lowers the pitch. Normalising first keeps the clamp meaningful: from -20, an
    // input of 70 gives -90, which is held at -80.
    CameraOrbitRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(CameraOrbitRotation.Pitch - Value), -80.0, 60.0);
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
}

void APelloryPlayerController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (CharacterCameraBoom && HasPossessedCharacter())
    {
        const float Length = CharacterCameraBoom->TargetArmLength;
        const float Difference = DesiredArmLength - Length;
        // Covers a share of the remaining distance per frame. With 0.02 s the share is 0.1, so an
        // arm of 300 heading for 800 becomes 350. The clamp keeps frames longer than 0.2 s from
        // overshooting.
        float NewLength = Difference * Difference < 1e-8f ? DesiredArmLength : Length + Difference * FMath::Clamp(5.0f * DeltaSeconds, 0.0f, 1.0f);
        // Easing alone would approach the target ever more slowly, so the last half centimetre is
        // closed in one step.
        if (FMath::Abs(NewLength - DesiredArmLength) <= 0.5f) NewLength = DesiredArmLength;
        CharacterCameraBoom->TargetArmLength = NewLength;
        CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    }
    UpdatePelloryCameraVerify(DeltaSeconds);
    // The dash writes the velocity before UpdateCharacterAnimation reads it at the end, so clip
    // and rate fit this frame's movement.
    UpdateFlashJumpAirPhase(DeltaSeconds);
    UpdateFlashJumpBurst(DeltaSeconds);
    UpdatePelloryVerify(DeltaSeconds);
    UpdateCharacterAnimation();
}

// --- flash jump

void APelloryPlayerController::OnJumpPressed()
{
    if (!HasPossessedCharacter()) return;
    ACharacter* Character = ControlledThirdPersonCharacter.Get();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    if (!Movement->IsFalling())
    {
        // A jump from the ground gives the flash jump back, even if no Tick has noticed the
        // landing yet.
        ResetFlashJumpState();
        Character->Jump();
        return;
    }
    // One flash jump per air time.
    if (FlashJumpChargesUsed > 0) return;
    // The dash goes where the character faces, not where input or velocity point.
    FVector Direction = Horizontal(Character->GetActorForwardVector());
    if (Direction.SizeSquared() > 1e-8) Direction = Direction.GetSafeNormal();
    FlashJumpLaunchVelocity = Direction * FlashLaunchSpeed;
    // Must be saved before the launch below, which replaces the horizontal velocity;
    // UpdateFlashJumpAirPhase puts it back when the dash ends.
    FlashJumpRestoreVelocity = Horizontal(Movement->Velocity);
    ++FlashJumpChargesUsed;
    FlashJumpElapsed = 0.0f;
    bFlashJumpActive = true;
    SpawnFlashJumpBurst(Direction);
    // The flags replace the horizontal velocity and add to the vertical one. The launch has no
    // vertical part, so the current rise or fall goes on.
    Character->LaunchCharacter(FlashJumpLaunchVelocity, true, false);
    if (bPelloryVerifyRecording)
    {
        bSawFlashJump = true;
        TakeVerifyScreenshot(FString("FlashJump_Burst"));
    }
}

void APelloryPlayerController::UpdateFlashJumpAirPhase(float DeltaSeconds)
{
    if (!HasPossessedCharacter()) return;
    UCharacterMovementComponent* Movement = ControlledThirdPersonCharacter->GetCharacterMovement();
    if (!Movement->IsFalling())
    {
        // Landing in mid-dash ends it here without writing back the saved velocity, and makes the
        // next flash jump available.
        if (bFlashJumpActive || FlashJumpChargesUsed > 0) ResetFlashJumpState();
        return;
    }
    if (!bFlashJumpActive) return;
    FlashJumpElapsed += DeltaSeconds;
    // Exponential decay from 1 to 0.08 of the launch velocity. Halfway, at 0.17 s, the factor is
    // 0.08^0.5, about 0.283, or roughly 1142 cm/s.
    const float Decay = std::pow(0.08f, FMath::Clamp(FlashJumpElapsed / FlashPhaseSeconds, 0.0f, 1.0f));
    Movement->Velocity.X = Decay * FlashJumpLaunchVelocity.X;
    Movement->Velocity.Y = Decay * FlashJumpLaunchVelocity.Y;
    if (bPelloryVerifyRecording) PelloryVerifyFlashSpeed = FMath::Max(PelloryVerifyFlashSpeed, static_cast<float>(Horizontal(Movement->Velocity).Size()));
    if (FlashJumpElapsed < FlashPhaseSeconds) return;
    Movement->Velocity.X = FlashJumpRestoreVelocity.X;
    Movement->Velocity.Y = FlashJumpRestoreVelocity.Y;
    // The used charge is kept, so a finished dash cannot be repeated before landing.
    bFlashJumpActive = false;
}

void APelloryPlayerController::ResetFlashJumpState()
{
    FlashJumpChargesUsed = 0;
    bFlashJumpActive = false;
    FlashJumpElapsed = 0.0f;
    FlashJumpRestoreVelocity = FVector::ZeroVector;
    FlashJumpLaunchVelocity = FVector::ZeroVector;
}

// --- burst

void APelloryPlayerController::SpawnFlashJumpBurst(const FVector& Direction)
{
    if (ControlledThirdPersonCharacter) SpawnFlashBurst(*this, *ControlledThirdPersonCharacter.Get(), Direction);
}

void APelloryPlayerController::UpdateFlashJumpBurst(float DeltaSeconds)
{
    // Runs from the back, because removing an entry shifts the later ones, which have already been
    // handled.
    for (int32 Index = FlashBurstComponents.Num() - 1; Index >= 0; --Index)
    {
        FlashBurstAges[Index] += DeltaSeconds;
        UStaticMeshComponent* Component = FlashBurstComponents[Index].Get();
        // Pieces of this mode grow instead of shrinking.
        if (Component && FlashBurstAges[Index] < FlashBurstLifetimes[Index])
        {
            Component->SetWorldLocation(Component->GetComponentLocation() + FlashBurstVelocities[Index] * DeltaSeconds);
            // Growth compounds from frame to frame: a step of 0.02 s multiplies the current scale
            // by 1.096.
            Component->SetWorldScale3D(Component->GetComponentScale() * (1.0 + 4.8 * DeltaSeconds));
            continue;
        }
        if (Component) Component->DestroyComponent();
        // The four arrays describe one piece per index, so an entry has to leave all of them
        // together. Pieces whose component is already gone are dropped here too.
        FlashBurstComponents.RemoveAt(Index);
        FlashBurstVelocities.RemoveAt(Index);
        FlashBurstAges.RemoveAt(Index);
        FlashBurstLifetimes.RemoveAt(Index);
    }
    if (!FlashBurstLight) return;
    FlashBurstLightAge += DeltaSeconds;
    // Fades linearly to zero over 0.25 s; at 0.125 s half the intensity is left. Scaling the
    // stored start value, not the current one, keeps the fade linear.
    FlashBurstLight->SetIntensity(FlashBurstLightIntensity * FMath::Clamp(1.0f - 4.0f * FlashBurstLightAge, 0.0f, 1.0f));
    if (FlashBurstLightAge < 0.25f) return;
    FlashBurstLight->DestroyComponent();
    // Clearing the pointer makes later frames return before this block until a light is set again.
    FlashBurstLight = nullptr;
}

// --- animation

void APelloryPlayerController::PlayClip(EPelloryAnimationState State, UAnimSequence* Clip, bool bLooping)
{
    // A missing clip leaves the state unchanged, so the next frame tries again. The bound
    // character is used without a test, so callers check HasPossessedCharacter first.
    if (State == AnimationState || !Clip) return;
    ControlledThirdPersonCharacter->GetMesh()->PlayAnimation(Clip, bLooping);
    AnimationState = State;
}

void APelloryPlayerController::UpdateCharacterAnimation()
{
    if (!HasPossessedCharacter()) return;
    USkeletalMeshComponent* Mesh = ControlledThirdPersonCharacter->GetMesh();
    UCharacterMovementComponent* Movement = ControlledThirdPersonCharacter->GetCharacterMovement();
    if (Movement->IsFalling())
    {
        PlayClip(EPelloryAnimationState::Jump, JumpAnimation.Get(), false);
        // Undoes the rate of 0 left by standing, which would otherwise freeze the jump clip.
        Mesh->GlobalAnimRateScale = 1.0f;
        return;
    }
    const float Speed = static_cast<float>(Horizontal(Movement->Velocity).Size());
    if (Speed < 5.0f)
    {
        PlayClip(EPelloryAnimationState::Walk, WalkAnimation.Get(), true);
        Mesh->SetPosition(0.0f);
        Mesh->GlobalAnimRateScale = 0.0f;
        return;
    }
    if (bSprinting) PlayClip(EPelloryAnimationState::Run, RunAnimation.Get(), true);
    else PlayClip(EPelloryAnimationState::Walk, WalkAnimation.Get(), true);
    // Relates speed to the current limit, so steps roughly match the ground covered. Sprinting
    // from walking speed gives 390 / 975 = 0.4, raised to 0.7; releasing Shift at full sprint
    // gives 975 / 390 = 2.5, cut to 1.35.
    Mesh->GlobalAnimRateScale = FMath::Clamp(Speed / (bSprinting ? 975.0f : 390.0f), 0.7f, 1.35f);
}
