// The frame's widgets on the viewport: the quick-access bar at its z-order and panels shown through
// ShowPanelWidget, each once, above the bar, with the panel input mode.
#include "FrameTestWorld.h"
#include "WidgetDriver.h"

#include "Frame/TavinneNameplateWidget.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Object/ObjectGlobals.h"

#include <gtest/gtest.h>

TEST(FramePanels, ShowPanelWidgetPutsAPanelOnScreenOnceAboveTheBar)
{
    FWidgetDriver Driver;
    FFrameWorld Frame;
    Frame.Start();
    UCorvaneQuickAccessWidget* Bar = Frame.Controller->QuickAccessWidget.Get();
    ASSERT_NE(Bar, nullptr);
    EXPECT_TRUE(Bar->IsInViewport());
    EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    const int32 LayersWithBar = Driver.Viewport().GetViewportWidgets().Num();

    // Any user widget stands in for a panel.
    UTavinneNameplateWidget* Panel = NewObject<UTavinneNameplateWidget>(Frame.Controller);
    Panel->SetVisibility(ESlateVisibility::Collapsed);
    Frame.Controller->bShowMouseCursor = false;
    Frame.Controller->ShowPanelWidget(Panel, 1003);
    Frame.Controller->ShowPanelWidget(Panel, 1003);
    Frame.Controller->ShowPanelWidget(nullptr, 1003);

    const TArray<TSharedPtr<SWidget>> Layers = Driver.Viewport().GetViewportWidgets();
    ASSERT_EQ(Layers.Num(), LayersWithBar + 1);
    EXPECT_EQ(Layers.Last(), Panel->GetCachedWidget());
    EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_TRUE(Frame.Controller->bShowMouseCursor);

    // Entering character mode again keeps the one bar.
    Frame.Controller->EnterCharacterMode();
    EXPECT_EQ(Driver.Viewport().GetViewportWidgets().Num(), LayersWithBar + 1);
}
