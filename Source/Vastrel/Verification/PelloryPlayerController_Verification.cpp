// The Pellory controller's two self-checks: a scripted walk, sprint, jump and flash jump with a PELLORY_VERIFY
// line, and a scripted camera sequence fed through the controller's own keys, photographed step by step.
//
// Sections: shared; movement check; camera check.

#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Core/Paths.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Frame/PelloryPlayerController.h"
#include "Framework/Character.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/SpringArmComponent.h"

namespace
{
const char* const MovementQuitSwitch = "PelloryVerifyQuit";
const char* const CameraQuitSwitch = "PelloryCameraVerifyQuit";
constexpr float WalkSpeed = 390.0f;
constexpr float SprintSpeed = 975.0f;
constexpr uint8 CameraStepCount = 10;
// The arm each photographed step from 5 on should have reached.
constexpr float ExpectedArmLengths[5] = {300.0f, 800.0f, 300.0f, 10000.0f, 25000.0f};
// Indexed by Step - 4, while ExpectedArmLengths is indexed by Step - 5: step 4 is photographed but
// has no arm length to meet. From step 5 on the name is also the name of the check, so it can
// appear in the Failed field.
const char* const CameraShotNames[] = {"Camera_Forward_Move", "Camera_F_Close", "Camera_Wheel_Out", "Camera_Wheel_In",
                                       "Camera_Middle_Single_100m", "Camera_Middle_Double_250m"};

double HorizontalSpeedOf(const UCharacterMovementComponent& Movement)
{
    return FVector(Movement.Velocity.X, Movement.Velocity.Y, 0.0).Size();
}

// The wait before a step: the time the input sent by the step before it has to take effect. Steps
// 0 to 3 wait 0.5 s each, step 4 0.75 s and steps 5 to 9 2.25 s each, so the sequence takes at
// least 2.0 + 0.75 + 11.25 = 14 s.
float CameraStepSeconds(uint8 Step)
{
    if (Step <= 3) return 0.5f;
    return Step == 4 ? 0.75f : 2.25f;
}

// A press and its release through the controller's own input path.
void TapKey(APlayerController& Controller, const FKey& Key)
{
    // Both events go in within one call, so no time passes between them. Keys that must stay down
    // for a while (D, W, the right button) are pressed and released in different steps instead.
    Controller.InputKey(FInputKeyEventArgs(Key, IE_Pressed, 1.0f));
    Controller.InputKey(FInputKeyEventArgs(Key, IE_Released, 0.0f));
}

FVector GroundDirection(double YawDegrees)
{
    const double Radians = FMath::DegreesToRadians(YawDegrees);
    return FVector(FMath::Cos(Radians), FMath::Sin(Radians), 0.0);
}
} // namespace

// --- shared

void APelloryPlayerController::TakeVerifyScreenshot(const FString& Name)
{
    // The renderer writes into an existing folder only.
    const FString Folder = MakeCorvaneVerifyFolder("Screenshots/Windows");
    const FString Path = FPaths::Combine(Folder, FString::Printf("PelloryVerify_%s.png", Name));
    FCorvaneScreenshotService::Request(Path, false, [](const FString&, bool) {});
}

// --- movement check

void APelloryPlayerController::StartPelloryVerify()
{
    if (!HasPossessedCharacter()) EnterCharacterMode();
    if (!HasPossessedCharacter())
    {
        ReportCorvaneVerifyLine(FString("PELLORY_VERIFY FAIL: Reason=NoThirdPersonCharacter"));
        QuitIfCorvaneSwitch(MovementQuitSwitch);
        return;
    }
    ACharacter* Character = ControlledThirdPersonCharacter.Get();
    bPelloryVerifyRecording = true;
    bSawFlashJump = false;
    PelloryVerifyFlashSpeed = 0.0f;
    // A fresh state sets the clock to 0 and clears the once-only flags. It must come before
    // Motion.Begin, whose record it would wipe; the members set above live outside the struct and
    // need their own reset.
    PelloryVerifyRun = FPelloryMovementCheckState();
    PelloryVerifyRun.Motion.Begin(Character->GetActorLocation());
    bSprinting = false;
    Character->GetCharacterMovement()->MaxWalkSpeed = WalkSpeed;
}

