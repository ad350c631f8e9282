// FGLExposurePass: meters the HDR scene. A small picture of the scene's luminance (each texel the average of a
// 4x4 grid of taps over its patch) is read back, metered on the CPU and eased by the eye adaptation; the result
// is the scale from scene units to the tonemapper's input.
#pragma once

#include "Render/Exposure.h"
#include "GLProgram.h"
#include "GLRenderTarget.h"

class FGLExposurePass
{
public:
    bool Init();

    // --- frame
    // SceneUnitsPerNit: what one cd/m^2 reads as in the scene target.
    float Measure(const FGLRenderTarget& Scene, const FPostProcessSettings& Settings, double GameTimeSeconds, float SceneUnitsPerNit);

private:
    FGLProgram MeterProgram;
    FGLRenderTarget MeterTarget;
    FEyeAdaptation Adaptation;
    TArray<float> Readback;
};
