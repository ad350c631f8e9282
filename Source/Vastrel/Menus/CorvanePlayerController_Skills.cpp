// The nine skill values on the controller: each setter quantises (halves up) and clamps its value, stores it,
// pushes it to where it acts (the character, the flash-jump state, the heart projectiles in flight) and
// refreshes the skill panel, also while the panel is closed, so it shows the current values when it opens.
#include "Core/Log.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "Skills/CorvaneFireballProjectile.h"
#include "World/World.h"

#include <cmath>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneSkills);

namespace
{
// Value on the grid of Step nearest to Value (Value x StepsPerUnit rounded half up), clamped to Low..High.
// Not a number keeps Current: a damaged saved value must not turn into a limit unseen.
float Quantise(const char* Name, float Value, float StepsPerUnit, float Step, float Low, float High, float Current)
{
    if (std::isnan(Value))
    {
        VASTREL_LOG(LogCorvaneSkills, Warning, "%s: not a number, keeping %g", Name, Current);
        return Current;
    }
    return FMath::Clamp(std::floor(Value * StepsPerUnit + 0.5f) * Step, Low, High);
}

float NearestTenth(const char* Name, float Value, float Low, float High, float Current)
{
    return Quantise(Name, Value, 10.0f, 0.1f, Low, High, Current);
}
} // namespace

void ACorvanePlayerController::SetMovementSpeedPercent(float Percent)
{
    MovementSpeedPercent = Quantise("MovementSpeedPercent", Percent, 0.1f, 10.0f, 100.0f, 900.0f, MovementSpeedPercent);
    if (ControlledCharacter) ControlledCharacter->SetMovementSpeedPercent(MovementSpeedPercent);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetJumpHeightMeters(float Meters)
{
    JumpHeightMeters = NearestTenth("JumpHeightMeters", Meters, 1.0f, 10.0f, JumpHeightMeters);
    if (ControlledCharacter) ControlledCharacter->SetJumpHeightMeters(JumpHeightMeters);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetFlashJumpDistanceMeters(float Meters)
{
    // Read at the next flash jump.
    FlashJumpDistanceMeters = NearestTenth("FlashJumpDistanceMeters", Meters, 1.0f, 10.0f, FlashJumpDistanceMeters);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetFlashJumpMaxCharges(int32 Charges)
{
    FlashJumpMaxCharges = FMath::Clamp(Charges, 1, 10);
    // Lowering the maximum in the air leaves no more charges than it allows until the next landing.
    FlashJumpChargesUsed = FMath::Min(FlashJumpChargesUsed, FlashJumpMaxCharges);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetLoveShotArcHeightMeters(float Meters)
{
    // Read at the next shot; hearts in flight keep their arc.
    FireballArcHeightMeters = NearestTenth("FireballArcHeightMeters", Meters, 1.0f, 15.0f, FireballArcHeightMeters);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetLoveShotLandingDistanceMeters(float Meters)
{
    FireballLandingDistanceMeters =
        NearestTenth("FireballLandingDistanceMeters", Meters, 5.0f, 60.0f, FireballLandingDistanceMeters);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetLoveShotSpeedMetersPerSecond(float MetersPerSecond)
{
    FireballMovementSpeedMetersPerSecond = NearestTenth("FireballMovementSpeedMetersPerSecond", MetersPerSecond, 5.0f,
                                                        50.0f, FireballMovementSpeedMetersPerSecond);
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetLoveShotImpactHeartCount(int32 Count)
{
    FireballImpactHeartCount = FMath::Clamp(Count, 1, 60);
    ApplyLoveShotSettingsToLiveProjectiles();
    RefreshSkillPanel();
}

void ACorvanePlayerController::SetLoveShotImpactSpreadPercent(float Percent)
{
    FireballImpactSpreadPercent =
        Quantise("FireballImpactSpreadPercent", Percent, 1.0f, 1.0f, 25.0f, 150.0f, FireballImpactSpreadPercent);
    ApplyLoveShotSettingsToLiveProjectiles();
    RefreshSkillPanel();
}

void ACorvanePlayerController::ApplyLoveShotSettingsToLiveProjectiles()
{
    if (const UWorld* World = GetWorld())
        ACorvaneFireballProjectile::ApplyImpactBurstToLiveProjectiles(World, FireballImpactHeartCount,
                                                                      FireballImpactSpreadPercent * 0.01f);
}

void ACorvanePlayerController::RefreshSkillPanel()
{
    if (SkillPanel) SkillPanel->RefreshFromController();
}
