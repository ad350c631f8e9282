// The shortcut model on the controller: defaults and display texts, the capture with its reserved keys, swap
// rule, messages and quiet save, the reset, and the key hook running a rebound action.
#include "../Frame/FrameTestWorld.h"
#include "MenusTestTexts.h"

#include "Gameplay/GameplayStatics.h"

#include <gtest/gtest.h>

namespace
{
using enum ECorvaneShortcutAction;

// The cases drive the controller through a two-step capture: BeginShortcutCapture names the
// action, then ApplyCapturedShortcut offers a key. An offered key is bound, swapped with its
// holder, taken as a cancel, or refused with the capture left pending. The results are read from
// the binding map, the pending capture and the system menu message. Cases that check the message
// after a save first run past the start-up load, and the last two send keys through the input hook
// instead.
FString Str(const FText& Text) { return Text.ToString(); }

// The line after a rebinding whose quiet save worked: the rebinding's own confirmation.
FString Confirmation(ECorvaneShortcutAction Action, const FKey& Key)
{
    // Skill rebound to L gives "스킬 단축키를 L(으)로 변경했습니다.", with the key in its short display form.
    return Str(GetShortcutActionDisplayName(Action)) + FString(" 단축키를 ") + Str(Key.GetDisplayName(false)) + FString("(으)로 변경했습니다.");
}

// Started, and past the start-up load that saves wait for; a space an earlier case saved is removed first, so the
// start-up load finds none.
void StartPastTheStartupLoad(FFrameWorld& Frame)
{
    // Has to come before Start, because the load begins with it. The table case below saves in one
    // row after another, and each row must begin from the defaults.
    UGameplayStatics::DeleteGameInSlot(Frame.Controller->GetCurrentSpaceSlotName(), 0);
    Frame.Start();
    Frame.TickSeconds(1.0);
}
} // namespace

// Compares the bindings twice, as one string of key names and as the text shown for each action,
// so a wrong default and a wrong display text fail separately.
TEST(MenusShortcuts, ActionsHaveTheirNamesDefaultsAndKeyTexts)
{
    const struct
    {
        ECorvaneShortcutAction Action;
        const char* DisplayName;
        const char* KeyText;
    } Cases[] = {
        {CharacterMode, "캐릭터 모드", "1"},
        {CreationMode, "창조 모드", "C"},
        {UnitPlacement, "유닛 배치", "U"},
        {Inventory, "인벤토리", "I"},
        {Skill, "스킬", "K"},
        {Lighting, "환경 설정", "O"},
        {Playlist, "재생목록", "F7"},
        {FrameMaker, "액자만들기", "G"},
    };
    FFrameWorld Frame;
    Frame.Start();
    EXPECT_EQ(BoundKeyNames(*Frame.Controller), DefaultKeyNames);
    EXPECT_EQ(Frame.Controller->ShortcutBindings.Num(), 8);
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.DisplayName);
        EXPECT_EQ(Str(GetShortcutActionDisplayName(Case.Action)), FString(Case.DisplayName));
        EXPECT_EQ(Str(Frame.Controller->GetShortcutKeyText(Case.Action)), FString(Case.KeyText));
    }
    // The eight actions take the values 0 to 7, so 8 is the first one past them. The lookups must
    // answer it with an empty name, an invalid key and a dash.
    const auto OutOfRange = static_cast<ECorvaneShortcutAction>(8);
    EXPECT_TRUE(GetShortcutActionDisplayName(OutOfRange).IsEmpty());
    EXPECT_FALSE(GetDefaultShortcutKey(OutOfRange).IsValid());
    EXPECT_EQ(Str(Frame.Controller->GetShortcutKeyText(OutOfRange)), FString("-"));
    // An entry with a key the engine does not know shows "-" too.
    Frame.Controller->ShortcutBindings.Add(static_cast<uint8>(Skill), FKey("NoSuchKey"));
    EXPECT_EQ(Str(Frame.Controller->GetShortcutKeyText(Skill)), FString("-"));
}

