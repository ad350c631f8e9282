/*
 * Breaks text into lines of positioned glyphs, answers caret and hit-test questions about them,
 * and paints them. Layout splits the text at newlines, shapes each paragraph, wraps it to the
 * width and records lines as ranges into one shared glyph array. Shaping happens at device pixel
 * size and the results are divided by the scale, so stored values are in local units. Queries and
 * painting read that stored result, so Layout must run first and again whenever text or settings
 * change.
 */
#include "UI/TextLayout.h"

#include "TextShaper.h"
#include "UI/DrawList.h"

#include <limits>

namespace
{
bool IsBreakSpace(TCHAR Unit)
{
    // Non-breaking spaces are absent from the list, so they hold words together.
    return Unit == u' ' || Unit == u'\t' || Unit == 0x3000;
}
} // namespace

void FTextLayout::Layout(const FString& InText, const FTextLayoutSettings& InSettings)
{
    // The flag makes the first call do the work even if text and settings equal their initial
    // values.
    if (bLaidOut && InText == Text && InSettings == Settings) return;
    Text = InText;
    Settings = InSettings;
    bLaidOut = true;
    Glyphs.Reset();
    Lines.Reset();

    // With an em size of 10 and a scale of 2, text is shaped at 20 pixels, and an advance of 12
    // pixels is stored as 6.
    const float PixelSize = Settings.Font.GetEmSize() * Settings.Scale;
    float PixelAscender = 0.0f, PixelDescender = 0.0f;
    TextShaper::GetLineMetrics(Settings.Font.IsBold(), PixelSize, PixelAscender, PixelDescender);
    Ascender = PixelAscender / Settings.Scale;
    // The descender is negative below the baseline, so subtracting it adds to the height.
    LineHeight = (PixelAscender - PixelDescender) / Settings.Scale * Settings.LineHeightPercentage;

    FShapedText Shaped;
    // Shaped once here so that painting can shorten a line without calling the shaper. Only the
    // first glyph is kept.
    TextShaper::Shape(FString("…"), 0, 1, Settings.Font.IsBold(), PixelSize, 0.0f, Shaped);
    Ellipsis = FGlyph();
    if (!Shaped.Glyphs.IsEmpty())
    {
        Ellipsis.FaceId = Shaped.Glyphs[0].FaceId;
        Ellipsis.GlyphIndex = Shaped.Glyphs[0].GlyphIndex;
        Ellipsis.Advance = Shaped.Glyphs[0].Advance / Settings.Scale;
    }

    int32 ParagraphStart = 0;
    // Runs one step past the end to close the last paragraph, so empty text still gives one line
    // and a trailing newline gives an empty last one.
    for (int32 Index = 0; Index <= Text.Len(); ++Index)
    {
        const TCHAR Unit = Text.GetCharAt(Index);
        if (Index < Text.Len() && Unit != u'\n' && Unit != u'\r') continue;
        LayoutParagraph(ParagraphStart, Index);
        // A CR LF pair counts as one break: "a\r\nb" gives the ranges 0 to 1 and 3 to 4.
        if (Unit == u'\r' && Text.GetCharAt(Index + 1) == u'\n') ++Index;
        ParagraphStart = Index + 1;
    }
}

