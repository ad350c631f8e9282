// The shortcut model on the controller: the binding table and its queries, and the key capture by which the
// system menu rebinds an action, with its reserved keys, its swap rule, its messages and its quiet save.
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"

namespace
{
// Keys of moving, editing, saving and the menus themselves.
const char* const ReservedKeyNames[] = {
    "Escape",    "Tab",        "Enter",   "SpaceBar", "Delete", "LeftControl", "RightControl",
    "LeftShift", "RightShift", "LeftAlt", "RightAlt", "W",      "A",           "S",
    "D",         "Q",          "E",       "R",        "Z",      "Y",           "F"};

FText Message(const char* Utf8) { return FText::FromString(FString(Utf8)); }
} // namespace

// --- queries

FKey ACorvanePlayerController::GetShortcutKey(ECorvaneShortcutAction Action) const
{
    const FKey* Bound = ShortcutBindings.Find(static_cast<uint8>(Action));
    return Bound ? *Bound : GetDefaultShortcutKey(Action);
}

FText ACorvanePlayerController::GetShortcutKeyText(ECorvaneShortcutAction Action) const
{
    const FKey Key = GetShortcutKey(Action);
    return Key.IsValid() ? Key.GetDisplayName(false) : FText::FromString(FString("-"));
}

bool ACorvanePlayerController::IsReservedShortcutKey(const FKey& Key)
{
    if (!Key.IsValid() || Key.IsMouseButton() || Key.IsGamepadKey()) return true;
    for (const char* Name : ReservedKeyNames)
    {
        if (Key == FKey(FName(Name))) return true;
    }
    return false;
}

// --- capture

void ACorvanePlayerController::BeginShortcutCapture(ECorvaneShortcutAction Action)
{
    if (static_cast<uint8>(Action) >= CorvaneShortcutActionCount) return;
    PendingShortcutCapture = Action;
    SystemMenuMessage = FText::Format(Message("{0}에 사용할 새 키를 누르세요. ESC는 취소입니다."),
                                      GetShortcutActionDisplayName(Action));
}

bool ACorvanePlayerController::ApplyCapturedShortcut(const FKey& Key)
{
    if (!PendingShortcutCapture) return false;
    if (Key == EKeys::Escape)
    {
        PendingShortcutCapture.reset();
        SystemMenuMessage = Message("단축키 변경을 취소했습니다.");
        return true;
    }
    if (IsReservedShortcutKey(Key))
    {
        SystemMenuMessage = Message("이 키는 이동·편집·저장에 사용되어 지정할 수 없습니다.");
        return false;
    }

    const ECorvaneShortcutAction Action = *PendingShortcutCapture;
    const uint8 ActionIndex = static_cast<uint8>(Action);
    const FKey OldKey = GetShortcutKey(Action);
    // The action that holds the pressed key gives it up for the old key, so no two actions share one.
    TOptional<uint8> Holder;
    for (const auto& Entry : ShortcutBindings)
    {
        if (Entry.Key != ActionIndex && Entry.Value == Key)
        {
            Holder = Entry.Key;
            break;
        }
    }
    ShortcutBindings.Add(ActionIndex, Key);
    if (Holder) ShortcutBindings.Add(*Holder, OldKey);
    PendingShortcutCapture.reset();

    SystemMenuMessage = FText::Format(Message("{0} 단축키를 {1}(으)로 변경했습니다."),
                                      GetShortcutActionDisplayName(Action), Key.GetDisplayName(false));
    SaveSpaceFromSystemMenu(false);
    return true;
}

// --- defaults

void ACorvanePlayerController::ResetShortcutsToDefault()
{
    ShortcutBindings.Empty();
    for (uint8 Index = 0; Index < CorvaneShortcutActionCount; ++Index)
    {
        ShortcutBindings.Add(Index, GetDefaultShortcutKey(static_cast<ECorvaneShortcutAction>(Index)));
    }
    PendingShortcutCapture.reset();
}

void ACorvanePlayerController::ResetShortcutsAndSave()
{
    ResetShortcutsToDefault();
    SystemMenuMessage = Message("단축키를 기본값으로 복원했습니다.");
    SaveSpaceFromSystemMenu(false);
}
