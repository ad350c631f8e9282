// The camera run: five wheel steps out from 300 cm, then a check that the arm glides to 800 cm smoothly, never
// shrinking and never jumping in one frame.

#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/SpringArmComponent.h"
#include "World/World.h"

namespace
{
const char* const RunName = "CAMERA_SMOOTH_VERIFY";
const char* const QuitSwitch = "CorvaneCameraVerifyQuit";
// Five wheel steps of 100 cm each, from 300 cm, make the 800 cm that the target check expects: 300
// + 5 x 100. A change of start, step count or wheel step has to keep this sum.
constexpr float StartArmLength = 300.0f;
constexpr float ExpectedTarget = 800.0f;
constexpr int32 WheelSteps = 5;
constexpr float SampleSeconds = 1.25f;
constexpr float QuitDelaySeconds = 1.5f;
// A frame may shrink the arm by float noise only.
constexpr float ShrinkTolerance = 0.05f;
} // namespace

void ACorvanePlayerController::CameraVerify()
{
    EnterCharacterMode();
    if (!CharacterCameraBoom)
    {
        return ReportCorvaneVerifyRefusal(RunName, FString("NoCameraBoom"), QuitSwitch);
    }
    DesiredArmLength = StartArmLength;
    SetBoomArmLength(StartArmLength);
    // The glide's leftover speed is cleared with both lengths, so that the run starts from rest
    // whatever the camera did before.
    ArmLengthVelocity = 0.0f;
    CameraRun = FCorvaneCameraRunState();
    // Read back from the boom so that the first sample measures a real step. Left at zero, the
    // first step would be about 300 cm and break the 100 cm limit.
    CameraRun.LastArmLength = CharacterCameraBoom->TargetArmLength;
    CameraRun.bActive = true;
    CameraRun.bMonotonic = true;
    for (int32 Step = 0; Step < WheelSteps; ++Step) OnMouseWheelDown();
}

void ACorvanePlayerController::CameraVerifyTick(float DeltaSeconds)
{
    if (!CameraRun.bActive || !CharacterCameraBoom) return;
    FCorvaneCameraRunState& Run = CameraRun;
    Run.Elapsed += DeltaSeconds;
    const float End = CharacterCameraBoom->TargetArmLength;
    const float Step = End - Run.LastArmLength;
    Run.LastArmLength = End;
    Run.MaxFrameStep = FMath::Max(Run.MaxFrameStep, FMath::Abs(Step));
    // Once false, it stays false for the run. A step from 500.00 to 499.97 cm passes, one to
    // 499.90 cm fails.
    Run.bMonotonic = Run.bMonotonic && Step >= -ShrinkTolerance;
    ++Run.Samples;
    if (Run.Elapsed < SampleSeconds) return;

    // Cleared before the report, so that later ticks return at once and the result is given once
    // per run.
    Run.bActive = false;
    const float Target = DesiredArmLength;
    FCorvaneVerifyChecks Checks;
    // Ten samples in 1.25 s means at least about 8 frames a second; with fewer, the step sizes
    // would say little about smoothness.
    Checks.Check("Samples", Run.Samples >= 10);
    Checks.Check("Monotonic", Run.bMonotonic);
    Checks.Check("MaxFrameStep", Run.MaxFrameStep < 100.0f);
    Checks.Check("End", FMath::Abs(End - Target) <= 8.0f);
    Checks.Check("Target", FMath::Abs(Target - ExpectedTarget) <= 0.1f);
    const FString Fields = FString::Printf("WheelStep=%.1fcm Samples=%d MaxFrameStep=%.2fcm Monotonic=%s Start=300.0cm Target=%.1fcm End=%.1fcm SmoothTime=%.2fs",
                                           100.0f, Run.Samples, Run.MaxFrameStep, CorvaneVerifyFlag(Run.bMonotonic), Target, End, 0.24f);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine(RunName, Checks.Passed(), Fields + Checks.FailedField()));
    CaptureVerificationScreenshot(FString("CameraSmooth"));
    ArmCorvaneVerifyStep(*GetWorld(), *this, QuitDelaySeconds, [] { QuitIfCorvaneSwitch(QuitSwitch); });
}
