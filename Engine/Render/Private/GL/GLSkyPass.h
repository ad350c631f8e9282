// FGLSkyPass: the analytic sky. Once a frame it fills a small table of the sky's light by direction and the
// 2x1 sky-ambient texture (upper and lower hemisphere light) the lit surfaces read; the sky drawn behind
// everything the opaque pass left at the far plane looks the table up, so the scattering runs per table texel,
// not per pixel.
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "RenderScene.h"

class FGLSkyPass
{
public:
    bool Init();

    // --- frame
    // The table and the ambient texture.
    void RenderAmbient(const FRenderScene& Scene, float Exposure);
    // Into the bound scene target; depth test against the far plane.
    void DrawSky(const FRenderScene& Scene, float Exposure);
    GLuint GetAmbientTexture() const { return AmbientTarget.GetColor(); }

private:
    void SetAtmosphere(FGLProgram& Program, const FRenderScene& Scene, float Exposure);

    FGLProgram SkyProgram;
    FGLProgram TableProgram;
    FGLProgram AmbientProgram;
    FGLRenderTarget TableTarget;
    FGLRenderTarget AmbientTarget;
};
