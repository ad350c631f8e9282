// The movement run: walks, runs back, jumps and flash-jumps the character on a fixed timeline, then checks
// speeds, the jump, the animated pose, the mesh, face material, face light, nameplate and camera.
//
// Sections: first step; per frame; pose sampling; evaluation.

#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Physics/CharacterMovementComponent.h"
#include "UI/WidgetComponent.h"
#include "World/SpringArmComponent.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/MaterialInterface.h"
#include "World/SpotLightComponent.h"

namespace
{
const char* const RunName = "CORVANE_VERIFY";
const char* const QuitSwitch = "CorvaneVerifyQuit";
constexpr float MaxStepSeconds = 0.5f;
// The timeline in seconds of run time: walking forward to 2.5, running back to 3.5, jumping to
// 5.75, then the evaluation, and the quit from 6.75 on. The pose windows in
// SampleMovementVerifyPose are cut to these phases and must move with them.
constexpr float WalkEndSeconds = 2.5f;
constexpr float RunBackEndSeconds = 3.5f;
constexpr float JumpEndSeconds = 5.75f;
// The jump starts at about 3.5 s, so the second press comes some 0.35 s later, when the character
// is in the air.
constexpr float FlashJumpFromSeconds = 3.85f;
constexpr float QuitFromSeconds = 6.75f;
constexpr float JumpMoveScale = 0.2f;
// Only reported next to the measured duration; the check accepts 0.5 to 1.35 s.
constexpr float TargetJumpDuration = 1.25f;
constexpr float PoseMovedScore = 0.05f;
constexpr double DegreesPerRadian = 57.29577951308232;

// The vertical part is left out, so that jumping or falling does not count as walking or running
// speed.
double HorizontalSpeedOf(const UCharacterMovementComponent& Movement)
{
    return FVector(Movement.Velocity.X, Movement.Velocity.Y, 0.0).Size();
}

// True on the one frame whose step crosses Seconds.
bool Crosses(float Elapsed, float DeltaSeconds, float Seconds)
{
    return Elapsed >= Seconds && Elapsed - DeltaSeconds < Seconds;
}

// The light must be on channel 1 and off channel 0, so that it brightens only surfaces placed on
// channel 1 and leaves the ordinary scene alone.
bool FaceFillHolds(const ABrannockPlayerCharacter& Character)
{
    const USpotLightComponent* Light = Character.FaceFillLight.Get();
    return Light && FMath::Abs(Light->Intensity - 40.0f) <= 0.1f && Light->LightingChannels.bChannel1 && !Light->LightingChannels.bChannel0 &&
           !Light->CastShadows;
}

bool NameplateHolds(const ABrannockPlayerCharacter& Character)
{
    const UWidgetComponent* Nameplate = Character.Nameplate.Get();
    // The space is tested first, since the size and scale below are meant for a nameplate drawn on
    // the screen.
    if (!Nameplate || Nameplate->GetWidgetSpace() != EWidgetSpace::Screen) return false;
    const FIntPoint Size = Nameplate->GetDrawSize();
    return FMath::Abs(Size.X - 180.0) <= 0.1 && FMath::Abs(Size.Y - 56.0) <= 0.1 && FMath::Abs(Nameplate->GetComponentScale().X - 1.0) <= 0.01 &&
           Nameplate->GetUserWidgetObject() != nullptr;
}
} // namespace

// --- first step

void ACorvanePlayerController::MovementVerify()
{
    // Only prepares the run: it records the start, clears the results and sets the flag that lets
    // MovementVerifyTick do the rest frame by frame.
    EnterCharacterMode();
    if (!ControlledCharacter)
    {
        return ReportCorvaneVerifyRefusal(RunName, FString("NoCharacter"), QuitSwitch);
    }
    bMovementVerifyActive = true;
    // Cleared so that a flash jump made before the run cannot satisfy the Flash and FlashSpeed
    // checks.
    bMovementVerifySawFlash = false;
    MovementVerifyFlashSpeed = 0.0f;
    MovementRun = FCorvaneMovementRunState();

    const FVector Location = ControlledCharacter->GetActorLocation();
    MovementRun.Motion.Begin(Location);
    FVector Direction = ControlledCharacter->GetActorForwardVector();
    Direction.Z = 0.0;
    // The facing is flattened to the ground and fixed for the whole run. A character facing
    // straight up or down leaves nothing to normalize; the direction is then zero and the Forward
    // check cannot pass.
    MovementRun.StartDirection = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction.GetSafeNormal();

    ControlledCharacter->SetRunning(false);
    // Fixed camera values, so the screenshots do not depend on the zoom the user left behind.
    DesiredArmLength = 300.0f;
    ArmSmoothTime = 0.2f;
    ArmMaxSpeed = 50000.0f;
    SetBoomCollisionTest(true);
    CaptureVerificationScreenshot(FString("Idle"));
}

