// The system menu on a headless viewport, driven by real keys and clicks: opening and closing with Escape, the
// rows in display order, the input it holds back, the key capture through the menu, its buttons and dragging.
#include "MenusTestScene.h"
#include "MenusTestTexts.h"

#include "Core/ExitRequest.h"
#include "Gameplay/GameplayStatics.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Menus/CorvaneSystemMenuWidget.h"

#include <gtest/gtest.h>

namespace
{
// Text in the panel straight after opening. A capture, a rebinding, a restore or a save puts its
// own message in its place, so this one is looked for before the first test does anything else.
const char* const OpeningMessage = "변경할 항목의 키 버튼을 누르면 새 단축키를 입력할 수 있습니다.";
const char* const WaitingText = "키를 누르세요...";

struct FMenuScene : FMenusScene
{
    // Past the start-up load, which saves wait for; it finds no space an earlier test saved.
    FMenuScene()
    {
        // The slot is emptied before Start because the load that follows reads whatever the slot
        // holds. The second of ticking afterwards carries the scene past that load, so a test that
        // saves is not held up by it.
        UGameplayStatics::DeleteGameInSlot(Controller().GetCurrentSpaceSlotName(), 0);
        Start();
        TickSeconds(1.0);
    }

    // Closing takes the menu off the viewport without dropping this pointer: the first test still
    // asks the same widget, after the second Escape, whether it is in the viewport.
    UCorvaneSystemMenuWidget* Menu() const { return Controller().SystemMenuWidget.Get(); }
    // Looked up afresh on every call, so the result follows a drag. The menu has to be open, since
    // a closed menu has no widget with this tag to measure.
    FSlateRect PanelRect() const { return FWidgetDriver::RectOf(Driver.FindByTag(UCorvaneSystemMenuWidget::PanelTag)); }

    // Escape toggles, so this is for a closed menu; called on an open one it would close it and
    // fail the assertion. A failed ASSERT here leaves this helper but not the test that called it,
    // which runs on.
    void OpenWithEscape()
    {
        Driver.Key(EKeys::Escape);
        ASSERT_TRUE(Controller().bSystemMenuOpen);
    }

    // The key button text on the row whose label is Label.
    std::string RowKeyText(const char* Label) const
    {
        // The label is searched for within the panel's rectangle. The bracketed results below
        // match no key text, so a failed comparison shows at once whether the label or its key
        // button was missing.
        const TSharedPtr<SWidget> LabelWidget = FindOnePainted(Label, PanelRect());
        if (!LabelWidget) return "(no row)";
        const FSlateRect LabelRect = FWidgetDriver::RectOf(LabelWidget);
        for (const TSharedPtr<SWidget>& Widget : Driver.FindAllWidgets())
        {
            // Widgets without text are passed over first: a border or box around the button could
            // have its centre in the same place and would return an empty string.
            if (!IsPainted(Widget) || Widget->GetDisplayString().IsEmpty()) continue;
            const FVector2D Center = FWidgetDriver::CenterOf(Widget);
            // The key button sits right of the label column, centred on the row near the label's foot.
            if (Center.X > LabelRect.Right && Center.X < PanelRect().Right &&
                FMath::Abs(Center.Y - LabelRect.Bottom) < 24.0)
            {
                return Widget->GetDisplayString().ToUtf8();
            }
        }
        return "(no key)";
    }

    void ClickRowKey(const char* Label)
    {
        const TSharedPtr<SWidget> LabelWidget = FindOnePainted(Label, PanelRect());
        ASSERT_TRUE(LabelWidget);
        // The click point is worked out from the layout and not from the button's text, so it
        // holds whatever key the row shows. It lies 30 + 15 + 87 = 132 units left of the panel's
        // right edge: with that edge at 1000, x is 868. The height is the label's foot, the same
        // anchor RowKeyText measures from.
        const FSlateRect LabelRect = FWidgetDriver::RectOf(LabelWidget);
        // The 174-unit key button is centred at the right end of the row, 15 units inside the row's edge.
        Driver.Click(FVector2D(PanelRect().Right - 30.0 - 15.0 - 87.0, LabelRect.Bottom));
    }
};

// Display order, with the keys of a fresh start.
const struct
{
    // The order differs from the string BoundKeyNames returns, where G comes last and the key 1 is
    // spelled One. Rows is for what the panel draws, that string for what the controller has
    // bound.
    const char* Label;
    const char* Key;
} Rows[] = {{"캐릭터 모드", "1"}, {"창조 모드", "C"}, {"유닛 배치", "U"}, {"인벤토리", "I"},
            {"액자만들기", "G"},  {"스킬", "K"},      {"환경 설정", "O"}, {"재생목록", "F7"}};
} // namespace

