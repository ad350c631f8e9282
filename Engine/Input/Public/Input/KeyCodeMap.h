// Keys from the platform's plain integer codes, so the window layer can translate its events without this
// module seeing its headers. The codes are the common standards the window library uses as well:
// - scan codes are USB HID keyboard usages (4 = A, 30 = One, 41 = Escape, 71 = ScrollLock, 224 = LeftControl);
// - key codes are the character for printable keys (lower-case letters, digits, ' ' = SpaceBar, 13 = Enter,
//   27 = Escape, 8 = BackSpace, 9 = Tab, 127 = Delete) and the scan code with bit 30 set for every other key;
// - mouse buttons count from 1: left, middle, right, thumb, thumb 2.
// A code without a key gives EKeys::Invalid.
#pragma once

#include "Input/Key.h"

class FKeyCodeMap
{
public:
    // --- translation
    static FKey FromScanCode(int32 ScanCode);
    // Letters follow the keyboard layout: the key that types 'z' is Z wherever it sits.
    static FKey FromKeyCode(int32 KeyCode);
    static FKey FromMouseButton(int32 Button);

    // The bit that marks a key code made from a scan code.
    static constexpr int32 ScanCodeMask = 1 << 30;
};
