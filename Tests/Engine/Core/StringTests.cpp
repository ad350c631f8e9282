/*
 * Pins down how FString converts, cuts, searches, splits, formats and parses text, along with the
 * FChar classes and the use of strings as map keys. Text is held as UTF-16 units, so lengths, cut
 * positions and search results count units, and a character such as 😀 takes two. Most expectations
 * are UTF-8 literals that pass through the conversions tested first, so a fault there can make
 * many later tests fail too. Look at the StringUtf tests first when that happens.
 */
#include "Core/Map.h"
#include "Core/String.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds a string straight from UTF-16 units without passing through the UTF-8 conversion, so the
// two ways of making a string can be compared.
FString U16(std::u16string Units)
{
    return FString(std::move(Units));
}

TEST(StringUtf, MixedTextRoundTripsAndCountsUtf16Units)
{
    struct FCase { const char* Utf8; int32 Units; int32 CodePoints; };
    // The last row has eight characters of one unit, counting the spaces, and two houses of two
    // units each: 8 + 4 = 12 units but 8 + 2 = 10 code points.
    const FCase Cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"안녕하세요", 5, 5},
        {"😀", 2, 1},
        {"가😀a", 4, 3},
        {"Ж é 中 あ 🏠🏠", 12, 10},
    };
    for (const FCase& Case : Cases)
    {
        const FString Text(Case.Utf8);
        EXPECT_EQ(Text.Len(), Case.Units) << Case.Utf8;
        EXPECT_EQ(Text.NumCodePoints(), Case.CodePoints) << Case.Utf8;
        EXPECT_EQ(Text.ToUtf8(), Case.Utf8);
    }
    // 😀 is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D and lower ten bits
    // 0x200 give the pair D83D, DE00.
    EXPECT_EQ(FString("가😀").GetStd(), (std::u16string{0xAC00, 0xD83D, 0xDE00}));
}

TEST(StringUtf, InvalidUtf8BecomesReplacementCharacters)
{
    struct FCase { std::string Bytes; std::u16string Expected; };
    // A sequence that starts well but is cut short becomes one replacement, so E4 B8 gives one.
    // Bytes that cannot belong together are replaced one by one, so C0 AF gives two. The literal
    // "a\x80" "b" is split because a hex escape would otherwise swallow the "b" as another digit.
    const FCase Cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80" "b", u"a\uFFFDb"},
        {"\xE4\xB8", u"\uFFFD"},                       // truncated three-byte sequence
        {"\xE4\xB8" "a", u"\uFFFDa"},
        {"\xF0\x9F\x98", u"\uFFFD"},                   // truncated four-byte sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                 // overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},       // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // UTF-8-encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xEC\x95\x88\xFF\xEB\x85\x95", u"안\uFFFD녕"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Utf::Utf8ToUtf16(Case.Bytes), Case.Expected) << testing::PrintToString(Case.Bytes);
}

// Converting into a string that held other text replaces all of it, for every length around the eight-byte
// blocks ASCII is widened in and wherever the first byte that is not ASCII falls.
TEST(StringUtf, ConvertsIntoAStringThatHeldOtherText)
{
    struct FOther { const char* Utf8; std::u16string Units; };
    const FOther Others[] = {{"한", u"한"}, {"\xFF", u"\uFFFD"}, {"😀", u"😀"}};
    // The same string is reused for every call on purpose. It starts out long, so a conversion
    // that failed to shorten it would leave old text at the end.
    std::u16string Out = u"earlier text, longer than most of the cases below";
    // Lengths up to 33 cover zero to four full blocks of eight, with every possible remainder.
    for (size_t Length = 0; Length <= 33; ++Length)
    {
        std::string Ascii;
        std::u16string AsciiUnits;
        for (size_t Index = 0; Index < Length; ++Index)
        {
            // The values run 0x7F, 0x02, 0x7D, 0x04 and so on. They stay within ASCII, are never
            // zero and never repeat for these lengths, so a swapped, skipped or doubled unit shows
            // up.
            const char Byte = static_cast<char>(Index % 2 == 0 ? 0x7F - Index : 0x01 + Index);
            Ascii += Byte;
            AsciiUnits += static_cast<char16_t>(Byte);
        }
        Utf::Utf8ToUtf16(Ascii, Out);
        EXPECT_EQ(Out, AsciiUnits) << "ASCII of " << Length;
        // A three-byte character, an invalid byte and a surrogate pair are each inserted at every
        // position, both ends included, so the switch away from ASCII happens at every offset
        // within a block.
        for (const FOther& Other : Others)
            for (size_t At = 0; At <= Length; ++At)
            {
                Utf::Utf8ToUtf16(Ascii.substr(0, At) + Other.Utf8 + Ascii.substr(At), Out);
                EXPECT_EQ(Out, AsciiUnits.substr(0, At) + Other.Units + AsciiUnits.substr(At)) << Other.Utf8 << " at " << At << " of " << Length;
            }
    }
}

