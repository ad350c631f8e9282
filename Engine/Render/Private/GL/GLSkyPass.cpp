#include "GLSkyPass.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

bool FGLSkyPass::Init()
{
    if (!SkyProgram.Build("Sky", {Shaders::FullScreenVertex}, {Shaders::Version, Shaders::Atmosphere, Shaders::Sky})) return false;
    if (!AmbientProgram.Build("SkyAmbient", {Shaders::FullScreenVertex}, {Shaders::Version, Shaders::Atmosphere, Shaders::SkyAmbient})) return false;
    return AmbientTarget.Resize(FIntPoint(2, 1), FGLTargetFormat{GL_RGBA16F, 0, false, false});
}

void FGLSkyPass::SetAtmosphere(FGLProgram& P, const FRenderScene& Scene, float Exposure)
{
    const FAtmosphere& Air = Scene.Atmosphere;
    P.Set("uSunToLight", -Scene.Sun.Direction);
    // Without a sun the sky goes dark rather than guessing a light.
    P.Set3("uSunIlluminance", Scene.Sun.bPresent ? Scene.Sun.Radiance : FLinearColor::Black);
    P.Set3("uRayleigh", Air.Rayleigh);
    P.Set3("uMie", Air.Mie);
    P.Set("uMieG", FMath::Clamp(Air.MieAnisotropy, 0.0f, 0.95f));
    P.Set3("uSkyLuminanceFactor", Air.LuminanceFactor);
    P.Set3("uGroundAlbedo", Air.GroundAlbedo);
    P.Set("uPlanetRadius", 6360.0f);
    P.Set("uAtmosphereHeight", 60.0f);
    P.Set("uExposure", Exposure);
}

void FGLSkyPass::RenderAmbient(const FRenderScene& Scene, float Exposure)
{
    AmbientTarget.Bind();
    AmbientProgram.Use();
    SetAtmosphere(AmbientProgram, Scene, Exposure);
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FGLSkyPass::DrawSky(const FRenderScene& Scene, float Exposure)
{
    SkyProgram.Use();
    SetAtmosphere(SkyProgram, Scene, Exposure);
    SkyProgram.Set("uInvViewProj", Scene.ViewMatrices.ViewProjection.Inverse());
    SkyProgram.Set("uViewPos", Scene.ViewMatrices.Location);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}
