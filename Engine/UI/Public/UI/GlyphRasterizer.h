// FGlyphRasterizer: glyph bitmaps for the renderer, for the font faces and glyph indices that text elements
// of an FDrawList name. Bitmaps are 8-bit coverage, rows top to bottom, cached for the process. Game thread.
#pragma once

#include "Core/Array.h"

struct FGlyphBitmap
{
    int32 Width = 0;
    int32 Height = 0;
    // From the glyph's pen position to the bitmap's top-left pixel (Y down; OffsetY is usually negative).
    int32 OffsetX = 0;
    int32 OffsetY = 0;
    TArray<uint8> Coverage;
};

class FGlyphRasterizer
{
public:
    // The glyph at PixelSize (em size in pixels); OutlineWidth > 0 gives the glyph stroked by that many pixels,
    // for outline passes. An unknown face gives an empty bitmap. The reference stays valid for the process.
    static const FGlyphBitmap& GetGlyph(int32 FontFaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth = 0.0f);
};
