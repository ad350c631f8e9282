// Texts and key lists the menu tests compare against.
#pragma once

#include "Core/String.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"

#include <string>

// The message line after a save that reached the slot write, or the menu's own line when it did not.
inline bool IsSaveResultMessage(const FText& Message)
{
    const FString Text = Message.ToString();
    return Text == FString("공간을 저장했습니다.") || Text == FString("공간을 저장하지 못했습니다.");
}

// The bound key names of the actions 0..7, joined by spaces ("One C U I K O F7 G" by default).
inline std::string BoundKeyNames(const ACorvanePlayerController& Controller)
{
    std::string Names;
    for (uint8 Index = 0; Index < CorvaneShortcutActionCount; ++Index)
    {
        if (Index > 0) Names += ' ';
        Names += Controller.GetShortcutKey(static_cast<ECorvaneShortcutAction>(Index)).ToString().ToUtf8();
    }
    return Names;
}

inline constexpr const char* DefaultKeyNames = "One C U I K O F7 G";
