/*
 * Runs a chain of full-screen draws from the HDR scene texture to the final target. Init fixes the
 * sampler units and Resize allocates the bloom targets; both must come before Apply. Apply first
 * fills the bloom levels through RenderBloom, then reads them together with the scene in a single
 * tonemap draw. DrawOutlines blends on top of that result, so it has to follow Apply. Each draw
 * issues three vertices and binds no vertex array here, so it uses the one the caller left bound.
 */
#include "GLPostProcessPass.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
constexpr float BloomThreshold = 1.0f;

// Leaves the given unit active, so a later plain glBindTexture acts on that unit.
void BindTexture(int32 Unit, GLuint Name)
{
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(GL_TEXTURE_2D, Name);
}

// The scene's white point is WhiteTemp: colours are scaled so that a surface lit by it shows neutral. Tint
// moves along green (negative) and magenta (positive).
FLinearColor WhiteBalance(float WhiteTemp, float WhiteTint)
{
    const FLinearColor Neutral = FLinearColor::MakeFromColorTemperature(6500.0f);
    const FLinearColor Scene = FLinearColor::MakeFromColorTemperature(WhiteTemp);
    // The floor of 0.01 avoids dividing by zero when a colour temperature has almost none of a
    // channel.
    FLinearColor Scale(Neutral.R / FMath::Max(Scene.R, 0.01f), Neutral.G / FMath::Max(Scene.G, 0.01f), Neutral.B / FMath::Max(Scene.B, 0.01f), 1.0f);
    // Scales green by 0.7 at tint 1 and by 1.3 at tint -1.
    Scale.G *= 1.0f - 0.3f * FMath::Clamp(WhiteTint, -1.0f, 1.0f);
    // Divides by the scale's own luminance so that balancing shifts hue without brightening or
    // darkening greys. At 6500 with tint 1 the scale is (1, 0.7, 1), its luminance 0.785, and the
    // result about (1.27, 0.89, 1.27).
    const float Luminance = 0.2126f * Scale.R + 0.7152f * Scale.G + 0.0722f * Scale.B;
    return Scale * (1.0f / FMath::Max(Luminance, 0.01f));
}
} // namespace

