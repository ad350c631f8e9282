// The save toast stands clear of creation mode's hint, tool bar and lines, on a wide and on a small screen.
#include "MenusTestScene.h"

#include "Creation/CorvaneCreationModeWidget.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "UI/STextBlock.h"

#include <gtest/gtest.h>

TEST(ToastPlacement, TheSaveToastLeavesCreationModesBottomFree)
{
    for (const FIntPoint Size : {FIntPoint(1920, 1080), FIntPoint(1280, 720)})
    {
        SCOPED_TRACE(Size.X);
        FMenusScene Scene;
        Scene.Driver.SetViewportSize(Size);
        Scene.Start();
        Scene.Controller().ToggleCreationMode();
        ASSERT_TRUE(Scene.Controller().IsCreationModeActive());
        ASSERT_TRUE(Scene.Controller().SaveSpaceToCurrentSlot(true));
        Scene.TickSeconds(0.1);
        const TSharedPtr<SWidget> Toast = Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::StatusBoxTag);
        ASSERT_TRUE(Toast && FMenusScene::IsPainted(Toast));
        const FSlateRect ToastRect = FWidgetDriver::RectOf(Toast);
        const TSharedPtr<SWidget> Hint = Scene.FindOnePainted("이동(W)상태에서 쉬프트 키를 누르고 X,Y,Z축 화살표를 드래그해보세요. 오브젝트가 해당 방향으로 복붙됩니다.");
        ASSERT_TRUE(Hint);
        EXPECT_TRUE(ToastRect.IntersectionWith(FWidgetDriver::RectOf(Hint->GetParentWidget())).IsEmpty());
        // No other painted text (tool buttons, the status and footer lines) lies under the toast.
        for (const TSharedPtr<STextBlock>& Block : Scene.Driver.FindAll<STextBlock>())
        {
            const TSharedPtr<SWidget> Text = Block;
            const FSlateRect Rect = FWidgetDriver::RectOf(Text);
            const bool bInsideToast = ToastRect.IntersectionWith(Rect) == Rect;
            if (FMenusScene::IsPainted(Text) && !bInsideToast) EXPECT_TRUE(ToastRect.IntersectionWith(Rect).IsEmpty()) << Block->GetText().ToString().ToUtf8();
        }
    }
}
