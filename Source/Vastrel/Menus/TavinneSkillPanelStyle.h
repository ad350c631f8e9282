// The skill panel's palette, brushes and fonts, built once and kept for the program's lifetime.
#pragma once

#include "Core/Math/LinearColor.h"
#include "UI/CoreStyle.h"
#include "UI/SlateBrush.h"

namespace TavinneSkillStyle
{
// Being inline, each colour is one object shared by the sources that include this header. Light is
// for titles and labels, Muted for captions and range ends.
inline const FLinearColor Light(0.93f, 0.95f, 0.98f, 1.0f);
inline const FLinearColor Muted(0.47f, 0.51f, 0.56f, 1.0f);
// From here to Pink, the accents that tell sections apart: movement, jump, flash jump and love
// shot.
inline const FLinearColor Violet(0.7f, 0.49f, 1.0f, 1.0f);
inline const FLinearColor Green(0.47f, 0.93f, 0.79f, 1.0f);
inline const FLinearColor Cyan(0.38f, 0.87f, 1.0f, 1.0f);
inline const FLinearColor Pink(1.0f, 0.22f, 0.68f, 1.0f);
// Track colours of the sliders; the accent goes on the handle.
inline const FLinearColor Bar(0.25f, 0.27f, 0.3f, 1.0f);
inline const FLinearColor PinkBar(0.3f, 0.08f, 0.23f, 1.0f);

// Widgets hold pointers to these members, so an instance must not be moved, copied over or
// destroyed while a panel exists.
struct FBrushes
{
    // Arguments are fill, corner radius, outline colour and outline width. Radii shrink with
    // nesting: 18 for the panel, 14 for cards, 9 for badges.
    FSlateRoundedBoxBrush Panel{FLinearColor(0.035f, 0.04f, 0.075f, 0.985f), 18.0f,
                                FLinearColor(0.22f, 0.2f, 0.36f, 0.95f), 1.0f};
    // Draws nothing: the full-viewport layer under the panel.
    FSlateRoundedBoxBrush Clear{FLinearColor(0.0f, 0.0f, 0.0f, 0.0f), 0.0f};
    FSlateRoundedBoxBrush Card{FLinearColor(0.055f, 0.067f, 0.082f, 0.985f), 14.0f,
                               FLinearColor(0.2f, 0.23f, 0.27f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush FlashCard{FLinearColor(0.045f, 0.065f, 0.073f, 0.985f), 14.0f,
                                    FLinearColor(0.18f, 0.27f, 0.29f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush LoveShotCard{FLinearColor(0.105f, 0.035f, 0.095f, 0.99f), 14.0f,
                                       FLinearColor(0.64f, 0.15f, 0.49f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush VioletBadge{FLinearColor(0.16f, 0.11f, 0.24f, 1.0f), 9.0f,
                                      FLinearColor(0.43f, 0.3f, 0.65f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush GreenBadge{FLinearColor(0.07f, 0.18f, 0.16f, 1.0f), 9.0f,
                                     FLinearColor(0.26f, 0.51f, 0.44f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush CyanBadge{FLinearColor(0.06f, 0.16f, 0.2f, 1.0f), 9.0f,
                                    FLinearColor(0.22f, 0.49f, 0.58f, 1.0f), 1.0f};
    FSlateRoundedBoxBrush PinkBadge{FLinearColor(0.22f, 0.045f, 0.145f, 1.0f), 9.0f,
                                    FLinearColor(0.78f, 0.18f, 0.55f, 1.0f), 1.0f};
};

inline const FBrushes& Brushes()
{
    // Constructed on the first call, and by one thread only even if several arrive together.
    // Callers may keep addresses into it.
    static const FBrushes Kept;
    return Kept;
}

// Returned by value, so unlike a brush a font has no lifetime to look after.
inline FSlateFontInfo Bold(float Size) { return FCoreStyle::GetDefaultFontStyle(FName("Bold"), Size); }

inline FSlateFontInfo Regular(float Size) { return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Size); }
} // namespace TavinneSkillStyle
