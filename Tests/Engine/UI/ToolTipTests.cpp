// Tool tips: which widget's tip shows, when, where, and what hides it.
#include "WidgetDriver.h"

#include "UI/DrawList.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
// A 200 x 60 box at Offset with a tip, holding a label without one.
TSharedRef<SWidget> TippedBox(const FVector2D& Offset, const char* Tip)
{
    // Left and top padding act as the position. The tip belongs to the border and not to the label
    // inside it, so a pointer over the label finds the tip only by way of its parent.
    return SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(float(Offset.X), float(Offset.Y), 0.0f, 0.0f))
           [SNew(SBox).WidthOverride(200.0f).HeightOverride(60.0f)
            [SNew(SBorder).ToolTipText(FText::FromString(FString(Tip)))[SNew(STextBlock).Text(INVTEXT("저장"))]]];
}

// Time passes in frames of 0.05 seconds with the pointer still, as in a running game, instead of
// in one long tick.
void Rest(FWidgetDriver& Driver, float Seconds)
{
    for (float Elapsed = 0.0f; Elapsed < Seconds; Elapsed += 0.05f) Driver.Tick(0.05f);
}

// An empty string means that no tip is shown.
FString Shown(const FWidgetDriver& Driver) { return Driver.Viewport().GetShownToolTipText(); }
} // namespace

TEST(UIToolTips, ShowAfterARestOverTheNearestTippedWidget)
{
    FWidgetDriver Driver;
    Driver.Add(TippedBox(FVector2D(100.0, 100.0), "클릭한 맵 오브젝트를 인벤토리에 추가합니다"));
    Driver.MoveTo(FVector2D(150.0, 130.0)); // over the label, inside the tipped border
    // The first rest is too short and the second, added to it, is enough, so the delay lies
    // between the two checks.
    Rest(Driver, 0.3f);
    EXPECT_EQ(Shown(Driver), FString());
    Rest(Driver, 0.3f);
    EXPECT_EQ(Shown(Driver), FString("클릭한 맵 오브젝트를 인벤토리에 추가합니다"));
    // No Tick follows, so leaving the widget must hide the tip at once.
    Driver.MoveTo(FVector2D(600.0, 600.0));
    EXPECT_EQ(Shown(Driver), FString());
}

TEST(UIToolTips, APressHidesTheTipUntilThePointerMovesOn)
{
    FWidgetDriver Driver;
    Driver.Add(TippedBox(FVector2D(100.0, 100.0), "A"));
    Driver.Add(TippedBox(FVector2D(100.0, 300.0), "B"));
    Driver.MoveTo(FVector2D(150.0, 130.0));
    Rest(Driver, 0.6f);
    ASSERT_EQ(Shown(Driver), FString("A"));
    Driver.Click(FVector2D(150.0, 130.0));
    // A full second is well past the delay used above, yet the tip stays away because the pointer
    // has not moved since the click.
    Rest(Driver, 1.0f);
    EXPECT_EQ(Shown(Driver), FString());
    Driver.MoveTo(FVector2D(150.0, 330.0));
    Rest(Driver, 0.6f);
    EXPECT_EQ(Shown(Driver), FString("B"));
}

TEST(UIToolTips, StayInsideTheViewportAtItsEdge)
{
    FWidgetDriver Driver;
    // The box covers x 1720 to 1920 and y 1020 to 1080, so it touches the right and bottom edges.
    // The pointer rests 5 units from both, too close for the tip to fit beyond it.
    Driver.Add(TippedBox(FVector2D(1720.0, 1020.0), "가장자리에서도 다 보이는 긴 도움말 문장"));
    Driver.MoveTo(FVector2D(1915.0, 1075.0));
    Rest(Driver, 0.6f);
    ASSERT_FALSE(Shown(Driver).IsEmpty());
    // The tip's box is the last box painted.
    const TArray<FDrawElement>& Elements = Driver.Viewport().GetDrawList().GetElements();
    const FDrawElement* TipBox = nullptr;
    // Each match replaces the one before, so the loop ends with the last rounded box in paint
    // order.
    for (const FDrawElement& Element : Elements)
        if (Element.Kind == EDrawElementKind::RoundedBox) TipBox = &Element;
    ASSERT_NE(TipBox, nullptr);
    EXPECT_GE(TipBox->Position.X, 0.0);
    EXPECT_GE(TipBox->Position.Y, 0.0);
    EXPECT_NEAR(TipBox->Position.X + TipBox->Size.X, 1920.0, 1e-3); // pushed left and up against the edges
    EXPECT_NEAR(TipBox->Position.Y + TipBox->Size.Y, 1080.0, 1e-3);
}
