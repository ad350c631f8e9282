// The table of known keys behind FKey: canonical name, display names and kind.
#pragma once

#include "Core/Name.h"

enum class EKeyKind : uint8
{
    Keyboard,
    // Keyboard keys that type a character: digits, letters, space, punctuation, the number pad.
    Typing,
    Modifier,
    MouseButton,
    // Wheel directions: pressed and released in one step, marked as mouse keys.
    MouseWheel,
    // Mouse axes: a value per event, no pressed state.
    MouseAxis
};

struct FKeyDetails
{
    const char* Name;
    const char* LongDisplayName;
    // Null when the key has one display name only.
    const char* ShortDisplayName;
    EKeyKind Kind;
};

// Null for a name the engine does not know (and for the empty name).
const FKeyDetails* FindKeyDetails(FName KeyName);
