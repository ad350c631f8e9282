// FGLPostProcessPass: the HDR scene to the displayed picture. The frame's exposure, sharpening, bloom from what
// is brighter than the threshold once exposed (four blurred levels), colour grading, vignette and film grain from
// the blended post-process settings, a filmic curve and sRGB encoding into the final target; then the
// custom-depth stencil outlines over it.
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "World/PostProcessSettings.h"

class FGLPostProcessPass
{
public:
    static constexpr int32 BloomLevels = 4;

    bool Init();
    bool Resize(FIntPoint SceneSize);

    // --- frame
    // ExposureScale takes scene units to the tonemapper's input; GameTimeSeconds moves the film grain.
    void Apply(const FGLRenderTarget& Scene, const FPostProcessSettings& Settings, float ExposureScale, double GameTimeSeconds, const FGLRenderTarget& Final);
    // Colours per stencil value, linear; alpha 0 means no outline for that value.
    void DrawOutlines(const FGLRenderTarget& Scene, const FLinearColor* Colors, const bool* bHasColor, const FGLRenderTarget& Final);

private:
    void RenderBloom(const FGLRenderTarget& Scene, float ExposureScale);

    FGLProgram BrightProgram;
    FGLProgram BlurProgram;
    FGLProgram TonemapProgram;
    FGLProgram OutlineProgram;
    FGLRenderTarget BloomTargets[BloomLevels];
    FGLRenderTarget BloomScratch[BloomLevels];
    GLuint OutlineColors = 0;
};