TEST(StringUtf, UnpairedSurrogatesBecomeReplacementInUtf8)
{
    struct FCase { std::u16string Units; const char* Utf8; };
    // A high surrogate pairs only with a low one right after it. In D83D D83D DE00 the first unit
    // is therefore replaced and the other two form 😀, while a pair in the wrong order gives two
    // replacements.
    const FCase Cases[] = {
        {{0xD83D}, "\uFFFD"},
        {{u'a', 0xDE00, u'b'}, "a\uFFFDb"},
        {{0xDE00, 0xD83D}, "\uFFFD\uFFFD"},
        {{0xD83D, 0xD83D, 0xDE00}, "\uFFFD😀"},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(Utf::Utf16ToUtf8(Case.Units), Case.Utf8);
}

TEST(StringSlicing, CutsCountUnitsAndNeverSplitAPair)
{
    enum class EOp { Left, Right, Mid, LeftChop, RightChop };
    // A is a count for every operation except Mid, where it is the start and B the count. The
    // other operations ignore B.
    struct FCase { const char* Text; EOp Op; int32 A; int32 B; const char* Expected; };
    // A cut inside a pair drops the whole pair. "a😀b" has four units, so Right by 2 would start in
    // the middle of the emoji and gives "b". Mid clamps its range and not its count: start -2 with
    // count 5 covers -2 to 3, which leaves "abc" and not five letters.
    const FCase Cases[] = {
        {"가나다라", EOp::Left, 2, 0, "가나"},
        {"가나다라", EOp::Right, 3, 0, "나다라"},
        {"a😀b", EOp::Left, 2, 0, "a"},    // the cut falls inside the pair: the pair is left out
        {"a😀b", EOp::Left, 3, 0, "a😀"},
        {"a😀b", EOp::Right, 2, 0, "b"},
        {"a😀b", EOp::Right, 3, 0, "😀b"},
        {"a😀b", EOp::Mid, 1, 2, "😀"},
        {"a😀b", EOp::Mid, 1, 1, ""},
        {"a😀b", EOp::Mid, 2, 2, "b"},
        {"a😀b", EOp::LeftChop, 2, 0, "a"},
        {"😀b", EOp::RightChop, 1, 0, "b"},
        {"abcdef", EOp::Mid, -2, 5, "abc"},
        {"abcdef", EOp::Mid, 4, 99, "ef"},
        {"abcdef", EOp::Mid, 9, 1, ""},
        {"abc", EOp::Left, -1, 0, ""},
        {"abc", EOp::Left, 99, 0, "abc"},
        {"abc", EOp::Right, 99, 0, "abc"},
        {"abc", EOp::LeftChop, 5, 0, ""},
    };
    for (const FCase& Case : Cases)
    {
        const FString Text(Case.Text);
        FString Result;
        switch (Case.Op)
        {
        case EOp::Left: Result = Text.Left(Case.A); break;
        case EOp::Right: Result = Text.Right(Case.A); break;
        case EOp::Mid: Result = Text.Mid(Case.A, Case.B); break;
        // LeftChop removes A units from the end and RightChop removes them from the start.
        case EOp::LeftChop: Result = Text.LeftChop(Case.A); break;
        case EOp::RightChop: Result = Text.RightChop(Case.A); break;
        }
        EXPECT_EQ(Result.ToUtf8(), Case.Expected) << Case.Text << " op " << int(Case.Op) << " " << Case.A;
    }
}

TEST(StringCase, FoldsAsciiLettersOnly)
{
    // Letters outside ASCII keep their case, so é stays as it is next to letters that change.
    EXPECT_EQ(FString("abc가z Àé").ToUpper(), FString("ABC가Z Àé"));
    EXPECT_EQ(FString("ABC가Z ÀÉ").ToLower(), FString("abc가z ÀÉ"));

    struct FCase { const char* A; const char* B; bool bEqualIgnoringCase; };
    const FCase Cases[] = {
        {"HeLLo", "hello", true},
        {"의자", "의자", true},
        {"Ä", "ä", false},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"[", "{", false}, // 0x5B and 0x7B differ by 32 but are no letters
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FString(Case.A).Equals(Case.B, ESearchCase::IgnoreCase), Case.bEqualIgnoringCase) << Case.A << " " << Case.B;
        // Compare must return zero exactly when Equals is true, or sorting and equality would
        // disagree.
        EXPECT_EQ(FString(Case.A).Compare(Case.B, ESearchCase::IgnoreCase) == 0, Case.bEqualIgnoringCase);
    }
    EXPECT_NE(FString("abc"), FString("ABC"));
    EXPECT_LT(FString("Apple").Compare("banana", ESearchCase::IgnoreCase), 0);
    // With case respected the unit values decide: "a" is 0x61 and "B" is 0x42, so "apple" comes
    // after "Banana".
    EXPECT_GT(FString("apple").Compare("Banana", ESearchCase::CaseSensitive), 0);
}

