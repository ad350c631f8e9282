// Text: real font metrics headless, the fallback chain, wrapping, justification and ellipsis.
#include "FontFileMetrics.h"
#include "WidgetDriver.h"

#include "UI/CoreStyle.h"
#include "UI/FontMeasure.h"
#include "UI/SBox.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/TextLayout.h"

#include <gtest/gtest.h>

namespace
{
// Text is checked in two ways: by calling the measuring and layout code directly, and by painting
// a text block through a driver and reading the draw list. In the draw list each text element
// names a font face and a range in one glyph array shared by the whole list, so the tests go from
// element to glyphs by index. Expected widths are measured at run time instead of being written
// down, and for the Korean strings they come from the font files at these two paths.
constexpr const char* NanumRegular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* NanumBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

FTextLayout LayOut(const FString& Text, float Size, float WrapWidth = 0.0f, float Scale = 1.0f)
{
    FTextLayoutSettings Settings;
    Settings.Font = FCoreStyle::GetDefaultFontStyle("Regular", Size);
    Settings.Scale = Scale;
    // A width of 0 turns wrapping off, and lines then end only at newlines.
    Settings.WrapWidth = WrapWidth;
    FTextLayout Layout;
    Layout.Layout(Text, Settings);
    return Layout;
}

// The pointers refer to elements inside the list, so they hold only while the list is not rebuilt.
// Collect them again after a Tick.
TArray<const FDrawElement*> TextElements(const FDrawList& List)
{
    TArray<const FDrawElement*> Found;
    for (const FDrawElement& Element : List.GetElements())
    {
        if (Element.Kind == EDrawElementKind::Text) Found.Add(&Element);
    }
    return Found;
}
} // namespace

TEST(UIText, KoreanWidthIsTheFontsOwnAdvanceSum)
{
    struct FCase
    {
        const char* Font;
        const char* Typeface;
        const char* Text;
        float Points;
    };
    const FCase Cases[] = {
        {NanumRegular, "Regular", "유닛 배치", 16.0f},
        {NanumRegular, "Regular", "인벤토리", 42.0f},
        {NanumBold, "Bold", "환경 설정", 23.0f},
    };
    for (const FCase& Case : Cases)
    {
        FFontFileMetrics Metrics;
        // Without the font there is nothing to compare with, so a failed load ends the test here.
        ASSERT_TRUE(Metrics.Load(Case.Font)) << Case.Font;
        // Points become pixels at 96 per inch, with 72 points to the inch: 42 points are 56
        // pixels, and 16 points are about 21.33.
        const double Expected = Metrics.TextWidth(FString(Case.Text), Case.Points * 96.0 / 72.0);
        // The layout scale changes the pixels, not the slate-unit width.
        for (const float Scale : {1.0f, 2.0f})
        {
            // Measure divides the scale out again, so both scales must give the same width to
            // within a hundredth of a unit.
            const FVector2D Size = FSlateFontMeasure::Measure(FString(Case.Text), FCoreStyle::GetDefaultFontStyle(Case.Typeface, Case.Points), Scale);
            EXPECT_NEAR(Size.X, Expected, 0.01) << Case.Text << " at scale " << Scale;
        }
    }
}

TEST(UIText, EverySymbolThePanelsUseHasAGlyph)
{
    FWidgetDriver Driver;
    const FString Symbols("→ ↑ ↶ ⇄ ⚡ × · Ⅱ ♪ ▼ » − …");
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(STextBlock).Text(FText::FromString(Symbols))]);
    // The list is read with no Tick after Add, so the test relies on Add leaving the layer
    // painted.
    const FDrawList& List = Driver.Viewport().GetDrawList();
    int32 Glyphs = 0;
    TArray<int32> Faces;
    for (const FDrawElement* Element : TextElements(List))
    {
        // One string can be split into several elements when the fallback chain changes face, so
        // the distinct faces are gathered here.
        Faces.AddUnique(Element->FontFaceId);
        for (int32 Index = Element->FirstGlyph; Index < Element->FirstGlyph + Element->NumGlyphs; ++Index)
        {
            // Glyph 0 is the missing-glyph shape in TrueType and OpenType fonts, so any other
            // index means some face in the chain has the character.
            EXPECT_NE(List.GetGlyphs()[Index].GlyphIndex, 0u) << "glyph " << Glyphs << " is missing";
            ++Glyphs;
        }
    }
    // One glyph per character, spaces included; the chain needs more than one face for these.
    EXPECT_EQ(Glyphs, Symbols.Len());
    EXPECT_GT(Faces.Num(), 1);
}

