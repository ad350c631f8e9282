// FSlateFontInfo: which face of the default font and how large. Sizes are points at 96 DPI, so a size of 16
// is 16 * 96 / 72 = 21.33 slate units per em; the UI scale applies on top. Typefaces are "Regular" and
// "Bold"; any other name falls back to Regular with a warning once.
#pragma once

#include "Core/Name.h"
#include "UI/SlateColor.h"

struct FFontOutlineSettings
{
    // Outline thickness in slate units; 0 draws none.
    float OutlineSize = 0.0f;
    FSlateColor OutlineColor = FSlateColor(FLinearColor::Black);
    bool operator==(const FFontOutlineSettings&) const = default;
};

struct FSlateFontInfo
{
    FName TypefaceFontName = FName("Regular");
    float Size = 10.0f;
    FFontOutlineSettings OutlineSettings;
    // Extra space after each character, in thousandths of an em.
    float LetterSpacing = 0.0f;

    FSlateFontInfo() = default;
    FSlateFontInfo(FName InTypeface, float InSize) : TypefaceFontName(InTypeface), Size(InSize) {}

    bool IsBold() const { return TypefaceFontName == FName("Bold"); }
    // Em size in slate units: points at 96 DPI.
    float GetEmSize() const { return Size * 96.0f / 72.0f; }
    bool operator==(const FSlateFontInfo&) const = default;
};
