// FKey: a keyboard key, mouse button, wheel direction or mouse axis, named as the game names it ("One",
// "SpaceBar", "LeftMouseButton", "MouseScrollUp", "ScrollLock", "F7", ...). Keys compare by name, and names
// match in any ASCII case ("spacebar" is SpaceBar). A key whose name the engine does not know still holds its
// name but is not valid. Every known key has a long and a short display name (docs/engine.md lists them).
#pragma once

#include "Core/Name.h"
#include "Core/Text.h"

class FKey
{
public:
    // --- construction
    // The invalid key (no name).
    FKey() = default;
    FKey(FName InKeyName) : KeyName(InKeyName) {}
    FKey(const char* InKeyName) : KeyName(InKeyName) {}

    // --- queries
    // Has a name and the engine knows it.
    bool IsValid() const;
    // The mouse buttons, and also the wheel directions and the mouse axes.
    bool IsMouseButton() const;
    // Shift, Control and Alt, left and right.
    bool IsModifierKey() const;
    // Never true here: the program reads no gamepad. Kept so callers can refuse gamepad keys by rule.
    bool IsGamepadKey() const { return false; }
    // Digits, letters, space, punctuation and the number pad: keys that type a character (without Ctrl or Alt).
    bool TypesCharacter() const;
    // Keys that carry a value per event (MouseX, MouseY, MouseWheelAxis) rather than a pressed state.
    bool IsAxis1D() const;

    // --- names
    FName GetFName() const { return KeyName; }
    // The canonical spelling for a known key ("SpaceBar" for "spacebar"), else the name as given.
    FString ToString() const;
    // The long form ("Space Bar", "Escape") or the short one ("Space", "Esc"); equal where the key has only
    // one. An unknown key shows its name; the invalid key the empty text.
    FText GetDisplayName(bool bLongDisplayName = true) const;

    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    bool operator!=(const FKey& Other) const { return KeyName != Other.KeyName; }

private:
    FName KeyName;
};

template <> struct std::hash<FKey>
{
    size_t operator()(const FKey& Key) const noexcept { return std::hash<FName>()(Key.GetFName()); }
};

// The keys by name. Defined in one translation unit: use them from functions, not from other static
// initialisers.
struct EKeys
{
    static const FKey Invalid;

    static const FKey One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Zero;
    static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const FKey F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;

    static const FKey SpaceBar, Enter, Escape, Tab, BackSpace, Delete, Insert, Home, End, PageUp, PageDown;
    static const FKey CapsLock, NumLock, ScrollLock, Pause;
    static const FKey Up, Down, Left, Right;
    static const FKey LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt;
    static const FKey Semicolon, Equals, Comma, Hyphen, Period, Slash, Tilde, LeftBracket, Backslash, RightBracket, Apostrophe;

    static const FKey NumPadZero, NumPadOne, NumPadTwo, NumPadThree, NumPadFour, NumPadFive, NumPadSix, NumPadSeven,
        NumPadEight, NumPadNine;
    static const FKey Multiply, Add, Subtract, Decimal, Divide;

    static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton, ThumbMouseButton, ThumbMouseButton2;
    static const FKey MouseScrollUp, MouseScrollDown, MouseX, MouseY, MouseWheelAxis;
};
