/*
 * Keeps the frame loop working without a GPU: the scene is still collected and its stats recorded,
 * while queued screenshot requests are answered with a failure so their callbacks run.
 */
#include "Render/NullRenderer.h"

#include "Core/PlatformTime.h"
#include "SceneCollector.h"

void FNullRenderer::RenderFrame(UWorld& World, const FSceneView& View, const FDrawList* UI)
{
    const double Start = FPlatformTime::Seconds();
    FRenderScene Scene;
    // A viewport height of 0 counts as 1, which keeps the aspect finite.
    FSceneCollector::Collect(World, View, static_cast<double>(ViewportSize.X) / FMath::Max(ViewportSize.Y, 1), Scene);
    for (const FScreenshotRequest& Request : TakePendingScreenshots())
    {
        FScreenshotResult Result;
        Result.Path = Request.Path;
        Result.Error = FString("the null renderer draws nothing (-nullrhi)");
        Report(Request, Result);
    }
    FRenderStats Stats;
    Stats.VisiblePrimitives = Scene.Visible.Num();
    RecordFrameStats(Stats, FPlatformTime::Seconds() - Start);
}