// Each row runs one capture in its own world, so a binding made by one row cannot change which
// keys are free in the next.
TEST(MenusShortcuts, ACaptureAppliesSwapsOrRefusesTheKey)
{
    const char* const Refused = "이 키는 이동·편집·저장에 사용되어 지정할 수 없습니다.";
    const struct
    {
        const char* Name;
        ECorvaneShortcutAction Action;
        FKey Key;
        // Serves as the expected return value and, negated, as the expected state of the pending
        // capture.
        bool bEnded;
        // All bindings after the attempt, in the order of the actions. When creation mode takes U,
        // unit placement receives the C given up, so "One C U" becomes "One U C" and no action is
        // left without a key.
        const char* KeysAfter;
        // Null: the rebinding's confirmation, which the quiet save after it keeps.
        const char* Message;
    } Cases[] = {
        {"the holder of the key takes the old key", CreationMode, EKeys::U, true, "One U C I K O F7 G", nullptr},
        {"the action's own key rewrites nothing", Lighting, EKeys::O, true, DefaultKeyNames, nullptr},
        {"a free key binds", Skill, EKeys::L, true, "One C U I L O F7 G", nullptr},
        {"a number-pad key binds", Playlist, EKeys::NumPadFive, true, "One C U I K O NumPadFive G", nullptr},
        {"Scroll Lock binds", FrameMaker, EKeys::ScrollLock, true, "One C U I K O F7 ScrollLock", nullptr},
        {"Escape cancels", Skill, EKeys::Escape, true, DefaultKeyNames, "단축키 변경을 취소했습니다."},
        {"a movement key is refused", Skill, EKeys::W, false, DefaultKeyNames, Refused},
        {"Enter is refused", Skill, EKeys::Enter, false, DefaultKeyNames, Refused},
        {"Left Alt is refused", Skill, EKeys::LeftAlt, false, DefaultKeyNames, Refused},
        {"a mouse button is refused", Skill, EKeys::LeftMouseButton, false, DefaultKeyNames, Refused},
        {"the wheel is refused", Skill, EKeys::MouseScrollUp, false, DefaultKeyNames, Refused},
        {"an unknown key is refused", Skill, FKey("NoSuchKey"), false, DefaultKeyNames, Refused},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FFrameWorld Frame;
        StartPastTheStartupLoad(Frame);
        ACorvanePlayerController& Controller = *Frame.Controller;
        Controller.BeginShortcutCapture(Case.Action);
        // True means that the capture is over, not that a key was bound: Escape returns true as
        // well, with the bindings untouched.
        EXPECT_EQ(Controller.ApplyCapturedShortcut(Case.Key), Case.bEnded);
        EXPECT_EQ(BoundKeyNames(Controller), Case.KeysAfter);
        // A refused key leaves the capture waiting for the next one.
        EXPECT_EQ(Controller.PendingShortcutCapture.has_value(), !Case.bEnded);
        if (Case.Message)
            EXPECT_EQ(Str(Controller.SystemMenuMessage), FString(Case.Message));
        else
            EXPECT_EQ(Str(Controller.SystemMenuMessage), Confirmation(Case.Action, Case.Key));
    }
}

TEST(MenusShortcuts, ARefusedKeyLeavesTheCaptureForTheNextKey)
{
    FFrameWorld Frame;
    Frame.Start();
    ACorvanePlayerController& Controller = *Frame.Controller;
    Controller.BeginShortcutCapture(Skill);
    EXPECT_EQ(Str(Controller.SystemMenuMessage), FString("스킬에 사용할 새 키를 누르세요. ESC는 취소입니다."));
    EXPECT_FALSE(Controller.ApplyCapturedShortcut(EKeys::W));
    // Applied without a second BeginShortcutCapture, so the refusal of W must have kept Skill as
    // the action being captured.
    EXPECT_TRUE(Controller.ApplyCapturedShortcut(EKeys::L));
    EXPECT_EQ(Controller.GetShortcutKey(Skill), EKeys::L);
    EXPECT_FALSE(Controller.PendingShortcutCapture.has_value());
}

TEST(MenusShortcuts, WithoutACaptureNoKeyChangesAnything)
{
    FFrameWorld Frame;
    Frame.Start();
    ACorvanePlayerController& Controller = *Frame.Controller;
    // A marker no shortcut operation writes, so even a refusal or cancel message would show up as
    // a change.
    Controller.SystemMenuMessage = FText::FromString(FString("before"));
    // One key for each outcome a capture can have: cancel, a free key, a key another action holds,
    // and a reserved key.
    for (const FKey& Key : {EKeys::Escape, EKeys::L, EKeys::U, EKeys::W})
    {
        EXPECT_FALSE(Controller.ApplyCapturedShortcut(Key)) << Key.ToString().ToUtf8();
    }
    EXPECT_EQ(BoundKeyNames(Controller), DefaultKeyNames);
    EXPECT_EQ(Str(Controller.SystemMenuMessage), FString("before"));

    // An action outside 0..7 starts no capture.
    Controller.BeginShortcutCapture(static_cast<ECorvaneShortcutAction>(8));
    EXPECT_FALSE(Controller.PendingShortcutCapture.has_value());
    EXPECT_EQ(Str(Controller.SystemMenuMessage), FString("before"));
}

