/*
 * Picks a target EV100, either straight from the settings in manual mode or by drawing the scene's
 * luminance into a small float target and metering it on the CPU. Both kinds of target go through
 * the same adaptation state, so manual exposure is passed through it too.
 */
#include "GLExposurePass.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
// Enough texels for a histogram, few enough that reading them back costs nothing.
const FIntPoint MeterSize(128, 72);
} // namespace

bool FGLExposurePass::Init()
{
    if (!MeterProgram.Build("LuminanceMeter", {Shaders::FullScreenVertex}, {Shaders::LuminanceMeter})) return false;
    MeterProgram.Use();
    MeterProgram.Set("uScene", 0);
    MeterProgram.Set("uPatch", 1.0f / MeterSize.X, 1.0f / MeterSize.Y);
    return MeterTarget.Resize(MeterSize, FGLTargetFormat{GL_R32F, 0, false, false});
}

float FGLExposurePass::Measure(const FGLRenderTarget& Scene, const FPostProcessSettings& Settings, double GameTimeSeconds, float SceneUnitsPerNit)
{
    float TargetEV100 = Exposure::ManualEV100(Settings);
    if (Settings.AutoExposureMethod != AEM_Manual)
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        MeterTarget.Bind();
        MeterProgram.Use();
        MeterProgram.Set("uToNits", 1.0f / SceneUnitsPerNit);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Scene.GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Readback.SetNum(MeterSize.X * MeterSize.Y);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Reads the framebuffer that MeterTarget.Bind left bound. The CPU waits here until the GPU
        // has finished the meter draw.
        glReadPixels(0, 0, MeterSize.X, MeterSize.Y, GL_RED, GL_FLOAT, Readback.GetData());
        TargetEV100 = Exposure::MeterEV100(Readback, Settings);
    }
    const float EV100 = Adaptation.Update(TargetEV100, Settings, GameTimeSeconds);
    // SceneUnitsPerNit is divided out so that the scale applies directly to the values stored in
    // the scene target.
    return Exposure::EV100ToExposureScale(EV100, Settings.AutoExposureBias) / SceneUnitsPerNit;
}
