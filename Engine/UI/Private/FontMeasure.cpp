/*
 * Answers text size, line height and baseline by building a complete FTextLayout per call and
 * reading one value from it, with no cache.
 */
#include "UI/FontMeasure.h"

#include "UI/TextLayout.h"

namespace
{
FTextLayout MakeLayout(const FString& Text, const FSlateFontInfo& Font, float Scale)
{
    FTextLayout Layout;
    FTextLayoutSettings Settings;
    Settings.Font = Font;
    Settings.Scale = Scale;
    Layout.Layout(Text, Settings);
    return Layout;
}
} // namespace

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& Font, float Scale)
{
    return MakeLayout(Text, Font, Scale).GetSize();
}

float FSlateFontMeasure::GetMaxCharacterHeight(const FSlateFontInfo& Font, float Scale)
{
    // Laying out no text makes the height depend on the font and scale alone.
    return MakeLayout(FString(), Font, Scale).GetLineHeight();
}

float FSlateFontMeasure::GetBaseline(const FSlateFontInfo& Font, float Scale)
{
    // Uses the same empty layout as GetMaxCharacterHeight, so the two values belong to one line.
    return MakeLayout(FString(), Font, Scale).GetBaseline();
}
