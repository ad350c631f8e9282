// FGLPostProcessPass: the HDR scene to the displayed picture. Bloom from what is brighter than the threshold
// (four blurred levels), colour grading and vignette from the blended post-process settings, a filmic curve
// and sRGB encoding into the final target; then the custom-depth stencil outlines over it.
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
    void Apply(const FGLRenderTarget& Scene, const FPostProcessSettings& Settings, const FGLRenderTarget& Final);
    // Colours per stencil value, linear; alpha 0 means no outline for that value.
    void DrawOutlines(const FGLRenderTarget& Scene, const FLinearColor* Colors, const bool* bHasColor, const FGLRenderTarget& Final);

private:
    void RenderBloom(const FGLRenderTarget& Scene);

    FGLProgram BrightProgram;
    FGLProgram BlurProgram;
    FGLProgram TonemapProgram;
    FGLProgram OutlineProgram;
    FGLRenderTarget BloomTargets[BloomLevels];
    FGLRenderTarget BloomScratch[BloomLevels];
    GLuint OutlineColors = 0;
};
