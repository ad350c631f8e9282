#include "KeyDetails.h"

#include "Core/Map.h"

namespace
{
using enum EKeyKind;

// Display names are plain Latin text and symbols, so they read the same in Korean and English interfaces.
constexpr FKeyDetails KnownKeys[] = {
    {"One", "1", nullptr, Keyboard}, {"Two", "2", nullptr, Keyboard}, {"Three", "3", nullptr, Keyboard},
    {"Four", "4", nullptr, Keyboard}, {"Five", "5", nullptr, Keyboard}, {"Six", "6", nullptr, Keyboard},
    {"Seven", "7", nullptr, Keyboard}, {"Eight", "8", nullptr, Keyboard}, {"Nine", "9", nullptr, Keyboard},
    {"Zero", "0", nullptr, Keyboard},

    {"A", "A", nullptr, Keyboard}, {"B", "B", nullptr, Keyboard}, {"C", "C", nullptr, Keyboard},
    {"D", "D", nullptr, Keyboard}, {"E", "E", nullptr, Keyboard}, {"F", "F", nullptr, Keyboard},
    {"G", "G", nullptr, Keyboard}, {"H", "H", nullptr, Keyboard}, {"I", "I", nullptr, Keyboard},
    {"J", "J", nullptr, Keyboard}, {"K", "K", nullptr, Keyboard}, {"L", "L", nullptr, Keyboard},
    {"M", "M", nullptr, Keyboard}, {"N", "N", nullptr, Keyboard}, {"O", "O", nullptr, Keyboard},
    {"P", "P", nullptr, Keyboard}, {"Q", "Q", nullptr, Keyboard}, {"R", "R", nullptr, Keyboard},
    {"S", "S", nullptr, Keyboard}, {"T", "T", nullptr, Keyboard}, {"U", "U", nullptr, Keyboard},
    {"V", "V", nullptr, Keyboard}, {"W", "W", nullptr, Keyboard}, {"X", "X", nullptr, Keyboard},
    {"Y", "Y", nullptr, Keyboard}, {"Z", "Z", nullptr, Keyboard},

    {"F1", "F1", nullptr, Keyboard}, {"F2", "F2", nullptr, Keyboard}, {"F3", "F3", nullptr, Keyboard},
    {"F4", "F4", nullptr, Keyboard}, {"F5", "F5", nullptr, Keyboard}, {"F6", "F6", nullptr, Keyboard},
    {"F7", "F7", nullptr, Keyboard}, {"F8", "F8", nullptr, Keyboard}, {"F9", "F9", nullptr, Keyboard},
    {"F10", "F10", nullptr, Keyboard}, {"F11", "F11", nullptr, Keyboard}, {"F12", "F12", nullptr, Keyboard},

    {"SpaceBar", "Space Bar", "Space", Keyboard},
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

    {"Semicolon", ";", nullptr, Keyboard}, {"Equals", "=", nullptr, Keyboard}, {"Comma", ",", nullptr, Keyboard},
    {"Hyphen", "-", nullptr, Keyboard}, {"Period", ".", nullptr, Keyboard}, {"Slash", "/", nullptr, Keyboard},
    {"Tilde", "`", nullptr, Keyboard}, {"LeftBracket", "[", nullptr, Keyboard}, {"Backslash", "\\", nullptr, Keyboard},
    {"RightBracket", "]", nullptr, Keyboard}, {"Apostrophe", "'", nullptr, Keyboard},

    {"NumPadZero", "Num 0", nullptr, Keyboard}, {"NumPadOne", "Num 1", nullptr, Keyboard},
    {"NumPadTwo", "Num 2", nullptr, Keyboard}, {"NumPadThree", "Num 3", nullptr, Keyboard},
    {"NumPadFour", "Num 4", nullptr, Keyboard}, {"NumPadFive", "Num 5", nullptr, Keyboard},
    {"NumPadSix", "Num 6", nullptr, Keyboard}, {"NumPadSeven", "Num 7", nullptr, Keyboard},
    {"NumPadEight", "Num 8", nullptr, Keyboard}, {"NumPadNine", "Num 9", nullptr, Keyboard},
    {"Multiply", "Num *", nullptr, Keyboard}, {"Add", "Num +", nullptr, Keyboard},
    {"Subtract", "Num -", nullptr, Keyboard}, {"Decimal", "Num .", nullptr, Keyboard},
    {"Divide", "Num /", nullptr, Keyboard},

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

const TMap<FName, const FKeyDetails*>& KeysByName()
{
    static const TMap<FName, const FKeyDetails*> Table = [] {
        TMap<FName, const FKeyDetails*> Result;
        for (const FKeyDetails& Details : KnownKeys) Result.Add(FName(Details.Name), &Details);
        return Result;
    }();
    return Table;
}
} // namespace

const FKeyDetails* FindKeyDetails(FName KeyName)
{
    if (KeyName.IsNone()) return nullptr;
    return KeysByName().FindRef(KeyName);
}
