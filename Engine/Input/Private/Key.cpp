/*
 * Answers questions about a key by looking its name up in the table of KeyDetails.cpp, and defines
 * the EKeys constants. A key is valid exactly when its name has a row there, and the row's kind
 * decides which of the queries below are true. Each row has one kind, so a key is at most one of
 * modifier, typing key or mouse key. For an unknown key the queries return false, while the two
 * text functions fall back to the bare name.
 */
#include "Input/Key.h"

#include "KeyDetails.h"

// --- queries

bool FKey::IsValid() const { return FindKeyDetails(KeyName) != nullptr; }

// Broader than its name: wheel steps and the mouse axes count too, so MouseX and MouseScrollUp
// return true along with LeftMouseButton.
bool FKey::IsMouseButton() const
{
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    return Details && (Details->Kind == EKeyKind::MouseButton || Details->Kind == EKeyKind::MouseWheel || Details->Kind == EKeyKind::MouseAxis);
}

bool FKey::IsModifierKey() const
{
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    return Details && Details->Kind == EKeyKind::Modifier;
}

// True for the space bar and the number pad as well as letters, digits and punctuation. Enter, Tab
// and BackSpace have the kind Keyboard and return false.
bool FKey::TypesCharacter() const
{
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    return Details && Details->Kind == EKeyKind::Typing;
}

// UPlayerInput::GetKeyValue relies on this to choose between accumulated movement and the 1 or 0
// of a held key.
bool FKey::IsAxis1D() const
{
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    return Details && Details->Kind == EKeyKind::MouseAxis;
}

// --- names

FString FKey::ToString() const
{
    // A known key gives the table's spelling, which is the one config files and EKeys share. An
    // unknown one gives its own name, which keeps log messages readable.
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    return Details ? FString(Details->Name) : KeyName.ToString();
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
    if (KeyName.IsNone()) return FText::GetEmpty();
    const FKeyDetails* Details = FindKeyDetails(KeyName);
    if (!Details) return FText::FromString(KeyName.ToString());
    // The short name is used only when asked for and present: BackSpace gives "Bksp" or
    // "Backspace", while Enter has no short name and gives "Enter" both ways.
    const char* Shown = !bLongDisplayName && Details->ShortDisplayName ? Details->ShortDisplayName : Details->LongDisplayName;
    return FText::FromString(FString(Shown));
}

// --- EKeys