// A script driven by accumulated time: walk until 2.5 s, sprint until 5 s, jump and flash jump
// until 7 s, then the verdict. Each phase returns early, so the code below it waits for its time.
// Without a character the clock stands still.
void APelloryPlayerController::UpdatePelloryVerify(float DeltaSeconds)
{
    if (!bPelloryVerifyRecording || !ControlledThirdPersonCharacter) return;
    FPelloryMovementCheckState& Run = PelloryVerifyRun;
    Run.Timer += DeltaSeconds;
    if (Run.bFinished)
    {
        // The clock runs on after the verdict at about 7 s, which leaves roughly a second for the
        // final picture before the program quits.
        if (Run.Timer >= 8.0f) QuitIfCorvaneSwitch(MovementQuitSwitch);
        return;
    }
    ACharacter* Character = ControlledThirdPersonCharacter.Get();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    const FVector Location = Character->GetActorLocation();
    // Sampled ahead of the phases, which return early, so the record covers the whole run,
    // including the update that gives the verdict.
    Run.Motion.Sample(Location, static_cast<float>(HorizontalSpeedOf(*Movement)), Movement->IsFalling(), static_cast<float>(Movement->Velocity.Z));

    const FVector Forward = Character->GetActorForwardVector();
    if (Run.Timer < 2.5f)
    {
        Character->AddMovementInput(Forward, 1.0f);
        if (!Run.bWalkShotTaken && Run.Timer >= 1.5f)
        {
            Run.bWalkShotTaken = true;
            TakeVerifyScreenshot(FString("Walk"));
        }
        return;
    }
    if (!Run.bRunStarted)
    {
        Run.bRunStarted = true;
        bSprinting = true;
        Movement->MaxWalkSpeed = SprintSpeed;
    }
    if (Run.Timer < 5.0f)
    {
        Character->AddMovementInput(Forward, 1.0f);
        if (!Run.bRunShotTaken && Run.Timer >= 3.8f)
        {
            Run.bRunShotTaken = true;
            TakeVerifyScreenshot(FString("Run"));
        }
        return;
    }
    if (!Run.Motion.bJumpStarted)
    {
        Run.Motion.StartJump(Location.Z);
        TapKey(*this, EKeys::SpaceBar);
    }
    if (Run.Timer < 7.0f)
    {
        Character->AddMovementInput(Forward, 0.35f);
        // The second press has to come in the air. When the character is not falling at 5.35 s,
        // the test is repeated each update until 7 s, after which the press is no longer sent. The
        // picture at 5.5 s does not wait for it.
        if (!Run.bSecondJumpPressed && Run.Timer >= 5.35f && Movement->IsFalling())
        {
            Run.bSecondJumpPressed = true;
            TapKey(*this, EKeys::SpaceBar);
        }
        if (!Run.bFlashShotTaken && Run.Timer >= 5.5f)
        {
            Run.bFlashShotTaken = true;
            TakeVerifyScreenshot(FString("FlashJump"));
        }
        return;
    }
    bSprinting = false;
    Movement->MaxWalkSpeed = WalkSpeed;
    EvaluatePelloryVerify();
    TakeVerifyScreenshot(FString("Final"));
    Run.bFinished = true;
}

void APelloryPlayerController::EvaluatePelloryVerify()
{
    const FCorvaneMovementRecord& Run = PelloryVerifyRun.Motion;
    const ACharacter* Character = ControlledThirdPersonCharacter.Get();
    const FVector End = Character->GetActorLocation();
    const float Distance2D = static_cast<float>(FVector::Dist2D(Run.StartLocation, End));
    const USkeletalMeshComponent* Mesh = Character->GetMesh();
    const bool bMesh = PelloryMesh && Mesh && Mesh->GetSkeletalMeshAsset() == PelloryMesh.Get();
    FCorvaneVerifyChecks Checks;
    Checks.Check("Distance2D", Distance2D >= 150.0f);
    // 926.25 is 95 percent of SprintSpeed (0.95 * 975): slightly less than full speed passes,
    // walking at 390 does not.
    Checks.Check("MaxSpeed", Run.MaxSpeed >= 926.25f);
    Checks.Check("FlashSpeed", PelloryVerifyFlashSpeed >= 1500.0f);
    Checks.Check("MaxVerticalSpeed", Run.MaxVerticalSpeed >= 685.1f);
    Checks.Check("JumpHeight", Run.JumpHeight >= 250.0f);
    Checks.Check("SawFalling", Run.bSawFalling);
    Checks.Check("SawFlashJump", bSawFlashJump);
    Checks.Check("Mesh", bMesh);
    // Built by hand: this line starts with PELLORY_VERIFY and has a colon after the verdict, while
    // the camera check's line gets the TRIMBAL_ prefix from MakeCorvaneVerifyLine. A script that
    // reads both must expect both forms.
    const FString Line = FString::Printf(
        "PELLORY_VERIFY %s: Distance2D=%.1f MaxSpeed=%.1f FlashSpeed=%.1f MaxVerticalSpeed=%.1f JumpHeight=%.1f SawFalling=%s SawFlashJump=%s "
        "Mesh=%s MovementMode=%d End=(%.1f,%.1f,%.1f)",
        Checks.Passed() ? "PASS" : "FAIL", Distance2D, Run.MaxSpeed, PelloryVerifyFlashSpeed, Run.MaxVerticalSpeed, Run.JumpHeight,
        CorvaneVerifyFlag(Run.bSawFalling), CorvaneVerifyFlag(bSawFlashJump), bMesh ? "PelloryCharacter" : "WRONG",
        static_cast<int32>(Character->GetCharacterMovement()->GetMovementMode()), End.X, End.Y, End.Z);
    ReportCorvaneVerifyLine(Line + Checks.FailedField());
}

