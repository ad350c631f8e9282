/*
 * Computes the sky's light on the GPU in two steps. RenderAmbient fills a table by direction and
 * then a 2x1 ambient texture; DrawSky later reads the table to colour the background.
 * SetAtmosphere gives the same sun and air values to the three programs, so table, ambient light
 * and sky agree. Init has to succeed before either draw, and RenderAmbient has to run before
 * DrawSky, or the sky shows an older table.
 */
#include "GLSkyPass.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
const FIntPoint TableSize(256, 128);
} // namespace

bool FGLSkyPass::Init()
{
    if (!SkyProgram.Build("Sky", {Shaders::FullScreenVertex}, {Shaders::Version, Shaders::Atmosphere, Shaders::Sky})) return false;
    if (!TableProgram.Build("SkyTable", {Shaders::FullScreenVertex}, {Shaders::Version, Shaders::Atmosphere, Shaders::SkyTable})) return false;
    if (!AmbientProgram.Build("SkyAmbient", {Shaders::FullScreenVertex}, {Shaders::Version, Shaders::Atmosphere, Shaders::SkyAmbient})) return false;
    SkyProgram.Use();
    SkyProgram.Set("uSkyTable", 0);
    // Resize creates the texture, so it comes before the wrap mode, which GL stores in the texture
    // itself.
    if (!TableTarget.Resize(TableSize, FGLTargetFormat{GL_RGBA16F, 0, false, true})) return false;
    // Around the horizon the table wraps.
    glBindTexture(GL_TEXTURE_2D, TableTarget.GetColor());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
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

// Leaves AmbientTarget bound, so the caller has to bind its own target before drawing on.
void FGLSkyPass::RenderAmbient(const FRenderScene& Scene, float Exposure)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    TableTarget.Bind();
    TableProgram.Use();
    SetAtmosphere(TableProgram, Scene, Exposure);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    AmbientTarget.Bind();
    AmbientProgram.Use();
    SetAtmosphere(AmbientProgram, Scene, Exposure);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FGLSkyPass::DrawSky(const FRenderScene& Scene, float Exposure)
{
    SkyProgram.Use();
    SetAtmosphere(SkyProgram, Scene, Exposure);
    SkyProgram.Set("uInvViewProj", Scene.ViewMatrices.ViewProjection.Inverse());
    SkyProgram.Set("uViewPos", Scene.ViewMatrices.Location);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TableTarget.GetColor());
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, where cleared depth also sits, and GL_LESS would reject that
    // tie. Afterwards depth writes go back on and the test back to GL_LESS.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}