// --- per frame

void ACorvanePlayerController::MovementVerifyTick(float DeltaSeconds)
{
    if (!bMovementVerifyActive || !ControlledCharacter) return;
    FCorvaneMovementRunState& Run = MovementRun;
    // A long hitch counts for at most 0.5 s, so a single slow frame cannot skip a whole phase of
    // the timeline.
    Run.Elapsed += FMath::Min(DeltaSeconds, MaxStepSeconds);
    // Comes after the clock has advanced, because the sampling picks its window by Elapsed.
    SampleMovementVerifyPose();
    if (Run.bFinished)
    {
        if (Run.Elapsed >= QuitFromSeconds) QuitIfCorvaneSwitch(QuitSwitch);
        return;
    }

    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    const FVector Location = Character->GetActorLocation();
    const float Horizontal = static_cast<float>(HorizontalSpeedOf(*Movement));
    const bool bFallingNow = Movement->IsFalling();
    FCorvaneMovementRecord& Motion = Run.Motion;
    // Sampled before the phases below, so the frame that ends the run still counts in the
    // evaluation.
    Motion.Sample(Location, Horizontal, bFallingNow, static_cast<float>(Movement->Velocity.Z));
    // The furthest point along the start direction is kept, so running back does not undo it: 400
    // ahead and then back to 100 still counts as 400.
    Run.Forward = FMath::Max(Run.Forward, static_cast<float>(FVector::DotProduct(Location - Motion.StartLocation, Run.StartDirection)));
    // Measured only on the ground, so that the jump does not pass for climbed stairs.
    if (!bFallingNow) Run.GroundRise = FMath::Max(Run.GroundRise, static_cast<float>(Location.Z - Motion.StartLocation.Z));
    // Falling must have been seen first: right after the press the character may still stand on
    // the ground, which would otherwise count as a landing. Only the first landing sets the
    // duration.
    if (Motion.bJumpStarted && Motion.bSawFalling && !Run.bLanding && !bFallingNow)
    {
        Run.bLanding = true;
        Run.JumpDuration = Run.Elapsed - Run.JumpStartTime;
    }

    if (Run.Elapsed < WalkEndSeconds)
    {
        Character->AddMovementInput(Run.StartDirection, 1.0f);
        if (Crosses(Run.Elapsed, DeltaSeconds, 1.5f)) CaptureVerificationScreenshot(FString("Walk_Stairs"));
        return;
    }
    if (!Run.bRunStarted)
    {
        // Done once on entering the phase. Running is left off while a unit or a GLB is being
        // placed.
        Run.bRunStarted = true;
        if (!bUnitPlacementArmed && !bGlbPlacing) Character->SetRunning(true);
    }
    if (Run.Elapsed < RunBackEndSeconds)
    {
        Character->AddMovementInput(-Run.StartDirection, 1.0f);
        // Only the peak within this phase counts, so the slow frames while the character turns
        // round do no harm.
        Run.RunSpeed = FMath::Max(Run.RunSpeed, Horizontal);
        if (Crosses(Run.Elapsed, DeltaSeconds, 3.1f)) CaptureVerificationScreenshot(FString("Run_Stairs"));
        return;
    }
    Character->SetRunning(false);
    if (!Motion.bJumpStarted)
    {
        // The take-off height is recorded before the press, while the character is still at the
        // height it jumps from.
        Motion.StartJump(Location.Z);
        Run.JumpStartTime = Run.Elapsed;
        OnJumpPressed();
        // The launch speed is counted directly, because gravity has already slowed the character
        // by the time a later frame samples it.
        Motion.MaxVerticalSpeed = FMath::Max(Motion.MaxVerticalSpeed, Movement->JumpZVelocity);
    }
    if (Run.Elapsed < JumpEndSeconds)
    {
        Character->AddMovementInput(Run.StartDirection, JumpMoveScale);
        // The second press makes the flash jump and needs a character in the air. The flag keeps
        // it to one press, although the condition holds for many frames.
        if (!Run.bJumpShotTaken && Run.Elapsed >= FlashJumpFromSeconds && Movement->IsFalling())
        {
            Run.bJumpShotTaken = true;
            OnJumpPressed();
            CaptureVerificationScreenshot(FString("Jump"));
        }
        return;
    }
    EvaluateMovementVerify();
    CaptureVerificationScreenshot(FString("Final"));
    // Set after the evaluation, so the result line is written once; later frames only wait for the
    // quit time.
    Run.bFinished = true;
}

