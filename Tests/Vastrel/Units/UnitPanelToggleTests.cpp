// The unit placement panel through its toggle on a running frame: shown at its z-order, the placement hint on
// its status line, and removed again (the object kept) when closed.
#include "../Menus/MenusTestScene.h"

#include "Units/CorvaneUnitPlacementWidget.h"

#include <gtest/gtest.h>

TEST(UnitPanelToggle, OpensShowsTheHintAndClosesKeepingThePanel)
{
    FMenusScene Scene;
    Scene.Start();
    ACorvanePlayerController& Controller = Scene.Controller();
    Controller.ToggleUnitPlacementPanel();
    Scene.TickSeconds(0.1);
    ASSERT_TRUE(Controller.bUnitPlacementPanelOpen);
    UCorvaneUnitPlacementWidget* Panel = Controller.UnitPlacementWidget.Get();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->IsInViewport());

    Controller.SetUnitPlacementHint(FText::FromString(FString("바닥을 클릭하세요")), 0.0f);
    Scene.TickSeconds(0.1);
    EXPECT_FALSE(Scene.FindPainted(FString("바닥을 클릭하세요")).IsEmpty());
    Controller.ClearUnitPlacementHint();
    Scene.TickSeconds(0.1);
    EXPECT_TRUE(Scene.FindPainted(FString("바닥을 클릭하세요")).IsEmpty());

    Controller.ToggleUnitPlacementPanel();
    Scene.TickSeconds(0.1);
    EXPECT_FALSE(Controller.bUnitPlacementPanelOpen);
    EXPECT_FALSE(Panel->IsInViewport());
    Controller.ToggleUnitPlacementPanel();
    EXPECT_EQ(Controller.UnitPlacementWidget.Get(), Panel);
}
