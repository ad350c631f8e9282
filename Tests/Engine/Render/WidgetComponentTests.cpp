// World-space widget components drawn on quads in the world.
#include "RenderTestScene.h"

#include "Object/ObjectGlobals.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/UserWidget.h"
#include "UI/WidgetComponent.h"

#include <gtest/gtest.h>

class UTestSolidPlaqueWidget : public UUserWidget
{
    VASTREL_CLASS(UTestSolidPlaqueWidget, UUserWidget)

protected:
    TSharedRef<SWidget> RebuildWidget() override { return SNew(SBorder).BorderBackgroundColor(FLinearColor(1.0f, 0.0f, 0.0f, 1.0f)); }
};

// Rows one pixel high, white and black in turn: detail far finer than a screen pixel from a few metres away.
class UTestStripedPlaqueWidget : public UUserWidget
{
    VASTREL_CLASS(UTestStripedPlaqueWidget, UUserWidget)

public:
    static constexpr int32 Rows = 512;

protected:
    TSharedRef<SWidget> RebuildWidget() override
    {
        TSharedRef<SVerticalBox> Stripes = SNew(SVerticalBox);
        for (int32 Row = 0; Row < Rows; ++Row)
        {
            const FLinearColor Color = Row % 2 == 0 ? FLinearColor::White : FLinearColor::Black;
            Stripes->AddSlot().AutoHeight()[SNew(SBox).HeightOverride(1.0f)[SNew(SBorder).Padding(FMargin(0.0f)).BorderBackgroundColor(Color)]];
        }
        return Stripes;
    }
};

namespace
{

// By default a solid 60 x 40 cm plaque 400 cm in front of the camera, turned to face it.
template <typename WidgetType = UTestSolidPlaqueWidget>
UWidgetComponent* AddPlaque(FRenderTestScene& Scene, const FRotator& Rotation, const FVector2D& DrawSize = FVector2D(60.0, 40.0), double Distance = 400.0)
{
    AActor* Plaque = Scene.GetWorld()->SpawnActor<AActor>(FActorSpawnParameters());
    UWidgetComponent* Component = NewObject<UWidgetComponent>(Plaque);
    Plaque->SetRootComponent(Component);
    Component->RegisterComponent();
    Component->SetWidget(CreateWidget<WidgetType>(Plaque));
    Component->SetDrawSize(DrawSize);
    Component->SetWorldLocationAndRotation(FVector(Distance, 0, 0), Rotation);
    return Component;
}

bool IsRed(const FColor& Pixel)
{
    return Pixel.R > 150 && Pixel.G < 60 && Pixel.B < 60;
}
} // namespace

TEST(RendererWidgetComponent, WorldWidgetIsDrawnOnAQuadFacingTheView)
{
    FRenderTestScene Scene;
    if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    UWidgetComponent* Component = AddPlaque(Scene, FRotator(0, 180, 0));

    const FRenderedPicture Picture = Scene.RenderPicture();
    ASSERT_TRUE(Picture.Result.bSuccess);
    const int32 CX = Picture.Width / 2, CY = Picture.Height / 2;
    EXPECT_TRUE(IsRed(Picture.At(CX, CY)));
    // The quad covers only part of the view: the corners show the empty scene.
    EXPECT_FALSE(IsRed(Picture.At(2, 2)));
    EXPECT_FALSE(IsRed(Picture.At(Picture.Width - 3, Picture.Height - 3)));
    EXPECT_DOUBLE_EQ(Component->GetLastRenderTimeOnScreen(), Scene.GetWorld()->GetTimeSeconds());

    // Wider than tall, as its draw size: a point right of the centre at the height limit is off the quad.
    int32 RedInRow = 0, RedInColumn = 0;
    for (int32 X = 0; X < Picture.Width; ++X) RedInRow += IsRed(Picture.At(X, CY)) ? 1 : 0;
    for (int32 Y = 0; Y < Picture.Height; ++Y) RedInColumn += IsRed(Picture.At(CX, Y)) ? 1 : 0;
    EXPECT_GT(RedInRow, RedInColumn);
}

TEST(RendererWidgetComponent, HiddenOrBackFacingWidgetDrawsNothing)
{
    struct FCase
    {
        const char* Name;
        bool bHidden;
        FRotator Rotation;
        bool bTwoSided;
        bool bDrawn;
    };
    const FCase Cases[] = {
        {"hidden", true, FRotator(0, 180, 0), false, false},
        {"seen from behind", false, FRotator(0, 0, 0), false, false},
        {"two-sided seen from behind", false, FRotator(0, 0, 0), true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
        UWidgetComponent* Component = AddPlaque(Scene, Case.Rotation);
        Component->SetTwoSided(Case.bTwoSided);
        Component->SetVisibility(!Case.bHidden);
        const FRenderedPicture Picture = Scene.RenderPicture();
        ASSERT_TRUE(Picture.Result.bSuccess);
        EXPECT_EQ(IsRed(Picture.At(Picture.Width / 2, Picture.Height / 2)), Case.bDrawn);
        if (Case.bHidden) EXPECT_LT(Component->GetLastRenderTimeOnScreen(), Scene.GetWorld()->GetTimeSeconds());
    }
}

TEST(RendererWidgetComponent, FineDetailSeenFromAfarAveragesOutInsteadOfBreakingUp)
{
    FRenderTestScene Scene;
    if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    // About 5.5 stripes to a screen pixel, so that each row of the picture meets the stripes at another phase.
    AddPlaque<UTestStripedPlaqueWidget>(Scene, FRotator(0, 180, 0), FVector2D(64.0, UTestStripedPlaqueWidget::Rows), 437.0);

    const FRenderedPicture Picture = Scene.RenderPicture();
    ASSERT_TRUE(Picture.Result.bSuccess);
    const int32 CX = Picture.Width / 2, CY = Picture.Height / 2;
    int32 Darkest = 255, Brightest = 0;
    for (int32 Y = CY - 30; Y <= CY + 30; ++Y)
    {
        const int32 Green = Picture.At(CX, Y).G;
        Darkest = FMath::Min(Darkest, Green);
        Brightest = FMath::Max(Brightest, Green);
    }
    EXPECT_GT(Darkest, 30) << "the stripes are drawn, as grey";
    EXPECT_LT(Brightest - Darkest, 40) << "one even grey, not rows of black and white";
}
