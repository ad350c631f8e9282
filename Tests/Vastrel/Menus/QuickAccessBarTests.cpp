// The quick-access bar on a headless viewport: its key badges and guide lines following the bindings, the
// slide with its probes, the rename box, and the toast.
#include "MenusTestScene.h"

#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Object/ObjectGlobals.h"
#include "UI/SEditableTextBox.h"

#include <gtest/gtest.h>

namespace
{
// Drives the quick-access bar through clicks, keys and painted frames, then reads the result from
// the painted widgets and the bar's own probes. The constructor starts the scene because Bar()
// dereferences a widget that must exist by then. What is on screen is judged by the last paint, so
// a change made directly on the bar or the controller needs a viewport tick before a painted
// lookup, while clicks paint by themselves.
struct FBarScene : FMenusScene
{
    FBarScene() { Start(); }

    UCorvaneQuickAccessWidget& Bar() const { return *Controller().QuickAccessWidget; }

    // The badge left of the button label Label.
    std::string BadgeOf(const char* Label) const
    {
        // The bracketed results are no real badges; they make a failed comparison say whether the
        // button or only its badge was missing.
        const TSharedPtr<SWidget> LabelWidget = FindOnePainted(Label);
        if (!LabelWidget) return "(no button)";
        const FSlateRect LabelRect = FWidgetDriver::RectOf(LabelWidget);
        std::string Badge = "(no badge)";
        for (const TSharedPtr<SWidget>& Widget : Driver.FindAllWidgets())
        {
            if (!IsPainted(Widget) || Widget == LabelWidget) continue;
            const FVector2D Center = FWidgetDriver::CenterOf(Widget);
            // Badge and label are matched by position: the badge is a childless widget whose
            // centre lies less than 80 pixels left of the label and less than 4 pixels off its
            // height. If several fit, the last one visited wins.
            if (Center.X < LabelRect.Left && Center.X > LabelRect.Left - 80.0 &&
                FMath::Abs(Center.Y - FWidgetDriver::CenterOf(LabelWidget).Y) < 4.0 && Widget->GetNumChildren() == 0)
            {
                Badge = Widget->GetDisplayString().ToUtf8();
            }
        }
        return Badge;
    }

    // Frames of 1/60 s on the viewport, which ticks the bar.
    void PaintFrames(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            Driver.Tick(1.0f / 60.0f);
    }

    TSharedPtr<SEditableTextBox> RenameEntry() const { return Driver.Find<SEditableTextBox>(); }
    // Tests painting rather than existence, because a collapsed box can still be found in the
    // widget tree.
    bool IsRenameOpen() const { return IsPainted(Driver.FindByTag(UCorvaneQuickAccessWidget::RenameBoxTag)); }
};

// Listed from top to bottom as on screen; the first test relies on this order when it compares
// heights.
const struct
{
    const char* Label;
    const char* Badge;
} Buttons[] = {{"창조모드", "C"}, {"유닛 배치", "U"}, {"인벤토리", "I"},  {"액자만들기", "G"},
               {"스킬", "K"},     {"환경 설정", "O"}, {"재생목록", "F7"}, {"캐릭터명 변경", "ID"}};
} // namespace

TEST(MenusQuickAccessBar, BadgesAndGuideLinesFollowTheBindings)
{
    FBarScene Scene;
    double LastY = -1.0;
    for (const auto& Button : Buttons)
    {
        SCOPED_TRACE(Button.Label);
        EXPECT_EQ(Scene.BadgeOf(Button.Label), Button.Badge);
        const TSharedPtr<SWidget> Label = Scene.FindOnePainted(Button.Label);
        ASSERT_TRUE(Label);
        // Each label must lie below the one before; -1 lets the first row pass at any height on
        // screen.
        EXPECT_GT(FWidgetDriver::CenterOf(Label).Y, LastY);
        LastY = FWidgetDriver::CenterOf(Label).Y;
    }
    Scene.Bar().SetControlsGuideVisible(true);
    Scene.Driver.Tick();
    EXPECT_TRUE(Scene.FindOnePainted("C: 창조모드 · 공간 오브젝트 편집"));
    EXPECT_TRUE(Scene.FindOnePainted("I: 인벤토리 · GLB 슬롯 드래그 배치"));

    // A rebinding shows at the next frame; an action without a valid key shows "-".
    Scene.Controller().ShortcutBindings.Add(static_cast<uint8>(ECorvaneShortcutAction::Inventory), EKeys::J);
    Scene.Controller().ShortcutBindings.Add(static_cast<uint8>(ECorvaneShortcutAction::CreationMode), FKey());
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.BadgeOf("인벤토리"), "J");
    EXPECT_EQ(Scene.BadgeOf("창조모드"), "-");
    EXPECT_TRUE(Scene.FindOnePainted("J: 인벤토리 · GLB 슬롯 드래그 배치"));
    EXPECT_TRUE(Scene.FindOnePainted("-: 창조모드 · 공간 오브젝트 편집"));
    // "ID" is a fixed text and not a key, so rebinding leaves it alone.
    EXPECT_EQ(Scene.BadgeOf("캐릭터명 변경"), "ID");
}

