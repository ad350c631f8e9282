// FPostProcessSettings: the screen-wide look. A value counts only when its bOverride_ flag is set; the
// renderer uses its own neutral value otherwise.
#pragma once

#include "Core/Math/Math.h"
#include "Object/ScriptStruct.h"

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
    bool bOverride_BloomIntensity = false;
    bool bOverride_VignetteIntensity = false;
    bool bOverride_FilmGrainIntensity = false;
    bool bOverride_MotionBlurAmount = false;
    bool bOverride_Sharpen = false;
    bool bOverride_AmbientOcclusionIntensity = false;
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
    // Exposure stops added.
    float AutoExposureBias = 0.0f;
    float AutoExposureMinBrightness = 0.03f;
    float AutoExposureMaxBrightness = 8.0f;
    float BloomIntensity = 0.675f;
    float VignetteIntensity = 0.4f;
    float FilmGrainIntensity = 0.0f;
    float MotionBlurAmount = 0.5f;
    float Sharpen = 0.0f;
    float AmbientOcclusionIntensity = 0.5f;
    float IndirectLightingIntensity = 1.0f;
};