void FTextLayout::LayoutParagraph(int32 Start, int32 End)
{
    FShapedText Shaped;
    const float PixelSize = Settings.Font.GetEmSize() * Settings.Scale;
    // Spacing is in thousandths of an em: 50 at 20 pixels adds 1 pixel per glyph.
    const float LetterSpacing = Settings.Font.LetterSpacing / 1000.0f * PixelSize;
    TextShaper::Shape(Text, Start, End - Start, Settings.Font.IsBold(), PixelSize, LetterSpacing, Shaped);

    const int32 First = Glyphs.Num();
    for (const FShapedGlyph& Source : Shaped.Glyphs)
    {
        FGlyph& Glyph = Glyphs.AddDefaulted_GetRef();
        Glyph.FaceId = Source.FaceId;
        Glyph.GlyphIndex = Source.GlyphIndex;
        Glyph.Cluster = Source.Cluster;
        Glyph.Advance = Source.Advance / Settings.Scale;
        Glyph.OffsetX = Source.OffsetX / Settings.Scale;
        Glyph.OffsetY = Source.OffsetY / Settings.Scale;
    }
    const int32 Last = Glyphs.Num();

    int32 LineStartGlyph = First;
    int32 LineStart = Start;
    float Width = 0.0f;
    // The glyph after the last space of the current line, where it may break.
    int32 BreakGlyph = INDEX_NONE;
    for (int32 Index = First; Index < Last; ++Index)
    {
        const bool bSpace = IsBreakSpace(Text.GetCharAt(Glyphs[Index].Cluster));
        // Spaces never overflow; they hang past the edge. A line's first glyph is always accepted,
        // which guarantees progress when the width is smaller than one glyph.
        const bool bOverflows = Settings.WrapWidth > 0.0f && !bSpace && Width + Glyphs[Index].Advance > Settings.WrapWidth && Index > LineStartGlyph;
        if (bOverflows)
        {
            // With 10-unit glyphs and a width of 50, "abc def" overflows at "e". The line is cut
            // after the space and "d" is carried over, so the new width starts at 10. Without an
            // earlier space, the cut falls right before the overflowing glyph.
            const int32 EndGlyph = BreakGlyph != INDEX_NONE ? BreakGlyph : Index;
            AddLine(LineStart, Glyphs[EndGlyph].Cluster, LineStartGlyph, EndGlyph);
            LineStartGlyph = EndGlyph;
            LineStart = Glyphs[EndGlyph].Cluster;
            BreakGlyph = INDEX_NONE;
            Width = 0.0f;
            for (int32 Carried = EndGlyph; Carried < Index; ++Carried) Width += Glyphs[Carried].Advance;
        }
        Width += Glyphs[Index].Advance;
        if (bSpace) BreakGlyph = Index + 1 < Last ? Index + 1 : INDEX_NONE;
    }
    // Runs even without glyphs, so an empty paragraph still takes up a line.
    AddLine(LineStart, End, LineStartGlyph, Last);
}

void FTextLayout::AddLine(int32 Start, int32 End, int32 FirstGlyph, int32 EndGlyph)
{
    FTextLayoutLine& Line = Lines.AddDefaulted_GetRef();
    Line.Start = Start;
    Line.End = End;
    Line.FirstGlyph = FirstGlyph;
    Line.NumGlyphs = EndGlyph - FirstGlyph;
    float Pen = 0.0f;
    float VisibleWidth = 0.0f;
    for (int32 Index = FirstGlyph; Index < EndGlyph; ++Index)
    {
        Glyphs[Index].X = Pen;
        Pen += Glyphs[Index].Advance;
        // Trailing spaces advance the pen but not the visible width, so they do not shift centred
        // or right-aligned text.
        if (!IsBreakSpace(Text.GetCharAt(Glyphs[Index].Cluster))) VisibleWidth = Pen;
    }
    Line.Width = VisibleWidth;
}

FVector2D FTextLayout::GetSize() const
{
    float Width = 0.0f;
    for (const FTextLayoutLine& Line : Lines) Width = FMath::Max(Width, Line.Width);
    // Empty or not yet laid out text still reserves one line.
    return {Width, LineHeight * float(FMath::Max(Lines.Num(), 1))};
}

int32 FTextLayout::FindLineOfIndex(int32 Index) const
{
    for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
    {
        const bool bLastLine = LineIndex + 1 == Lines.Num();
        // At a soft wrap, one line's end equals the next line's start, and the index goes to the
        // later line. At a newline the end lies before the next start, so the caret stays on the
        // earlier line.
        if (Index <= Lines[LineIndex].End && (bLastLine || Index < Lines[LineIndex + 1].Start)) return LineIndex;
    }
    return FMath::Max(Lines.Num() - 1, 0);
}

FVector2D FTextLayout::GetCaretPosition(int32 Index) const
{
    if (Lines.IsEmpty()) return FVector2D::ZeroVector;
    const int32 LineIndex = FindLineOfIndex(Index);
    const FTextLayoutLine& Line = Lines[LineIndex];
    float X = 0.0f;
    for (int32 Glyph = Line.FirstGlyph; Glyph < Line.FirstGlyph + Line.NumGlyphs; ++Glyph)
    {
        // X ends as the right edge of the last glyph starting before the index, or 0 at the line
        // start.
        if (Glyphs[Glyph].Cluster >= Index) break;
        X = Glyphs[Glyph].X + Glyphs[Glyph].Advance;
    }
    return {X, LineHeight * LineIndex};
}

int32 FTextLayout::FindIndexAt(const FVector2D& LocalPoint) const
{
    if (Lines.IsEmpty()) return 0;
    // Points above or below the text snap to the first or last line, and the floor of 1 avoids
    // dividing by zero.
    const int32 LineIndex = FMath::Clamp(int32(LocalPoint.Y / FMath::Max(LineHeight, 1.0f)), 0, Lines.Num() - 1);
    const FTextLayoutLine& Line = Lines[LineIndex];
    for (int32 Glyph = Line.FirstGlyph; Glyph < Line.FirstGlyph + Line.NumGlyphs; ++Glyph)
    {
        // A glyph is split at its middle: for one at 10 with advance 8, a point left of 14 picks
        // the index before it, and a point further right moves on.
        if (LocalPoint.X < Glyphs[Glyph].X + Glyphs[Glyph].Advance * 0.5f) return Glyphs[Glyph].Cluster;
    }
    return Line.End;
}

