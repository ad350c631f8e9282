// The widget layer's draw list drawn over an empty (black) scene: shapes, clipping and the with/without-UI
// screenshots.
#include "RenderTestScene.h"

#include "UI/DrawList.h"

#include <gtest/gtest.h>

namespace
{
bool IsBlack(const FColor& C) { return C.R < 8 && C.G < 8 && C.B < 8; }
} // namespace

TEST(RendererUI, ElementsDrawInOrderCutToTheirClip)
{
    FRenderTestScene Scene;
    if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    FDrawList List;
    // A square with round corners of 20 px, a plain one over part of it, and a wide green box clipped to a strip.
    List.AddRoundedBox(FVector2D(10, 10), FVector2D(60, 60), FLinearColor(1, 0, 0, 1), FVector4(20, 20, 20, 20));
    List.AddRoundedBox(FVector2D(40, 40), FVector2D(20, 20), FLinearColor(0, 0, 1, 1));
    List.PushClip(FSlateRect(100, 10, 120, 30));
    List.AddRoundedBox(FVector2D(90, 0), FVector2D(60, 60), FLinearColor(0, 1, 0, 1));
    List.PopClip();
    List.AddGradient(FVector2D(10, 90), FVector2D(100, 20), {FLinearColor(1, 1, 1, 1), FLinearColor(0, 0, 0, 1)}, true);

    struct FCase
    {
        const char* Name;
        int32 X, Y;
        FColor Expected;
    };
    const FCase Cases[] = {
        {"box centre", 25, 40, FColor(255, 0, 0)},
        {"cut corner", 11, 11, FColor(0, 0, 0)},
        {"later box on top", 50, 50, FColor(0, 0, 255)},
        {"inside the clip", 110, 20, FColor(0, 255, 0)},
        {"outside the clip", 95, 20, FColor(0, 0, 0)},
        {"gradient start", 11, 100, FColor(255, 255, 255)},
        {"gradient end", 109, 100, FColor(0, 0, 0)},
    };
    const FRenderedPicture Picture = Scene.RenderPicture(&List, true);
    ASSERT_TRUE(Picture.Result.bSuccess);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FColor Pixel = Picture.At(Case.X, Case.Y);
        EXPECT_NEAR(Pixel.R, Case.Expected.R, 24);
        EXPECT_NEAR(Pixel.G, Case.Expected.G, 24);
        EXPECT_NEAR(Pixel.B, Case.Expected.B, 24);
    }
    // Half way along the gradient lies between its stops.
    const FColor Middle = Picture.At(60, 100);
    EXPECT_GT(Middle.R, 60);
    EXPECT_LT(Middle.R, 230);
}

TEST(RendererUI, ScreenshotWithoutUILeavesTheDrawListOut)
{
    FRenderTestScene Scene;
    if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    FDrawList List;
    List.AddRoundedBox(FVector2D(0, 0), FVector2D(160, 120), FLinearColor(1, 1, 0, 1));
    for (bool bWithUI : {true, false})
    {
        SCOPED_TRACE(bWithUI ? "with UI" : "without UI");
        const FRenderedPicture Picture = Scene.RenderPicture(&List, bWithUI);
        ASSERT_TRUE(Picture.Result.bSuccess);
        EXPECT_EQ(IsBlack(Picture.At(80, 60)), !bWithUI);
    }
}