// --- pose sampling

void ACorvanePlayerController::SampleMovementVerifyPose()
{
    const USkeletalMeshComponent* Mesh = ControlledCharacter->GetMesh();
    if (!Mesh) return;
    FCorvaneMovementRunState& Run = MovementRun;
    // Taken in component space, so only the limbs' movement within the body counts and not the
    // character's way through the world.
    const FTransform LeftFoot = Mesh->GetSocketTransform(FName("LeftFoot"), RTS_Component);
    const FTransform RightHand = Mesh->GetSocketTransform(FName("RightHand"), RTS_Component);
    // The first sample has nothing to compare with and is only stored.
    if (Run.bPoseSampled)
    {
        const double Turn = (LeftFoot.GetRotation().AngularDistance(Run.PreviousLeftFoot.GetRotation()) +
                             RightHand.GetRotation().AngularDistance(Run.PreviousRightHand.GetRotation())) *
                            DegreesPerRadian;
        const double Travel = FVector::Dist(LeftFoot.GetLocation(), Run.PreviousLeftFoot.GetLocation()) +
                              FVector::Dist(RightHand.GetLocation(), Run.PreviousRightHand.GetLocation());
        // Turn is in degrees and weighs 0.03 each: a combined turn of 2 degrees scores 0.06 and
        // counts as moved, while 1 degree without travel scores 0.03 and does not.
        const bool bMoved = 0.03 * Turn + Travel > PoseMovedScore;
        FCorvanePoseCount* Window = nullptr;
        // Each window starts a little after its phase begins and ends a little before it closes,
        // which keeps the changes between walking, running and jumping out of the counts. A frame
        // between two windows is not counted.
        if (Run.Elapsed >= 0.2f && Run.Elapsed < 2.45f) Window = &Run.WalkPose;
        else if (Run.Elapsed >= 2.7f && Run.Elapsed < 3.45f) Window = &Run.RunPose;
        else if (Run.Elapsed >= 3.55f && Run.Elapsed < 5.65f) Window = &Run.JumpPose;
        if (Window)
        {
            ++Window->Samples;
            if (bMoved) ++Window->Moved;
        }
    }
    Run.bPoseSampled = true;
    // Stored on frames outside the windows too, so the first comparison inside a window is with
    // the frame just before it and not with the end of the previous window.
    Run.PreviousLeftFoot = LeftFoot;
    Run.PreviousRightHand = RightHand;
}

// --- evaluation

