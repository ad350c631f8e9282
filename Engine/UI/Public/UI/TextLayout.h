// FTextLayout: a text shaped with the default font and broken into lines. Explicit line breaks ("\n",
// "\r\n") always break; with a wrap width, lines also break after spaces so that they fit (a word wider than
// the line breaks between characters). Sizes are slate units; shaping runs at the layout scale so the glyph
// advances are those the screen shows. Layout does nothing when text and settings are unchanged.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "UI/FontInfo.h"
#include "UI/Geometry.h"
#include "UI/SlateEnums.h"

class FDrawList;

struct FTextLayoutLine
{
    // UTF-16 range of the line's text, without its line break.
    int32 Start = 0;
    int32 End = 0;
    int32 FirstGlyph = 0;
    int32 NumGlyphs = 0;
    // Slate units, trailing spaces left out.
    float Width = 0.0f;
};

struct FTextLayoutSettings
{
    FSlateFontInfo Font;
    // Pixels per slate unit the text is shaped for.
    float Scale = 1.0f;
    // <= 0: no wrapping.
    float WrapWidth = 0.0f;
    float LineHeightPercentage = 1.0f;
    bool operator==(const FTextLayoutSettings&) const = default;
};

// How one paint of a layout looks.
struct FTextPaintStyle
{
    FLinearColor Color = FLinearColor::White;
    FVector2D ShadowOffset = FVector2D::ZeroVector;
    FLinearColor ShadowColor = FLinearColor::Transparent;
    ETextJustify Justification = ETextJustify::Left;
    ETextOverflowPolicy OverflowPolicy = ETextOverflowPolicy::Clip;
};

class FTextLayout
{
public:
    // --- layout
    void Layout(const FString& Text, const FTextLayoutSettings& Settings);
    const FString& GetText() const { return Text; }
    const FTextLayoutSettings& GetSettings() const { return Settings; }

    // --- size and lines
    FVector2D GetSize() const;
    const TArray<FTextLayoutLine>& GetLines() const { return Lines; }
    float GetLineHeight() const { return LineHeight; }
    float GetBaseline() const { return Ascender; }

    // --- caret
    // Top-left of the caret before the character at Index (Index == length: after the last one).
    FVector2D GetCaretPosition(int32 Index) const;
    // The character boundary nearest to a local point.
    int32 FindIndexAt(const FVector2D& LocalPoint) const;
    int32 FindLineOfIndex(int32 Index) const;

    // --- paint
    // Draws the lines inside Geometry (Size is the space for justification and ellipsis), shadow first, then
    // the outline pass when the font asks for one, then the text.
    void Paint(FDrawList& DrawList, const FGeometry& Geometry, const FTextPaintStyle& Style, float Opacity) const;

private:
    struct FGlyph
    {
        int32 FaceId = INDEX_NONE;
        uint32 GlyphIndex = 0;
        int32 Cluster = 0;
        // Slate units from the line start (pen position) and the advance.
        float X = 0.0f;
        float Advance = 0.0f;
        float OffsetX = 0.0f;
        float OffsetY = 0.0f;
    };

    void LayoutParagraph(int32 Start, int32 End);
    void AddLine(int32 Start, int32 End, int32 FirstGlyph, int32 EndGlyph);
    float LineOffsetX(const FTextLayoutLine& Line, float Space, ETextJustify Justification) const;
    void PaintPass(FDrawList& DrawList, const FGeometry& Geometry, const FTextPaintStyle& Style, const FVector2D& Offset, const FLinearColor& Color,
                   float OutlineWidth) const;

    FString Text;
    FTextLayoutSettings Settings;
    bool bLaidOut = false;
    TArray<FGlyph> ParagraphGlyphs;
    TArray<FGlyph> Glyphs;
    TArray<FTextLayoutLine> Lines;
    float LineHeight = 0.0f;
    float Ascender = 0.0f;
    FGlyph Ellipsis;
};
