// The palette of the unit placement panel and its cards: five named colours and the hex rule of the panel
// brushes. The brushes and widget styles themselves are the panel's static getters
// (UCorvaneUnitPlacementWidget), so every panel instance and card shares one of each.
#pragma once

#include "Core/Math/LinearColor.h"

namespace CorvaneUnitPanel
{
// An RRGGBBAA hex string: red, green and blue through the sRGB table, alpha as the byte over 255.
FLinearColor HexColor(const char* Hex);

// Titles, labels, glyphs, the spacing value, the status text and card names.
const FLinearColor& TextPrimary();
// The "정렬" label, the unit words and the preview description.
const FLinearColor& TextSecondary();
// The slider end labels.
const FLinearColor& TextMuted();
// The count value, selected choices and card accents.
const FLinearColor& AccentMint();
// The unit drag label.
const FLinearColor& AccentTeal();
} // namespace CorvaneUnitPanel