TEST(StringSearch, FindHonoursCaseDirectionAndStart)
{
    constexpr ESearchCase Ignore = ESearchCase::IgnoreCase;
    constexpr ESearchCase Exact = ESearchCase::CaseSensitive;
    // Start depends on the direction. From the start it is the first index tried, from the end it
    // is the limit at which a match must have ended, and INDEX_NONE searches the whole text.
    struct FCase { const char* Text; const char* Sub; ESearchCase Case; ESearchDir Dir; int32 Start; int32 Expected; };
    // "Hello hello" is 11 units long and its second match covers 6 to 11. Searching back from 10
    // therefore falls through to index 0, while 11 still finds 6.
    const FCase Cases[] = {
        {"Hello hello", "HELLO", Ignore, ESearchDir::FromStart, INDEX_NONE, 0},
        {"Hello hello", "hello", Exact, ESearchDir::FromStart, INDEX_NONE, 6},
        {"Hello hello", "hello", Ignore, ESearchDir::FromStart, 1, 6},
        {"Hello hello", "hello", Ignore, ESearchDir::FromEnd, INDEX_NONE, 6},
        {"Hello hello", "hello", Ignore, ESearchDir::FromEnd, 10, 0}, // must end at or before 10
        {"Hello hello", "hello", Ignore, ESearchDir::FromEnd, 11, 6},
        {"Hello", "", Ignore, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
        {"He", "Hello", Ignore, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
        {"가나다나", "나", Ignore, ESearchDir::FromEnd, INDEX_NONE, 3},
        {"😀가", "가", Ignore, ESearchDir::FromStart, INDEX_NONE, 2},
        {"aaa", "a", Ignore, ESearchDir::FromStart, 5, INDEX_NONE},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FString(Case.Text).Find(Case.Sub, Case.Case, Case.Dir, Case.Start), Case.Expected) << Case.Text << " / " << Case.Sub;

    // Without a case argument these searches ignore case, unlike operator== on strings.
    EXPECT_TRUE(FString("SM_Frame04").Contains("sm_frame"));
    EXPECT_FALSE(FString("SM_Frame04").Contains("sm_frame", Exact));
    EXPECT_TRUE(FString("Chair.GLB").EndsWith(".glb"));
    EXPECT_FALSE(FString("Chair.GLB").EndsWith(".glb", Exact));
    EXPECT_TRUE(FString("/Game/Maps").StartsWith("/game"));
    // An empty prefix counts as no match, in line with Find, which returns INDEX_NONE for an empty
    // search text.
    EXPECT_FALSE(FString("abc").StartsWith(""));
    EXPECT_FALSE(FString("ab").EndsWith("xab"));
}

TEST(StringSearch, ReplaceIsLeftToRightAndNonOverlapping)
{
    struct FCase { const char* Text; const char* From; const char* To; ESearchCase Case; const char* Expected; int32 Count; };
    // Text that was put in is not searched again, so replacing "a" by "aa" in "ab" stops after one
    // change. In "aaa" the match "aa" uses up the first two letters and the last one stays.
    const FCase Cases[] = {
        {"aAa", "a", "b", ESearchCase::IgnoreCase, "bbb", 3},
        {"aAa", "a", "b", ESearchCase::CaseSensitive, "bAb", 2},
        {"aaa", "aa", "x", ESearchCase::IgnoreCase, "xa", 1},
        {"ab", "a", "aa", ESearchCase::IgnoreCase, "aab", 1},
        {"abc", "", "x", ESearchCase::IgnoreCase, "abc", 0},
        {"가나가", "가", "다", ESearchCase::IgnoreCase, "다나다", 2},
        {"x😀y", "😀", "", ESearchCase::IgnoreCase, "xy", 1},
    };
    for (const FCase& Case : Cases)
    {
        FString Text(Case.Text);
        // Replace returns a new string and leaves Text alone, which is why ReplaceInline can still
        // find every match on the next line.
        EXPECT_EQ(Text.Replace(Case.From, Case.To, Case.Case).ToUtf8(), Case.Expected);
        EXPECT_EQ(Text.ReplaceInline(Case.From, Case.To, Case.Case), Case.Count);
        EXPECT_EQ(Text.ToUtf8(), Case.Expected);
    }
}

TEST(StringSplit, ParseIntoArrayPiecesAndCulling)
{
    struct FCase { const char* Text; const char* Separator; bool bCull; TArray<FString> Expected; };
    // Without culling there is one piece more than there are separators, so an empty text gives a
    // single empty piece; with culling it gives none. An empty separator leaves the text whole.
    const FCase Cases[] = {
        {"a,,b", ",", true, {"a", "b"}},
        {"a,,b", ",", false, {"a", "", "b"}},
        {",a,", ",", false, {"", "a", ""}},
        {"", ",", true, {}},
        {"", ",", false, {""}},
        {"a--b--", "--", true, {"a", "b"}},
        {"abc", "", true, {"abc"}},
        {"aXbxc", "x", true, {"aXb", "c"}}, // separators match exactly
        {"의자, 책상", ", ", true, {"의자", "책상"}},
    };
    for (const FCase& Case : Cases)
    {
        // The array starts with an old entry to show that the call clears its output and does not
        // append.
        TArray<FString> Parts{"stale"};
        EXPECT_EQ(FString(Case.Text).ParseIntoArray(Parts, Case.Separator, Case.bCull), Case.Expected.Num());
        EXPECT_EQ(Parts, Case.Expected) << Case.Text;
    }

    TArray<FString> Lines;
    FString("a\r\nb\n\nc\r").ParseIntoArrayLines(Lines, true);
    EXPECT_EQ(Lines, (TArray<FString>{"a", "b", "c"}));
    // "\r\n" counts as one break, and a lone "\n" or "\r" as one each. The final "\r" therefore
    // leaves an empty last line when nothing is culled.
    FString("a\r\nb\n\nc\r").ParseIntoArrayLines(Lines, false);
    EXPECT_EQ(Lines, (TArray<FString>{"a", "b", "", "c", ""}));
}

TEST(StringSplit, SplitAtFirstOrLastSeparator)
{
    FString Left = "untouched", Right = "untouched";
    EXPECT_TRUE(FString("Key=Value=X").Split("=", &Left, &Right));
    EXPECT_EQ(Left, "Key");
    EXPECT_EQ(Right, "Value=X");
    EXPECT_TRUE(FString("Key=Value=X").Split("=", &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_EQ(Left, "Key=Value");
    EXPECT_EQ(Right, "X");
    // Case is ignored by default, so "x" splits at the "X". Either output may be null when the
    // caller does not need that side.
    EXPECT_TRUE(FString("BP_ChairX_C").Split("x", &Left, nullptr));
    EXPECT_EQ(Left, "BP_Chair");
    EXPECT_FALSE(FString("NoSeparator").Split("=", &Left, &Right));
    // A failed split writes nothing. Left still holds the result of the previous call, and Right
    // that of the call before, which was the last to pass it.
    EXPECT_EQ(Left, "BP_Chair");
    EXPECT_EQ(Right, "X");
}

TEST(StringTransform, TrimUsesUnicodeSpacesAndPathJoinKeepsOneSlash)
{
    // The ideographic space U+3000 is trimmed like an ordinary one, but the space between the two
    // words stays.
    EXPECT_EQ(FString(" \t가 나\u3000\n").TrimStartAndEnd(), FString("가 나"));
    EXPECT_EQ(FString("\u00A0x\u2003").TrimStart(), FString("x\u2003"));
    EXPECT_EQ(FString("\u00A0x\u2003").TrimEnd(), FString("\u00A0x"));
    EXPECT_EQ(FString(" \u2028 ").TrimStartAndEnd(), FString());

    struct FCase { const char* A; const char* B; const char* Expected; };
    // An empty side adds no slash, so joining never turns a relative path into an absolute one.
    const FCase Cases[] = {{"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"}, {"/", "x", "/x"}};
    for (const FCase& Case : Cases) EXPECT_EQ((FString(Case.A) / FString(Case.B)).ToUtf8(), Case.Expected);
}

TEST(StringNumbers, SanitizeFloatIsShortestRoundTripWithADecimal)
{
    struct FCase { double Value; const char* Expected; };
    // The text has the fewest digits that read back as the same double, is never written with an
    // exponent and gets ".0" when it is whole. Negative zero keeps its sign, and infinity has no
    // decimal part.
    const FCase Cases[] = {
        {1.0, "1.0"}, {0.25, "0.25"}, {-3.5, "-3.5"}, {100.0, "100.0"}, {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"}, {1e21, "1000000000000000000000.0"}, {-0.0, "-0.0"},
        {0.000125, "0.000125"}, {INFINITY, "inf"},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FString::SanitizeFloat(Case.Value).ToUtf8(), Case.Expected);
    // 5e-324 is the smallest positive double, so the round trip is also checked at the very end of
    // the range.
    for (const double Value : {0.1, 1.0 / 3.0, 123456.789, 5e-324})
        EXPECT_EQ(FString::SanitizeFloat(Value).ToDouble(), Value);

    // A float must be shortened as a float. Widened to double first, 0.1f shows the digits
    // 0.10000000149011612, as the third check does on purpose.
    EXPECT_EQ(FString::SanitizeFloat(0.1f), FString("0.1"));
    EXPECT_EQ(FString::SanitizeFloat(3.14159f), FString("3.14159"));
    EXPECT_EQ(FString::SanitizeFloat(double(0.1f)), FString("0.10000000149011612"));
    // INT64_MIN has no positive counterpart in 64 bits, so code that negates first and then prints
    // would overflow.
    EXPECT_EQ(FString::FromInt(INT64_MIN), FString("-9223372036854775808"));
}

TEST(StringNumbers, ParsingAcceptsSurroundingSpaceAndRejectsGarbage)
{
    struct FIntCase { const char* Text; int32 Expected; };
    // The argument -1 is what a failed parse returns, so no row may expect a real -1. 2147483648
    // is one above the int32 maximum and must fail, not wrap round.
    const FIntCase IntCases[] = {
        {" 42 ", 42}, {"-7", -7}, {"+5", 5}, {"\u3000 9\t", 9}, {"2147483647", 2147483647},
        {"12abc", -1}, {"", -1}, {"   ", -1}, {"2147483648", -1}, {"3.5", -1}, {"+-5", -1}, {"4 2", -1}, {"٣", -1},
    };
    for (const FIntCase& Case : IntCases) EXPECT_EQ(FString(Case.Text).ToInt32(-1), Case.Expected) << Case.Text;
    EXPECT_EQ(FString("9000000000").ToInt64(), 9000000000);

    struct FDoubleCase { const char* Text; double Expected; };
    // The words "nan" and "inf" are refused, and so is 1e999, which is too large for a double.
    const FDoubleCase DoubleCases[] = {
        {"2.5", 2.5}, {" -0.5 ", -0.5}, {"1e3", 1000.0}, {".5", 0.5}, {"+7", 7.0},
        {"nan", -1.0}, {"inf", -1.0}, {"abc", -1.0}, {"1.5x", -1.0}, {"", -1.0}, {"-", -1.0}, {"1e999", -1.0},
    };
    for (const FDoubleCase& Case : DoubleCases) EXPECT_EQ(FString(Case.Text).ToDouble(-1.0), Case.Expected) << Case.Text;

    struct FNumericCase { const char* Text; bool bNumeric; };
    const FNumericCase NumericCases[] = {
        {"12", true}, {"-1.5", true}, {"+3", true}, {"5.", true}, {".5", true},
        {".", false}, {"-", false}, {"1.2.3", false}, {"", false}, {" 1", false}, {"1e5", false}, {"１", false},
    };
    for (const FNumericCase& Case : NumericCases) EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << Case.Text;
}

enum class ESampleMode : uint8 { First, Second, Third };

// Stands for any type that has a ToString method, which Printf can print through "%s".
struct FSampleWithText
{
    FString ToString() const { return FString("표시"); }
};

TEST(StringPrintf, ConvertsEngineStringsToUtf8)
{
    const FString Korean("의자");
    // Engine strings, UTF-16 pointers, std::string and objects with ToString can all be passed to
    // "%s" directly. An enum goes to "%d" as its number, so Third prints 2.
    EXPECT_EQ(FString::Printf("%s=%d", Korean, 5), FString("의자=5"));
    EXPECT_EQ(FString::Printf("[%s]", *FString("😀")), FString("[😀]"));
    EXPECT_EQ(FString::Printf("%s%s", u"가", "나"), FString("가나"));
    EXPECT_EQ(FString::Printf("%s/%s", FSampleWithText(), std::string("std")), FString("표시/std"));
    EXPECT_EQ(FString::Printf("%.2f %d", 1.5f, ESampleMode::Third), FString("1.50 2"));
    EXPECT_EQ(FString::Printf("plain"), FString("plain"));
    EXPECT_EQ(FString::Printf("%s", FString()), FString());
}

TEST(StringChar, ClassifiesLettersAndSpaces)
{
    for (const TCHAR Letter : {u'a', u'Z', u'가', u'힣', u'ㄱ', u'ㅏ', TCHAR(0x1100), u'é', u'Ж', u'Ω', u'中', u'あ', u'ア', u'ｱ', u'Ａ'})
        EXPECT_TRUE(FChar::IsAlpha(Letter)) << int(Letter);
    // "×" sits among the accented Latin letters and "・" in the Katakana block, so testing whole
    // ranges would wrongly accept them. Half of a surrogate pair is not a letter either.
    for (const TCHAR Other : {u'1', u'_', u' ', u'!', u'×', u'。', u'・', TCHAR(0xD83D), TCHAR(0xDE00), u'\u3000'})
        EXPECT_FALSE(FChar::IsAlpha(Other)) << int(Other);
    EXPECT_TRUE(FChar::IsAlnum(u'7'));

    for (const TCHAR Space : {u' ', u'\t', u'\n', u'\r', TCHAR(0xA0), TCHAR(0x3000), TCHAR(0x2003), TCHAR(0x2028), TCHAR(0x2029)})
        EXPECT_TRUE(FChar::IsWhitespace(Space)) << int(Space);
    // The zero-width space U+200B and the byte order mark U+FEFF are not white space in Unicode,
    // despite the name of the first.
    for (const TCHAR Other : {u'a', u'_', TCHAR(0x200B), TCHAR(0xFEFF), u'가'})
        EXPECT_FALSE(FChar::IsWhitespace(Other)) << int(Other);
}

TEST(StringHash, KeysAreExact)
{
    TMap<FString, int32> Map;
    Map.Add("Chair", 1);
    Map.Add("CHAIR", 2);
    // This key is built from units and looked up below from UTF-8, so both ways must give equal
    // strings with equal hashes. Keys keep their case even though searches ignore it by default.
    Map.Add(U16({u'의', u'자'}), 3);
    EXPECT_EQ(Map.Num(), 3);
    EXPECT_EQ(Map.FindRef("Chair"), 1);
    EXPECT_EQ(Map.FindRef("의자"), 3);
    EXPECT_FALSE(Map.Contains("chair"));
}
} // namespace