float FTextLayout::LineOffsetX(const FTextLayoutLine& Line, float Space, ETextJustify Justification) const
{
    switch (Justification)
    {
    case ETextJustify::Center: return (Space - Line.Width) * 0.5f;
    case ETextJustify::Right: return Space - Line.Width;
    default: return 0.0f;
    }
}

void FTextLayout::Paint(FDrawList& DrawList, const FGeometry& Geometry, const FTextPaintStyle& Style, float Opacity) const
{
    const auto WithOpacity = [Opacity](const FLinearColor& Color) { return Color.CopyWithNewOpacity(Color.A * Opacity); };
    // The passes run from back to front: shadow, outline, then fill, so the fill stays on top.
    if (Style.ShadowColor.A > 0.0f && !Style.ShadowOffset.IsNearlyZero(0.0))
        PaintPass(DrawList, Geometry, Style, Style.ShadowOffset, WithOpacity(Style.ShadowColor), 0.0f);
    const FFontOutlineSettings& Outline = Settings.Font.OutlineSettings;
    if (Outline.OutlineSize > 0.0f)
        PaintPass(DrawList, Geometry, Style, FVector2D::ZeroVector, WithOpacity(Outline.OutlineColor.GetColor(Style.Color)), Outline.OutlineSize);
    PaintPass(DrawList, Geometry, Style, FVector2D::ZeroVector, WithOpacity(Style.Color), 0.0f);
}

void FTextLayout::PaintPass(FDrawList& DrawList, const FGeometry& Geometry, const FTextPaintStyle& Style, const FVector2D& Offset, const FLinearColor& Color,
                            float OutlineWidth) const
{
    const float Scale = Geometry.GetAccumulatedScale();
    const float PixelSize = Settings.Font.GetEmSize() * Scale;
    const float Space = float(Geometry.GetLocalSize().X);
    FDrawGlyph Run[256];
    for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
    {
        const FTextLayoutLine& Line = Lines[LineIndex];
        // The small tolerance keeps rounding from shortening a line that just fits.
        const bool bEllipsis = Style.OverflowPolicy == ETextOverflowPolicy::Ellipsis && Line.Width > Space + 0.01f;
        // Room for the ellipsis is taken off first: with 100 units of space and an ellipsis of 12,
        // glyphs ending past 88 are dropped. Such a line starts at the left edge, whatever the
        // justification.
        const float Limit = bEllipsis ? Space - Ellipsis.Advance : std::numeric_limits<float>::max();
        const float LineX = bEllipsis ? 0.0f : LineOffsetX(Line, Space, Style.Justification);
        const FVector2D Origin(LineX + Offset.X, Ascender + LineHeight * LineIndex + Offset.Y);
        int32 RunCount = 0;
        int32 RunFace = INDEX_NONE;
        float PenEnd = 0.0f;
        const auto Flush = [&]() {
            if (RunCount == 0) return;
            FDrawElement& Element = DrawList.AddText(RunFace, PixelSize, Run, RunCount, Color);
            Element.OutlineWidth = OutlineWidth * Scale;
            RunCount = 0;
        };
        const auto Emit = [&](const FGlyph& Glyph, float X) {
            // A draw element holds one face and at most 256 glyphs. The flush must come before
            // RunFace changes, because it draws the pending glyphs with the old face.
            if (Glyph.FaceId != RunFace || RunCount == int32(std::size(Run))) Flush();
            RunFace = Glyph.FaceId;
            Run[RunCount++] = {Glyph.GlyphIndex, Geometry.LocalToAbsolute(Origin + FVector2D(X + Glyph.OffsetX, Glyph.OffsetY))};
        };
        for (int32 Index = Line.FirstGlyph; Index < Line.FirstGlyph + Line.NumGlyphs; ++Index)
        {
            const FGlyph& Glyph = Glyphs[Index];
            if (Glyph.X + Glyph.Advance > Limit) break;
            Emit(Glyph, Glyph.X);
            PenEnd = Glyph.X + Glyph.Advance;
        }
        if (bEllipsis && Ellipsis.FaceId != INDEX_NONE) Emit(Ellipsis, PenEnd);
        Flush();
    }
}
