// FRenderer: draws a world as seen from a view, then the UI's draw list, and takes screenshots. Two backends
// keep the same contract: the OpenGL 3.3 renderer and the null renderer (-nullrhi, or when GL cannot start).
//
// Contracts:
// - RenderFrame runs on the game thread after the world ticked. Every primitive drawn in the main view gets
//   the world's game time as its last render time; the null renderer applies the same view test, so
//   "recently rendered" answers the same headless.
// - A screenshot request is served by the next RenderFrame: the PNG is written after the frame (without the UI
//   when bWithUI is false) and the callback runs on the game thread, after the file exists on success. Each
//   pending request is served and reported on its own. The null renderer reports every request as failed.
#pragma once

#include "Core/Array.h"
#include "Core/Math/IntPoint.h"
#include "Core/Math/LinearColor.h"
#include "Core/String.h"
#include "Core/Templates.h"

class FDrawList;
class IRenderContext;
class UWorld;
struct FSceneView;

struct FScreenshotResult
{
    bool bSuccess = false;
    FString Path;
    // Why it failed; empty on success.
    FString Error;
    FIntPoint Size = FIntPoint::ZeroValue;
};

using FOnScreenshotTaken = TFunction<void(const FScreenshotResult&)>;

struct FRendererOptions
{
    // -nullrhi: no drawing at all.
    bool bNullRHI = false;
    // Not owned; null gives the null renderer.
    IRenderContext* Context = nullptr;
    // The size the null renderer reports (a window-less run still has a logical viewport).
    FIntPoint NullViewportSize = FIntPoint(1280, 720);
};

// A frame's work, for the statistics line.
struct FRenderStats
{
    // Every pass's, the UI's included.
    int32 DrawCalls = 0;
    // Of those, the main view's (depth pre-pass, surfaces, world widgets and texts, sprites), the sun's shadow
    // map's and the local lights' shadow faces'.
    int32 SceneDrawCalls = 0;
    int32 SunShadowDrawCalls = 0;
    int32 LocalShadowDrawCalls = 0;
    int64 Triangles = 0;
    int32 VisiblePrimitives = 0;
};

class FRenderer
{
public:
    virtual ~FRenderer();
    // The renderer made last and still alive (the game forwards its screenshot requests to it); null before
    // start-up and after shutdown.
    static FRenderer* GetActive();
    // The OpenGL renderer over Options.Context, or the null renderer for -nullrhi, a null context, or a context
    // that cannot run GL 3.3 core (logged as a warning).
    static TUniquePtr<FRenderer> Create(const FRendererOptions& Options);

    // --- frame
    // UI may be null (nothing drawn over the scene).
    virtual void RenderFrame(UWorld& World, const FSceneView& View, const FDrawList* UI) = 0;
    virtual bool IsNullRenderer() const = 0;
    virtual FIntPoint GetViewportSize() const = 0;
    const FRenderStats& GetLastFrameStats() const { return LastStats; }

    // --- screenshots
    void RequestScreenshot(const FString& Path, bool bWithUI, FOnScreenshotTaken Callback);
    int32 GetNumPendingScreenshots() const { return PendingScreenshots.Num(); }

    // --- outlines: primitives rendering custom depth with this stencil value get an outline of this colour
    // (defaults: 252 the selection, 2 selected units). Values without a colour draw no outline.
    void SetOutlineColor(int32 StencilValue, const FLinearColor& Color);
    bool GetOutlineColor(int32 StencilValue, FLinearColor& OutColor) const;

protected:
    FRenderer();

    struct FScreenshotRequest
    {
        FString Path;
        bool bWithUI = true;
        FOnScreenshotTaken Callback;
    };
    // Hands over the pending requests (new ones made from their callbacks wait for the next frame).
    TArray<FScreenshotRequest> TakePendingScreenshots();
    static void Report(const FScreenshotRequest& Request, const FScreenshotResult& Result);
    // Logs the statistics line every 10 s of real time in development builds.
    void RecordFrameStats(const FRenderStats& Stats, double FrameSeconds);

    FLinearColor OutlineColors[256];
    bool bHasOutlineColor[256] = {};
    FRenderStats LastStats;

private:
    TArray<FScreenshotRequest> PendingScreenshots;
    double StatsWindowStart = -1.0;
    double StatsFrameSeconds = 0.0;
    int32 StatsFrames = 0;
};
