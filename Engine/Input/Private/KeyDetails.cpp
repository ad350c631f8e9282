/*
 * Holds the fixed table of known keys and finds a row by key name. The lookup goes through a map
 * that is built from the table on first use. A row's kind drives the FKey queries and, through
 * IsAxis1D, how UPlayerInput reads the key's value. A new key needs a row here, and usually an
 * EKeys constant and an entry in KeyCodeMap.cpp so that a device code can produce it. Without the
 * row, FKey::IsValid is false, config entries naming the key are skipped, and its events are
 * ignored.
 */
#include "KeyDetails.h"

#include "Core/Map.h"

namespace
{
using enum EKeyKind;

// Display names are plain Latin text and symbols, so they read the same in Korean and English interfaces.
constexpr FKeyDetails KnownKeys[] = {
    {"One", "1", nullptr, Typing}, {"Two", "2", nullptr, Typing}, {"Three", "3", nullptr, Typing},
    {"Four", "4", nullptr, Typing}, {"Five", "5", nullptr, Typing}, {"Six", "6", nullptr, Typing},
    {"Seven", "7", nullptr, Typing}, {"Eight", "8", nullptr, Typing}, {"Nine", "9", nullptr, Typing},
    {"Zero", "0", nullptr, Typing},

    {"A", "A", nullptr, Typing}, {"B", "B", nullptr, Typing}, {"C", "C", nullptr, Typing},
    {"D", "D", nullptr, Typing}, {"E", "E", nullptr, Typing}, {"F", "F", nullptr, Typing},
    {"G", "G", nullptr, Typing}, {"H", "H", nullptr, Typing}, {"I", "I", nullptr, Typing},
    {"J", "J", nullptr, Typing}, {"K", "K", nullptr, Typing}, {"L", "L", nullptr, Typing},
    {"M", "M", nullptr, Typing}, {"N", "N", nullptr, Typing}, {"O", "O", nullptr, Typing},
    {"P", "P", nullptr, Typing}, {"Q", "Q", nullptr, Typing}, {"R", "R", nullptr, Typing},
    {"S", "S", nullptr, Typing}, {"T", "T", nullptr, Typing}, {"U", "U", nullptr, Typing},
    {"V", "V", nullptr, Typing}, {"W", "W", nullptr, Typing}, {"X", "X", nullptr, Typing},
    {"Y", "Y", nullptr, Typing}, {"Z", "Z", nullptr, Typing},

    {"F1", "F1", nullptr, Keyboard}, {"F2", "F2", nullptr, Keyboard}, {"F3", "F3", nullptr, Keyboard},
    {"F4", "F4", nullptr, Keyboard}, {"F5", "F5", nullptr, Keyboard}, {"F6", "F6", nullptr, Keyboard},
    {"F7", "F7", nullptr, Keyboard}, {"F8", "F8", nullptr, Keyboard}, {"F9", "F9", nullptr, Keyboard},
    {"F10", "F10", nullptr, Keyboard}, {"F11", "F11", nullptr, Keyboard}, {"F12", "F12", nullptr, Keyboard},

    {"SpaceBar", "Space Bar", "Space", Typing},
    {"Enter", "Enter", nullptr, Keyboard},
    {"Escape", "Escape", "Esc", Keyboard},
    {"Tab", "Tab", nullptr, Keyboard},
    {"BackSpace", "Backspace", "Bksp", Keyboard},
    {"Delete", "Delete", "Del", Keyboard},
    {"Insert", "Insert", "Ins", Keyboard},
    {"Home", "Home", nullptr, Keyboard},
    {"End", "End", nullptr, Keyboard},
    {"PageUp", "Page Up", "PgUp", Keyboard},
    {"PageDown", "Page Down", "PgDn", Keyboard},
    {"CapsLock", "Caps Lock", nullptr, Keyboard},
    {"NumLock", "Num Lock", nullptr, Keyboard},
    {"ScrollLock", "Scroll Lock", nullptr, Keyboard},
    {"Pause", "Pause", nullptr, Keyboard},
    {"Up", "Up Arrow", "Up", Keyboard},
    {"Down", "Down Arrow", "Down", Keyboard},
    {"Left", "Left Arrow", "Left", Keyboard},
    {"Right", "Right Arrow", "Right", Keyboard},

    {"LeftShift", "Left Shift", "L Shift", Modifier},
    {"RightShift", "Right Shift", "R Shift", Modifier},
    {"LeftControl", "Left Ctrl", "L Ctrl", Modifier},
    {"RightControl", "Right Ctrl", "R Ctrl", Modifier},
    {"LeftAlt", "Left Alt", "L Alt", Modifier},
    {"RightAlt", "Right Alt", "R Alt", Modifier},

    {"Semicolon", ";", nullptr, Typing}, {"Equals", "=", nullptr, Typing}, {"Comma", ",", nullptr, Typing},
    {"Hyphen", "-", nullptr, Typing}, {"Period", ".", nullptr, Typing}, {"Slash", "/", nullptr, Typing},
    {"Tilde", "`", nullptr, Typing}, {"LeftBracket", "[", nullptr, Typing}, {"Backslash", "\\", nullptr, Typing},
    {"RightBracket", "]", nullptr, Typing}, {"Apostrophe", "'", nullptr, Typing},

    {"NumPadZero", "Num 0", nullptr, Typing}, {"NumPadOne", "Num 1", nullptr, Typing},
    {"NumPadTwo", "Num 2", nullptr, Typing}, {"NumPadThree", "Num 3", nullptr, Typing},
    {"NumPadFour", "Num 4", nullptr, Typing}, {"NumPadFive", "Num 5", nullptr, Typing},
    {"NumPadSix", "Num 6", nullptr, Typing}, {"NumPadSeven", "Num 7", nullptr, Typing},
    {"NumPadEight", "Num 8", nullptr, Typing}, {"NumPadNine", "Num 9", nullptr, Typing},
    {"Multiply", "Num *", nullptr, Typing}, {"Add", "Num +", nullptr, Typing},
    {"Subtract", "Num -", nullptr, Typing}, {"Decimal", "Num .", nullptr, Typing},
    {"Divide", "Num /", nullptr, Typing},

    {"LeftMouseButton", "Left Mouse Button", "LMB", MouseButton},
    {"RightMouseButton", "Right Mouse Button", "RMB", MouseButton},
    {"MiddleMouseButton", "Middle Mouse Button", "MMB", MouseButton},
    {"ThumbMouseButton", "Thumb Mouse Button", "Mouse 4", MouseButton},
    {"ThumbMouseButton2", "Thumb Mouse Button 2", "Mouse 5", MouseButton},
    {"MouseScrollUp", "Mouse Wheel Up", "Wheel Up", MouseWheel},
    {"MouseScrollDown", "Mouse Wheel Down", "Wheel Down", MouseWheel},
    {"MouseX", "Mouse X", nullptr, MouseAxis},
    {"MouseY", "Mouse Y", nullptr, MouseAxis},
    {"MouseWheelAxis", "Mouse Wheel Axis", "Wheel", MouseAxis},
};

// Index over KnownKeys. The map stores addresses of rows, not copies. They stay good for the whole
// run because the table has static storage and is constant.
const TMap<FName, const FKeyDetails*>& KeysByName()
{
    // Built by the first call, and the language guarantees that concurrent first calls build it
    // once. KnownKeys is a compile-time constant, so its rows are ready however early that call
    // comes.
    static const TMap<FName, const FKeyDetails*> Table = [] {
        TMap<FName, const FKeyDetails*> Result;
        // The loop variable has to be a reference: with a copy, each stored address would point at
        // a local that is gone after the step. Names must be unique in the table, because the map
        // keeps one row per name and a second row of the same name could not be found beside the
        // first.
        for (const FKeyDetails& Details : KnownKeys) Result.Add(FName(Details.Name), &Details);
        return Result;
    }();
    return Table;
}
} // namespace

// Every FKey query ends up here, so callers have to test the result before reading it. For
// "PageUp" it returns the row with the long name "Page Up", the short name "PgUp" and the kind
// Keyboard. The row is shared and never freed, so callers may keep the pointer.
const FKeyDetails* FindKeyDetails(FName KeyName)
{
    // The empty name is answered without touching the map, so asking about an unset key does not
    // build it.
    if (KeyName.IsNone()) return nullptr;
    // FindRef gives a default value for a missing name, which for a pointer is null.
    return KeysByName().FindRef(KeyName);
}