const FKey EKeys::Invalid;
// Each name must equal the Name of a row in KeyDetails.cpp, or the constant would be an invalid
// key and RecordEvent would drop its events. KeyCodeMap.cpp spells the same names again as text,
// so a rename has to be made in all three places.
const FKey EKeys::One("One");
const FKey EKeys::Two("Two");
const FKey EKeys::Three("Three");
const FKey EKeys::Four("Four");
const FKey EKeys::Five("Five");
const FKey EKeys::Six("Six");
const FKey EKeys::Seven("Seven");
const FKey EKeys::Eight("Eight");
const FKey EKeys::Nine("Nine");
const FKey EKeys::Zero("Zero");
const FKey EKeys::A("A");
const FKey EKeys::B("B");
const FKey EKeys::C("C");
const FKey EKeys::D("D");
const FKey EKeys::E("E");
const FKey EKeys::F("F");
const FKey EKeys::G("G");
const FKey EKeys::H("H");
const FKey EKeys::I("I");
const FKey EKeys::J("J");
const FKey EKeys::K("K");
const FKey EKeys::L("L");
const FKey EKeys::M("M");
const FKey EKeys::N("N");
const FKey EKeys::O("O");
const FKey EKeys::P("P");
const FKey EKeys::Q("Q");
const FKey EKeys::R("R");
const FKey EKeys::S("S");
const FKey EKeys::T("T");
const FKey EKeys::U("U");
const FKey EKeys::V("V");
const FKey EKeys::W("W");
const FKey EKeys::X("X");
const FKey EKeys::Y("Y");
const FKey EKeys::Z("Z");
const FKey EKeys::F1("F1");
const FKey EKeys::F2("F2");
const FKey EKeys::F3("F3");
const FKey EKeys::F4("F4");
const FKey EKeys::F5("F5");
const FKey EKeys::F6("F6");
const FKey EKeys::F7("F7");
const FKey EKeys::F8("F8");
const FKey EKeys::F9("F9");
const FKey EKeys::F10("F10");
const FKey EKeys::F11("F11");
const FKey EKeys::F12("F12");
const FKey EKeys::SpaceBar("SpaceBar");
// Also stands for the Enter key of the number pad: scan codes 40 and 88 both map to this name.
const FKey EKeys::Enter("Enter");
const FKey EKeys::Escape("Escape");
const FKey EKeys::Tab("Tab");
const FKey EKeys::BackSpace("BackSpace");
const FKey EKeys::Delete("Delete");
const FKey EKeys::Insert("Insert");
const FKey EKeys::Home("Home");
const FKey EKeys::End("End");
const FKey EKeys::PageUp("PageUp");
const FKey EKeys::PageDown("PageDown");
const FKey EKeys::CapsLock("CapsLock");
const FKey EKeys::NumLock("NumLock");
const FKey EKeys::ScrollLock("ScrollLock");
const FKey EKeys::Pause("Pause");
const FKey EKeys::Up("Up");
const FKey EKeys::Down("Down");
const FKey EKeys::Left("Left");
const FKey EKeys::Right("Right");
// UPlayerInput::GetModifierKeys polls these six to learn which modifiers are held. Left and right
// are separate keys, each with its own state.
const FKey EKeys::LeftShift("LeftShift");
const FKey EKeys::RightShift("RightShift");
const FKey EKeys::LeftControl("LeftControl");
const FKey EKeys::RightControl("RightControl");
const FKey EKeys::LeftAlt("LeftAlt");
const FKey EKeys::RightAlt("RightAlt");
const FKey EKeys::Semicolon("Semicolon");
const FKey EKeys::Equals("Equals");
const FKey EKeys::Comma("Comma");
const FKey EKeys::Hyphen("Hyphen");
const FKey EKeys::Period("Period");
const FKey EKeys::Slash("Slash");
// Displayed as "`", the character the key types without Shift.
const FKey EKeys::Tilde("Tilde");
const FKey EKeys::LeftBracket("LeftBracket");
const FKey EKeys::Backslash("Backslash");
const FKey EKeys::RightBracket("RightBracket");
const FKey EKeys::Apostrophe("Apostrophe");
// Separate from the digit row: a binding to One does not answer to NumPadOne.
const FKey EKeys::NumPadZero("NumPadZero");
const FKey EKeys::NumPadOne("NumPadOne");
const FKey EKeys::NumPadTwo("NumPadTwo");
const FKey EKeys::NumPadThree("NumPadThree");
const FKey EKeys::NumPadFour("NumPadFour");
const FKey EKeys::NumPadFive("NumPadFive");
const FKey EKeys::NumPadSix("NumPadSix");
const FKey EKeys::NumPadSeven("NumPadSeven");
const FKey EKeys::NumPadEight("NumPadEight");
const FKey EKeys::NumPadNine("NumPadNine");
// The operators from here to Divide belong to the number pad although their names do not say so.
// Subtract is not Hyphen, and Divide is not Slash.
const FKey EKeys::Multiply("Multiply");
const FKey EKeys::Add("Add");
const FKey EKeys::Subtract("Subtract");
const FKey EKeys::Decimal("Decimal");
const FKey EKeys::Divide("Divide");
const FKey EKeys::LeftMouseButton("LeftMouseButton");
const FKey EKeys::RightMouseButton("RightMouseButton");
const FKey EKeys::MiddleMouseButton("MiddleMouseButton");
const FKey EKeys::ThumbMouseButton("ThumbMouseButton");
const FKey EKeys::ThumbMouseButton2("ThumbMouseButton2");
// Wheel steps are handled like buttons, with press and release. The amount of wheel movement is
// carried by MouseWheelAxis.
const FKey EKeys::MouseScrollUp("MouseScrollUp");
const FKey EKeys::MouseScrollDown("MouseScrollDown");
// The three axis keys add up movement and are never down, so IsPressed stays false for them unless
// a press event is sent for one.
const FKey EKeys::MouseX("MouseX");
const FKey EKeys::MouseY("MouseY");
const FKey EKeys::MouseWheelAxis("MouseWheelAxis");
