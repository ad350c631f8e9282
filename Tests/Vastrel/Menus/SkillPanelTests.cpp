// The skill panel on a headless viewport: opening from the controller, the slider mapping and its snapping,
// the value texts, the love-shot section, dragging by the top strip, its keys, and the refresh while closed.
#include "MenusTestScene.h"

#include "Menus/CorvaneShortcutAction.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "Object/ObjectGlobals.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
using enum ETavinneSkillSlider;

// Exercises the panel both ways: slider gestures must reach the controller's values, and values
// set on the controller must come back in the panel's texts and handles. The fixture starts the
// scene, opens the panel from the controller and ticks once, so the widgets have geometry before a
// test reads or clicks them. Later changes of layout or visibility are also followed by a tick
// before new positions are read. The controller keeps the panel object after closing, so the
// opened section and the dragged offset survive. The last case uses a panel without a controller.
struct FSkillPanelScene : FMenusScene
{
    FSkillPanelScene()
    {
        Start();
        Controller().ToggleSkillPanel();
        Driver.Tick();
    }

    // Dereferences without a check, so the panel must have been opened once. It remains usable
    // after closing, since the controller keeps the object.
    UTavinneSkillPanelWidget& Panel() const { return *Controller().SkillPanel; }
    FSlateRect BoxRect() const { return FWidgetDriver::RectOf(Driver.FindByTag(UTavinneSkillPanelWidget::PanelTag)); }
    std::string ValueText(ETavinneSkillSlider Slider) const
    {
        // A missing text block gives "(none)", which no expected value equals, so the comparison
        // fails readably instead of crashing.
        const TSharedPtr<STextBlock> Text = Panel().GetValueText(Slider);
        return Text ? Text->GetText().ToString().ToUtf8() : "(none)";
    }

    // Presses the slider's bar at Fraction of its width and lets go.
    void ClickSliderAt(ETavinneSkillSlider Slider, double Fraction)
    {
        const FSlateRect Bar = FWidgetDriver::RectOf(Panel().GetSlider(Slider));
        // Vertically in the middle of the bar; horizontally 0 is its left end and 1 its right end,
        // so 0.5 asks for the middle of the value range.
        Driver.Click(FVector2D(Bar.Left + (Bar.Right - Bar.Left) * Fraction, (Bar.Top + Bar.Bottom) * 0.5));
    }
};
} // namespace

