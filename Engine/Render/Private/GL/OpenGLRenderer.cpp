/*
 * Runs a whole frame on one GL context, from collecting the scene to presenting the picture.
 * RenderFrame fills the Scene member once, and the shadow, scene and post-process steps all read
 * it. FGLFrameLighting gathers the shadow maps, sky ambient and occlusion as they are made, so
 * those steps must come before the draws that sample them. SceneTarget holds the HDR picture and
 * FinalTarget the 8-bit one, which screenshots and Present read. Create hands out a renderer only
 * after every pass has initialised.
 */
#include "OpenGLRenderer.h"

#include "Core/PlatformTime.h"
#include "Render/RenderContext.h"
#include "Render/SceneView.h"
#include "RenderLog.h"
#include "SceneCollector.h"
#include "ScreenshotWriter.h"
#include "World/World.h"

namespace
{
// Scene light (lux, candela at 1 m) to HDR units: a 10 lux sun on white reads as 1, so a luminance of one
// cd/m^2 reads as BaseExposure * PI.
constexpr float BaseExposure = 0.1f;
// Spread over the 8000 cm wide shadowed region, this makes one shadow texel about 3.9 cm across.
constexpr int32 ShadowResolution = 2048;
// Radius (cm) of the shadowed region around the view.
constexpr double ShadowRadius = 4000.0;
} // namespace