TEST(UIText, WrappingBreaksAfterSpacesAndKeepsLongWordsWhole)
{
    struct FCase
    {
        const char* Text;
        float WrapWidth;
        TArray<FString> Lines;
    };
    // This holds the width of the whole unwrapped text, not of a blank. One unit less forces a
    // break and one unit more does not, which pins the limit from both sides.
    const float Space = float(FSlateFontMeasure::Measure(FString("가나다 라마바"), FCoreStyle::GetDefaultFontStyle("Regular", 16.0f)).X);
    // After a wrap the blank stays at the end of the first line, as in "가나다 ". A newline belongs
    // to neither of the lines it separates.
    const TArray<FCase> Cases = {
        {"가나다 라마바", 0.0f, {"가나다 라마바"}},
        {"가나다 라마바", Space - 1.0f, {"가나다 ", "라마바"}},
        {"가나다 라마바", Space + 1.0f, {"가나다 라마바"}},
        {"첫 줄\n둘째 줄", 0.0f, {"첫 줄", "둘째 줄"}},
    };
    for (const FCase& Case : Cases)
    {
        const FString Text(Case.Text);
        const FTextLayout Layout = LayOut(Text, 16.0f, Case.WrapWidth);
        // The line counts must agree before the loop below uses one index for both arrays.
        ASSERT_EQ(Layout.GetLines().Num(), Case.Lines.Num()) << Case.Text << " wrapped at " << Case.WrapWidth;
        for (int32 Line = 0; Line < Case.Lines.Num(); ++Line)
        {
            const FTextLayoutLine& Range = Layout.GetLines()[Line];
            // End is exclusive, so the length is End minus Start: a range from 0 to 4 gives the
            // three syllables and the blank.
            EXPECT_EQ(Text.Mid(Range.Start, Range.End - Range.Start), Case.Lines[Line]);
        }
        EXPECT_NEAR(Layout.GetSize().Y, Layout.GetLineHeight() * Case.Lines.Num(), 1e-4);
    }
}

TEST(UIText, JustificationAndEllipsisPlaceTheGlyphs)
{
    struct FCase
    {
        ETextJustify Justify;
        ETextOverflowPolicy Overflow;
        float BoxWidth;
    };
    const FString Text("배치하기");
    // Measured with the same font and size as the painted block, so it can be used to work out
    // where the first glyph must start.
    const double Width = FSlateFontMeasure::Measure(Text, FCoreStyle::GetDefaultFontStyle("Regular", 20.0f)).X;
    const FCase Cases[] = {
        {ETextJustify::Left, ETextOverflowPolicy::Clip, 300.0f},
        {ETextJustify::Center, ETextOverflowPolicy::Clip, 300.0f},
        {ETextJustify::Right, ETextOverflowPolicy::Clip, 300.0f},
        {ETextJustify::Left, ETextOverflowPolicy::Ellipsis, float(Width * 0.6)},
    };
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
                   [
                       SNew(SBox).WidthOverride(Case.BoxWidth)
                       [
                           SNew(STextBlock).Text(FText::FromString(Text)).Font(FCoreStyle::GetDefaultFontStyle("Regular", 20.0f))
                               .Justification(Case.Justify).OverflowPolicy(Case.Overflow)
                       ]
                   ]);
        const FDrawList& List = Driver.Viewport().GetDrawList();
        const TArray<const FDrawElement*> Runs = TextElements(List);
        ASSERT_FALSE(Runs.IsEmpty());
        // The box starts at the viewport's left edge, so the glyph's position can be compared
        // directly with an offset inside the box.
        const double FirstPen = List.GetGlyphs()[Runs[0]->FirstGlyph].Position.X;
        if (Case.Overflow == ETextOverflowPolicy::Ellipsis)
        {
            // Fewer characters than the text, ended by the ellipsis, all within the box.
            int32 Count = 0;
            // The glyphs are summed over all runs, because the text and its ellipsis need not be
            // in one element. The text has four characters, so at most three glyphs may remain,
            // ellipsis included.
            for (const FDrawElement* Run : Runs) Count += Run->NumGlyphs;
            EXPECT_LT(Count, Text.Len());
            EXPECT_LT(List.GetGlyphs().Last().Position.X, Case.BoxWidth);
            continue;
        }
        // The free space is 300 less the text's width. A text 80 wide would start at 0 on the
        // left, at 110 centred and at 220 on the right.
        const double Expected = Case.Justify == ETextJustify::Left ? 0.0 : (Case.Justify == ETextJustify::Center ? (300.0 - Width) / 2 : 300.0 - Width);
        EXPECT_NEAR(FirstPen, Expected, 1e-3);
    }
}

