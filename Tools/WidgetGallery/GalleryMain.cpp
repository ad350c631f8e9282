// WidgetGallery [Output.png]: lays out the gallery page at 1920x1080 and writes it offscreen to a PNG
// (default WidgetGallery.png in the working folder). Without an offscreen GL context it still lays the page
// out and reports what it painted, but writes nothing and exits with 2.
#include "GalleryPage.h"

#include "Core/Log.h"
#include "Object/ObjectGlobals.h"
#include "Platform/OffscreenRenderContext.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "UI/GameViewportClient.h"
#include "World/Texture2D.h"
#include "World/World.h"

#include <cstdio>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogWidgetGallery);

namespace
{
constexpr FIntPoint PageSize(1920, 1080);

// A small two-colour check pattern for the image brush.
UTexture2D* MakePattern(UObject* Outer)
{
    constexpr int32 Size = 64;
    UTexture2D* Texture = UTexture2D::CreateTransient(Size, Size, Outer);
    TArray<uint8> Pixels;
    for (int32 Y = 0; Y < Size; ++Y)
    {
        for (int32 X = 0; X < Size; ++X)
        {
            const bool bLight = ((X / 8) + (Y / 8)) % 2 == 0;
            const FColor Color = bLight ? FColor(240, 188, 110) : FColor(30, 52, 80);
            Pixels.Append({Color.B, Color.G, Color.R, Color.A});
        }
    }
    Texture->SetPixels(Size, Size, MoveTemp(Pixels));
    return Texture;
}
} // namespace

int main(int ArgCount, char** Args)
{
    const FString Output = ArgCount > 1 ? FString(Args[1]) : FString("WidgetGallery.png");
    UWorld* World = UWorld::CreateWorld("WidgetGallery");
    UGameViewportClient* Viewport = NewObject<UGameViewportClient>(World);
    Viewport->SetViewportSize(PageSize);
    Viewport->Activate();
    GalleryPage::Build(*Viewport, MakePattern(World));
    // Two frames lay out what depends on the last arrange (wrapping text), then the page is posed.
    Viewport->Tick(0.0f);
    Viewport->Tick(0.0f);
    GalleryPage::Pose(*Viewport);
    Viewport->Tick(0.0f);
    VASTREL_LOG(LogWidgetGallery, Display, "Painted %d elements with %d glyphs", Viewport->GetDrawList().GetElements().Num(),
                Viewport->GetDrawList().GetGlyphs().Num());

    const TUniquePtr<FOffscreenRenderContext> Context = FOffscreenRenderContext::Create(PageSize);
    FRendererOptions Options;
    Options.Context = Context.get();
    const TUniquePtr<FRenderer> Renderer = Context ? FRenderer::Create(Options) : nullptr;
    if (!Renderer || Renderer->IsNullRenderer())
    {
        VASTREL_LOG(LogWidgetGallery, Error, "No offscreen renderer: the page was laid out but no picture was written");
        return 2;
    }
    bool bWritten = false;
    Renderer->RequestScreenshot(Output, true, [&bWritten](const FScreenshotResult& Result) {
        bWritten = Result.bSuccess;
        if (!Result.bSuccess) VASTREL_LOG(LogWidgetGallery, Error, "Screenshot failed: %s", Result.Error);
    });
    Renderer->RenderFrame(*World, FSceneView::FromWorld(*World), &Viewport->GetDrawList());
    if (!bWritten) return 1;
    VASTREL_LOG(LogWidgetGallery, Display, "Wrote %s", Output);
    return 0;
}