TEST(MenusSystemMenu, EscapeOpensTheMenuWithItsRowsAndASecondEscapeClosesIt)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    ASSERT_NE(Scene.Menu(), nullptr);
    EXPECT_TRUE(Scene.Menu()->IsInViewport());
    EXPECT_EQ(Scene.Driver.Viewport().GetViewportWidgets().Last(), Scene.Menu()->GetCachedWidget());
    EXPECT_TRUE(Scene.Menu()->HasKeyboardFocus());
    EXPECT_EQ(Scene.Menu()->ShortcutRowCount, 8);
    EXPECT_TRUE(Scene.Menu()->bShortcutRowsBuilt && Scene.Menu()->bShortcutRowsReady);
    EXPECT_TRUE(Scene.FindOnePainted(OpeningMessage));

    // Starting below zero lets the first row pass at any height on the screen; from then on a row
    // must lie strictly lower than the one before, which proves the display order.
    double LastY = -1.0;
    for (const auto& Row : Rows)
    {
        SCOPED_TRACE(Row.Label);
        const TSharedPtr<SWidget> Label = Scene.FindOnePainted(Row.Label, Scene.PanelRect());
        ASSERT_TRUE(Label);
        EXPECT_GT(FWidgetDriver::CenterOf(Label).Y, LastY);
        LastY = FWidgetDriver::CenterOf(Label).Y;
        EXPECT_EQ(Scene.RowKeyText(Row.Label), Row.Key);
    }

    Scene.Driver.Key(EKeys::Escape);
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen);
    EXPECT_FALSE(Scene.Menu()->IsInViewport());
    EXPECT_FALSE(Scene.Driver.FindByTag(UCorvaneSystemMenuWidget::PanelTag));
}

TEST(MenusSystemMenu, TheCharacterNeitherMovesNorLooksWhileTheMenuIsOpen)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    EXPECT_TRUE(Scene.Controller().IsMoveInputIgnored());
    EXPECT_TRUE(Scene.Controller().IsLookInputIgnored());
    const FVector Start = Scene.Frame.Character->GetActorLocation();
    // W goes down and is not released by the test, so the movement key is held through the whole
    // half second and also across the closing Escape.
    Scene.Driver.KeyDown(EKeys::W);
    Scene.TickSeconds(0.5);
    EXPECT_NEAR(FVector::Dist(Scene.Frame.Character->GetActorLocation(), Start), 0.0, 1.0);

    Scene.Driver.Key(EKeys::Escape);
    EXPECT_FALSE(Scene.Controller().IsMoveInputIgnored());
    EXPECT_FALSE(Scene.Controller().IsLookInputIgnored());
    // The closing let go of W: the character does not walk on by itself.
    EXPECT_FALSE(Scene.Controller().IsInputKeyDown(EKeys::W));
}

TEST(MenusSystemMenu, AnIgnoreHeldByOthersOutlivesTheMenu)
{
    FMenuScene Scene;
    // This hold belongs to the test and the menu adds its own on opening. Closing may take back no
    // more than the menu's share: movement stays ignored until the test releases it, while
    // looking, which the menu alone had blocked, is free at once. A close that simply cleared both
    // would fail here.
    Scene.Controller().SetIgnoreMoveInput(true);
    Scene.OpenWithEscape();
    Scene.Driver.Key(EKeys::Escape);
    EXPECT_TRUE(Scene.Controller().IsMoveInputIgnored());
    EXPECT_FALSE(Scene.Controller().IsLookInputIgnored());
    Scene.Controller().SetIgnoreMoveInput(false);
    EXPECT_FALSE(Scene.Controller().IsMoveInputIgnored());
}