TEST(MenusQuickAccessBar, WithoutACorvaneOwnerBadgesAreEmptyAndTheGuideNamesTheDefaults)
{
    // Only the widget driver, with no game world: the bar has no controller to ask for keys. The
    // driver comes first because it provides the viewport that the bar is added to.
    FWidgetDriver Driver;
    UCorvaneQuickAccessWidget* Bar = NewObject<UCorvaneQuickAccessWidget>();
    Bar->SetControlsGuideVisible(true);
    Bar->AddToViewport(100);
    Driver.Tick();
    EXPECT_TRUE(Driver.FindByText(FString("C: 창조모드 · 공간 오브젝트 편집")));
    EXPECT_TRUE(Driver.FindByText(FString("I: 인벤토리 · GLB 슬롯 드래그 배치")));
    // The skill button's default key would be K, so finding it would mean the badges fall back to
    // the defaults as the guide does.
    EXPECT_FALSE(Driver.FindByText(FString("K")));
    // A button click without the controller does nothing but is taken.
    EXPECT_TRUE(Driver.Click(Driver.FindByText(FString("스킬"))));
    EXPECT_TRUE(Bar->GuideMentionsFrameDoubleClick());
    EXPECT_TRUE(Bar->GuideMentionsFrameMaker());
    EXPECT_TRUE(Bar->GuideMentionsScreenshot());
}

TEST(MenusQuickAccessBar, TheGuideButtonShowsAndHidesTheGuide)
{
    FBarScene Scene;
    // The guide starts hidden, so the first click must show it and the second hide it again.
    EXPECT_FALSE(FMenusScene::IsPainted(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::ControlsGuideTag)));
    Scene.Driver.Click(Scene.FindOnePainted("?  조작 안내"));
    EXPECT_TRUE(FMenusScene::IsPainted(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::ControlsGuideTag)));
    EXPECT_TRUE(Scene.FindOnePainted("조작 방식"));
    Scene.Driver.Click(Scene.FindOnePainted("?  조작 안내"));
    EXPECT_FALSE(FMenusScene::IsPainted(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::ControlsGuideTag)));
}