TEST(MenusSkillPanel, OpensFromTheControllerWithTheCurrentValues)
{
    FSkillPanelScene Scene;
    ASSERT_NE(Scene.Controller().SkillPanel, nullptr);
    EXPECT_TRUE(Scene.Controller().bSkillPanelOpen);
    EXPECT_TRUE(Scene.Panel().IsInViewport());
    EXPECT_EQ(Scene.Panel().GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    const FSlateRect Box = Scene.BoxRect();
    EXPECT_NEAR(Box.Right - Box.Left, UTavinneSkillPanelWidget::PanelWidth, 0.01);
    EXPECT_NEAR(Box.Bottom - Box.Top, UTavinneSkillPanelWidget::PanelHeight, 0.01);
    // Half of the 1920 units of the scene's default width, so the box starts out centred.
    EXPECT_NEAR((Box.Left + Box.Right) * 0.5, 960.0, 0.01);

    // Listed in the order of the slider enumerators, because the loop uses the same index for
    // both. A slider inserted in the middle needs its text at the same place here.
    const std::string Defaults[] = {"100%", "3.0m", "5.0m", "1회", "4.0m", "20.0m", "18.0m/s", "20개", "50%"};
    for (int32 Index = 0; Index < static_cast<int32>(Count); ++Index)
        EXPECT_EQ(Scene.ValueText(static_cast<ETavinneSkillSlider>(Index)), Defaults[Index]);
    // Closed at first: the love-shot sliders are not drawn.
    EXPECT_TRUE(Scene.FindOnePainted("하트 투사체 편집기 열기"));
    EXPECT_FALSE(FMenusScene::IsPainted(Scene.Panel().GetSlider(LoveShotArcHeight)));

    Scene.Controller().ToggleSkillPanel();
    EXPECT_FALSE(Scene.Controller().bSkillPanelOpen);
    EXPECT_FALSE(Scene.Panel().IsInViewport());
    // Closing takes the panel off the viewport without dropping it; the cases about kept state
    // depend on this.
    EXPECT_NE(Scene.Controller().SkillPanel, nullptr);
}

// The mapping is linear between a slider's limits and positions outside 0 to 1 are clamped, so
// -0.5 gives the minimum. Speed is not snapped here: 0.373 gives 100 + 0.373 * 800 = 398.4, and
// only the text drops the fraction. Charges do come out whole: 0.05 gives 1.45 and becomes 1,
// while 0.06 gives 1.54 and becomes 2.
TEST(MenusSkillPanel, PositionsAndValuesMapByTheTable)
{
    const struct
    {
        ETavinneSkillSlider Slider;
        float Position;
        float Value;
        const char* Text;
    } Cases[] = {
        {MovementSpeed, 0.373f, 398.4f, "398%"},
        {MovementSpeed, 1.0f, 900.0f, "900%"},
        {JumpHeight, 0.0f, 1.0f, "1.0m"},
        {FlashJumpCharges, 0.05f, 1.0f, "1회"},
        {FlashJumpCharges, 0.06f, 2.0f, "2회"},
        {LoveShotHeartCount, 1.0f, 60.0f, "60개"},
        {LoveShotSpread, 0.2f, 50.0f, "50%"},
        {LoveShotSpeed, -0.5f, 5.0f, "5.0m/s"},
        {LoveShotLandingDistance, 2.0f, 60.0f, "60.0m"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(Case.Slider) << " at " << Case.Position);
        EXPECT_NEAR(UTavinneSkillPanelWidget::ValueFromPosition(Case.Slider, Case.Position), Case.Value, 1.0e-3);
        EXPECT_EQ(UTavinneSkillPanelWidget::FormatValue(Case.Slider, Case.Value).ToUtf8(), Case.Text);
    }
    // The inverse divides the distance from the minimum by the range: jump height runs from 1 to
    // 10, so 3 lies at (3 - 1) / (10 - 1).
    EXPECT_NEAR(UTavinneSkillPanelWidget::PositionFromValue(JumpHeight, 3.0f), 2.0f / 9.0f, 1.0e-6);
    EXPECT_NEAR(UTavinneSkillPanelWidget::PositionFromValue(LoveShotHeartCount, 20.0f), 19.0f / 59.0f, 1.0e-6);
    EXPECT_FLOAT_EQ(UTavinneSkillPanelWidget::PositionFromValue(MovementSpeed, 400.0f), 0.375f);
}

TEST(MenusSkillPanel, DraggingASliderStoresTheSnappedValueAndMovesTheHandleToIt)
{
    FSkillPanelScene Scene;
    // The middle of 100 to 900 is exactly 500, already on the ten-percent grid, so the handle
    // stays where it was clicked.
    Scene.ClickSliderAt(MovementSpeed, 0.5);
    EXPECT_FLOAT_EQ(Scene.Controller().MovementSpeedPercent, 500.0f);
    EXPECT_NEAR(Scene.Panel().GetSlider(MovementSpeed)->GetValue(), 0.5f, 1.0e-6);
    EXPECT_EQ(Scene.ValueText(MovementSpeed), "500%");
    EXPECT_FLOAT_EQ(Scene.Frame.Movement()->MaxWalkSpeed, 500.0f * 3.9f);

    // Half way is 4.5 steps, which rounds up.
    Scene.ClickSliderAt(FlashJumpCharges, 0.5);
    EXPECT_EQ(Scene.Controller().FlashJumpMaxCharges, 6);
    // Six charges lie at (6 - 1) / 9, about 0.556. The handle has to leave the clicked 0.5, or it
    // would disagree with the stored count.
    EXPECT_NEAR(Scene.Panel().GetSlider(FlashJumpCharges)->GetValue(), 5.0f / 9.0f, 1.0e-6);
    EXPECT_EQ(Scene.ValueText(FlashJumpCharges), "6회");
}

TEST(MenusSkillPanel, TheLoveShotSectionOpensAndKeepsItsStateAcrossClosing)
{
    FSkillPanelScene Scene;
    Scene.Driver.Click(Scene.FindOnePainted("하트 투사체 편집기 열기"));
    EXPECT_TRUE(Scene.Panel().IsLoveShotEditorOpen());
    // The caption names what the next click will do, so the closing text is itself a sign that the
    // section is open.
    EXPECT_TRUE(Scene.FindOnePainted("하트 투사체 편집기 닫기"));
    EXPECT_TRUE(Scene.FindOnePainted("LOVE SHOT / 하트 비행 설정"));
    EXPECT_TRUE(FMenusScene::IsPainted(Scene.Panel().GetSlider(LoveShotSpread)));

    Scene.Controller().CloseSkillPanel();
    // Lets a frame pass with the panel off the screen, so reopening has to bring the section back
    // rather than merely leave it painted.
    Scene.Driver.Tick();
    Scene.Controller().ToggleSkillPanel();
    Scene.Driver.Tick();
    EXPECT_TRUE(Scene.FindOnePainted("하트 투사체 편집기 닫기"));
    EXPECT_TRUE(FMenusScene::IsPainted(Scene.Panel().GetSlider(LoveShotSpread)));

    Scene.Driver.Click(Scene.FindOnePainted("하트 투사체 편집기 닫기"));
    EXPECT_FALSE(Scene.Panel().IsLoveShotEditorOpen());
    EXPECT_FALSE(FMenusScene::IsPainted(Scene.Panel().GetSlider(LoveShotSpread)));
}

TEST(MenusSkillPanel, AClosedPanelFollowsTheSettersAndShowsThemWhenOpened)
{
    FSkillPanelScene Scene;
    // From here to the reopening the setters run with the panel off the viewport, so they must
    // cope with that, and the panel must show the new values when it returns.
    Scene.Controller().CloseSkillPanel();
    Scene.Controller().SetJumpHeightMeters(7.25f);
    Scene.Controller().SetLoveShotImpactHeartCount(33);
    Scene.Controller().ToggleSkillPanel();
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.ValueText(JumpHeight), "7.3m");
    EXPECT_EQ(Scene.ValueText(LoveShotHeartCount), "33개");
    // 7.25 was stored as 7.3, so the handle lies at 6.3 / 9 = 0.7, the place of the rounded value
    // and not of the one passed in.
    EXPECT_NEAR(Scene.Panel().GetSlider(JumpHeight)->GetValue(), (7.3f - 1.0f) / 9.0f, 1.0e-5);
}