bool FGLPostProcessPass::Init()
{
    if (!BrightProgram.Build("BloomBright", {Shaders::FullScreenVertex}, {Shaders::BloomBright})) return false;
    if (!BlurProgram.Build("Blur", {Shaders::FullScreenVertex}, {Shaders::Blur})) return false;
    if (!TonemapProgram.Build("Tonemap", {Shaders::FullScreenVertex}, {Shaders::Tonemap})) return false;
    if (!OutlineProgram.Build("Outline", {Shaders::FullScreenVertex}, {Shaders::Outline})) return false;
    TonemapProgram.Use();
    TonemapProgram.Set("uScene", 0);
    // The scene takes unit 0 and the bloom levels take units 1 to 4; Apply binds its textures in
    // the same layout. The name list needs one entry per level if BloomLevels changes.
    for (int32 Level = 0; Level < BloomLevels; ++Level)
    {
        const char* Names[BloomLevels] = {"uBloom0", "uBloom1", "uBloom2", "uBloom3"};
        TonemapProgram.Set(Names[Level], Level + 1);
    }
    OutlineProgram.Use();
    OutlineProgram.Set("uStencil", 0);
    OutlineProgram.Set("uColors", 1);
    glGenTextures(1, &OutlineColors);
    glBindTexture(GL_TEXTURE_2D, OutlineColors);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Each texel belongs to one stencil value, so filtering between neighbours would mix unrelated
    // outline colours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

bool FGLPostProcessPass::Resize(FIntPoint SceneSize)
{
    bool bOk = true;
    for (int32 Level = 0; Level < BloomLevels; ++Level)
    {
        // Each level halves the one before, rounding down: a 1920x1080 scene gives 960x540,
        // 480x270, 240x135 and 120x67. The minimum of 1 keeps tiny scenes from producing a zero
        // size, which would free the target.
        const FIntPoint Size(FMath::Max(SceneSize.X >> (Level + 1), 1), FMath::Max(SceneSize.Y >> (Level + 1), 1));
        const FGLTargetFormat Format{GL_RGBA16F, 0, false, true};
        // The compound assignment does not short-circuit, so the remaining targets are still
        // resized after one fails.
        bOk &= BloomTargets[Level].Resize(Size, Format);
        bOk &= BloomScratch[Level].Resize(Size, Format);
    }
    return bOk;
}

// Leaves the blurred levels in BloomTargets for Apply to read. Depth testing and blending are
// switched off here and stay off for the tonemap draw that follows.
void FGLPostProcessPass::RenderBloom(const FGLRenderTarget& Scene, float ExposureScale)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    BloomTargets[0].Bind();
    BrightProgram.Use();
    BrightProgram.Set("uThreshold", BloomThreshold);
    BrightProgram.Set("uExposureScale", ExposureScale);
    BindTexture(0, Scene.GetColor());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    BlurProgram.Use();
    for (int32 Level = 0; Level < BloomLevels; ++Level)
    {
        const FIntPoint Size = BloomTargets[Level].GetSize();
        if (Level > 0)
        {
            // Each level starts from the blurred level above it, half the size.
            BloomTargets[Level].Bind();
            // With no step along either axis, this draw only carries the larger level down to this
            // one's size.
            BlurProgram.Set("uStep", 0.0f, 0.0f);
            BindTexture(0, BloomTargets[Level - 1].GetColor());
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // The blur is split into a horizontal and a vertical pass. The scratch target sits between
        // them because GL does not define reading a texture while drawing into it. The steps are
        // one texel of this level.
        BloomScratch[Level].Bind();
        BlurProgram.Set("uStep", 1.0f / Size.X, 0.0f);
        BindTexture(0, BloomTargets[Level].GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        BloomTargets[Level].Bind();
        BlurProgram.Set("uStep", 0.0f, 1.0f / Size.Y);
        BindTexture(0, BloomScratch[Level].GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

void FGLPostProcessPass::Apply(const FGLRenderTarget& Scene, const FPostProcessSettings& S, float ExposureScale, double GameTimeSeconds, const FGLRenderTarget& Final)
{
    RenderBloom(Scene, ExposureScale);
    // Must come after RenderBloom, which binds its own targets and viewports.
    Final.Bind();
    FGLProgram& P = TonemapProgram;
    P.Use();
    P.Set("uBloomIntensity", S.BloomIntensity);
    P.Set("uExposureScale", ExposureScale);
    P.Set("uSharpen", FMath::Clamp(S.Sharpen, 0.0f, 10.0f));
    P.Set("uTexel", 1.0f / Scene.GetSize().X, 1.0f / Scene.GetSize().Y);
    P.Set("uFilmGrain", FMath::Clamp(S.FilmGrainIntensity, 0.0f, 1.0f));
    // The grain pattern moves every frame at 60 frames a second of game time.
    P.Set("uGrainSeed", static_cast<float>(FMath::Fmod(GameTimeSeconds * 60.0, 997.0)));
    P.Set3("uWhiteBalance", WhiteBalance(S.WhiteTemp, S.WhiteTint));
    P.Set("uSaturation", S.ColorSaturation);
    P.Set("uContrast", S.ColorContrast);
    P.Set("uGamma", S.ColorGamma);
    P.Set("uGain", S.ColorGain);
    P.Set("uOffset", S.ColorOffset);
    P.Set("uVignette", FMath::Clamp(S.VignetteIntensity, 0.0f, 1.0f));
    BindTexture(0, Scene.GetColor());
    for (int32 Level = 0; Level < BloomLevels; ++Level) BindTexture(Level + 1, BloomTargets[Level].GetColor());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Colors and bHasColor are indexed by stencil value and need 256 entries, of which entry 0 is not
// read. Scene must have been made with a second colour attachment, since that is where the stencil
// ids are read from.
void FGLPostProcessPass::DrawOutlines(const FGLRenderTarget& Scene, const FLinearColor* Colors, const bool* bHasColor, const FGLRenderTarget& Final)
{
    // Starts fully transparent, so value 0 and values without a colour add nothing when blended.
    uint8 Table[256 * 4] = {};
    for (int32 Value = 1; Value < 256; ++Value)
    {
        if (!bHasColor[Value]) continue;
        const FColor Encoded = Colors[Value].ToFColor(true);
        Table[Value * 4 + 0] = Encoded.R;
        Table[Value * 4 + 1] = Encoded.G;
        Table[Value * 4 + 2] = Encoded.B;
        Table[Value * 4 + 3] = Encoded.A;
    }
    // The upload works through whichever unit is active; the units the shader reads are bound
    // further down.
    glBindTexture(GL_TEXTURE_2D, OutlineColors);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, Table);

    Final.Bind();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OutlineProgram.Use();
    OutlineProgram.Set("uTexel", 1.0f / Scene.GetSize().X, 1.0f / Scene.GetSize().Y);
    BindTexture(0, Scene.GetSecondColor());
    BindTexture(1, OutlineColors);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}
