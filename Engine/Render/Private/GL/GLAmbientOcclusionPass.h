// FGLAmbientOcclusionPass: screen-space ambient occlusion from the opaque depth pre-pass. At half resolution,
// each pixel's surface (rebuilt from depth) looks at twelve points of a hemisphere of the settings' radius about
// its normal; those that lie behind what the view sees there are occluded. A 4x4 blur then removes the pattern
// of the per-pixel rotation. Surfaces multiply their sky and ground ambient by the result.
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "RenderScene.h"

class FGLAmbientOcclusionPass
{
public:
    bool Init();
    bool Resize(FIntPoint SceneSize);

    // --- frame
    // The occlusion texture (1 unoccluded) from the scene's depth, or 0 when the settings ask for none.
    GLuint Render(GLuint SceneDepth, const FRenderScene& Scene);

private:
    FGLProgram OcclusionProgram;
    FGLProgram BlurProgram;
    FGLRenderTarget Raw;
    FGLRenderTarget Blurred;
};
