/*
 * Produces the occlusion texture with two full-screen triangles: the first writes occlusion worked
 * out from scene depth into Raw, the second smooths Raw into Blurred, whose texture is handed
 * back. Init has to succeed and Resize has to give both targets a size before Render, which
 * divides by Raw's size.
 */
#include "GLAmbientOcclusionPass.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

bool FGLAmbientOcclusionPass::Init()
{
    if (!OcclusionProgram.Build("AmbientOcclusion", {Shaders::FullScreenVertex}, {Shaders::AmbientOcclusion})) return false;
    if (!BlurProgram.Build("AmbientOcclusionBlur", {Shaders::FullScreenVertex}, {Shaders::AmbientOcclusionBlur})) return false;
    OcclusionProgram.Use();
    OcclusionProgram.Set("uDepth", 0);
    BlurProgram.Use();
    BlurProgram.Set("uSource", 0);
    return true;
}

bool FGLAmbientOcclusionPass::Resize(FIntPoint SceneSize)
{
    // Integer halving turns a size of 1 into 0, so each side is held at 1 or more: 1921x1 gives
    // 960x1.
    const FIntPoint Half(FMath::Max(SceneSize.X / 2, 1), FMath::Max(SceneSize.Y / 2, 1));
    const FGLTargetFormat Format{GL_R8, 0, false, true};
    return Raw.Resize(Half, Format) && Blurred.Resize(Half, Format);
}

GLuint FGLAmbientOcclusionPass::Render(GLuint SceneDepth, const FRenderScene& Scene)
{
    const FPostProcessSettings& Settings = Scene.PostProcess;
    const float Intensity = FMath::Clamp(Settings.AmbientOcclusionIntensity, 0.0f, 1.0f);
    if (Intensity <= 0.0f || Settings.AmbientOcclusionRadius <= 0.0f) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    Raw.Bind();
    OcclusionProgram.Use();
    OcclusionProgram.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    OcclusionProgram.Set("uInvViewProj", Scene.ViewMatrices.ViewProjection.Inverse());
    OcclusionProgram.Set("uViewPos", Scene.ViewMatrices.Location);
    OcclusionProgram.Set("uRadius", Settings.AmbientOcclusionRadius);
    OcclusionProgram.Set("uIntensity", Intensity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, SceneDepth);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    Blurred.Bind();
    BlurProgram.Use();
    BlurProgram.Set("uTexel", 1.0f / Raw.GetSize().X, 1.0f / Raw.GetSize().Y);
    // Texture unit 0 is still active from the first draw, and both samplers were pointed at it in
    // Init.
    glBindTexture(GL_TEXTURE_2D, Raw.GetColor());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return Blurred.GetColor();
}