TUniquePtr<FOpenGLRenderer> FOpenGLRenderer::Create(IRenderContext& Context)
{
    if (!Context.MakeCurrent())
    {
        VASTREL_LOG(LogRender, Warning, "The GL context cannot be made current.");
        return nullptr;
    }
    // The version is major * 10 + minor, so 33 means 3.3. It can only be queried with a context
    // current, hence after MakeCurrent.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0)
    {
        VASTREL_LOG(LogRender, Warning, "OpenGL %d.%d is below the 3.3 core the renderer needs.", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return nullptr;
    }
    TUniquePtr<FOpenGLRenderer> Renderer(new FOpenGLRenderer(Context));
    if (!Renderer->Init()) return nullptr;
    VASTREL_LOG(LogRender, Display, "OpenGL renderer on %s (%s)", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return Renderer;
}

FOpenGLRenderer::~FOpenGLRenderer()
{
    // Members are destroyed after this body, so the context made current here also serves the
    // passes and targets that release GL objects.
    Context.MakeCurrent();
    if (EmptyVertexArray) glDeleteVertexArrays(1, &EmptyVertexArray);
}

bool FOpenGLRenderer::Init()
{
    Textures.Init();
    glGenVertexArrays(1, &EmptyVertexArray);
    // The chain stops at the first pass that fails, and Create then discards the renderer.
    return MeshPass.Init() && SkyPass.Init() && LocalShadows.Init() && AmbientOcclusion.Init() && ExposurePass.Init() && PostProcess.Init() && Overlay.Init() && UIPass.Init() && WorldText.Init() && WorldWidgets.Init() && ShadowTarget.Create(FIntPoint(ShadowResolution, ShadowResolution));
}

FIntPoint FOpenGLRenderer::GetViewportSize() const
{
    const FIntPoint Size = Context.GetDrawableSize();
    // A minimised window can report zero; at least one pixel keeps the aspect ratio's division and
    // the target sizes valid.
    return FIntPoint(FMath::Max(Size.X, 1), FMath::Max(Size.Y, 1));
}

bool FOpenGLRenderer::EnsureTargets(FIntPoint Size)
{
    if (SceneTarget.GetSize() == Size) return true;
    return SceneTarget.Resize(Size, FGLTargetFormat{GL_RGBA16F, GL_R8, true, true}) && FinalTarget.Resize(Size, FGLTargetFormat{GL_RGBA8, 0, false, true}) &&
           PostProcess.Resize(Size) && AmbientOcclusion.Resize(Size) && UIPass.Resize(Size);
}

void FOpenGLRenderer::RenderFrame(UWorld& World, const FSceneView& View, const FDrawList* UI)
{
    const double Start = FPlatformTime::Seconds();
    // Requests are taken before anything can fail, so that each gets an answer even when the frame
    // is given up below.
    TArray<FScreenshotRequest> Requests = TakePendingScreenshots();
    const FIntPoint Size = GetViewportSize();
    if (!Context.MakeCurrent() || !EnsureTargets(Size))
    {
        for (FScreenshotRequest& Request : Requests) Report(Request, FScreenshotResult{false, Request.Path, FString("the renderer has no frame to read"), Size});
        return;
    }
    FSceneCollector::Collect(World, View, static_cast<double>(Size.X) / Size.Y, Scene);
    MeshPass.Prepare(Scene, Meshes, Textures);
    // The core profile refuses draws without a bound vertex array. This one has no attributes and
    // is bound again after mesh drawing, for passes that do not bring their own.
    glBindVertexArray(EmptyVertexArray);

    FRenderStats Stats;
    Stats.VisiblePrimitives = Scene.Visible.Num();
    FGLFrameLighting Lighting;
    Lighting.Exposure = BaseExposure;
    Lighting.ShadowResolution = ShadowTarget.GetSize().X;
    Lighting.ShadowMap = ShadowTarget.GetDepth();
    const int32 DrawCallsBeforeShadows = Stats.DrawCalls;
    RenderShadowMap(Lighting, Stats);
    // Draw counts per stage are differences of one running total. With 0 before, 40 after the sun
    // and 55 after the local lights, the sun gets 40 and the local lights 15.
    Stats.SunShadowDrawCalls = Stats.DrawCalls - DrawCallsBeforeShadows;
    LocalShadows.Render(Scene, MeshPass, Stats);
    Stats.LocalShadowDrawCalls = Stats.DrawCalls - DrawCallsBeforeShadows - Stats.SunShadowDrawCalls;
    Lighting.LocalShadowAtlas = LocalShadows.GetAtlas();
    Lighting.LocalShadowFaces = LocalShadows.GetFaceMatrices();
    Lighting.NumLocalShadows = LocalShadows.GetNumShadowedLights();
    WorldText.Prepare(Scene, UIPass, Textures, Stats);
    WorldWidgets.Prepare(Scene, UIPass, Textures, Stats);
    SkyPass.RenderAmbient(Scene, BaseExposure);
    Lighting.SkyAmbient = SkyPass.GetAmbientTexture();
    // Taken after the texts and widgets are painted, so that their UI draws do not count as scene
    // draws.
    const int32 DrawCallsBeforeScene = Stats.DrawCalls;
    RenderScene(Lighting, Stats);
    Stats.SceneDrawCalls = Stats.DrawCalls - DrawCallsBeforeScene;

    glBindVertexArray(EmptyVertexArray);
    const float ExposureScale = ExposurePass.Measure(SceneTarget, Scene.PostProcess, Scene.GameTimeSeconds, BaseExposure * PI);
    PostProcess.Apply(SceneTarget, Scene.PostProcess, ExposureScale, Scene.GameTimeSeconds, FinalTarget);
    if (HasOutlinedPrimitive()) PostProcess.DrawOutlines(SceneTarget, OutlineColors, bHasOutlineColor, FinalTarget);
    Overlay.DrawLines(Scene, FinalTarget, Stats);
    // The UI is drawn straight onto FinalTarget, so pictures without it have to be read before
    // that draw and those with it after.
    ServeScreenshots(Requests, false);
    if (UI) UIPass.Draw(*UI, FinalTarget, Textures, Stats);
    ServeScreenshots(Requests, true);
    Present();

    Meshes.CollectGarbage();
    Textures.CollectGarbage();
    WorldText.CollectGarbage();
    WorldWidgets.CollectGarbage();
    RecordFrameStats(Stats, FPlatformTime::Seconds() - Start);
}

bool FOpenGLRenderer::HasOutlinedPrimitive() const
{
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const int32 Stencil = Primitive.Component->CustomDepthStencilValue;
        // The range check guards the table lookup. Value 0 is what the id attachment is cleared
        // to, so it cannot ask for an outline.
        if (Primitive.Component->bRenderCustomDepth && Stencil > 0 && Stencil < 256 && bHasOutlineColor[Stencil]) return true;
    }
    return false;
}

void FOpenGLRenderer::RenderShadowMap(FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    Lighting.bShadows = Scene.Sun.bPresent && Scene.Sun.bCastShadows;
    if (!Lighting.bShadows) return;
    // The centre lies 2400 cm ahead of the eye, as more of the region is useful in front than
    // behind. With the light square to the view, it reaches from 1600 cm behind to 6400 cm ahead.
    const FVector Centre = Scene.ViewMatrices.Location + Scene.ViewMatrices.Forward * (ShadowRadius * 0.6);
    const FVector Direction = Scene.Sun.Direction.GetSafeNormal();
    // Within about 18 degrees of vertical the world's up axis is nearly parallel to the light and
    // would give an unstable view matrix, so X takes its place.
    const FVector Up = FMath::Abs(Direction.Z) > 0.95 ? FVector(1, 0, 0) : FVector(0, 0, 1);
    // The light's eye stands 16000 cm back and the far plane lies at 32000, which puts the centre
    // midway in depth and lets casters well outside the region's radius still throw shadows into
    // it.
    const double Range = ShadowRadius * 4.0;
    const FMatrix LightView = FMatrix::MakeLookAt(Centre - Direction * Range, Centre, Up);
    const FMatrix LightProjection = FMatrix::MakeOrthographic(ShadowRadius * 2.0, ShadowRadius * 2.0, 1.0, Range * 2.0);
    Lighting.ShadowMatrix = LightView * LightProjection;

    ShadowTarget.Bind();
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writes must be enabled before the clear or the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The offset keeps lit faces free of acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    MeshPass.DrawShadows(Lighting.ShadowMatrix, Stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void FOpenGLRenderer::RenderScene(FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    SceneTarget.Bind();
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    const float Clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float NoStencil[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Each attachment is cleared separately because the values differ: the colour gets alpha 1,
    // the ids get 0.
    glClearBufferfv(GL_COLOR, 0, Clear);
    glClearBufferfv(GL_COLOR, 1, NoStencil);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    MeshPass.DrawDepthPrepass(Scene, Stats);
    glBindVertexArray(EmptyVertexArray);
    Lighting.AmbientOcclusion = AmbientOcclusion.Render(SceneTarget.GetDepth(), Scene);
    // The occlusion pass needs the finished prepass depth and renders in between, so the scene
    // target is bound again before shading.
    SceneTarget.Bind();
    MeshPass.DrawOpaque(Scene, Lighting, Stats);
    glBindVertexArray(EmptyVertexArray);
    if (Scene.Atmosphere.bPresent) SkyPass.DrawSky(Scene, Lighting.Exposure);
    MeshPass.DrawTranslucent(Scene, Lighting, Stats);
    WorldWidgets.Draw(Scene, Stats);
    WorldText.Draw(Scene, 1.0f, Stats);
    Overlay.DrawSprites(Scene, Textures, Lighting.Exposure, Stats);
}

void FOpenGLRenderer::ServeScreenshots(TArray<FScreenshotRequest>& Requests, bool bWithUI)
{
    // The pixels are read back on the first matching request and shared by the others in this
    // call. Each call starts afresh, since the UI may have been drawn since.
    bool bRead = false;
    const FIntPoint Size = FinalTarget.GetSize();
    for (const FScreenshotRequest& Request : Requests)
    {
        if (Request.bWithUI != bWithUI) continue;
        if (!bRead)
        {
            ReadbackPixels.SetNum(Size.X * Size.Y * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, FinalTarget.GetFramebuffer());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, Size.X, Size.Y, GL_RGBA, GL_UNSIGNED_BYTE, ReadbackPixels.GetData());
            bRead = true;
        }
        Report(Request, FScreenshotWriter::WritePng(Request.Path, Size.X, Size.Y, ReadbackPixels));
    }
}

void FOpenGLRenderer::Present()
{
    if (!Context.HasDefaultFramebuffer()) return;
    const FIntPoint Size = FinalTarget.GetSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinalTarget.GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are equal, so nearest filtering copies pixel for pixel.
    glBlitFramebuffer(0, 0, Size.X, Size.Y, 0, 0, Size.X, Size.Y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Context.SwapBuffers();
}