// --- camera check

void APelloryPlayerController::StartPelloryCameraVerify()
{
    if (!HasPossessedCharacter()) EnterCharacterMode();
    if (!HasPossessedCharacter() || !CharacterCameraBoom)
    {
        return ReportCorvaneVerifyRefusal("PELLORY_CAMERA_VERIFY", FString(HasPossessedCharacter() ? "NoCameraBoom" : "NoThirdPersonCharacter"),
                                          CameraQuitSwitch);
    }
    PelloryCameraRun = FPelloryCameraCheckState();
    PelloryCameraRun.bActive = true;
    PelloryCameraRun.SavedBoomRotation = CharacterCameraBoom->GetComponentRotation();
    PelloryCameraRun.SavedCharacterYaw = static_cast<float>(ControlledThirdPersonCharacter->GetActorRotation().Yaw);
    // The right button is up, so this turns nothing: the boom must stay where it is.
    AddYawInput(10.0f);
    InputKey(FInputKeyEventArgs(EKeys::D, IE_Pressed, 1.0f));
}

void APelloryPlayerController::UpdatePelloryCameraVerify(float DeltaSeconds)
{
    FPelloryCameraCheckState& Run = PelloryCameraRun;
    if (!Run.bActive || !CharacterCameraBoom) return;
    Run.StepTimer += DeltaSeconds;
    if (Run.StepTimer < CameraStepSeconds(Run.Step)) return;
    // Restarting from 0 drops the excess, so the next wait is counted in full: with updates of 0.3
    // s, step 0 runs at 0.6 s and step 1 at 1.2 s. At most one step runs per update, however long
    // the frame.
    Run.StepTimer = 0.0f;
    const uint8 Step = Run.Step;
    RunPelloryCameraStep(Step);
    Run.Step = static_cast<uint8>(Step + 1);
}

