// The eight rebindable actions in index order, their Korean display names and their default keys. The
// controller's ShortcutBindings map holds the bound keys; an action without an entry uses its default key.
#pragma once

#include "Core/Text.h"
#include "Input/Key.h"

enum class ECorvaneShortcutAction : uint8
{
    CharacterMode = 0,
    CreationMode = 1,
    UnitPlacement = 2,
    Inventory = 3,
    Skill = 4,
    Lighting = 5,
    Playlist = 6,
    FrameMaker = 7
};

inline constexpr uint8 CorvaneShortcutActionCount = 8;

// "캐릭터 모드", "창조 모드", ...; the empty text for an index outside 0..7.
FText GetShortcutActionDisplayName(ECorvaneShortcutAction Action);
// 0 One, 1 C, 2 U, 3 I, 4 K, 5 O, 6 F7, 7 G; any other index gives the invalid key.
FKey GetDefaultShortcutKey(ECorvaneShortcutAction Action);