TEST(MenusSystemMenu, AKeyButtonWaitsOnItsRowOnlyAndTakesTheNextKey)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    Scene.ClickRowKey("스킬");
    // The click changes the controller's state; the tick lets the rows take up the new text before
    // the painted widgets are searched.
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.FindPainted(FString(WaitingText)).Num(), 1);
    EXPECT_EQ(Scene.RowKeyText("스킬"), std::string(WaitingText));
    EXPECT_TRUE(Scene.FindOnePainted("스킬에 사용할 새 키를 누르세요. ESC는 취소입니다."));

    // A refused key is taken by the menu: the game never sees it, and the row still waits.
    Scene.Driver.Key(EKeys::W);
    EXPECT_FALSE(Scene.Controller().WasInputKeyJustPressed(EKeys::W));
    EXPECT_EQ(Scene.RowKeyText("스킬"), std::string(WaitingText));
    EXPECT_TRUE(Scene.FindOnePainted("이 키는 이동·편집·저장에 사용되어 지정할 수 없습니다."));

    // L is bound to nothing at the start, so it is accepted without disturbing another row, and
    // the capture ends with it.
    Scene.Driver.Key(EKeys::L);
    EXPECT_EQ(Scene.Controller().GetShortcutKey(ECorvaneShortcutAction::Skill), EKeys::L);
    EXPECT_EQ(Scene.RowKeyText("스킬"), "L");
    // The quiet save after it keeps the rebinding's confirmation.
    EXPECT_TRUE(Scene.FindOnePainted("스킬 단축키를 L(으)로 변경했습니다."));
    // The menu stays open; the key that was taken ran nothing.
    EXPECT_TRUE(Scene.Controller().bSystemMenuOpen);
    EXPECT_FALSE(Scene.Controller().WasInputKeyJustPressed(EKeys::L));
}

TEST(MenusSystemMenu, EscapeDuringACaptureClosesTheMenuAndChangesNothing)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    Scene.ClickRowKey("인벤토리");
    // Checked before Escape, since a click that missed the button would leave no capture either
    // and the later check for an empty one would pass without proving anything.
    ASSERT_TRUE(Scene.Controller().PendingShortcutCapture.has_value());
    Scene.Driver.Key(EKeys::Escape);
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen);
    EXPECT_FALSE(Scene.Controller().PendingShortcutCapture.has_value());
    EXPECT_EQ(BoundKeyNames(Scene.Controller()), DefaultKeyNames);

    // Opening again shows that the rows were reset too: the capture could be gone from the
    // controller while the row still displayed the waiting text.
    Scene.OpenWithEscape();
    Scene.Driver.Tick();
    EXPECT_TRUE(Scene.FindPainted(FString(WaitingText)).IsEmpty());
    for (const auto& Row : Rows)
        EXPECT_EQ(Scene.RowKeyText(Row.Label), Row.Key) << Row.Label;
}

TEST(MenusSystemMenu, CtrlSDuringACaptureSavesAndLeavesTheRowWaiting)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    Scene.ClickRowKey("재생목록");
    FModifierKeysState Ctrl;
    Ctrl.bLeftControl = true;
    // With Ctrl held, S is a save and not a candidate for the waiting row. The message changes to
    // the save's result, yet the capture stays on the playlist and no binding moves.
    Scene.Driver.Key(EKeys::S, Ctrl);
    EXPECT_TRUE(IsSaveResultMessage(Scene.Controller().SystemMenuMessage))
        << Scene.Controller().SystemMenuMessage.ToString().ToUtf8();
    // An ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(Scene.Controller().PendingShortcutCapture.has_value());
    EXPECT_EQ(*Scene.Controller().PendingShortcutCapture, ECorvaneShortcutAction::Playlist);
    EXPECT_EQ(Scene.RowKeyText("재생목록"), std::string(WaitingText));
    EXPECT_EQ(BoundKeyNames(Scene.Controller()), DefaultKeyNames);
}

