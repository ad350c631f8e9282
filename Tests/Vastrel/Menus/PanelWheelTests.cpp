// The wheel over the floating panels, sent as the platform sends it (to the viewport, widgets first): a panel's
// scroll box scrolls, the card keeps what its scroll box leaves, and only a wheel no widget takes zooms. Opening
// the heart editor below the visible cards scrolls it into view.
#include "MenusTestScene.h"

#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The first scroll box below Widget.
TSharedPtr<SScrollBox> ScrollBoxIn(const TSharedPtr<SWidget>& Widget)
{
    if (!Widget) return nullptr;
    if (TSharedPtr<SScrollBox> Scroll = std::dynamic_pointer_cast<SScrollBox>(Widget)) return Scroll;
    for (int32 Index = 0; Index < Widget->GetNumChildren(); ++Index)
    {
        if (TSharedPtr<SScrollBox> Found = ScrollBoxIn(Widget->GetChildAt(Index)->AsShared())) return Found;
    }
    return nullptr;
}

struct FPanelCase
{
    const char* Name;
    std::function<void(ACorvanePlayerController&)> Open;
    std::function<UUserWidget*(ACorvanePlayerController&)> Panel;
};

const FPanelCase Panels[] = {
    // With the heart editor open the skill cards are longer than the box.
    {"skill panel",
     [](ACorvanePlayerController& C) {
         C.ToggleSkillPanel();
         C.SkillPanel->ToggleLoveShotEditor();
     },
     [](ACorvanePlayerController& C) -> UUserWidget* { return C.SkillPanel.Get(); }},
    {"lighting panel", [](ACorvanePlayerController& C) { C.ToggleLightingPanel(); },
     [](ACorvanePlayerController& C) -> UUserWidget* { return C.LightingPanel.Get(); }},
};
} // namespace

TEST(MenusPanelWheel, APanelsScrollBoxTakesTheWheelAndTheWorldZoomsOnlyBesideIt)
{
    for (const FPanelCase& Case : Panels)
    {
        SCOPED_TRACE(Case.Name);
        FMenusScene Scene;
        Scene.Start();
        Case.Open(Scene.Controller());
        Scene.Driver.Tick();
        UUserWidget* Panel = Case.Panel(Scene.Controller());
        ASSERT_TRUE(Panel);
        const TSharedPtr<SScrollBox> Scroll = ScrollBoxIn(Panel->GetCachedWidget());
        ASSERT_TRUE(Scroll);
        ASSERT_GT(Scroll->GetScrollOffsetOfEnd(), 48.0f) << "the cards must be longer than the box for this test";
        Scroll->ScrollToStart();
        Scene.Driver.Tick();
        const float StartArm = Scene.Controller().DesiredArmLength;

        const FVector2D OverCards = FWidgetDriver::CenterOf(Scroll);
        EXPECT_TRUE(Scene.Driver.Wheel(OverCards, -1.0f));
        EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 48.0f);
        EXPECT_FLOAT_EQ(Scene.Controller().DesiredArmLength, StartArm);

        // Past the end of the cards the card still keeps the wheel.
        for (int32 Notch = 0; Notch < 60; ++Notch) Scene.Driver.Wheel(OverCards, -1.0f);
        EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), Scroll->GetScrollOffsetOfEnd());
        EXPECT_FLOAT_EQ(Scene.Controller().DesiredArmLength, StartArm);

        // Beside every panel the wheel reaches the game and zooms out one step.
        EXPECT_TRUE(Scene.Driver.Wheel(FVector2D(8.0, 8.0), -1.0f));
        EXPECT_FLOAT_EQ(Scene.Controller().DesiredArmLength, StartArm + 100.0f);
    }
}

TEST(MenusPanelWheel, OpeningTheHeartEditorScrollsItIntoView)
{
    FMenusScene Scene;
    Scene.Start();
    Scene.Controller().ToggleSkillPanel();
    Scene.Driver.Tick();
    const TSharedPtr<SScrollBox> Scroll = ScrollBoxIn(Scene.Controller().SkillPanel->GetCachedWidget());
    ASSERT_TRUE(Scroll);
    Scene.Driver.Click(Scene.FindOnePainted("하트 투사체 편집기 열기"));
    Scene.Driver.Tick();
    const TSharedPtr<SWidget> Title = Scene.FindOnePainted("LOVE SHOT / 하트 비행 설정");
    ASSERT_TRUE(Title);
    const FSlateRect Box = FWidgetDriver::RectOf(Scroll);
    const FSlateRect Shown = FWidgetDriver::RectOf(Title);
    EXPECT_GT(Scroll->GetScrollOffset(), 0.0f);
    EXPECT_GE(Shown.Top, Box.Top);
    EXPECT_LE(Shown.Bottom, Box.Bottom);
    // The editor fits the box, so all of it shows, down to its last slider.
    const TSharedPtr<SWidget> LastSlider = Scene.Controller().SkillPanel->GetSlider(ETavinneSkillSlider::LoveShotSpread);
    EXPECT_LE(FWidgetDriver::RectOf(LastSlider).Bottom, Box.Bottom);
}
