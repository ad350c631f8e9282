// The draggable panel base, driven by real pointer events on a headless 1920x1080 viewport (one slate unit a
// pixel): where a press starts a drag, the 12-unit margin, and the offset kept across rebuilds.
#include "WidgetDriver.h"

#include "Frame/CorvaneDraggablePanelWidget.h"
#include "Object/ObjectGlobals.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SOverlay.h"

#include <gtest/gtest.h>

namespace
{
const FName CardTag("Card");
constexpr double CardLeft = 100.0;
constexpr double CardTop = 100.0;
constexpr double CardWidth = 300.0;
constexpr double CardHeight = 150.0;

// A 300x150 card at (100, 100) whose whole box is the draggable root; its filled border takes the pointer.
class UTestDraggablePanel : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UTestDraggablePanel, UCorvaneDraggablePanelWidget)

public:
    float StripHeight = 72.0f;

protected:
    TSharedRef<SWidget> RebuildWidget() override
    {
        TSharedPtr<SBox> Card;
        // clang-format off
        TSharedRef<SWidget> Root = SNew(SOverlay)
            + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(CardLeft, CardTop, 0.0, 0.0))
            [
                SAssignNew(Card, SBox).WidthOverride(CardWidth).HeightOverride(CardHeight)
                [
                    SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush(FName("WhiteBrush")))
                ]
            ];
        // clang-format on
        Card->SetTag(CardTag);
        SetDraggableRoot(Card, StripHeight);
        return Root;
    }
};

struct FPanelFixture
{
    explicit FPanelFixture(float StripHeight = 72.0f)
    {
        Panel = NewObject<UTestDraggablePanel>();
        Panel->StripHeight = StripHeight;
        Panel->AddToViewport(1000);
        Driver.Tick();
    }

    FSlateRect CardRect() const { return FWidgetDriver::RectOf(Driver.FindByTag(CardTag)); }

    // A drag by DeltaX along the strip, started 10 units below the card's top.
    void DragBy(double DeltaX)
    {
        const FVector2D From(CardRect().Left + 20.0, CardRect().Top + 10.0);
        Driver.Drag(From, From + FVector2D(DeltaX, 0.0));
    }

    FWidgetDriver Driver;
    UTestDraggablePanel* Panel = nullptr;
};
} // namespace

TEST(FrameDraggablePanel, APressStartsADragOnlyInsideTheStrip)
{
    struct FCase
    {
        float StripHeight;
        double PressBelowTop;
        bool bDrags;
    } const Cases[] = {
        {72.0f, 72.0, true},   // the strip's bottom edge
        {72.0f, 73.0, false},  // one unit below it
        {0.0f, 1.0, true},     // a strip of 0 counts as 1
        {-5.0f, 2.0, false},
        {180.0f, 150.0, true}, // taller than the card: the whole card is a handle
    };
    for (const FCase& Case : Cases)
    {
        FPanelFixture Fixture(Case.StripHeight);
        const FVector2D Press(CardLeft + 50.0, CardTop + Case.PressBelowTop);
        Fixture.Driver.Press(Press);
        EXPECT_EQ(Fixture.Panel->IsDragging(), Case.bDrags) << "strip " << Case.StripHeight << ", press " << Case.PressBelowTop;
        Fixture.Driver.Release(Press);
        EXPECT_FALSE(Fixture.Panel->IsDragging());
    }
}

TEST(FrameDraggablePanel, ADragStopsTwelveUnitsFromTheEdgeAndComesBackAtOnce)
{
    FPanelFixture Fixture;
    Fixture.DragBy(200.0);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Left, CardLeft + 200.0);
    EXPECT_DOUBLE_EQ(Fixture.Panel->GetPanelOffset().Y, 0.0);

    Fixture.DragBy(3000.0);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Right, 1920.0 - UCorvaneDraggablePanelWidget::EdgeMargin);
    Fixture.DragBy(3000.0);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Right, 1920.0 - UCorvaneDraggablePanelWidget::EdgeMargin);

    // Moving back answers to the first step: the overshoot was never stored.
    Fixture.DragBy(-100.0);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Right, 1920.0 - UCorvaneDraggablePanelWidget::EdgeMargin - 100.0);

    Fixture.DragBy(-5000.0);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Left, UCorvaneDraggablePanelWidget::EdgeMargin);
}

TEST(FrameDraggablePanel, AnOffsetOutsideTheMarginIsPulledInByTheNextStep)
{
    FPanelFixture Fixture;
    // Not clamped: the card's right part hangs off the screen.
    Fixture.Panel->SetPanelOffset(FVector2D(1700.0, 0.0));
    Fixture.Driver.Tick();
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Left, CardLeft + 1700.0);

    // Even a step outward pulls it back inside the margin.
    const FVector2D From(Fixture.CardRect().Left + 20.0, CardTop + 10.0);
    Fixture.Driver.Drag(From, From + FVector2D(10.0, 0.0), 1);
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Right, 1920.0 - UCorvaneDraggablePanelWidget::EdgeMargin);
}

TEST(FrameDraggablePanel, ARebuiltPanelComesBackWhereItWasLeft)
{
    FPanelFixture Fixture;
    Fixture.DragBy(250.0);
    Fixture.Panel->RemoveFromParent();
    Fixture.Driver.Tick();
    EXPECT_FALSE(Fixture.Driver.FindByTag(CardTag));

    Fixture.Panel->AddToViewport(1000);
    Fixture.Driver.Tick();
    EXPECT_DOUBLE_EQ(Fixture.CardRect().Left, CardLeft + 250.0);
    EXPECT_FALSE(Fixture.Panel->IsDragging());
}
