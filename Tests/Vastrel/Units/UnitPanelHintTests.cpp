// The placement hint on the unit panel's status strip never covers the panel's place button, on a wide and on a
// small screen.
#include "../Menus/MenusTestScene.h"

#include "Units/CorvaneUnitPlacementHints.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "UI/SButton.h"

#include <gtest/gtest.h>

namespace
{
bool Overlap(const FSlateRect& A, const FSlateRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
} // namespace

TEST(UnitPanelHint, TheHintStripLeavesThePlaceButtonFree)
{
    for (const FIntPoint Size : {FIntPoint(1920, 1080), FIntPoint(1280, 720)})
    {
        SCOPED_TRACE(Size.X);
        FMenusScene Scene;
        Scene.Driver.SetViewportSize(Size);
        Scene.Start();
        Scene.Controller().ToggleUnitPlacementPanel();
        Scene.Controller().SetUnitPlacementHint(CorvaneUnitHints::ChoosePointWithSpacing(300.0f), 0.0f);
        Scene.TickSeconds(0.1);
        const TSharedPtr<SWidget> Hint = Scene.FindOnePainted(CorvaneUnitHints::ChoosePointWithSpacing(300.0f).ToString().ToUtf8().c_str());
        const TSharedPtr<SWidget> PlaceLabel = Scene.FindOnePainted("배치하기  »");
        ASSERT_TRUE(Hint && PlaceLabel);
        // The strip around the hint, and the button around its label.
        const FSlateRect Strip = FWidgetDriver::RectOf(Hint->GetParentWidget());
        TSharedPtr<SWidget> Button = PlaceLabel;
        while (Button && !std::dynamic_pointer_cast<SButton>(Button)) Button = Button->GetParentWidget();
        ASSERT_TRUE(Button);
        EXPECT_FALSE(Overlap(Strip, FWidgetDriver::RectOf(Button)));
        EXPECT_LE(Strip.Right, Size.X);
    }
}