TEST(MenusSkillPanel, ThePanelIsDraggedByItsTopStripAndStaysInside)
{
    FSkillPanelScene Scene;
    const FSlateRect Start = Scene.BoxRect();
    // 93 units below the top edge is no longer the strip; 92 is.
    Scene.Driver.Drag(FVector2D(Start.Left + 60.0, Start.Top + 93.0), FVector2D(Start.Left - 40.0, Start.Top + 93.0));
    EXPECT_DOUBLE_EQ(Scene.BoxRect().Left, Start.Left);
    Scene.Driver.Drag(FVector2D(Start.Left + 60.0, Start.Top + 92.0), FVector2D(Start.Left - 40.0, Start.Top + 92.0));
    // The pointer went from 60 right of the old left edge to 40 left of it, and the box follows by
    // the same 100 units.
    EXPECT_NEAR(Scene.BoxRect().Left, Start.Left - 100.0, 1.0e-3);

    // Aims far past the left edge at an unchanged height, so only the horizontal limit is tested:
    // the box must stop 12 units from the edge.
    Scene.Driver.Drag(FVector2D(Scene.BoxRect().Left + 60.0, Scene.BoxRect().Top + 10.0),
                      FVector2D(-3000.0, Scene.BoxRect().Top + 10.0));
    EXPECT_NEAR(Scene.BoxRect().Left, 12.0, 1.0e-3);
    // The offset counts from the centred position. The box has (1920 - 413.33) / 2 = 753.33 units
    // free on each side, and the margin of 12 leaves 741.33, negative towards the left.
    EXPECT_NEAR(Scene.Panel().GetPanelOffset().X, -(1920.0 - 413.3333333333333) / 2.0 + 12.0, 1.0e-3);

    // The offset outlives closing and opening.
    const FVector2D Offset = Scene.Panel().GetPanelOffset();
    Scene.Controller().ToggleSkillPanel();
    Scene.Controller().ToggleSkillPanel();
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.Panel().GetPanelOffset(), Offset);
    EXPECT_NEAR(Scene.BoxRect().Left, 12.0, 1.0e-3);
}

TEST(MenusSkillPanel, AfterTheWindowShrinksTheNextDragStepBringsThePanelInside)
{
    FSkillPanelScene Scene;
    const FSlateRect Start = Scene.BoxRect();
    Scene.Driver.Drag(FVector2D(Start.Left + 60.0, Start.Top + 10.0), FVector2D(-3000.0, Start.Top + 10.0));
    ASSERT_NEAR(Scene.Panel().GetPanelOffset().X, -741.3333333, 1.0e-3);

    // A square window is 1080 units wide: the limit is (1080 - 413.33) / 2 - 12 = 321.33 each way, and one small
    // step to the right puts the offset at that limit, not five units further in from where it was.
    Scene.Driver.SetViewportSize(FIntPoint(1080, 1080));
    Scene.Driver.Tick();
    const FSlateRect Shrunk = Scene.BoxRect();
    // With the offset kept, the right edge lies at 540 - 741.33 + 206.67 = 5.33. The drag needs a
    // point on the visible rest of the box, and 3 units inside that edge is still on screen.
    ASSERT_GT(Shrunk.Right, 3.0) << "a sliver of the box stays on screen";
    Scene.Driver.Drag(FVector2D(Shrunk.Right - 3.0, Shrunk.Top + 10.0), FVector2D(Shrunk.Right + 2.0, Shrunk.Top + 10.0), 1);
    EXPECT_NEAR(Scene.Panel().GetPanelOffset().X, -((1080.0 - 413.3333333333333) / 2.0 - 12.0), 1.0e-3);
    // The same margin in the narrow window: 540 - 206.67 - 321.33 = 12.
    EXPECT_NEAR(Scene.BoxRect().Left, 12.0, 1.0e-3);
}

