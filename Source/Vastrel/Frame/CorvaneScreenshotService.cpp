/*
 * Forwards a screenshot request to one process-wide replaceable function, whose default hands it
 * to the active renderer and turns the renderer's result into the caller's callback.
 */
#include "Frame/CorvaneScreenshotService.h"

#include "Render/Renderer.h"

namespace
{
void RequestFromRenderer(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone)
{
    FRenderer* Renderer = FRenderer::GetActive();
    if (!Renderer)
    {
        OnDone(Path, false);
        return;
    }
    Renderer->RequestScreenshot(Path, bWithUI, [Path, OnDone = std::move(OnDone)](const FScreenshotResult& Result) { OnDone(Path, Result.bSuccess); });
}

FCorvaneScreenshotRequest& RequestFunction()
{
    // A function-local static is built on first use, so a call during static initialisation still
    // finds the default.
    static FCorvaneScreenshotRequest Function = &RequestFromRenderer;
    return Function;
}
} // namespace

void FCorvaneScreenshotService::SetRequestFunction(FCorvaneScreenshotRequest Function)
{
    RequestFunction() = Function ? std::move(Function) : FCorvaneScreenshotRequest(&RequestFromRenderer);
}

void FCorvaneScreenshotService::Request(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone)
{
    RequestFunction()(Path, bWithUI, std::move(OnDone));
}
