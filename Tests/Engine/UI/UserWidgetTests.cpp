// User widgets: building, the viewport life cycle, native handlers, owning player and visibility.
#include "WidgetDriver.h"
#include "WorldFixture.h"

#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/SlateApplication.h"
#include "UI/UserWidget.h"

#include <gtest/gtest.h>

// The panel counts its life-cycle calls and logs the native input it gets, and the tests read
// those records after driving it through a viewport. Adding it to the viewport builds a Slate tree
// and constructs it; removing it destructs it and releases the tree, while the object itself stays
// and can be added again. Card is set when the tree is built and dropped on release, so it also
// tells whether a tree exists. The tests call Tick after adding or removing before they read these
// results.
class UTestPanelWidget : public UUserWidget
{
    VASTREL_CLASS(UTestPanelWidget, UUserWidget)

public:
    int32 Constructs = 0;
    int32 Destructs = 0;
    int32 Rebuilds = 0;
    TArray<FString> Events;
    TSharedPtr<SBorder> Card;

    void ReleaseSlateResources(bool bReleaseChildren) override
    {
        Super::ReleaseSlateResources(bReleaseChildren);
        // Card is a shared reference, so keeping it would hold the old border alive after the rest
        // of the tree was released.
        Card.reset();
    }

protected:
    // The card is 220 x 120: the 200 x 100 box plus 10 of padding on each side. It sits in the
    // top-left corner, so the rest of the panel's area stays empty.
    TSharedRef<SWidget> RebuildWidget() override
    {
        ++Rebuilds;
        return SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SAssignNew(Card, SBorder).Padding(FMargin(10.0f))[SNew(SBox).WidthOverride(200.0f).HeightOverride(100.0f)]
               ];
    }
    void NativeConstruct() override { ++Constructs; }
    void NativeDestruct() override { ++Destructs; }
    FReply NativeOnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override
    {
        Events.Add("Down:" + Event.GetEffectingButton().ToString());
        return FReply::Handled();
    }
    FReply NativeOnKeyDown(const FGeometry&, const FKeyEvent& Event) override
    {
        // Repeats leave before the log line is written, so a held key adds nothing to Events.
        if (Event.IsRepeat()) return FReply::Unhandled();
        Events.Add("Key:" + Event.GetKey().ToString());
        // Other keys are logged as well but passed on, so a line in Events does not mean that the
        // key was handled.
        return Event.GetKey() == EKeys::Escape ? FReply::Handled() : FReply::Unhandled();
    }
};

TEST(UIUserWidget, ViewportLifeCycleRebuildsTheTreeButKeepsTheObject)
{
    FWidgetDriver Driver;
    UTestPanelWidget* Panel = CreateWidget<UTestPanelWidget>(Driver.Viewport().GetOuter());
    EXPECT_FALSE(Panel->IsInViewport());
    Panel->AddToViewport(900);
    Driver.Tick();
    EXPECT_TRUE(Panel->IsInViewport());
    EXPECT_TRUE(Panel->Card);
    EXPECT_EQ(Panel->Constructs, 1);

    // Adding again while shown changes nothing.
    Panel->AddToViewport(900);
    EXPECT_EQ(Driver.Viewport().GetViewportWidgets().Num(), 1);

    Panel->RemoveFromParent();
    // Destruct and release are checked after this frame, and the object is still valid to read
    // because only its Slate side is gone.
    Driver.Tick();
    EXPECT_FALSE(Panel->IsInViewport());
    EXPECT_EQ(Panel->Destructs, 1);
    EXPECT_FALSE(Panel->Card) << "the release drops the panel's members";

    Panel->AddToViewport(900);
    Driver.Tick();
    // Two builds for three AddToViewport calls: the call made while the panel was already shown
    // built nothing.
    EXPECT_EQ(Panel->Rebuilds, 2);
    EXPECT_EQ(Panel->Constructs, 2);
    EXPECT_TRUE(Panel->Card);
}