TEST(MenusQuickAccessBar, TheSlideTakesAThirdOfASecondAndReversesFromWhereItIs)
{
    FBarScene Scene;
    UCorvaneQuickAccessWidget& Bar = Scene.Bar();
    ASSERT_TRUE(Bar.HasSlideToggle());
    EXPECT_TRUE(Bar.IsBarFullyExpanded());
    EXPECT_EQ(Bar.GetSlideToggleText(), FString(">>"));

    Scene.Driver.Click(Scene.FindOnePainted(">>"));
    // The arrow shows where the next click leads, so it flips when the slide starts and not when
    // it ends.
    EXPECT_EQ(Bar.GetSlideToggleText(), FString("<<"));
    // The frame painted with the click's release took the first step.
    Scene.PaintFrames(12);
    EXPECT_TRUE(Bar.IsBarAnimating());
    EXPECT_FALSE(Bar.IsBarFullyCollapsed());
    EXPECT_FALSE(Bar.IsBarFullyExpanded());
    const float Midway = Bar.GetSlideAlpha();
    // The alpha runs from 0 (expanded) to 1 (collapsed) at 2.7777777 per second, a full slide in
    // 0.36 s. The click's frame and the 12 after it make 13 / 60 s, about 0.602.
    EXPECT_NEAR(Midway, 13.0f / 60.0f * 2.7777777f, 1.0e-4f);
    // Sliding, the column is drawn but takes no clicks.
    EXPECT_TRUE(Scene.FindOnePainted("창조모드"));

    Scene.Driver.Click(Scene.FindOnePainted("<<"));
    // The click's frame and these three bring the alpha down by about 0.185 to 0.417. Had the
    // reversal jumped to an end first, the bar would not be between the two here.
    Scene.PaintFrames(3);
    EXPECT_LT(Bar.GetSlideAlpha(), Midway);
    EXPECT_TRUE(Bar.IsBarAnimating());
    // About 9 more frames would finish the way back; 30 leave a margin.
    Scene.PaintFrames(30);
    EXPECT_TRUE(Bar.IsBarFullyExpanded());
    EXPECT_EQ(Bar.GetSlideToggleText(), FString(">>"));
    const TSharedPtr<SWidget> Label = Scene.FindOnePainted("창조모드");
    ASSERT_TRUE(Label);
    // The label must return exactly to its resting place, with its right edge at 1887, without an
    // offset left over from the slide.
    EXPECT_DOUBLE_EQ(FWidgetDriver::RectOf(Label).Right, 1920.0 - 22.0 - 11.0);

    Scene.Driver.Click(Scene.FindOnePainted(">>"));
    // A full slide needs 21.6 frames, so 22 after the click's own are enough.
    Scene.PaintFrames(22);
    EXPECT_TRUE(Bar.IsBarFullyCollapsed());
    EXPECT_EQ(Bar.GetSlideToggleText(), FString("<<"));
    EXPECT_FALSE(Scene.FindOnePainted("창조모드"));
    EXPECT_FALSE(Scene.FindOnePainted("?  조작 안내"));
    // The toggle stays where it was.
    EXPECT_TRUE(Scene.FindOnePainted("<<"));
}

TEST(MenusQuickAccessBar, SetCollapsedWithoutAnimationJumpsToTheEnd)
{
    FBarScene Scene;
    // The state is checked before any tick, so the jump has to take effect within the call itself.
    Scene.Bar().SetCollapsed(true, false);
    EXPECT_TRUE(Scene.Bar().IsBarFullyCollapsed());
    Scene.Bar().SetCollapsed(false, false);
    EXPECT_TRUE(Scene.Bar().IsBarFullyExpanded());
    Scene.Driver.Tick();
    const TSharedPtr<SWidget> Label = Scene.FindOnePainted("창조모드");
    ASSERT_TRUE(Label);
    // After the jump back the column must also be drawn at full strength, not merely report itself
    // expanded.
    EXPECT_FLOAT_EQ(Label->GetRenderOpacity(), 1.0f);
}

TEST(MenusQuickAccessBar, TheRenameBoxRefusesBadNamesAndAppliesAGoodOne)
{
    const struct
    {
        const char* Typed;
        const char* Error;
    } Cases[] = {
        {"   ", "이름을 입력해 주세요."},
        {"가나다라마바사아자차카", "이름은 10자 이내로 입력해 주세요."},
        {"새이름", nullptr},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Typed);
        // A new scene for each case, so every entry starts from the name Tavinne.
        FBarScene Scene;
        Scene.Driver.Click(Scene.FindOnePainted("캐릭터명 변경"));
        ASSERT_TRUE(Scene.IsRenameOpen());
        const TSharedPtr<SEditableTextBox> Entry = Scene.RenameEntry();
        ASSERT_TRUE(Entry);
        EXPECT_EQ(Entry->GetText().ToString(), FString("Tavinne"));
        // The entry has the focus with its text selected, so typing replaces the name.
        Scene.Driver.TypeText(FString(Case.Typed));
        Scene.Driver.Key(EKeys::Enter);
        if (Case.Error)
        {
            EXPECT_TRUE(Scene.IsRenameOpen());
            EXPECT_EQ(Scene.ShownTextOf(UCorvaneQuickAccessWidget::RenameErrorTag), FString(Case.Error));
            // A refused name stays in the box for correction, and the character keeps its old one.
            EXPECT_EQ(Entry->GetText().ToString(), FString(Case.Typed));
            EXPECT_EQ(Scene.Controller().CharacterDisplayName, FString("Tavinne"));
        }
        else
        {
            EXPECT_FALSE(Scene.IsRenameOpen());
            EXPECT_EQ(Scene.Controller().CharacterDisplayName, FString(Case.Typed));
        }
    }
}

