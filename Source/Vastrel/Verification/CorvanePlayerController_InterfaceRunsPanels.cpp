// The skill and lighting panel run: the skill values at their limits with the skill panel open, then the lighting
// panel with a known look, then the skill defaults and the lighting found before are put back.
#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "Physics/CharacterMovementComponent.h"
#include "Verification/CorvaneLightingSnapshot.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/Light.h"
#include "World/LightComponent.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyLight.h"
#include "World/SkyLightComponent.h"
#include "World/World.h"

#include <cmath>

namespace
{
constexpr float StepDelaySeconds = 1.5f;
const FVector2D SkillPanelOffset(86.0, -24.0);
const FVector2D LightingPanelOffset(-74.0, 18.0);
constexpr double OffsetTolerance = 0.1;
// Shared by light intensities and by angles in degrees.
constexpr float ValueTolerance = 0.1f;

// Each axis is compared on its own, not the distance: (86.08, -24.08) is near (86, -24), although
// the two points lie about 0.11 apart.
bool IsNear(const FVector2D& Value, const FVector2D& Expected)
{
    return FMath::Abs(Value.X - Expected.X) <= OffsetTolerance && FMath::Abs(Value.Y - Expected.Y) <= OffsetTolerance;
}

// The launch speed that reaches Meters against the movement's gravity.
float JumpSpeedFor(const UCharacterMovementComponent& Movement, float Meters)
{
    // Launch speed is the root of 2 * g * h, with the factor 100 turning metres into centimetres.
    // At a gravity of -980, 3 m gives sqrt(980 * 2 * 300), about 766.8, and 10 m gives 1400. The
    // absolute value is needed because gravity points down and is negative.
    return std::sqrt(FMath::Abs(Movement.GetGravityZ()) * 2.0f * Meters * 100.0f);
}

// The controller's open flag and the widget are separate, so both must agree. The cursor is part
// of the test because without it the user could not work the panel.
bool IsPanelShown(const ACorvanePlayerController& Controller, bool bOpen, const UUserWidget* Panel)
{
    return bOpen && Panel && Panel->IsInViewport() && Controller.bShowMouseCursor;
}

// Without a root component the result is a zero rotation, which LightingPanelVerify refuses
// because its elevation of 0 is far from 48.
FRotator SunRotationOf(const ADirectionalLight& Sun)
{
    const USceneComponent* Root = Sun.GetRootComponent();
    return Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}
} // namespace

