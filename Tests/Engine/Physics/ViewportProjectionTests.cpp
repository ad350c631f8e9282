/*
 * Checks a perspective projection in both directions between world points and viewport pixels, and
 * the world size it gives for one pixel. A first test pins known points to hand-worked pixels. A
 * second sends pixels out to rays and back, so it relies on the forward direction being right
 * already. The last compares the pixel size with the step that projection really makes, then with
 * plain numbers.
 */
#include "Physics/ViewportProjection.h"

#include <gtest/gtest.h>

namespace
{
const FIntPoint Viewport(1280, 720);
}

TEST(ViewportProjection, MapsTheViewFrustumOntoPixels)
{
    // Looking along +X from the origin with 90 degrees across: X 100 ahead spans Y -100..100 over the width.
    const FViewportProjection Projection(FVector::ZeroVector, FRotator::ZeroRotator, 90.0f, Viewport);
    struct FCase
    {
        const char* Name;
        FVector World;
        bool bOnScreen;
        FVector2D Pixel;
    };
    // The height follows from the aspect ratio: 100 * 720 / 1280 = 56.25 up reaches the top edge,
    // which is pixel row 0 because Y grows downwards. Points exactly on an edge still count as
    // projected.
    const FCase Cases[] = {
        {"straight ahead", FVector(100, 0, 0), true, FVector2D(640, 360)},
        {"right edge", FVector(100, 100, 0), true, FVector2D(1280, 360)},
        {"left edge", FVector(100, -100, 0), true, FVector2D(0, 360)},
        {"top edge", FVector(100, 0, 56.25), true, FVector2D(640, 0)},
        {"behind", FVector(-100, 0, 0), false, FVector2D(0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FVector2D Pixel;
        EXPECT_EQ(Projection.ProjectWorldToScreen(Case.World, Pixel), Case.bOnScreen);
        // Compared for the point behind the view too, so a failed projection has to end with (0,
        // 0) in Pixel.
        EXPECT_NEAR(Pixel.X, Case.Pixel.X, 1e-6);
        EXPECT_NEAR(Pixel.Y, Case.Pixel.Y, 1e-6);
    }
}

TEST(ViewportProjection, DeprojectionInvertsProjectionForAnyView)
{
    // The second view adds roll, another aspect ratio and a location a million units out, where
    // lost precision would show in the 1e-6 tolerance.
    const FViewportProjection Views[] = {
        FViewportProjection(FVector(10, 20, 30), FRotator(-20, 135, 0), 70.0f, Viewport),
        FViewportProjection(FVector(1000000, -1000000, 5000), FRotator(35, -60, 10), 100.0f, FIntPoint(800, 600)),
    };
    for (const FViewportProjection& View : Views)
        for (const FVector2D Pixel : {FVector2D(0, 0), FVector2D(123.5, 456.25), FVector2D(640, 360)})
        {
            FVector Origin, Direction;
            ASSERT_TRUE(View.DeprojectScreenToWorld(Pixel, Origin, Direction));
            EXPECT_NEAR(Direction.Size(), 1.0, 1e-9);
            FVector2D Back;
            ASSERT_TRUE(View.ProjectWorldToScreen(Origin + Direction * 500.0, Back));
            EXPECT_NEAR(Back.X, Pixel.X, 1e-6);
            EXPECT_NEAR(Back.Y, Pixel.Y, 1e-6);
        }
    FVector Origin, Direction;
    // A viewport without area has no pixel to divide by, so the call has to report failure.
    EXPECT_FALSE(FViewportProjection(FVector::ZeroVector, FRotator::ZeroRotator, 90.0f, FIntPoint(0, 0)).DeprojectScreenToWorld(FVector2D(0, 0), Origin, Direction));
}

TEST(ViewportProjection, PixelWorldSizeMatchesTheProjectedStepOfOnePixel)
{
    // A point one pixel's world size to the side of another at the same depth projects one pixel away.
    const FViewportProjection View(FVector(10, 20, 30), FRotator(-20, 135, 0), 70.0f, Viewport);
    // The 40 up takes the point off the view axis and, with the view pitched down 20 degrees,
    // brings its depth to about 786 rather than 800.
    const FVector Point = View.GetLocation() + View.GetRotation().Vector() * 800.0 + FVector(0, 0, 40);
    const double Size = View.GetWorldSizeOfPixel(Point);
    const FVector Right = View.GetRotation().Quaternion().GetAxisY();
    FVector2D A, B;
    ASSERT_TRUE(View.ProjectWorldToScreen(Point, A));
    ASSERT_TRUE(View.ProjectWorldToScreen(Point + Right * Size, B));
    EXPECT_NEAR(B.X - A.X, 1.0, 1e-6);
    EXPECT_NEAR(B.Y - A.Y, 0.0, 1e-6);

    // Twice as deep, twice as large; behind the view it stays tiny rather than turning negative.
    const FViewportProjection Straight(FVector::ZeroVector, FRotator::ZeroRotator, 90.0f, Viewport);
    // At 90 degrees the view is as wide as twice the depth: 1280 units over 1280 pixels at depth
    // 640. The 300 sideways in the next check must not count, as size depends on depth along the
    // axis and not on distance.
    EXPECT_NEAR(Straight.GetWorldSizeOfPixel(FVector(640, 0, 0)), 1.0, 1e-9);
    EXPECT_NEAR(Straight.GetWorldSizeOfPixel(FVector(1280, 300, 0)), 2.0, 1e-9);
    EXPECT_GT(Straight.GetWorldSizeOfPixel(FVector(-100, 0, 0)), 0.0);
    EXPECT_LT(Straight.GetWorldSizeOfPixel(FVector(-100, 0, 0)), 1e-6);
    EXPECT_EQ(FViewportProjection(FVector::ZeroVector, FRotator::ZeroRotator, 90.0f, FIntPoint(0, 0)).GetWorldSizeOfPixel(FVector(100, 0, 0)), 0.0);
}
