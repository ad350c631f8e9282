// FGLSkyPass: the analytic sky. Draws the sky behind everything the opaque pass left at the far plane, and
// renders the 2x1 sky-ambient texture (upper and lower hemisphere light) the lit surfaces read.
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "RenderScene.h"

class FGLSkyPass
{
public:
    bool Init();

    // --- frame
    void RenderAmbient(const FRenderScene& Scene, float Exposure);
    // Into the bound scene target; depth test against the far plane.
    void DrawSky(const FRenderScene& Scene, float Exposure);
    GLuint GetAmbientTexture() const { return AmbientTarget.GetColor(); }

private:
    void SetAtmosphere(FGLProgram& Program, const FRenderScene& Scene, float Exposure);

    FGLProgram SkyProgram;
    FGLProgram AmbientProgram;
    FGLRenderTarget AmbientTarget;
};