TEST(MenusSkillPanel, FocusedPanelKeysAndTheirRepeats)
{
    FSkillPanelScene Scene;
    // A press on the panel's box gives it the focus.
    Scene.Driver.Click(Scene.FindOnePainted("PLAYER PROGRESSION"));
    ASSERT_TRUE(Scene.Panel().HasKeyboardFocus() || Scene.Panel().HasFocusedDescendants());
    // A held key's repeat is passed on, and the panel stays open.
    EXPECT_FALSE(Scene.Driver.KeyDown(EKeys::K, true));
    EXPECT_TRUE(Scene.Controller().bSkillPanelOpen);
    // A fresh press, unlike the repeat, is taken by the panel and closes it.
    EXPECT_TRUE(Scene.Driver.Key(EKeys::K));
    EXPECT_FALSE(Scene.Controller().bSkillPanelOpen);

    Scene.Controller().ToggleSkillPanel();
    Scene.Driver.Tick();
    // The panel was closed and opened again, so it needs a new click to have the focus; otherwise
    // Escape would not be sure to reach it.
    Scene.Driver.Click(Scene.FindOnePainted("PLAYER PROGRESSION"));
    EXPECT_TRUE(Scene.Driver.Key(EKeys::Escape));
    EXPECT_FALSE(Scene.Controller().bSkillPanelOpen);
    // Escape went to the panel, not to the system menu.
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen);
}

TEST(MenusSkillPanel, TheCloseButtonAndTheBadgeFollowingTheBinding)
{
    FSkillPanelScene Scene;
    EXPECT_TRUE(Scene.FindOnePainted("K", Scene.BoxRect()));
    // Writes straight into the binding map, without a capture or a notification, so the badge can
    // only follow by reading the binding again on the next tick.
    Scene.Controller().ShortcutBindings.Add(static_cast<uint8>(ECorvaneShortcutAction::Skill), EKeys::L);
    Scene.Driver.Tick();
    EXPECT_TRUE(Scene.FindOnePainted("L", Scene.BoxRect()));
    EXPECT_FALSE(Scene.FindOnePainted("K", Scene.BoxRect()));
    Scene.Driver.Click(Scene.FindOnePainted("×"));
    EXPECT_FALSE(Scene.Controller().bSkillPanelOpen);
    // The flag and the viewport are checked separately, because the button has to go through the
    // controller and not just remove the widget.
    EXPECT_FALSE(Scene.Panel().IsInViewport());
}

TEST(MenusSkillPanel, WithoutACorvaneOwnerTheSlidersShowTheDefaults)
{
    FWidgetDriver Driver;
    // Made without an owning controller, so there are no stored values to read and the sliders
    // must fall back on the defaults.
    UTavinneSkillPanelWidget* Panel = NewObject<UTavinneSkillPanelWidget>();
    Panel->ToggleLoveShotEditor();
    Panel->AddToViewport(UTavinneSkillPanelWidget::ViewportZOrder);
    Driver.Tick();
    // Each is (default - minimum) / (maximum - minimum) in the order of the enumerators. Landing
    // distance, 20 in the range 5 to 60, gives 15 / 55; spread, 50 in the range 25 to 150, gives
    // 25 / 125 = 0.2.
    const float Positions[] = {0.0f,          2.0f / 9.0f,   4.0f / 9.0f,   0.0f, 3.0f / 14.0f,
                               15.0f / 55.0f, 13.0f / 45.0f, 19.0f / 59.0f, 0.2f};
    for (int32 Index = 0; Index < static_cast<int32>(Count); ++Index)
    {
        EXPECT_NEAR(Panel->GetSlider(static_cast<ETavinneSkillSlider>(Index))->GetValue(), Positions[Index], 1.0e-6)
            << Index;
    }
    EXPECT_TRUE(Driver.FindByText(FString("20개")));
    EXPECT_TRUE(Driver.FindByText(FString("50%")));
    EXPECT_TRUE(Driver.FindByText(FString("하트 투사체 편집기 닫기")));
    // Keys are still taken and do nothing.
    Panel->SetKeyboardFocus();
    EXPECT_TRUE(Driver.Key(EKeys::K));
    EXPECT_TRUE(Panel->IsInViewport());
}
