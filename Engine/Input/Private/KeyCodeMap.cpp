/*
 * Translates numeric keyboard and mouse codes into FKey names. Continuous runs of codes (letters,
 * digits, function keys) are computed, and the others are searched for in two small tables.
 * FromKeyCode hands codes that carry the scan code bit to FromScanCode and treats the others as
 * characters. A code without a key gives EKeys::Invalid, which callers can detect with IsValid.
 */
#include "Input/KeyCodeMap.h"

namespace
{
struct FCodeKey
{
    int32 Code;
    const char* KeyName;
};

// USB HID keyboard usages (page 0x07). Letters (4..29), digits (30..39) and F1..F12 (58..69) are runs and
// handled in FromScanCode.
constexpr FCodeKey ScanCodeKeys[] = {
    {40, "Enter"}, {41, "Escape"}, {42, "BackSpace"}, {43, "Tab"}, {44, "SpaceBar"}, {45, "Hyphen"},
    {46, "Equals"}, {47, "LeftBracket"}, {48, "RightBracket"}, {49, "Backslash"}, {51, "Semicolon"},
    {52, "Apostrophe"}, {53, "Tilde"}, {54, "Comma"}, {55, "Period"}, {56, "Slash"}, {57, "CapsLock"},
    {71, "ScrollLock"}, {72, "Pause"}, {73, "Insert"}, {74, "Home"}, {75, "PageUp"}, {76, "Delete"},
    {77, "End"}, {78, "PageDown"}, {79, "Right"}, {80, "Left"}, {81, "Down"}, {82, "Up"}, {83, "NumLock"},
    {84, "Divide"}, {85, "Multiply"}, {86, "Subtract"}, {87, "Add"}, {88, "Enter"}, {89, "NumPadOne"},
    {90, "NumPadTwo"}, {91, "NumPadThree"}, {92, "NumPadFour"}, {93, "NumPadFive"}, {94, "NumPadSix"},
    {95, "NumPadSeven"}, {96, "NumPadEight"}, {97, "NumPadNine"}, {98, "NumPadZero"}, {99, "Decimal"},
    {224, "LeftControl"}, {225, "LeftShift"}, {226, "LeftAlt"}, {228, "RightControl"}, {229, "RightShift"},
    {230, "RightAlt"},
};

// Printable characters of the key codes, other than letters and digits.
constexpr FCodeKey CharacterKeys[] = {
    {8, "BackSpace"}, {9, "Tab"}, {13, "Enter"}, {27, "Escape"}, {32, "SpaceBar"}, {39, "Apostrophe"},
    {44, "Comma"}, {45, "Hyphen"}, {46, "Period"}, {47, "Slash"}, {59, "Semicolon"}, {61, "Equals"},
    {91, "LeftBracket"}, {92, "Backslash"}, {93, "RightBracket"}, {96, "Tilde"}, {127, "Delete"},
};

// Indexed by the digit's value, so Zero comes first. Scan code 30 gives (30 - 29) % 10 = 1, One,
// and 39 gives 10 % 10 = 0, Zero.
constexpr const char* DigitNames[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};

// Linear search, which is enough for tables of this size. The first entry with the code wins.
template <size_t N> FKey FindCode(const FCodeKey (&Table)[N], int32 Code)
{
    for (const FCodeKey& Entry : Table)
        if (Entry.Code == Code) return FKey(Entry.KeyName);
    return EKeys::Invalid;
}

// Expects 0 to 25, which callers ensure by testing the range first.
FKey Letter(int32 IndexFromA) { return FKey(FName(FString::Chr(static_cast<TCHAR>(u'A' + IndexFromA)))); }
} // namespace

FKey FKeyCodeMap::FromScanCode(int32 ScanCode)
{
    // 4 - 4 = 0 gives A and 29 - 4 = 25 gives Z.
    if (ScanCode >= 4 && ScanCode <= 29) return Letter(ScanCode - 4);
    // The digit row runs 1..9 then 0.
    if (ScanCode >= 30 && ScanCode <= 39) return FKey(DigitNames[(ScanCode - 29) % 10]);
    // 58 - 57 = 1 gives F1 and 69 - 57 = 12 gives F12.
    if (ScanCode >= 58 && ScanCode <= 69) return FKey(FName(FString::Printf("F%d", ScanCode - 57)));
    // Gaps such as 70 or 227 have no entry and come back invalid.
    return FindCode(ScanCodeKeys, ScanCode);
}

FKey FKeyCodeMap::FromKeyCode(int32 KeyCode)
{
    // Must come first: with the bit still set, the code would match none of the character ranges.
    // Once it is cleared, 82 gives Up.
    if (KeyCode & ScanCodeMask) return FromScanCode(KeyCode & ~ScanCodeMask);
    // Both cases of a letter name the same key, since Shift is tracked as a key of its own.
    if (KeyCode >= 'a' && KeyCode <= 'z') return Letter(KeyCode - 'a');
    if (KeyCode >= 'A' && KeyCode <= 'Z') return Letter(KeyCode - 'A');
    if (KeyCode >= '0' && KeyCode <= '9') return FKey(DigitNames[KeyCode - '0']);
    return FindCode(CharacterKeys, KeyCode);
}

FKey FKeyCodeMap::FromMouseButton(int32 Button)
{
    // Buttons count from 1, and the middle button is 2, before the right one. EKeys lists them in
    // another order.
    constexpr const char* Buttons[] = {"LeftMouseButton", "MiddleMouseButton", "RightMouseButton", "ThumbMouseButton", "ThumbMouseButton2"};
    if (Button < 1 || Button > 5) return EKeys::Invalid;
    return FKey(Buttons[Button - 1]);
}
