// FTextShaper: turns a UTF-16 text into positioned glyphs of the default font at one pixel size. Each code
// point takes the first face of the typeface's fallback chain that has it (a space or a combining mark stays
// with the face before it); runs of one face are shaped together by HarfBuzz.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

struct FShapedGlyph
{
    int32 FaceId = INDEX_NONE;
    uint32 GlyphIndex = 0;
    // UTF-16 index of the first unit of the character the glyph belongs to.
    int32 Cluster = 0;
    // Pixels.
    float Advance = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
};

struct FShapedText
{
    TArray<FShapedGlyph> Glyphs;
    float Ascender = 0.0f;
    float Descender = 0.0f;
    float LineHeight = 0.0f;
};

namespace TextShaper
{
// Shapes Text[Start, Start + Count) at PixelSize; clusters are indices into the whole Text.
void Shape(const FString& Text, int32 Start, int32 Count, bool bBold, float PixelSize, float LetterSpacingPixels, FShapedText& Out);
// Line metrics of the typeface's first face at PixelSize.
void GetLineMetrics(bool bBold, float PixelSize, float& OutAscender, float& OutDescender);
} // namespace TextShaper
