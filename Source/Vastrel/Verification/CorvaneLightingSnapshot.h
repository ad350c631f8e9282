// The twelve lighting values of the controller, taken before a run changes them and put back through the setters
// afterwards. A snapshot never taken holds the controller's start values, so putting it back is always defined.
#pragma once

class ACorvanePlayerController;

struct FCorvaneLightingSnapshot
{
    float SunIntensityPercent = 100.0f;
    float SunElevationDegrees = 48.0f;
    float SunAzimuthDegrees = 42.0f;
    float ShadowSourceAngleDegrees = 0.5357f;
    float SkyIntensityPercent = 100.0f;
    float SkyTemperatureKelvin = 6500.0f;
    bool bPostProcessEnabled = true;
    float PostSaturationPercent = 100.0f;
    float PostContrastPercent = 100.0f;
    float PostGammaPercent = 100.0f;
    float PostTemperatureAmount = 0.0f;
    float PostTintAmount = 0.0f;

    static FCorvaneLightingSnapshot Take(const ACorvanePlayerController& Controller);
    // Through the setters, the post-process switch last.
    void ApplyTo(ACorvanePlayerController& Controller) const;
};