TEST(MenusSystemMenu, TheButtonsContinueRestoreAndQuit)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    // The rebinding is set up on the controller directly, as the subject here is the restore
    // button. U belonged to unit placement, so the two actions swap: creation mode gets U and unit
    // placement gets C, the second and third names in the string.
    Scene.Controller().BeginShortcutCapture(ECorvaneShortcutAction::CreationMode);
    Scene.Controller().ApplyCapturedShortcut(EKeys::U);
    ASSERT_EQ(BoundKeyNames(Scene.Controller()), "One U C I K O F7 G");

    Scene.Driver.Click(Scene.FindOnePainted("기본값 복원"));
    EXPECT_EQ(BoundKeyNames(Scene.Controller()), DefaultKeyNames);
    EXPECT_EQ(Scene.Controller().SystemMenuMessage.ToString(), FString("단축키를 기본값으로 복원했습니다."));
    // The bindings and the message are right as soon as the click returns, but the row's text is
    // read only after a tick.
    Scene.Driver.Tick();
    EXPECT_EQ(Scene.RowKeyText("창조 모드"), "C");

    Scene.Driver.Click(Scene.FindOnePainted("공간 저장"));
    EXPECT_TRUE(Scene.Controller().bSystemMenuOpen);
    EXPECT_TRUE(IsSaveResultMessage(Scene.Controller().SystemMenuMessage));

    Scene.Driver.Click(Scene.FindOnePainted("계속하기"));
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen);
    EXPECT_FALSE(FExitRequest::IsRequested());

    Scene.OpenWithEscape();
    Scene.Driver.Click(Scene.FindOnePainted("종료하기"));
    EXPECT_TRUE(FExitRequest::IsRequested());
    EXPECT_EQ(FExitRequest::GetExitCode(), 0);
    // The request is static state that would outlast this scene, so it is cleared for the tests
    // that run after this one in the same process.
    FExitRequest::Clear();
}

TEST(MenusSystemMenu, ThePanelIsDraggedByItsTopStripAndStaysInside)
{
    FMenuScene Scene;
    Scene.OpenWithEscape();
    const FSlateRect Start = Scene.PanelRect();
    // 93 units below the top is no longer the strip.
    Scene.Driver.Drag(FVector2D(Start.Left + 300.0, Start.Top + 93.0), FVector2D(Start.Left + 100.0, Start.Top + 93.0));
    EXPECT_DOUBLE_EQ(Scene.PanelRect().Left, Start.Left);

    // 92 units down still counts as the strip, so the panel follows the pointer: 300 to 200 is a
    // move of 100 to the left.
    Scene.Driver.Drag(FVector2D(Start.Left + 300.0, Start.Top + 92.0), FVector2D(Start.Left + 200.0, Start.Top + 92.0));
    EXPECT_DOUBLE_EQ(Scene.PanelRect().Left, Start.Left - 100.0);

    const FSlateRect Moved = Scene.PanelRect();
    // The target lies far outside the screen on both axes, so left and top must each stop at the
    // margin and not go negative.
    Scene.Driver.Drag(FVector2D(Moved.Left + 300.0, Moved.Top + 10.0),
                      FVector2D(Moved.Left - 3000.0, Moved.Top - 3000.0));
    // Positions pass through 32-bit floats on the way (11.999998 in a debug build): a thousandth of a unit apart.
    EXPECT_NEAR(Scene.PanelRect().Left, UCorvaneDraggablePanelWidget::EdgeMargin, 1e-3);
    EXPECT_NEAR(Scene.PanelRect().Top, UCorvaneDraggablePanelWidget::EdgeMargin, 1e-3);
}