TEST(UIUserWidget, NativeHandlersGetWhatTheContentLeaves)
{
    FWidgetDriver Driver;
    UTestPanelWidget* Panel = CreateWidget<UTestPanelWidget>(Driver.Viewport().GetOuter());
    // Set before the panel is added, so the tree is built for a panel that can take the focus
    // requested below.
    Panel->SetIsFocusable(true);
    Panel->AddToViewport();
    Driver.Tick();
    // The border answers nothing itself, so the press bubbles to the panel.
    EXPECT_TRUE(Driver.Click(FWidgetDriver::CenterOf(Panel->Card), EKeys::RightMouseButton));
    // Outside the card the self-hit-test-invisible panel is not hit at all.
    EXPECT_FALSE(Driver.Click(FVector2D(1500.0, 900.0)));
    Panel->SetKeyboardFocus();
    EXPECT_TRUE(Panel->HasKeyboardFocus());
    EXPECT_TRUE(Driver.Key(EKeys::Escape));
    // The second argument marks the key as a repeat. The handler refuses it and no game side is
    // attached, so the call returns false.
    EXPECT_FALSE(Driver.KeyDown(EKeys::K, true));
    // Two clicks and two keys leave two lines: the click outside the card and the repeated key
    // must not appear.
    EXPECT_EQ(Panel->Events, (TArray<FString>{"Down:RightMouseButton", "Key:Escape"}));
}

TEST(UIUserWidget, VisibilityAndTranslationApplyToEveryBuild)
{
    FWidgetDriver Driver;
    UTestPanelWidget* Panel = CreateWidget<UTestPanelWidget>(Driver.Viewport().GetOuter());
    // Set while no Slate widget exists yet, so the panel has to store the value and apply it when
    // it builds.
    Panel->SetRenderTranslation(FVector2D(30.0, 40.0));
    Panel->AddToViewport();
    Driver.Tick();
    // The card is at the panel's origin, so its top-left corner equals the translation.
    EXPECT_EQ(FWidgetDriver::RectOf(Panel->Card).GetTopLeft(), FVector2D(30.0, 40.0));
    Panel->SetVisibility(ESlateVisibility::Collapsed);
    Driver.Tick();
    // A collapsed widget is skipped by the paint, so its last paint frame falls behind the
    // viewport's frame number.
    EXPECT_NE(Panel->Card->GetLastPaintFrame(), Driver.Viewport().GetFrameNumber());
    // The panel goes out and back in with no Tick between. Visibility and translation were set
    // once, and must still hold for the widget it caches afterwards.
    Panel->RemoveFromParent();
    Panel->AddToViewport();
    Driver.Tick();
    EXPECT_FALSE(Panel->IsVisible());
    EXPECT_EQ(Panel->GetCachedWidget()->GetVisibility(), EVisibility::Collapsed);
    EXPECT_EQ(Panel->GetCachedWidget()->GetRenderTransform()->Translation, FVector2D(30.0, 40.0));
}

TEST(UIUserWidget, AnActorOwnerBecomesTheOwningPlayer)
{
    FWorldFixture World;
    FWidgetDriver Driver;
    AActor* Controller = World.Spawn<AActor>("Controller");
    UTestPanelWidget* Owned = CreateWidget<UTestPanelWidget>(Controller);
    // The world is a valid outer but not an actor, so this widget has no owning player.
    UTestPanelWidget* Unowned = CreateWidget<UTestPanelWidget>(World.Get());
    EXPECT_EQ(Owned->GetOwningPlayer<AActor>(), Controller);
    EXPECT_EQ(Owned->GetOuter(), Controller);
    EXPECT_EQ(Unowned->GetOwningPlayer<AActor>(), nullptr);
    // Once the owner is destroyed the widget no longer names it.
    Controller->Destroy();
    // The lookup must give null instead of a pointer to the destroyed actor.
    EXPECT_EQ(Owned->GetOwningPlayerActor(), nullptr);
}

TEST(UIUserWidget, ADestroyedWidgetLeavesTheViewport)
{
    FWidgetDriver Driver;
    UTestPanelWidget* Panel = CreateWidget<UTestPanelWidget>(Driver.Viewport().GetOuter());
    Panel->AddToViewport();
    Driver.Tick();
    // Nothing removes the panel by hand. Marking it is enough for the next frame to drop its
    // viewport entry.
    Panel->MarkAsGarbage();
    Driver.Tick();
    EXPECT_TRUE(Driver.Viewport().GetViewportWidgets().IsEmpty());
}