// Each step first judges what the previous step's input did, then sends the next input. The
// picture and the arm length are therefore taken before the switch: step 5 measures the arm after
// step 4's F key, then turns the wheel, which step 6 measures.
void APelloryPlayerController::RunPelloryCameraStep(uint8 Step)
{
    FPelloryCameraCheckState& Run = PelloryCameraRun;
    const FRotator Boom = CharacterCameraBoom->GetComponentRotation();
    ACharacter* Character = ControlledThirdPersonCharacter.Get();
    if (Step >= 4) TakeVerifyScreenshot(FString(CameraShotNames[Step - 4]));
    if (Step >= 5) Run.ArmLengths[Step - 5] = CharacterCameraBoom->TargetArmLength;
    // The margin is 25 units at every length: 300 passes from 275 to 325, 25000 from 24975 to
    // 25025.
    if (Step >= 5) Run.Checks.Check(CameraShotNames[Step - 4], FMath::Abs(CharacterCameraBoom->TargetArmLength - ExpectedArmLengths[Step - 5]) <= 25.0f);
    switch (Step)
    {
    case 0:
        // NormalizeAxis folds the difference into half a turn either way, so going from 179 to
        // -179 counts as 2 degrees and not as 358.
        Run.Checks.Check("BoomStill", FMath::Abs(FRotator::NormalizeAxis(Boom.Yaw - Run.SavedBoomRotation.Yaw)) <= 1.0);
        Run.Checks.Check("CharacterTurned", Character && FMath::Abs(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw - Run.SavedCharacterYaw)) >= 5.0);
        InputKey(FInputKeyEventArgs(EKeys::D, IE_Released, 0.0f));
        // Stays down until step 3, so the orbit inputs of steps 1 and 2 both arrive while the
        // button is held.
        InputKey(FInputKeyEventArgs(EKeys::RightMouseButton, IE_Pressed, 1.0f));
        break;
    case 1:
        Run.Checks.Check("RightButtonHeld", IsInputKeyDown(EKeys::RightMouseButton));
        Run.SavedBoomRotation = Boom;
        AddYawInput(10.0f);
        AddPitchInput(10.0f);
        break;
    case 2:
        Run.Checks.Check("OrbitYaw", FMath::Abs(FRotator::NormalizeAxis(Boom.Yaw - Run.SavedBoomRotation.Yaw)) >= 1.0);
        Run.Checks.Check("OrbitPitchDown", Boom.Pitch <= Run.SavedBoomRotation.Pitch - 1.0);
        // Moves the reference to the lowered boom. Measured against step 1's pitch, the rise
        // checked in step 3 would first have to make up for the drop.
        Run.SavedBoomRotation = Boom;
        AddPitchInput(-20.0f);
        break;
    case 3:
        Run.Checks.Check("OrbitPitchUp", Boom.Pitch >= Run.SavedBoomRotation.Pitch + 1.0);
        InputKey(FInputKeyEventArgs(EKeys::RightMouseButton, IE_Released, 0.0f));
        Run.SavedCharacterLocation = Character ? Character->GetActorLocation() : FVector::ZeroVector;
        Run.SavedCameraDirection = GroundDirection(Boom.Yaw);
        InputKey(FInputKeyEventArgs(EKeys::W, IE_Pressed, 1.0f));
        break;
    case 4:
    {
        const FVector Moved = Character ? Character->GetActorLocation() - Run.SavedCharacterLocation : FVector::ZeroVector;
        const FVector Planar(Moved.X, Moved.Y, 0.0);
        // Height is left out, so falling does not count as moving. A dot product of 0.95 allows
        // about 18 degrees off the camera's direction saved in step 3. Without a character the
        // movement is zero and the check fails.
        Run.Checks.Check("ForwardMove", Planar.Size() >= 40.0 && FVector::DotProduct(Planar.GetSafeNormal(), Run.SavedCameraDirection) >= 0.95);
        Run.Checks.Check("ControlFollowsBoom", FMath::Abs(FRotator::NormalizeAxis(GetControlRotation().Yaw - Boom.Yaw)) <= 1.0);
        InputKey(FInputKeyEventArgs(EKeys::W, IE_Released, 0.0f));
        InputKey(FInputKeyEventArgs(EKeys::F, IE_Pressed, 1.0f));
        break;
    }
    case 5: InputKey(FInputKeyEventArgs(EKeys::MouseScrollDown, IE_Pressed, 1.0f)); break;
    case 6: InputKey(FInputKeyEventArgs(EKeys::MouseScrollUp, IE_Pressed, 1.0f)); break;
    case 7:
        TapKey(*this, EKeys::MiddleMouseButton);
        break;
    case 8:
        // Two taps within one update make the double press; step 7's single tap lies at least 2.25
        // s back.
        TapKey(*this, EKeys::MiddleMouseButton);
        TapKey(*this, EKeys::MiddleMouseButton);
        break;
    default:
    {
        // Step still rises to 10 after this, which would index past both tables; the cleared flag
        // makes the update return before it gets there.
        Run.bActive = false;
        const FString Fields = FString::Printf("ArmClose=%.1f ArmWheelOut=%.1f ArmWheelIn=%.1f ArmMiddleSingle=%.1f ArmMiddleDouble=%.1f", Run.ArmLengths[0],
                                               Run.ArmLengths[1], Run.ArmLengths[2], Run.ArmLengths[3], Run.ArmLengths[4]);
        ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PELLORY_CAMERA_VERIFY", Run.Checks.Passed(), Fields + Run.Checks.FailedField()));
        QuitIfCorvaneSwitch(CameraQuitSwitch);
        break;
    }
    }
}