TEST(MenusQuickAccessBar, TypingANameReachesNeitherShortcutsNorMovement)
{
    FBarScene Scene;
    Scene.Driver.Click(Scene.FindOnePainted("캐릭터명 변경"));
    const FVector Start = Scene.Frame.Character->GetActorLocation();
    for (const FKey& Key : {EKeys::W, EKeys::K, EKeys::One, EKeys::SpaceBar})
    {
        // The keys stay down until the wait below is over. Released earlier, W would have no time
        // to move the character even if it had reached the game.
        Scene.Driver.KeyDown(Key);
        EXPECT_FALSE(Scene.Controller().IsInputKeyDown(Key)) << Key.ToString().ToUtf8();
    }
    Scene.TickSeconds(0.3);
    for (const FKey& Key : {EKeys::W, EKeys::K, EKeys::One, EKeys::SpaceBar})
        Scene.Driver.KeyUp(Key);
    // Up to 1 cm is allowed for settling; walking for 0.3 s would go well beyond that.
    EXPECT_NEAR(FVector::Dist(Scene.Frame.Character->GetActorLocation(), Start), 0.0, 1.0);
    EXPECT_TRUE(Scene.IsRenameOpen());
}

TEST(MenusQuickAccessBar, ReopeningTheRenameBoxDropsTheOldErrorAndCollapsingClosesIt)
{
    FBarScene Scene;
    Scene.Driver.Click(Scene.FindOnePainted("캐릭터명 변경"));
    Scene.Driver.TypeText(FString("가나다라마바사아자차카"));
    // Applies with the button instead of Enter, so both ways of confirming are seen to refuse a
    // name that is too long.
    Scene.Driver.Click(Scene.FindOnePainted("적용"));
    ASSERT_TRUE(FMenusScene::IsPainted(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::RenameErrorTag)));
    Scene.Driver.Click(Scene.FindOnePainted("취소"));
    EXPECT_FALSE(Scene.IsRenameOpen());

    Scene.Driver.Click(Scene.FindOnePainted("캐릭터명 변경"));
    EXPECT_TRUE(Scene.IsRenameOpen());
    EXPECT_FALSE(FMenusScene::IsPainted(Scene.Driver.FindByTag(UCorvaneQuickAccessWidget::RenameErrorTag)));
    // The focus may sit on the text box itself or on a widget inside it; either lets typing go
    // straight to the entry.
    ASSERT_TRUE(Scene.RenameEntry()->HasFocusedDescendants() || Scene.RenameEntry()->HasKeyboardFocus());

    Scene.Driver.Click(Scene.FindOnePainted(">>"));
    EXPECT_FALSE(Scene.IsRenameOpen());
    // Focus left on the hidden entry would keep swallowing keys, so collapsing the bar has to
    // release it.
    EXPECT_FALSE(FSlateApplication::Get().GetKeyboardFocusedWidget());
}

TEST(MenusQuickAccessBar, ToastsAreGreenOrRedAndGoAfterTheirTime)
{
    FBarScene Scene;
    UCorvaneQuickAccessWidget& Bar = Scene.Bar();
    Scene.Controller().ShowToast(FText::FromString(FString("저장됨")), true);
    Scene.Driver.Tick();
    EXPECT_TRUE(Bar.IsStatusShowing(FString("저장됨")));
    // The probe compares the whole text; the beginning of a message is not a match.
    EXPECT_FALSE(Bar.IsStatusShowing(FString("저장")));
    EXPECT_EQ(Bar.GetStatusColor(), FLinearColor(0.20f, 0.95f, 0.52f, 1.0f));
    EXPECT_TRUE(Scene.FindOnePainted("저장됨"));

    Scene.Controller().ShowToast(FText::FromString(FString("실패")), false);
    // The new toast replaces the first at once, before any frame has been painted.
    EXPECT_TRUE(Bar.IsStatusShowing(FString("실패")));
    EXPECT_EQ(Bar.GetStatusColor(), FLinearColor(1.0f, 0.40f, 0.36f, 1.0f));
    // Still showing after 2.7 s and gone after 2.9 s, which brackets the lifetime without relying
    // on an exact frame.
    Scene.TickSeconds(2.7);
    EXPECT_TRUE(Bar.IsStatusShowing(FString("실패")));
    Scene.TickSeconds(0.2);
    EXPECT_FALSE(Bar.IsStatusShowing(FString("실패")));
    EXPECT_FALSE(Scene.FindOnePainted("실패"));
}