TEST(MenusSystemMenu, OpeningSuspendsCreationModeAndClosingResumesIt)
{
    FMenuScene Scene;
    Scene.Controller().ToggleCreationMode();
    ASSERT_TRUE(Scene.Controller().IsCreationModeActive());
    // Without this the later check could pass on a mode that was suspended from the start.
    // Suspended is separate from inactive: the mode stays active while the menu is open and is not
    // toggled again on closing.
    ASSERT_FALSE(Scene.Controller().CreationMode->bSuspended);
    Scene.OpenWithEscape();
    EXPECT_TRUE(Scene.Controller().CreationMode->bSuspended);
    Scene.Driver.Key(EKeys::Escape);
    EXPECT_FALSE(Scene.Controller().bSystemMenuOpen);
    EXPECT_TRUE(Scene.Controller().IsCreationModeActive());
    EXPECT_FALSE(Scene.Controller().CreationMode->bSuspended);
}

TEST(MenusSystemMenu, SpaceNeitherJumpsNorFlashJumpsUnderTheMenu)
{
    for (const bool bInTheAir : {false, true})
    {
        SCOPED_TRACE(bInTheAir ? "in the air" : "on the ground");
        FMenuScene Scene;
        if (bInTheAir)
        {
            // A first jump puts the character in the air, where another Space would be a flash
            // jump and not a plain one. The assertion makes sure the case really tests that.
            Scene.Driver.Key(EKeys::SpaceBar);
            Scene.TickSeconds(0.1);
            ASSERT_TRUE(Scene.Frame.Character->GetCharacterMovement()->IsFalling());
        }
        Scene.OpenWithEscape();
        // Taken after the menu opened, so that the comparisons cover what this Space did and
        // nothing from the first jump.
        const double StartZ = Scene.Frame.Character->GetActorLocation().Z;
        const FVector StartVelocity = Scene.Frame.Character->GetCharacterMovement()->Velocity;
        Scene.Driver.Key(EKeys::SpaceBar);
        Scene.Frame.Tick(1);
        EXPECT_EQ(Scene.Controller().FlashJumpChargesUsed, 0);
        EXPECT_FALSE(Scene.Controller().bFlashJumpActive);
        if (!bInTheAir)
        {
            // On the ground a jump needs some time to show as height. In the air the height
            // changes by itself, so that case compares horizontal speed after a single tick.
            Scene.TickSeconds(0.3);
            EXPECT_NEAR(Scene.Frame.Character->GetActorLocation().Z, StartZ, 1.0);
        }
        else
        {
            // No dash: the horizontal speed is what the jump had.
            const FVector Velocity = Scene.Frame.Character->GetCharacterMovement()->Velocity;
            EXPECT_NEAR(FVector(Velocity.X, Velocity.Y, 0.0).Size(), FVector(StartVelocity.X, StartVelocity.Y, 0.0).Size(), 1.0);
        }
    }
}

TEST(MenusSystemMenu, ARightClickUnderTheMenuLeavesCreationModeSuspended)
{
    FMenuScene Scene;
    Scene.Controller().ToggleCreationMode();
    ASSERT_TRUE(Scene.Controller().IsCreationModeActive());
    Scene.OpenWithEscape();
    ASSERT_TRUE(Scene.Controller().CreationMode->bSuspended);
    // Once through the viewport (widgets first), once straight to the game's input as a click the menu left.
    Scene.Driver.Click(FVector2D(20.0, 20.0), EKeys::RightMouseButton);
    EXPECT_TRUE(Scene.Controller().CreationMode->bSuspended);
    // Tapping the input directly goes around the widgets, so the menu cannot swallow the click.
    // The controller itself has to hold it back: the mode stays suspended, no orbit begins and the
    // cursor remains visible.
    Scene.Frame.Input->Tap(EKeys::RightMouseButton);
    Scene.Driver.Tick();
    EXPECT_TRUE(Scene.Controller().CreationMode->bSuspended);
    EXPECT_FALSE(Scene.Controller().bOrbitingCamera);
    EXPECT_TRUE(Scene.Controller().bShowMouseCursor);
    // Closing the menu still brings creation mode back.
    Scene.Driver.Key(EKeys::Escape);
    EXPECT_FALSE(Scene.Controller().CreationMode->bSuspended);
}
