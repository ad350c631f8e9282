// Each quick-access button clicked at its painted centre on a real controller, on a 1280x720 screen with the
// controls guide shown (so a guide over a button would take the click), reaches its operation.
#include "MenusTestScene.h"

#include "Menus/CorvaneQuickAccessWidget.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A table pairs each button's painted caption with a predicate that reads the controller's state
// or the painted widgets, and one test walks the table. Every row gets a fresh scene, so a panel
// opened by one click cannot satisfy the check of the next. The predicate has to be false just
// before the click and true just after it, which ties the change to that click.
struct FButtonCase
{
    const char* Label;
    std::function<bool(const FMenusScene&)> Reached;
};

const FButtonCase Buttons[] = {
    {"창조모드", [](const FMenusScene& S) { return S.Controller().IsCreationModeActive(); }},
    {"유닛 배치", [](const FMenusScene& S) { return S.Controller().bUnitPlacementPanelOpen; }},
    {"인벤토리", [](const FMenusScene& S) { return S.Controller().bInventoryPanelOpen; }},
    {"액자만들기", [](const FMenusScene& S) { return S.Controller().bFrameMakerPanelOpen; }},
    {"스킬", [](const FMenusScene& S) { return S.Controller().bSkillPanelOpen; }},
    {"환경 설정", [](const FMenusScene& S) { return S.Controller().bLightingPanelOpen; }},
    {"재생목록", [](const FMenusScene& S) { return S.Controller().bPlaylistPanelOpen; }},
    {"캐릭터명 변경", [](const FMenusScene& S) { return FMenusScene::IsPainted(S.Driver.FindByTag(UCorvaneQuickAccessWidget::RenameBoxTag)); }},
};
} // namespace

TEST(MenusQuickAccessClicks, EachButtonReachesItsOperationWithTheGuideShown)
{
    for (const FButtonCase& Case : Buttons)
    {
        SCOPED_TRACE(Case.Label);
        FMenusScene Scene;
        Scene.Driver.SetViewportSize(FIntPoint(1280, 720));
        Scene.Start();
        Scene.Controller().QuickAccessWidget->SetControlsGuideVisible(true);
        // Lays out the guide just shown, so the rectangles read below include it.
        Scene.Driver.Tick();
        const TSharedPtr<SWidget> Label = Scene.FindOnePainted(Case.Label);
        ASSERT_TRUE(Label);
        const FSlateRect Guide = FWidgetDriver::RectOf(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::ControlsGuideTag));
        // The search finds the caption's text widget; the clickable area is taken from the widget
        // around it.
        const FSlateRect Button = FWidgetDriver::RectOf(Label->GetParentWidget());
        EXPECT_FALSE(Guide.ContainsPoint(FWidgetDriver::CenterOf(Label))) << "the guide covers the button";
        EXPECT_LE(Button.Bottom, 720.0);
        // A state that is already reached would make the check after the click meaningless.
        ASSERT_FALSE(Case.Reached(Scene));
        Scene.Driver.Click(Label);
        EXPECT_TRUE(Case.Reached(Scene));
    }
}
