// FFontLibrary: the default font's faces and their fallbacks, loaded from fixed Debian paths on first use.
//   Regular: NanumGothic, Noto Sans CJK KR, DejaVu Sans
//   Bold:    NanumGothic Bold, Noto Sans CJK KR Bold, DejaVu Sans Bold
// A missing file is skipped with one warning; with no file at all text has no glyphs and measures zero.
// Layout reads unhinted metrics through HarfBuzz, so sizes are the fonts' own and the same headless.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

struct hb_font_t;

struct FFontFace
{
    int32 Id = INDEX_NONE;
    FString Path;
    int32 FaceIndex = 0;
    int32 UnitsPerEm = 1000;
    // Font units, descender negative.
    int32 Ascender = 0;
    int32 Descender = 0;
    hb_font_t* Font = nullptr;

    bool HasGlyph(uint32 CodePoint) const;
};

class FFontLibrary
{
public:
    static FFontLibrary& Get();

    // The fallback chain of a typeface, most preferred first (Bold, else Regular).
    const TArray<const FFontFace*>& GetChain(bool bBold) const { return bBold ? BoldChain : RegularChain; }
    // Null for an unknown id.
    const FFontFace* FindFace(int32 Id) const;
    // HarfBuzz positions are in these fractions of a pixel.
    static constexpr int32 SubpixelScale = 1024;

private:
    FFontLibrary();
    ~FFontLibrary();
    void LoadChain(const char* const* Candidates, int32 Count, TArray<const FFontFace*>& OutChain);

    TArray<FFontFace*> Faces;
    TArray<const FFontFace*> RegularChain;
    TArray<const FFontFace*> BoldChain;
};
