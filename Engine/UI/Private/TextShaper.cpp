/*
 * Turns a range of UTF-16 text into positioned glyphs with HarfBuzz, using a chain of fallback
 * faces. Shape walks the code points, picks a face for each and hands every stretch with the same
 * face to ShapeRun, which appends its glyphs in pixel units. Clusters index the full text, not the
 * run, which lets callers map glyphs back to characters.
 */
#include "TextShaper.h"

#include "FontLibrary.h"

#include <hb.h>

namespace
{
uint32 CodePointAt(const FString& Text, int32 Index, int32& OutUnits)
{
    const TCHAR Unit = Text[Index];
    if (FChar::IsHighSurrogate(Unit) && FChar::IsLowSurrogate(Text.GetCharAt(Index + 1)))
    {
        OutUnits = 2;
        // Each surrogate carries ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000u + ((uint32(Unit) - 0xD800u) << 10) + (uint32(Text[Index + 1]) - 0xDC00u);
    }
    OutUnits = 1;
    return Unit;
}

// Characters that keep the face of what came before them.
bool FollowsPreviousFace(uint32 CodePoint)
{
    return CodePoint == ' ' || CodePoint == 0x200B || (CodePoint >= 0x0300 && CodePoint <= 0x036F) || (CodePoint >= 0xFE00 && CodePoint <= 0xFE0F);
}

const FFontFace* PickFace(const TArray<const FFontFace*>& Chain, uint32 CodePoint, const FFontFace* Previous)
{
    // Staying with the previous face keeps runs long and leaves combining marks and variation
    // selectors in the same run as their base character.
    if (Previous && (FollowsPreviousFace(CodePoint) || Previous->HasGlyph(CodePoint))) return Previous;
    for (const FFontFace* Face : Chain)
    {
        if (Face->HasGlyph(CodePoint)) return Face;
    }
    // With no match, the first face is used and draws its missing-glyph shape.
    return Chain.IsEmpty() ? nullptr : Chain[0];
}

void ShapeRun(const FString& Text, int32 Start, int32 Count, const FFontFace& Face, float PixelSize, float LetterSpacing, FShapedText& Out)
{
    // One buffer is reused by all calls, so shaping must stay on one thread.
    static hb_buffer_t* Buffer = hb_buffer_create();
    hb_buffer_clear_contents(Buffer);
    // The whole text is passed along with the range, so HarfBuzz sees the neighbouring characters
    // as context and reports clusters as indices into Text.
    hb_buffer_add_utf16(Buffer, reinterpret_cast<const uint16_t*>(*Text), Text.Len(), unsigned(Start), Count);
    hb_buffer_guess_segment_properties(Buffer);
    const int32 Scale = int32(PixelSize * FFontLibrary::SubpixelScale + 0.5f);
    hb_font_set_scale(Face.Font, Scale, Scale);
    hb_shape(Face.Font, Buffer, nullptr, 0);

    unsigned Length = 0;
    const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Length);
    const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &Length);
    constexpr float ToPixels = 1.0f / FFontLibrary::SubpixelScale;
    for (unsigned Index = 0; Index < Length; ++Index)
    {
        FShapedGlyph& Glyph = Out.Glyphs.AddDefaulted_GetRef();
        Glyph.FaceId = Face.Id;
        Glyph.GlyphIndex = Infos[Index].codepoint;
        Glyph.Cluster = int32(Infos[Index].cluster);
        Glyph.Advance = Positions[Index].x_advance * ToPixels + LetterSpacing;
        Glyph.OffsetX = Positions[Index].x_offset * ToPixels;
        // HarfBuzz offsets point up while layout Y grows downward.
        Glyph.OffsetY = -Positions[Index].y_offset * ToPixels;
    }
    // The font object is shared, so its scale goes back to design units after use.
    hb_font_set_scale(Face.Font, Face.UnitsPerEm, Face.UnitsPerEm);
}
} // namespace

void TextShaper::GetLineMetrics(bool bBold, float PixelSize, float& OutAscender, float& OutDescender)
{
    const TArray<const FFontFace*>& Chain = FFontLibrary::Get().GetChain(bBold);
    if (Chain.IsEmpty())
    {
        OutAscender = OutDescender = 0.0f;
        return;
    }
    const FFontFace& Face = *Chain[0];
    // An ascender of 800 in a 1000-unit face gives 16 at 20 pixels.
    OutAscender = float(Face.Ascender) * PixelSize / float(Face.UnitsPerEm);
    OutDescender = float(Face.Descender) * PixelSize / float(Face.UnitsPerEm);
}

void TextShaper::Shape(const FString& Text, int32 Start, int32 Count, bool bBold, float PixelSize, float LetterSpacingPixels, FShapedText& Out)
{
    Out.Glyphs.Reset();
    GetLineMetrics(bBold, PixelSize, Out.Ascender, Out.Descender);
    Out.LineHeight = Out.Ascender - Out.Descender;
    const TArray<const FFontFace*>& Chain = FFontLibrary::Get().GetChain(bBold);
    if (Chain.IsEmpty()) return;

    const int32 End = Start + Count;
    const FFontFace* RunFace = nullptr;
    int32 RunStart = Start;
    for (int32 Index = Start; Index < End;)
    {
        int32 Units = 1;
        const uint32 CodePoint = CodePointAt(Text, Index, Units);
        const FFontFace* Face = PickFace(Chain, CodePoint, RunFace);
        // A change of face closes the run before this character, which then starts the next one.
        if (RunFace && Face != RunFace)
        {
            ShapeRun(Text, RunStart, Index - RunStart, *RunFace, PixelSize, LetterSpacingPixels, Out);
            RunStart = Index;
        }
        RunFace = Face;
        Index += Units;
    }
    // The last run has no face change after it to close it. An empty range leaves RunFace null and
    // adds nothing.
    if (RunFace && RunStart < End) ShapeRun(Text, RunStart, End - RunStart, *RunFace, PixelSize, LetterSpacingPixels, Out);
}
