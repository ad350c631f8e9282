// FPostProcessSettings: the screen-wide look. A value counts only when its bOverride_ flag is set; the
// renderer uses its own neutral value otherwise.
#pragma once

#include "Core/Math/Math.h"
#include "Object/Enum.h"
#include "Object/ScriptStruct.h"

// How the exposure is found: metered from the picture (a histogram of its luminance, or its plain average), or
// fixed by the camera settings.
enum EAutoExposureMethod : uint8
{
    AEM_Histogram,
    AEM_Basic,
    AEM_Manual
};
VASTREL_ENUM(EAutoExposureMethod, AEM_Histogram, AEM_Basic, AEM_Manual)

struct FPostProcessSettings
{
    VASTREL_STRUCT(FPostProcessSettings)

    bool bOverride_WhiteTemp = false;
    bool bOverride_WhiteTint = false;
    bool bOverride_ColorSaturation = false;
    bool bOverride_ColorContrast = false;
    bool bOverride_ColorGamma = false;
    bool bOverride_ColorGain = false;
    bool bOverride_ColorOffset = false;
    bool bOverride_AutoExposureBias = false;
    bool bOverride_AutoExposureMinBrightness = false;
    bool bOverride_AutoExposureMaxBrightness = false;
    bool bOverride_AutoExposureMethod = false;
    bool bOverride_AutoExposureSpeedUp = false;
    bool bOverride_AutoExposureSpeedDown = false;
    bool bOverride_AutoExposureLowPercent = false;
    bool bOverride_AutoExposureHighPercent = false;
    bool bOverride_AutoExposureApplyPhysicalCameraExposure = false;
    bool bOverride_CameraISO = false;
    bool bOverride_CameraShutterSpeed = false;
    bool bOverride_DepthOfFieldFstop = false;
    bool bOverride_BloomIntensity = false;
    bool bOverride_VignetteIntensity = false;
    bool bOverride_FilmGrainIntensity = false;
    bool bOverride_MotionBlurAmount = false;
    bool bOverride_Sharpen = false;
    bool bOverride_AmbientOcclusionIntensity = false;
    bool bOverride_AmbientOcclusionRadius = false;
    bool bOverride_IndirectLightingIntensity = false;

    // Kelvin; 6500 is neutral.
    float WhiteTemp = 6500.0f;
    // -1..1; 0 is neutral.
    float WhiteTint = 0.0f;
    // Per channel multipliers (W scales all channels); (1, 1, 1, 1) is neutral, offset (0, 0, 0, 0).
    FVector4 ColorSaturation = FVector4(1, 1, 1, 1);
    FVector4 ColorContrast = FVector4(1, 1, 1, 1);
    FVector4 ColorGamma = FVector4(1, 1, 1, 1);
    FVector4 ColorGain = FVector4(1, 1, 1, 1);
    FVector4 ColorOffset = FVector4(0, 0, 0, 0);
    EAutoExposureMethod AutoExposureMethod = AEM_Histogram;
    // Exposure compensation in stops, metered or manual.
    float AutoExposureBias = 1.0f;
    // The metered scene luminance is held within this range, in EV100.
    float AutoExposureMinBrightness = -10.0f;
    float AutoExposureMaxBrightness = 20.0f;
    // Stops per second towards a brighter (up) or a darker (down) scene.
    float AutoExposureSpeedUp = 3.0f;
    float AutoExposureSpeedDown = 1.0f;
    // The histogram's darkest and brightest pixels left out of the average, in percent of the picture.
    float AutoExposureLowPercent = 10.0f;
    float AutoExposureHighPercent = 90.0f;
    // Manual exposure from the camera below; without it, manual exposure is EV100 0.
    bool AutoExposureApplyPhysicalCameraExposure = true;
    float CameraISO = 100.0f;
    // 1/seconds.
    float CameraShutterSpeed = 60.0f;
    float DepthOfFieldFstop = 4.0f;
    float BloomIntensity = 0.675f;
    float VignetteIntensity = 0.4f;
    float FilmGrainIntensity = 0.0f;
    float MotionBlurAmount = 0.5f;
    float Sharpen = 0.0f;
    float AmbientOcclusionIntensity = 0.5f;
    // Centimetres.
    float AmbientOcclusionRadius = 200.0f;
    float IndirectLightingIntensity = 1.0f;
};
