// The key badges of the panels follow a rebinding made the way the system menu makes it.
#include "MenusTestScene.h"

#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Menus/TavinneSkillPanelWidget.h"

#include <gtest/gtest.h>

// Opens two panels on one controller, rebinds both shortcuts by beginning a capture and applying a
// key, and looks for the key letters again. Each search is limited to the rectangle of one panel,
// so the same letter painted elsewhere is not counted.
TEST(MenusShortcutBadges, TheSkillAndLightingBadgesShowTheReboundKeys)
{
    FMenusScene Scene;
    Scene.Start();
    ACorvanePlayerController& Controller = Scene.Controller();
    Controller.ToggleSkillPanel();
    Controller.ToggleLightingPanel();
    Scene.Driver.Tick();
    const FSlateRect Skill = FWidgetDriver::RectOf(Scene.Driver.FindByTag(UTavinneSkillPanelWidget::PanelTag));
    const FSlateRect Lighting = FWidgetDriver::RectOf(Scene.Driver.FindByTag(UCorvaneLightingPanelWidget::RootBoxTag));
    EXPECT_EQ(Scene.FindPainted(FString("K"), Skill).Num(), 1);
    EXPECT_EQ(Scene.FindPainted(FString("O"), Lighting).Num(), 1);

    // The rectangles taken above are reused after the rebinding, so the panels must stay where
    // they are.
    Controller.BeginShortcutCapture(ECorvaneShortcutAction::Skill);
    ASSERT_TRUE(Controller.ApplyCapturedShortcut(EKeys::J));
    Controller.BeginShortcutCapture(ECorvaneShortcutAction::Lighting);
    ASSERT_TRUE(Controller.ApplyCapturedShortcut(EKeys::P));
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.FindPainted(FString("J"), Skill).Num(), 1);
    // The old letter has to disappear as well; a new badge painted beside a stale one fails here.
    EXPECT_TRUE(Scene.FindPainted(FString("K"), Skill).IsEmpty());
    EXPECT_EQ(Scene.FindPainted(FString("P"), Lighting).Num(), 1);
    EXPECT_TRUE(Scene.FindPainted(FString("O"), Lighting).IsEmpty());
}
