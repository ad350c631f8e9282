/*
 * Holds what the rendering backends share: the choice of backend, the screenshot queue, the
 * outline colours by stencil value and the periodic frame statistics. A backend takes the queued
 * screenshots while rendering a frame, hands each outcome to Report, and passes its counters to
 * RecordFrameStats at the end. The most recently constructed renderer is the active one.
 */
#include "Render/Renderer.h"

#include "Core/PlatformTime.h"
#include "GL/OpenGLRenderer.h"
#include "Render/NullRenderer.h"
#include "Render/RenderContext.h"
#include "RenderLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogRender);

namespace
{
constexpr double StatsIntervalSeconds = 10.0;
constexpr int32 SelectionStencil = 252;
constexpr int32 UnitStencil = 2;

FRenderer* GActiveRenderer = nullptr;
} // namespace

FRenderer::FRenderer()
{
    GActiveRenderer = this;
    SetOutlineColor(SelectionStencil, FLinearColor(1.0f, 0.55f, 0.08f, 1.0f));
    SetOutlineColor(UnitStencil, FLinearColor(0.15f, 0.8f, 1.0f, 1.0f));
}

FRenderer::~FRenderer()
{
    // A newer renderer may have taken the slot since, and destroying the older one must not clear
    // it.
    if (GActiveRenderer == this) GActiveRenderer = nullptr;
}

FRenderer* FRenderer::GetActive()
{
    return GActiveRenderer;
}

TUniquePtr<FRenderer> FRenderer::Create(const FRendererOptions& Options)
{
    // A missing context also selects the null renderer, which is why the pointer can be
    // dereferenced on the next line.
    if (Options.bNullRHI || !Options.Context) return MakeUnique<FNullRenderer>(Options.NullViewportSize);
    TUniquePtr<FOpenGLRenderer> Renderer = FOpenGLRenderer::Create(*Options.Context);
    if (!Renderer)
    {
        VASTREL_LOG(LogRender, Warning, "OpenGL 3.3 core could not start; running with the null renderer.");
        return MakeUnique<FNullRenderer>(Options.NullViewportSize);
    }
    return Renderer;
}

void FRenderer::RequestScreenshot(const FString& Path, bool bWithUI, FOnScreenshotTaken Callback)
{
    PendingScreenshots.Add(FScreenshotRequest{Path, bWithUI, MoveTemp(Callback)});
}

void FRenderer::SetOutlineColor(int32 StencilValue, const FLinearColor& Color)
{
    // Zero is excluded, so it can stand for pixels without an outline; GetOutlineColor answers
    // false for it.
    checkf(StencilValue > 0 && StencilValue < 256, "stencil values are 1..255, got %d", StencilValue);
    OutlineColors[StencilValue] = Color;
    bHasOutlineColor[StencilValue] = true;
}

bool FRenderer::GetOutlineColor(int32 StencilValue, FLinearColor& OutColor) const
{
    if (StencilValue <= 0 || StencilValue > 255 || !bHasOutlineColor[StencilValue]) return false;
    OutColor = OutlineColors[StencilValue];
    return true;
}

// The queue is emptied before any request is reported, so a screenshot requested from inside a
// callback waits for the next take instead of changing the array being walked.
TArray<FRenderer::FScreenshotRequest> FRenderer::TakePendingScreenshots()
{
    TArray<FScreenshotRequest> Taken = MoveTemp(PendingScreenshots);
    PendingScreenshots = TArray<FScreenshotRequest>();
    return Taken;
}

void FRenderer::Report(const FScreenshotRequest& Request, const FScreenshotResult& Result)
{
    if (Result.bSuccess) VASTREL_LOG(LogRender, Display, "Screenshot written: %s (%dx%d)", Result.Path, Result.Size.X, Result.Size.Y);
    else VASTREL_LOG(LogRender, Warning, "Screenshot %s failed: %s", Result.Path, Result.Error);
    if (Request.Callback) Request.Callback(Result);
}

void FRenderer::RecordFrameStats(const FRenderStats& Stats, double FrameSeconds)
{
    LastStats = Stats;
#if !defined(VASTREL_SHIPPING)
    const double Now = FPlatformTime::Seconds();
    // A negative start means no window is open yet; the first recorded frame opens it.
    if (StatsWindowStart < 0.0) StatsWindowStart = Now;
    StatsFrameSeconds += FrameSeconds;
    ++StatsFrames;
    if (Now - StatsWindowStart < StatsIntervalSeconds) return;
    // Only the time is averaged over the window: 600 frames totalling 4.8 s print as 8.00 ms. The
    // draw calls, triangles and primitives are those of the last frame alone.
    VASTREL_LOG(LogRender, Display, "Frame %.2f ms (%d frames), %d draw calls (%d scene, %d sun shadow, %d local shadows), %lld triangles, %d primitives",
                1000.0 * StatsFrameSeconds / StatsFrames, StatsFrames, Stats.DrawCalls, Stats.SceneDrawCalls, Stats.SunShadowDrawCalls,
                Stats.LocalShadowDrawCalls, static_cast<long long>(Stats.Triangles), Stats.VisiblePrimitives);
    StatsWindowStart = Now;
    StatsFrameSeconds = 0.0;
    StatsFrames = 0;
#endif
}
