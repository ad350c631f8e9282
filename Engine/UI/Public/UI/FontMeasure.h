// FSlateFontMeasure: text sizes with the real font metrics, in slate units at a layout scale (pixels per
// unit; the size barely depends on it). Works without a renderer.
#pragma once

#include "Core/String.h"
#include "UI/FontInfo.h"

class FSlateFontMeasure
{
public:
    // Width of the widest line and height of all lines ("\n" breaks lines).
    static FVector2D Measure(const FString& Text, const FSlateFontInfo& Font, float Scale = 1.0f);
    // Height of one line.
    static float GetMaxCharacterHeight(const FSlateFontInfo& Font, float Scale = 1.0f);
    // From the line top to the baseline.
    static float GetBaseline(const FSlateFontInfo& Font, float Scale = 1.0f);
};