// The setup leaves three different things to undo: a swap between two actions, a plain rebinding,
// and a capture still waiting for its key.
TEST(MenusShortcuts, TheResetBringsBackEveryDefaultAndEndsTheCapture)
{
    FFrameWorld Frame;
    StartPastTheStartupLoad(Frame);
    ACorvanePlayerController& Controller = *Frame.Controller;
    Controller.BeginShortcutCapture(CreationMode);
    Controller.ApplyCapturedShortcut(EKeys::U);
    Controller.BeginShortcutCapture(Inventory);
    Controller.ApplyCapturedShortcut(EKeys::J);
    Controller.BeginShortcutCapture(Skill);
    ASSERT_EQ(BoundKeyNames(Controller), "One U C J K O F7 G");

    Controller.ResetShortcutsAndSave();
    EXPECT_EQ(BoundKeyNames(Controller), DefaultKeyNames);
    // The defaults replace the entries in place; a leftover or added entry would change the count.
    EXPECT_EQ(Controller.ShortcutBindings.Num(), 8);
    EXPECT_FALSE(Controller.PendingShortcutCapture.has_value());
    EXPECT_EQ(Str(Controller.SystemMenuMessage), FString("단축키를 기본값으로 복원했습니다."));
}

// The result of Tap tells whether the hook took the key, and ControlledCharacter tells whether the
// action ran. Both are checked after each tap, since a key could be swallowed without running
// anything.
TEST(MenusShortcuts, TheKeyHookRunsAReboundActionByItsNewKeyOnly)
{
    FFrameWorld Frame;
    // Started without the character-mode frame, so character mode's bind shows whether the key ran it.
    Frame.GetWorld()->BeginPlay();
    ACorvanePlayerController& Controller = *Frame.Controller;
    Controller.BeginShortcutCapture(CharacterMode);
    ASSERT_TRUE(Controller.ApplyCapturedShortcut(EKeys::J));

    // The old default must be dead after the rebinding, not kept as a second key for the same
    // action.
    EXPECT_FALSE(Frame.Input->Tap(EKeys::One));
    EXPECT_EQ(Controller.ControlledCharacter, nullptr);
    // Ctrl held: no shortcut.
    FModifierKeysState Ctrl;
    Ctrl.bLeftControl = true;
    EXPECT_FALSE(Frame.Input->Tap(EKeys::J, Ctrl));
    EXPECT_EQ(Controller.ControlledCharacter, nullptr);
    // With the menu open the key does nothing of the shortcuts.
    Controller.bSystemMenuOpen = true;
    EXPECT_FALSE(Frame.Input->Tap(EKeys::J));
    EXPECT_EQ(Controller.ControlledCharacter, nullptr);
    Controller.bSystemMenuOpen = false;
    // The same key now works with neither Ctrl nor the menu in the way, which shows that the two
    // taps before it were held back by those conditions and not by a broken binding.
    EXPECT_TRUE(Frame.Input->Tap(EKeys::J));
    EXPECT_NE(Controller.ControlledCharacter, nullptr);
}

TEST(MenusShortcuts, AHeldKeyRunsItsActionOnce)
{
    FFrameWorld Frame;
    Frame.Start();
    ACorvanePlayerController& Controller = *Frame.Controller;
    EXPECT_TRUE(Frame.Input->Press(EKeys::K));
    EXPECT_TRUE(Controller.bSkillPanelOpen);
    // The auto-repeat of the held key toggles nothing.
    for (int32 Repeat = 0; Repeat < 3; ++Repeat)
        Frame.Input->Repeat(EKeys::K);
    // Three toggles of an open panel would leave it closed, so repeats that got through would show
    // here. An even number of them would cancel out and hide it.
    EXPECT_TRUE(Controller.bSkillPanelOpen);
    Frame.Input->Release(EKeys::K);
    // After the release the key counts as a new press, and its single toggle closes the panel.
    EXPECT_TRUE(Frame.Input->Tap(EKeys::K));
    EXPECT_FALSE(Controller.bSkillPanelOpen);
}