void ACorvanePlayerController::SkillPanelVerify()
{
    EnterCharacterMode();
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("SKILL_PANEL_VERIFY", false, FString("Reason=NoCharacter")));
        return SkillPanelVerifyRestoreAndQuit();
    }

    // The skill values go to their upper limits first and the results are kept in locals, since
    // the values for the screenshot overwrite them further down.
    SetMovementSpeedPercent(900.0f);
    Character->SetRunning(false);
    // MaxWalkSpeed holds the limit of the current gait, so it is read once after each SetRunning
    // call. Reading both values after the last call would return the same number twice.
    const float MaxWalk = Movement->MaxWalkSpeed;
    Character->SetRunning(true);
    const float MaxRun = Movement->MaxWalkSpeed;
    Character->SetRunning(false);
    SetJumpHeightMeters(10.0f);
    const float MaxJumpZ = Movement->JumpZVelocity;
    SetFlashJumpDistanceMeters(10.0f);
    SetFlashJumpMaxCharges(10);
    ToggleSkillPanel();
    if (SkillPanel) SkillPanel->SetPanelOffset(SkillPanelOffset);

    const bool bPanel = IsPanelShown(*this, bSkillPanelOpen, SkillPanel.Get());
    const bool bDraggable = SkillPanel && IsNear(SkillPanel->GetPanelOffset(), SkillPanelOffset);
    // An open skill panel must leave moving and looking to the player, so the panel has to be open
    // already when this is read.
    const bool bGameplayInput = !IsMoveInputIgnored() && !IsLookInputIgnored();
    FCorvaneVerifyChecks Checks;
    Checks.Check("Panel", bPanel);
    Checks.Check("Draggable", bDraggable);
    Checks.Check("GameplayInput", bGameplayInput);
    // At 900 percent a walk of 3510 corresponds to 390 at 100 percent. The run limit below is 2.5
    // times the walk limit: 3510 * 2.5 = 8775.
    Checks.Check("MaxWalk", FMath::Abs(MaxWalk - 3510.0f) <= 1.0f);
    Checks.Check("MaxRun", FMath::Abs(MaxRun - 8775.0f) <= 1.0f);
    Checks.Check("MaxJumpZ", FMath::Abs(MaxJumpZ - JumpSpeedFor(*Movement, 10.0f)) <= 1.0f);
    // This and the next check read the controller's live fields, so they must stay above the calls
    // that set the distance to 5 m for the screenshot.
    Checks.Check("FlashDistance", FMath::Abs(FlashJumpDistanceMeters - 10.0f) <= 0.01f);
    Checks.Check("FlashCharges", FlashJumpMaxCharges == 10);

    // The values the screenshot shows.
    SetMovementSpeedPercent(120.0f);
    SetJumpHeightMeters(3.0f);
    SetFlashJumpDistanceMeters(5.0f);
    SetFlashJumpMaxCharges(10);
    const float JumpZ = Movement->JumpZVelocity;
    Checks.Check("JumpDefault", FMath::Abs(JumpZ - JumpSpeedFor(*Movement, 3.0f)) <= 1.0f);

    const FString Screenshot = RequestCorvaneVerifyScreenshot(CorvaneSkillPanelFolderName, FString("Corvane_SkillPanel.png"));
    // The ranges and DefaultJump are fixed text and do not follow the code's limits. When a limit
    // changes, this string has to be changed by hand. The doubled percent sign prints a single
    // one.
    const FString Fields = FString::Printf("Panel=%s Draggable=%s GameplayInput=%s SpeedRange=100-900%% MaxWalk=%.1f MaxRun=%.1f JumpRange=1-10m "
                                           "DefaultJump=3.0m JumpZ=%.1f MaxJumpZ=%.1f FlashDistance=1-10m FlashCharges=1-10 Screenshot=%s",
                                           CorvaneVerifyFlag(bPanel), CorvaneVerifyFlag(bDraggable), CorvaneVerifyFlag(bGameplayInput), MaxWalk, MaxRun,
                                           JumpZ, MaxJumpZ, Screenshot);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("SKILL_PANEL_VERIFY", Checks.Passed(), Fields + Checks.FailedField()));
    ArmCorvaneVerifyStep(*GetWorld(), *this, StepDelaySeconds, [this] { LightingPanelVerify(); });
}

