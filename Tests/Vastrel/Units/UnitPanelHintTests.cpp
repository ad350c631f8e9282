// The placement hint on the unit panel's status strip never covers the panel's place button nor the quick-access
// toast (the welcome message), on a wide and on a small screen.
#include "../Menus/MenusTestScene.h"

#include "Menus/CorvaneQuickAccessWidget.h"
#include "Units/CorvaneUnitPlacementHints.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "UI/SButton.h"

#include <gtest/gtest.h>

namespace
{
// The comparisons are strict, so rectangles that merely share an edge don't count as overlapping:
// a strip ending at 100 beside a button starting at 100 gives 100 < 100, which is false.
bool Overlap(const FSlateRect& A, const FSlateRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

const FText WelcomeText = FText::FromString(FString("Solmaro에 오신 것을 환영합니다 · WASD 이동 · Space 점프 · 우하단 ? 조작 안내"));

// Gives null for a toast that is in the tree but not painted, so callers can use the result as a
// plain yes or no to "is the toast on screen".
TSharedPtr<SWidget> PaintedToast(const FMenusScene& Scene)
{
    const TSharedPtr<SWidget> Toast = Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::StatusBoxTag);
    return FMenusScene::IsPainted(Toast) ? Toast : nullptr;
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
        // The same call with the same 300.0f builds the text searched for below, so a change of
        // wording doesn't break the lookup, but a change of the number in just one place does.
        Scene.Controller().SetUnitPlacementHint(CorvaneUnitHints::ChoosePointWithSpacing(300.0f), 0.0f);
        Scene.TickSeconds(0.1);
        const TSharedPtr<SWidget> Hint = Scene.FindOnePainted(CorvaneUnitHints::ChoosePointWithSpacing(300.0f).ToString().ToUtf8().c_str());
        const TSharedPtr<SWidget> PlaceLabel = Scene.FindOnePainted("배치하기  »");
        ASSERT_TRUE(Hint && PlaceLabel);
        // The strip around the hint, and the button around its label.
        const FSlateRect Strip = FWidgetDriver::RectOf(Hint->GetParentWidget());
        // The search finds the label, not the button, so the loop climbs the parents to the first
        // SButton. If there is none it runs off the root and ends with null, which the assert
        // catches before RectOf is called.
        TSharedPtr<SWidget> Button = PlaceLabel;
        while (Button && !std::dynamic_pointer_cast<SButton>(Button)) Button = Button->GetParentWidget();
        ASSERT_TRUE(Button);
        EXPECT_FALSE(Overlap(Strip, FWidgetDriver::RectOf(Button)));
        EXPECT_LE(Strip.Right, Size.X);
    }
}

TEST(UnitPanelHint, TheHintStripStandsClearOfTheToastWhicheverCameFirst)
{
    // Two sizes times two orders make four runs, each in a fresh scene so that no toast or hint
    // carries over from the run before.
    for (const FIntPoint Size : {FIntPoint(1920, 1080), FIntPoint(1280, 720)})
    {
        for (const bool bToastFirst : {true, false})
        {
            SCOPED_TRACE(testing::Message() << Size.X << (bToastFirst ? " toast first" : " hint first"));
            FMenusScene Scene;
            Scene.Driver.SetViewportSize(Size);
            Scene.Start();
            Scene.Controller().ToggleUnitPlacementPanel();
            const FText Hint = CorvaneUnitHints::ChoosePoint();
            // The tick between the two calls lets the first message be laid out alone, so the
            // second one arrives while the first is already in place.
            if (bToastFirst)
            {
                Scene.Controller().ShowToast(WelcomeText, true);
                Scene.Driver.Tick();
                Scene.Controller().SetUnitPlacementHint(Hint, 0.0f);
            }
            else
            {
                Scene.Controller().SetUnitPlacementHint(Hint, 0.0f);
                Scene.Driver.Tick();
                Scene.Controller().ShowToast(WelcomeText, true);
            }
            // Clear from the first frame on that shows both.
            Scene.Driver.Tick();
            const TSharedPtr<SWidget> Text = Scene.FindOnePainted(Hint.ToString().ToUtf8().c_str());
            const TSharedPtr<SWidget> Toast = PaintedToast(Scene);
            ASSERT_TRUE(Text && Toast);
            const FSlateRect Strip = FWidgetDriver::RectOf(Text->GetParentWidget());
            EXPECT_FALSE(Overlap(Strip, FWidgetDriver::RectOf(Toast)));
            // Without this check, a strip pushed off the top of the screen would also pass as
            // clear of the toast.
            EXPECT_GE(Strip.Top, 0.0);

            // Once the toast is gone the strip is back at its own place, 34 above the bottom edge.
            Scene.TickSeconds(3.0);
            // The toast must be gone before the strip is measured again, or the resting place
            // checked below would still be the displaced one.
            ASSERT_FALSE(PaintedToast(Scene));
            // The 34 is in unscaled units, so it is multiplied by the DPI scale before it is taken
            // from the pixel height. At a scale of 1, a 1080 high viewport puts the bottom edge at
            // 1046.
            const double Bottom = Size.Y - 34.0 * Scene.Driver.Viewport().GetDPIScale();
            EXPECT_NEAR(FWidgetDriver::RectOf(Text->GetParentWidget()).Bottom, Bottom, 0.5);
        }
    }
}
