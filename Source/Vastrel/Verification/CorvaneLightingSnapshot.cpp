/*
 * Copies the controller's lighting into a settings record, puts it back and compares two such
 * records. One table of member pointers drives all three operations, so a value added there is
 * saved, restored and compared together. The post-process switch is not in the table, and each
 * function handles it separately.
 */
#include "Verification/CorvaneLightingSnapshot.h"

#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"

const TArray<FCorvaneLightingValue>& CorvaneLightingValues()
{
    using C = ACorvanePlayerController;
    using S = FCorvaneSavedSettingsState;
    // Each row pairs the live field, the saved field and the setter of one value; a row mixing two
    // values would restore the wrong setting. The table is built on the first call and shared
    // afterwards.
    static const TArray<FCorvaneLightingValue> Values = {
        {&C::SunIntensityPercent, &S::SunIntensityPercent, &C::SetSunIntensityPercent},
        {&C::SunElevationDegrees, &S::SunElevationDegrees, &C::SetSunElevationDegrees},
        {&C::SunAzimuthDegrees, &S::SunAzimuthDegrees, &C::SetSunAzimuthDegrees},
        {&C::ShadowSourceAngleDegrees, &S::ShadowSourceAngleDegrees, &C::SetShadowSourceAngleDegrees},
        {&C::SkyIntensityPercent, &S::SkyIntensityPercent, &C::SetSkyIntensityPercent},
        {&C::SkyTemperatureKelvin, &S::SkyTemperatureKelvin, &C::SetSkyTemperatureKelvin},
        {&C::PostSaturationPercent, &S::PostSaturationPercent, &C::SetPostSaturationPercent},
        {&C::PostContrastPercent, &S::PostContrastPercent, &C::SetPostContrastPercent},
        {&C::PostGammaPercent, &S::PostGammaPercent, &C::SetPostGammaPercent},
        {&C::PostTemperatureAmount, &S::PostTemperatureAmount, &C::SetPostTemperatureAmount},
        {&C::PostTintAmount, &S::PostTintAmount, &C::SetPostTintAmount},
    };
    return Values;
}

FCorvaneSavedSettingsState TakeLightingSnapshot(const ACorvanePlayerController& Controller)
{
    // Fields outside the table and the switch keep their defaults, so the result describes
    // lighting only.
    FCorvaneSavedSettingsState Snapshot;
    for (const FCorvaneLightingValue& Value : CorvaneLightingValues()) Snapshot.*Value.Saved = Controller.*Value.Live;
    Snapshot.bPostProcessEnabled = Controller.bPostProcessEnabled;
    return Snapshot;
}

void ApplyLightingSnapshot(const FCorvaneSavedSettingsState& Snapshot, ACorvanePlayerController& Controller)
{
    // Restoring goes through the setters in table order, not by writing the fields, and the switch
    // comes last.
    for (const FCorvaneLightingValue& Value : CorvaneLightingValues()) (Controller.*Value.Set)(Snapshot.*Value.Saved);
    Controller.SetPostProcessEnabled(Snapshot.bPostProcessEnabled);
}

bool IsSameLighting(const FCorvaneSavedSettingsState& A, const FCorvaneSavedSettingsState& B, float Tolerance)
{
    for (const FCorvaneLightingValue& Value : CorvaneLightingValues())
        if (FMath::Abs(A.*Value.Saved - B.*Value.Saved) > Tolerance) return false;
    return A.bPostProcessEnabled == B.bPostProcessEnabled;
}