void ACorvanePlayerController::EvaluateMovementVerify()
{
    const FCorvaneMovementRunState& Run = MovementRun;
    // Dereferenced without a test, as MovementVerifyTick, the caller, has already returned if
    // there is no character.
    const ABrannockPlayerCharacter& Character = *ControlledCharacter.Get();
    const USkeletalMeshComponent* Mesh = Character.GetMesh();
    const bool bMesh = CorvaneVerifyNameOf(Mesh ? Mesh->GetSkeletalMeshAsset() : nullptr).Equals(FString("SK_Tavinne_FaceFixed_20260725"), ESearchCase::IgnoreCase);
    const bool bAnim = Mesh && Cast<UAnimSingleNodeInstance>(Mesh->GetAnimInstance()) != nullptr;
    const bool bFaceBright = Mesh && CorvaneVerifyNameOf(Mesh->GetMaterial(0)).Equals(FString("M_Tavinne_FaceBright_20260804"), ESearchCase::IgnoreCase);
    const bool bFaceFill = FaceFillHolds(Character);
    const bool bNameplate = NameplateHolds(Character);
    // Kept apart from bNameplate, so the result line can tell a nameplate in the wrong space from
    // one with a wrong size or without a widget.
    const bool bScreenSpace = Character.Nameplate && Character.Nameplate->GetWidgetSpace() == EWidgetSpace::Screen;
    const bool bCamera = CharacterCameraBoom != nullptr;
    const float WalkPose = Run.WalkPose.Ratio();
    const float RunPose = Run.RunPose.Ratio();
    const float JumpPose = Run.JumpPose.Ratio();

    FCorvaneVerifyChecks Checks;
    Checks.Check("Forward", Run.Forward >= 250.0f);
    // Nine tenths of 975, which is a ninth of the 8775 that the skill panel run expects at 900
    // percent.
    Checks.Check("RunSpeed", Run.RunSpeed >= 877.5f);
    Checks.Check("FlashSpeed", MovementVerifyFlashSpeed >= 1500.0f);
    Checks.Check("Vertical", Run.Motion.MaxVerticalSpeed >= 816.0f);
    Checks.Check("JumpHeight", Run.Motion.JumpHeight >= 150.0f);
    Checks.Check("Landing", Run.bLanding);
    Checks.Check("JumpDuration", Run.JumpDuration >= 0.5f && Run.JumpDuration <= 1.35f);
    Checks.Check("Falling", Run.Motion.bSawFalling);
    Checks.Check("Flash", bMovementVerifySawFlash);
    Checks.Check("Mesh", bMesh);
    Checks.Check("Anim", bAnim);
    Checks.Check("FaceBright", bFaceBright);
    Checks.Check("FaceFill", bFaceFill);
    Checks.Check("Nameplate", bNameplate);
    // The share of sampled frames in which the pose moved. A mesh that slides along without
    // animating fails here even when its speeds are right.
    Checks.Check("WalkPose", WalkPose >= 0.55f);
    Checks.Check("RunPose", RunPose >= 0.55f);
    Checks.Check("JumpPose", JumpPose >= 0.35f);
    Checks.Check("Camera", bCamera);
    // GroundRise, MaxSpeed and TargetDuration are reported without a check of their own. The order
    // of the arguments has to follow the format string exactly.
    const FString Fields = FString::Printf(
        "Forward=%.1f GroundRise=%.1f MaxSpeed=%.1f RunSpeed=%.1f FlashSpeed=%.1f Vertical=%.1f JumpHeight=%.1f JumpDuration=%.3f "
        "TargetDuration=%.2f WalkPose=%.2f RunPose=%.2f JumpPose=%.2f Falling=%s Landing=%s Flash=%s Mesh=%s Anim=%s FaceBright=%s "
        "FaceFill=%s Nameplate=%s NameplateSpace=%s TemporalAAIndependent=%s Camera=%s",
        Run.Forward, Run.GroundRise, Run.Motion.MaxSpeed, Run.RunSpeed, MovementVerifyFlashSpeed, Run.Motion.MaxVerticalSpeed, Run.Motion.JumpHeight, Run.JumpDuration,
        TargetJumpDuration, WalkPose, RunPose, JumpPose, CorvaneVerifyFlag(Run.Motion.bSawFalling), CorvaneVerifyFlag(Run.bLanding),
        CorvaneVerifyFlag(bMovementVerifySawFlash), CorvaneVerifyFlag(bMesh), CorvaneVerifyFlag(bAnim), CorvaneVerifyFlag(bFaceBright),
        CorvaneVerifyFlag(bFaceFill), CorvaneVerifyFlag(bNameplate), bScreenSpace ? "Screen" : "Unexpected", CorvaneVerifyFlag(bScreenSpace),
        CorvaneVerifyFlag(bCamera));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine(RunName, Checks.Passed(), Fields + Checks.FailedField()));
}
