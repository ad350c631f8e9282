// FInputChord: a key with the modifier keys a binding asks for. A chord is satisfied when its key is the
// event's key and every modifier it names is held; modifiers it does not name are not looked at, so the plain
// chord Z also sees Ctrl+Z (the handler may test Ctrl itself) while the chord Ctrl+Z never fires for Z alone.
// Where several chords of one input component match one event, only those naming the most modifiers fire.
#pragma once

#include "Input/InputKeyEventArgs.h"

struct FInputChord
{
    FKey Key;
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;

    FInputChord() = default;
    FInputChord(const FKey& InKey, bool bInShift = false, bool bInCtrl = false, bool bInAlt = false)
        : Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt) {}

    bool IsSatisfiedBy(const FKey& EventKey, const FModifierKeysState& Held) const;
    int32 NumModifiers() const { return int32(bShift) + int32(bCtrl) + int32(bAlt); }
    // "Ctrl+Shift+Z": modifiers in the order Ctrl, Shift, Alt, then the key's name.
    FString ToString() const;
    // Reads the form ToString writes (any case, blanks around '+' allowed). False for an unknown key or
    // modifier, leaving OutChord untouched.
    static bool Parse(const FString& Text, FInputChord& OutChord);

    bool operator==(const FInputChord&) const = default;
};
