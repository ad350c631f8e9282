// Paint output: what brushes, blur, gradients, opacity and clipping put into the draw list, in pixels.
#include "WidgetDriver.h"

#include "UI/SBackgroundBlur.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SImage.h"
#include "UI/SOverlay.h"
#include "UI/SSimpleGradient.h"
#include "UI/CoreStyle.h"
#include "Object/ObjectGlobals.h"
#include "UI/WidgetComponent.h"
#include "World/Texture2D.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace
{
// Gives the content an exact size at (10, 20) units from the window's corner. The tests below take
// their expected positions from this, doubled where the viewport has scale 2.
TSharedRef<SWidget> Sized(const TSharedRef<SWidget>& Content, float Width, float Height)
{
    return SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(10.0f, 20.0f, 0.0f, 0.0f))
           [SNew(SBox).WidthOverride(Width).HeightOverride(Height)[Content]];
}

// Stops the test unless exactly one element was painted, so a stray background cannot be taken for
// the tested one. The reference points into the driver's draw list, so use it while the driver
// lives and before it paints again.
const FDrawElement& OnlyElement(const FWidgetDriver& Driver)
{
    const TArray<FDrawElement>& Elements = Driver.Viewport().GetDrawList().GetElements();
    checkf(Elements.Num() == 1, "expected one element, got %d", Elements.Num());
    return Elements[0];
}
} // namespace

TEST(UIPaint, RoundedBoxBrushesCarryPerCornerRadiiAndOutlinesInPixels)
{
    struct FCase
    {
        FIntPoint Viewport;
        double Scale;
    };
    // The corner radii are unequal, so mixed-up corners would show. At scale 2 they become 56, 0,
    // 0 and 2, and the outline grows from 1.5 to 3 pixels. The widget gets the brush by address,
    // so the brush must live through the paints.
    const FSlateRoundedBoxBrush Brush(FLinearColor(0.1f, 0.2f, 0.3f, 0.9f), FVector4(28.0, 0.0, 0.0, 1.0), FLinearColor(0.8f, 0.7f, 0.5f, 0.8f), 1.5f);
    for (const FCase& Case : {FCase{{1920, 1080}, 1.0}, FCase{{3840, 2160}, 2.0}})
    {
        FWidgetDriver Driver(Case.Viewport);
        Driver.Add(Sized(SNew(SBorder).BorderImage(&Brush), 200.0f, 100.0f));
        const FDrawElement& Box = OnlyElement(Driver);
        EXPECT_EQ(Box.Kind, EDrawElementKind::RoundedBox);
        EXPECT_EQ(Box.Position, FVector2D(10.0, 20.0) * Case.Scale);
        EXPECT_EQ(Box.Size, FVector2D(200.0, 100.0) * Case.Scale);
        EXPECT_EQ(Box.CornerRadii, FVector4(28.0, 0.0, 0.0, 1.0) * Case.Scale);
        EXPECT_FLOAT_EQ(Box.OutlineWidth, float(1.5 * Case.Scale));
        EXPECT_EQ(Box.Color, FLinearColor(0.1f, 0.2f, 0.3f, 0.9f));
        EXPECT_EQ(Box.OutlineColor, FLinearColor(0.8f, 0.7f, 0.5f, 0.8f));
    }
}

// The box is 78x38, so the asked radius of 100 comes down to 38 / 2 = 19 at each corner, which
// makes full half-circles at the ends.
TEST(UIPaint, RadiiAreCutToHalfTheShorterSide)
{
    FWidgetDriver Driver;
    const FSlateRoundedBoxBrush Pill(FLinearColor::White, 100.0f);
    Driver.Add(Sized(SNew(SBorder).BorderImage(&Pill), 78.0f, 38.0f));
    EXPECT_EQ(OnlyElement(Driver).CornerRadii, FVector4(19.0, 19.0, 19.0, 19.0));
}

TEST(UIPaint, OpacityMultipliesDownTheTreeAndTintsMultiplyTheBrush)
{
    FWidgetDriver Driver;
    const FSlateRoundedBoxBrush Brush(FLinearColor(1.0f, 1.0f, 1.0f, 0.5f), 4.0f);
    // The outer border uses the "NoBorder" brush and paints no element, so its opacity can be seen
    // only through the inner border.
    Driver.Add(Sized(SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush("NoBorder")).RenderOpacity(0.5f)
                     [
                         SNew(SBorder).BorderImage(&Brush).BorderBackgroundColor(FLinearColor(0.2f, 0.4f, 0.6f, 1.0f)).RenderOpacity(0.78f)
                     ],
                     50.0f, 50.0f));
    const FDrawElement& Box = OnlyElement(Driver);
    EXPECT_FLOAT_EQ(Box.Color.R, 0.2f);
    EXPECT_FLOAT_EQ(Box.Color.B, 0.6f);
    // Brush alpha, outer opacity and inner opacity multiply to 0.195. The tint's own alpha is 1
    // and changes nothing.
    EXPECT_FLOAT_EQ(Box.Color.A, 0.5f * 0.5f * 0.78f);
}

