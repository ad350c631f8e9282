/*
 * Checks how keys are named, how platform input codes turn into keys, and how key chords are
 * parsed, written and matched. Most expectations sit in tables whose rows pair an input with its
 * result, and one loop applies the same assertions to each row, so a new key or code is covered by
 * adding a row. The chord tests build on the key names: a chord's text ends in one, and a chord
 * matches when its key is pressed while the modifiers it names are held.
 */
#include "Input/InputChord.h"
#include "Input/KeyCodeMap.h"

#include <gtest/gtest.h>

namespace
{
// Ties one spelling to the names and kinds expected of its key. bMouse covers more than buttons:
// the rows for the wheel and for MouseX also expect IsMouseButton to be true.
struct FKeyNameCase
{
    // Goes into FName as written; rows such as "zero" and "ESCAPE" vary the case to show that the
    // lookup ignores it.
    const char* Typed;
    const char* Canonical;
    // Expected from GetDisplayName() with its default argument. Passing false selects ShortName
    // instead, so LeftControl gives "Left Ctrl" or "L Ctrl".
    const char* LongName;
    const char* ShortName;
    bool bMouse;
    // Set for the Ctrl, Shift and Alt rows; ScrollLock is a lock key and is expected not to count
    // as a modifier.
    bool bModifier;
    // The key types a character into a text.
    bool bTypes;
};

// The display names the menus show; the short one is what key badges use.
const FKeyNameCase KeyNameCases[] = {
    {"One", "One", "1", "1", false, false, true},
    {"zero", "Zero", "0", "0", false, false, true},
    {"c", "C", "C", "C", false, false, true},
    {"F7", "F7", "F7", "F7", false, false, false},
    {"spacebar", "SpaceBar", "Space Bar", "Space", false, false, true},
    {"ESCAPE", "Escape", "Escape", "Esc", false, false, false},
    {"ScrollLock", "ScrollLock", "Scroll Lock", "Scroll Lock", false, false, false},
    {"Delete", "Delete", "Delete", "Del", false, false, false},
    {"Enter", "Enter", "Enter", "Enter", false, false, false},
    {"LeftControl", "LeftControl", "Left Ctrl", "L Ctrl", false, true, false},
    {"rightshift", "RightShift", "Right Shift", "R Shift", false, true, false},
    {"LeftAlt", "LeftAlt", "Left Alt", "L Alt", false, true, false},
    {"NumPadFive", "NumPadFive", "Num 5", "Num 5", false, false, true},
    {"Up", "Up", "Up Arrow", "Up", false, false, false},
    {"LeftMouseButton", "LeftMouseButton", "Left Mouse Button", "LMB", true, false, false},
    {"MouseScrollUp", "MouseScrollUp", "Mouse Wheel Up", "Wheel Up", true, false, false},
    {"MouseX", "MouseX", "Mouse X", "Mouse X", true, false, false},
    {"Slash", "Slash", "/", "/", false, false, true},
    {"Tab", "Tab", "Tab", "Tab", false, false, false},
};

TEST(Key, NamesRoundTripWithDisplayNamesAndKinds)
{
    for (const FKeyNameCase& Case : KeyNameCases)
    {
        // The assertions are shared by all rows, so the trace is what tells which row failed.
        SCOPED_TRACE(Case.Typed);
        const FKey Key{FName(Case.Typed)};
        EXPECT_TRUE(Key.IsValid());
        EXPECT_EQ(Key.ToString(), FString(Case.Canonical));
        // The written name must lead back to an equal key, so a key can be stored as text and read
        // again.
        EXPECT_EQ(FKey(FName(Key.ToString())), Key);
        EXPECT_EQ(Key.GetDisplayName().ToString(), FString(Case.LongName));
        EXPECT_EQ(Key.GetDisplayName(false).ToString(), FString(Case.ShortName));
        EXPECT_EQ(Key.IsMouseButton(), Case.bMouse);
        EXPECT_EQ(Key.IsModifierKey(), Case.bModifier);
        // Enter and Tab are expected to type nothing, while SpaceBar and the keypad digit do.
        EXPECT_EQ(Key.TypesCharacter(), Case.bTypes);
        // The table holds no gamepad keys, so the answer is fixed here instead of being a column.
        EXPECT_FALSE(Key.IsGamepadKey());
    }
}

// Each constant must be a known key and carry the name it is declared under, which catches a
// constant whose text does not match any known key.
TEST(Key, ConstantsAreKnownKeysOfTheirOwnName)
{
    const std::pair<FKey, const char*> Constants[] = {
        {EKeys::One, "One"}, {EKeys::C, "C"}, {EKeys::U, "U"}, {EKeys::I, "I"}, {EKeys::K, "K"}, {EKeys::O, "O"},
        {EKeys::F7, "F7"}, {EKeys::G, "G"}, {EKeys::SpaceBar, "SpaceBar"}, {EKeys::ScrollLock, "ScrollLock"},
        {EKeys::ThumbMouseButton2, "ThumbMouseButton2"}, {EKeys::MouseWheelAxis, "MouseWheelAxis"},
        {EKeys::NumPadNine, "NumPadNine"}, {EKeys::Apostrophe, "Apostrophe"},
    };
    for (const auto& [Key, Name] : Constants)
    {
        EXPECT_TRUE(Key.IsValid()) << Name;
        EXPECT_EQ(Key.ToString(), FString(Name));
    }
}

TEST(Key, UnknownAndEmptyKeysAreInvalid)
{
    // An unknown name still makes a key object that keeps its text; only IsValid tells that no
    // such key exists.
    const FKey Unknown("NoSuchKey");
    EXPECT_FALSE(Unknown.IsValid());
    EXPECT_FALSE(Unknown.IsMouseButton());
    // With no display name to look up, the raw name is shown.
    EXPECT_EQ(Unknown.GetDisplayName(false).ToString(), FString("NoSuchKey"));
    EXPECT_FALSE(EKeys::Invalid.IsValid());
    EXPECT_TRUE(EKeys::Invalid.GetDisplayName().IsEmpty());
    // Two invalid keys can differ, so comparing with EKeys::Invalid is no substitute for IsValid.
    EXPECT_NE(Unknown, EKeys::Invalid);
}

TEST(KeyCodeMap, TranslatesPlatformCodes)
{
    // Translated is computed while the table is built, which lets rows for three different
    // functions share one loop.
    struct FCase
    {
        const char* What;
        FKey Translated;
        FKey Expected;
    };
    // Keys without a character of their own carry their scan code combined with this mask: Scan |
    // 58 must give the same F1 as FromScanCode(58).
    constexpr int32 Scan = FKeyCodeMap::ScanCodeMask;
    // The scan rows test the ends of each run: A is 4 and Z is 4 + 25 = 29, while the digits go
    // from 30 for 1 to 39 for 0, so 0 follows 9 instead of preceding 1. Mouse buttons count from
    // 1, with the middle button as 2 and the right one as 3; 0 and 6 lie just outside the range
    // and give Invalid.
    const FCase Cases[] = {
        {"scan A", FKeyCodeMap::FromScanCode(4), EKeys::A},
        {"scan Z", FKeyCodeMap::FromScanCode(29), EKeys::Z},
        {"scan 1", FKeyCodeMap::FromScanCode(30), EKeys::One},
        {"scan 0", FKeyCodeMap::FromScanCode(39), EKeys::Zero},
        {"scan F1", FKeyCodeMap::FromScanCode(58), EKeys::F1},
        {"scan F7", FKeyCodeMap::FromScanCode(64), EKeys::F7},
        {"scan F12", FKeyCodeMap::FromScanCode(69), EKeys::F12},
        {"scan Esc", FKeyCodeMap::FromScanCode(41), EKeys::Escape},
        {"scan Scroll Lock", FKeyCodeMap::FromScanCode(71), EKeys::ScrollLock},
        {"scan keypad Enter", FKeyCodeMap::FromScanCode(88), EKeys::Enter},
        {"scan keypad 0", FKeyCodeMap::FromScanCode(98), EKeys::NumPadZero},
        {"scan left Ctrl", FKeyCodeMap::FromScanCode(224), EKeys::LeftControl},
        {"scan right Shift", FKeyCodeMap::FromScanCode(229), EKeys::RightShift},
        {"scan Print Screen", FKeyCodeMap::FromScanCode(70), EKeys::Invalid},
        {"scan 0 code", FKeyCodeMap::FromScanCode(0), EKeys::Invalid},
        {"key a", FKeyCodeMap::FromKeyCode('a'), EKeys::A},
        {"key Z", FKeyCodeMap::FromKeyCode('Z'), EKeys::Z},
        {"key 1", FKeyCodeMap::FromKeyCode('1'), EKeys::One},
        {"key space", FKeyCodeMap::FromKeyCode(' '), EKeys::SpaceBar},
        {"key Esc", FKeyCodeMap::FromKeyCode(27), EKeys::Escape},
        {"key Delete", FKeyCodeMap::FromKeyCode(127), EKeys::Delete},
        {"key F1", FKeyCodeMap::FromKeyCode(Scan | 58), EKeys::F1},
        {"key Scroll Lock", FKeyCodeMap::FromKeyCode(Scan | 71), EKeys::ScrollLock},
        {"key unknown", FKeyCodeMap::FromKeyCode('~'), EKeys::Invalid},
        {"mouse 1", FKeyCodeMap::FromMouseButton(1), EKeys::LeftMouseButton},
        {"mouse 2", FKeyCodeMap::FromMouseButton(2), EKeys::MiddleMouseButton},
        {"mouse 3", FKeyCodeMap::FromMouseButton(3), EKeys::RightMouseButton},
        {"mouse 5", FKeyCodeMap::FromMouseButton(5), EKeys::ThumbMouseButton2},
        {"mouse 0", FKeyCodeMap::FromMouseButton(0), EKeys::Invalid},
        {"mouse 6", FKeyCodeMap::FromMouseButton(6), EKeys::Invalid},
    };
    // Compares by name, so an unmapped code has to give the same text as EKeys::Invalid.
    for (const FCase& Case : Cases) EXPECT_EQ(Case.Translated.ToString(), Case.Expected.ToString()) << Case.What;
}

TEST(InputChord, ParsesAndWritesModifiers)
{
    struct FCase
    {
        const char* Text;
        bool bParses;
        // The flags after the key are Shift, Ctrl, Alt in that order, which differs from the
        // written order: (Z, false, true) is Ctrl+Z.
        FInputChord Expected;
        // Writing normalizes the text: "shift + ctrl + z" comes back as "Ctrl+Shift+Z", without
        // spaces and with Ctrl first.
        const char* Written;
    };
    const FCase Cases[] = {
        {"Z", true, FInputChord(EKeys::Z), "Z"},
        {"Ctrl+Z", true, FInputChord(EKeys::Z, false, true), "Ctrl+Z"},
        {"shift + ctrl + z", true, FInputChord(EKeys::Z, true, true), "Ctrl+Shift+Z"},
        {"Alt+F7", true, FInputChord(EKeys::F7, false, false, true), "Alt+F7"},
        {"Ctrl+NoSuchKey", false, {}, ""},
        {"Hyper+Z", false, {}, ""},
        {"Ctrl+", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        // Starts from a chord that appears in no row, so a failed parse that changed its output
        // would show.
        FInputChord Chord(EKeys::Q);
        ASSERT_EQ(FInputChord::Parse(Case.Text, Chord), Case.bParses);
        if (!Case.bParses)
        {
            // A failed parse must leave the caller's chord as it was, even when part of the text,
            // such as "Ctrl+", was understood.
            EXPECT_EQ(Chord, FInputChord(EKeys::Q));
            continue;
        }
        EXPECT_EQ(Chord, Case.Expected);
        EXPECT_EQ(Chord.ToString(), FString(Case.Written));
    }
}

TEST(InputChord, NamedModifiersMustBeHeldOthersAreFree)
{
    const FModifierKeysState None;
    // Only the right Ctrl is held, yet it must satisfy CtrlZ: a chord names a modifier without a
    // side.
    const FModifierKeysState Ctrl{.bRightControl = true};
    const FModifierKeysState CtrlShift{.bLeftShift = true, .bLeftControl = true};
    const FInputChord Plain(EKeys::Z);
    const FInputChord CtrlZ(EKeys::Z, false, true);
    EXPECT_TRUE(Plain.IsSatisfiedBy(EKeys::Z, None));
    // Extra modifiers do not block a match, so with Ctrl held both Z and Ctrl+Z are satisfied by
    // the same press. Code that binds both has to choose between them.
    EXPECT_TRUE(Plain.IsSatisfiedBy(EKeys::Z, CtrlShift));
    EXPECT_FALSE(Plain.IsSatisfiedBy(EKeys::Y, None));
    EXPECT_FALSE(CtrlZ.IsSatisfiedBy(EKeys::Z, None));
    EXPECT_TRUE(CtrlZ.IsSatisfiedBy(EKeys::Z, Ctrl));
    EXPECT_TRUE(CtrlZ.IsSatisfiedBy(EKeys::Z, CtrlShift));
    // The keys are equal here, but a chord without a valid key must match nothing, so an unbound
    // chord does not fire.
    EXPECT_FALSE(FInputChord(EKeys::Invalid).IsSatisfiedBy(EKeys::Invalid, None));
}
} // namespace