TEST(UIText, ABoundTextIsReadAgainAtTheNextPaint)
{
    FWidgetDriver Driver;
    // The lambda below captures this string by reference, so assigning to it changes the text
    // without a call to the widget.
    FString Shown("3개");
    TSharedPtr<STextBlock> Count;
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SAssignNew(Count, STextBlock).Text_Lambda([&Shown] { return FText::FromString(Shown); })
               ]);
    // Size and glyph count are copied out before the change, since the next paint replaces both.
    const double Before = Count->GetDesiredSize().X;
    const int32 GlyphsBefore = Driver.Viewport().GetDrawList().GetGlyphs().Num();
    Shown = "12,000개";
    Driver.Tick();
    EXPECT_EQ(Count->GetText().ToString(), FString("12,000개"));
    // "3개" has two glyphs and "12,000개" has seven, comma included, hence five more.
    EXPECT_EQ(Driver.Viewport().GetDrawList().GetGlyphs().Num(), GlyphsBefore + 5);
    EXPECT_GT(Count->GetDesiredSize().X, Before);
}

TEST(UIText, ShadowAndOutlinePassesComeBeforeTheText)
{
    FWidgetDriver Driver;
    FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle("Bold", 18.0f);
    // A size above zero adds an outline pass of its own, which makes three runs with the shadow
    // and the text.
    Font.OutlineSettings.OutlineSize = 2.0f;
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
               [
                   SNew(STextBlock).Text(INVTEXT("스킬")).Font(Font).ColorAndOpacity(FLinearColor::White)
                       .ShadowOffset(FVector2D(2.0, 3.0)).ShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.5f))
               ]);
    const FDrawList& List = Driver.Viewport().GetDrawList();
    const TArray<const FDrawElement*> Runs = TextElements(List);
    // The runs are in paint order: shadow, outline, text. The later passes cover the earlier ones,
    // so the text ends up on top.
    ASSERT_EQ(Runs.Num(), 3);
    EXPECT_EQ(Runs[0]->Color, FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
    // Shadow and text begin with the same glyph, so the difference of their positions is exactly
    // the shadow offset of (2, 3).
    EXPECT_NEAR(List.GetGlyphs()[Runs[0]->FirstGlyph].Position.X - List.GetGlyphs()[Runs[2]->FirstGlyph].Position.X, 2.0, 1e-6);
    EXPECT_NEAR(List.GetGlyphs()[Runs[0]->FirstGlyph].Position.Y - List.GetGlyphs()[Runs[2]->FirstGlyph].Position.Y, 3.0, 1e-6);
    // Only the outline run is checked to carry the width of 2. The text run has 0, so it is drawn
    // at normal weight over the outline.
    EXPECT_FLOAT_EQ(Runs[1]->OutlineWidth, 2.0f);
    EXPECT_FLOAT_EQ(Runs[2]->OutlineWidth, 0.0f);
    EXPECT_EQ(Runs[2]->Color, FLinearColor::White);
}
