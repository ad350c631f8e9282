#include "Verification/CorvaneLightingSnapshot.h"

#include "Frame/CorvanePlayerController.h"

FCorvaneLightingSnapshot FCorvaneLightingSnapshot::Take(const ACorvanePlayerController& Controller)
{
    FCorvaneLightingSnapshot Snapshot;
    Snapshot.SunIntensityPercent = Controller.SunIntensityPercent;
    Snapshot.SunElevationDegrees = Controller.SunElevationDegrees;
    Snapshot.SunAzimuthDegrees = Controller.SunAzimuthDegrees;
    Snapshot.ShadowSourceAngleDegrees = Controller.ShadowSourceAngleDegrees;
    Snapshot.SkyIntensityPercent = Controller.SkyIntensityPercent;
    Snapshot.SkyTemperatureKelvin = Controller.SkyTemperatureKelvin;
    Snapshot.bPostProcessEnabled = Controller.bPostProcessEnabled;
    Snapshot.PostSaturationPercent = Controller.PostSaturationPercent;
    Snapshot.PostContrastPercent = Controller.PostContrastPercent;
    Snapshot.PostGammaPercent = Controller.PostGammaPercent;
    Snapshot.PostTemperatureAmount = Controller.PostTemperatureAmount;
    Snapshot.PostTintAmount = Controller.PostTintAmount;
    return Snapshot;
}

void FCorvaneLightingSnapshot::ApplyTo(ACorvanePlayerController& Controller) const
{
    Controller.SetSunIntensityPercent(SunIntensityPercent);
    Controller.SetSunElevationDegrees(SunElevationDegrees);
    Controller.SetSunAzimuthDegrees(SunAzimuthDegrees);
    Controller.SetShadowSourceAngleDegrees(ShadowSourceAngleDegrees);
    Controller.SetSkyIntensityPercent(SkyIntensityPercent);
    Controller.SetSkyTemperatureKelvin(SkyTemperatureKelvin);
    Controller.SetPostSaturationPercent(PostSaturationPercent);
    Controller.SetPostContrastPercent(PostContrastPercent);
    Controller.SetPostGammaPercent(PostGammaPercent);
    Controller.SetPostTemperatureAmount(PostTemperatureAmount);
    Controller.SetPostTintAmount(PostTintAmount);
    Controller.SetPostProcessEnabled(bPostProcessEnabled);
}