void ACorvanePlayerController::LightingPanelVerify()
{
    EnsureRuntimeEnvironment();
    // Taken before the run's look is applied, because SkillPanelVerifyRestoreAndQuit puts this
    // snapshot back. Taken any later it would hold the look of the run instead of the user's
    // lighting.
    InterfaceVerifyLightingSnapshot = TakeLightingSnapshot(*this);
    ToggleLightingPanel();
    if (LightingPanel) LightingPanel->SetPanelPosition(LightingPanelOffset);
    // A bright afternoon without the colour grade; the values not named keep their defaults.
    FCorvaneSavedSettingsState Look;
    Look.SunIntensityPercent = 230.0f;
    Look.SunAzimuthDegrees = 232.0f;
    Look.ShadowSourceAngleDegrees = 0.0f;
    Look.SkyIntensityPercent = 135.0f;
    Look.bPostProcessEnabled = false;
    ApplyLightingSnapshot(Look, *this);

    const bool bPanel = IsPanelShown(*this, bLightingPanelOpen, LightingPanel.Get());
    const bool bDraggable = LightingPanel && IsNear(LightingPanel->GetPanelPosition(), LightingPanelOffset);
    // The four actors the look acts on. The value test below dereferences them only after this has
    // held.
    const bool bTargets = MainDirectionalLight && MainSkyLight && MainSkyAtmosphere && MainPostProcessVolume;
    bool bValues = false;
    // With an actor or a light component missing, bValues stays false and the Values check fails
    // without touching a null pointer.
    if (bTargets && MainDirectionalLight->GetLightComponent() && MainSkyLight->GetLightComponent())
    {
        const FRotator Sun = SunRotationOf(*MainDirectionalLight);
        // Brings the yaw into 0 to 360 before the comparison, since a rotation may report the same
        // heading as a negative angle: -128 becomes -128 + 360 = 232, and the outer Fmod brings a
        // sum of 592 back to 232.
        const double SunYaw = FMath::Fmod(FMath::Fmod(Sun.Yaw, 360.0) + 360.0, 360.0);
        // The percentages apply to the base intensities, so 230 percent is a factor of 2.3 and 135
        // percent a factor of 1.35. A sun shining down has a negative pitch, hence the sign: -48
        // is an elevation of 48. Look does not set the elevation, so 48 has to remain its default.
        bValues = FMath::Abs(MainDirectionalLight->GetLightComponent()->Intensity - BaseSunIntensity * 2.3f) <= ValueTolerance &&
                  FMath::Abs(-Sun.Pitch - 48.0) <= ValueTolerance && FMath::Abs(SunYaw - 232.0) <= ValueTolerance &&
                  FMath::Abs(MainSkyLight->GetLightComponent()->Intensity - BaseSkyLightIntensity * 1.35f) <= ValueTolerance &&
                  !MainPostProcessVolume->bEnabled;
    }
    FCorvaneVerifyChecks Checks;
    Checks.Check("Panel", bPanel);
    Checks.Check("Draggable", bDraggable);
    Checks.Check("Targets", bTargets);
    Checks.Check("Values", bValues);

    const FString Screenshot = RequestCorvaneVerifyScreenshot(CorvaneSkillPanelFolderName, FString("Corvane_LightingPanel.png"));
    // Sun, Elevation, Azimuth, Shadow, Sky and Post repeat the requested look as fixed text.
    // Whether the lights took it on is told by Values.
    const FString Fields =
        FString::Printf("Panel=%s Draggable=%s Targets=%s Values=%s Sun=230%% Elevation=48 Azimuth=232 Shadow=0 Sky=135%% Post=OFF Screenshot=%s",
                        CorvaneVerifyFlag(bPanel), CorvaneVerifyFlag(bDraggable), CorvaneVerifyFlag(bTargets), CorvaneVerifyFlag(bValues), Screenshot);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("LIGHTING_PANEL_VERIFY", Checks.Passed(), Fields + Checks.FailedField()));
    ArmCorvaneVerifyStep(*GetWorld(), *this, StepDelaySeconds, [this] { SkillPanelVerifyRestoreAndQuit(); });
}

void ACorvanePlayerController::SkillPanelVerifyRestoreAndQuit()
{
    CloseSkillPanel();
    CloseLightingPanel();
    // The skill values return to these fixed defaults, not to what was set before the run; only
    // the lighting comes back from a snapshot.
    SetMovementSpeedPercent(100.0f);
    SetJumpHeightMeters(3.0f);
    SetFlashJumpDistanceMeters(5.0f);
    SetFlashJumpMaxCharges(1);
    ApplyLightingSnapshot(InterfaceVerifyLightingSnapshot, *this);
    // Either switch ends the program. The second is asked only when the first did not quit.
    if (!QuitIfCorvaneSwitch("CorvaneSkillVerifyQuit")) QuitIfCorvaneSwitch("CorvaneInterfaceVerifyQuit");
}