// Paints one widget of each kind in its own driver, so that each draw list holds a single element.
TEST(UIPaint, ImagesGradientsAndBlurs)
{
    FWorldFixture World;
    UTexture2D* Icon = UTexture2D::CreateTransient(64, 64);
    const FSlateImageBrush IconBrush(Icon, FVector2D(64.0, 64.0));
    {
        FWidgetDriver Driver;
        Driver.Add(Sized(SNew(SImage).Image(&IconBrush).ColorAndOpacity(FLinearColor(0.72f, 0.79f, 1.0f, 0.92f)), 34.0f, 34.0f));
        const FDrawElement& Image = OnlyElement(Driver);
        EXPECT_EQ(Image.Kind, EDrawElementKind::Image);
        EXPECT_EQ(Image.Texture, Icon);
        // The size comes from the 34x34 box around the image, not from the 64x64 given to the
        // brush.
        EXPECT_EQ(Image.Size, FVector2D(34.0, 34.0));
        EXPECT_EQ(Image.Color, FLinearColor(0.72f, 0.79f, 1.0f, 0.92f));
    }
    {
        FWidgetDriver Driver;
        Driver.Add(Sized(SNew(SSimpleGradient).StartColor(FLinearColor::Red).EndColor(FLinearColor::Blue).Orientation(Orient_Horizontal), 100.0f, 50.0f));
        const FDrawElement& Gradient = OnlyElement(Driver);
        EXPECT_EQ(Gradient.Kind, EDrawElementKind::Gradient);
        // Horizontal lines of equal colour: the stops run top to bottom.
        EXPECT_FALSE(Gradient.bHorizontal);
        // Stops live in one array of the draw list and the element holds only the index of its
        // first, so the end colour is the entry after it.
        EXPECT_EQ(Driver.Viewport().GetDrawList().GetGradientStops()[Gradient.FirstStop + 1], FLinearColor::Blue);
    }
    {
        FWidgetDriver Driver(FIntPoint(3840, 2160));
        Driver.Add(Sized(SNew(SBackgroundBlur).BlurStrength(8.0f).BlurRadius(TOptional<int32>(18)).CornerRadius(FVector4(28.0, 0.0, 0.0, 1.0)), 300.0f, 200.0f));
        const FDrawElement& Blur = OnlyElement(Driver);
        EXPECT_EQ(Blur.Kind, EDrawElementKind::Blur);
        // The viewport has scale 2, so strength 8 becomes 16, radius 18 becomes 36 and the corner
        // radii 28 and 1 become 56 and 2. All are pixel values by the time they reach the draw
        // list.
        EXPECT_FLOAT_EQ(Blur.BlurStrength, 16.0f);
        EXPECT_FLOAT_EQ(Blur.BlurRadius, 36.0f);
        EXPECT_EQ(Blur.CornerRadii, FVector4(56.0, 0.0, 0.0, 2.0));
    }
}

// The child fills the 100x60 border and is then moved 40 to the right, so it would reach x = 150,
// past the clip edge at 110.
TEST(UIPaint, ClippedWidgetsCutTheirChildren)
{
    FWidgetDriver Driver;
    const FSlateColorBrush Fill(FLinearColor::White);
    Driver.Add(Sized(SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush("NoBorder")).Padding(FMargin(0.0f)).Clipping(EWidgetClipping::ClipToBounds)
                     [
                         SNew(SBorder).BorderImage(&Fill).Padding(FMargin(0.0f)).RenderTransform(FSlateRenderTransform(FVector2D(40.0, 0.0)))
                     ],
                     100.0f, 60.0f));
    const FDrawElement& Moved = OnlyElement(Driver);
    EXPECT_EQ(Driver.Viewport().GetDrawList().GetClipRect(Moved), FSlateRect(10.0, 20.0, 110.0, 80.0));
    // The element keeps its full moved position, 10 + 40 = 50. Clipping does not trim the box
    // itself; it is a separate rectangle that the draw list returns for the element.
    EXPECT_EQ(Moved.Position, FVector2D(50.0, 20.0));
}

TEST(UIPaint, WidgetComponentsPaintAtTheirDrawSizeOrTheirProjectedPoint)
{
    FWorldFixture World;
    World->BeginPlay();
    AActor* Plaque = World.Spawn<AActor>("Plaque");
    UWidgetComponent* Component = NewObject<UWidgetComponent>(Plaque);
    UUserWidget* Widget = CreateWidget<UUserWidget>(Plaque);
    Component->SetWidget(Widget);
    Component->SetDrawSize(FVector2D(400.0, 300.0));

    // World space: a draw list of the draw size, one pixel per unit, for the renderer's texture.
    FDrawList Texture;
    Component->PaintToDrawList(Texture, 0.016f);
    EXPECT_EQ(Widget->GetCachedGeometry().GetLocalSize(), FVector2D(400.0, 300.0));
    EXPECT_EQ(Widget->GetCachedGeometry().GetAccumulatedScale(), 1.0f);

    // Screen space: the pivot lands on the projected pixel, at the viewport's UI scale.
    FWidgetDriver Driver(FIntPoint(3840, 2160));
    FDrawList Screen;
    FPaintArgs Args(Screen, nullptr, 1, 0.0, 0.0f);
    // Half across and all the way down: the bottom centre of the widget is what should land on the
    // given point.
    Component->SetPivot(FVector2D(0.5, 1.0));
    Component->PaintAt(Args, FVector2D(1000.0, 800.0), 2.0f);
    // At scale 2 the 400x300 widget covers 800x600 pixels. With the pivot at (1000, 800), the left
    // edge is 1000 - 400 = 600, the top is 800 - 600 = 200 and the bottom is the point's own 800.
    EXPECT_EQ(Widget->GetCachedGeometry().GetRenderBoundingRect(), FSlateRect(600.0, 200.0, 1400.0, 800.0));
}
