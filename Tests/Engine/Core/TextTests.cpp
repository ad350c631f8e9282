/*
 * Checks the text FText builds for display: grouped numbers, percentages, filled patterns and
 * names. Each test makes an FText, turns it into a string and compares that with a literal. The
 * number results also serve as arguments for Format, so grouping has to survive being put into a
 * pattern.
 */
#include "Core/Name.h"
#include "Core/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(Text, AsNumberGroupsIntegerThousands)
{
    struct FCase { int64 Value; const char* Expected; };
    // Digits are grouped from the right and the minus sign is not counted, so -999 gets no comma
    // and -1000 becomes "-1,000".
    const FCase Cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {5000, "5,000"}, {-999, "-999"}, {-1000, "-1,000"},
        {100000, "100,000"}, {-1234567, "-1,234,567"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FText::AsNumber(Case.Value).ToString().ToUtf8(), Case.Expected);

    const int32 Count = 12345;
    // A uint8 is a character type in C++, so this makes sure it is shown as a number.
    const uint8 Small = 200;
    EXPECT_EQ(FText::AsNumber(Count).ToString(), FString("12,345"));
    EXPECT_EQ(FText::AsNumber(Small).ToString(), FString("200"));
}

TEST(Text, AsNumberRoundsFractionsAndDropsTrailingZeros)
{
    struct FCase { double Value; int32 Digits; const char* Expected; };
    // Digits is an upper limit, not a fixed width. Rounding comes before grouping, so 999999.9996
    // carries over to "1,000,000", and -0.0004 rounds to zero and loses its minus sign.
    const FCase Cases[] = {
        {1234.5, 3, "1,234.5"}, {1234.5678, 2, "1,234.57"}, {2.0, 3, "2"}, {0.125, 3, "0.125"},
        {-0.0004, 3, "0"}, {999999.9996, 3, "1,000,000"}, {-1234567.126, 2, "-1,234,567.13"},
        {12.6, 0, "13"}, {-2.5001, 1, "-2.5"}, {0.1, 20, "0.1"}, {NAN, 3, "NaN"}, {-INFINITY, 3, "-∞"},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FText::AsNumber(Case.Value, Case.Digits).ToString().ToUtf8(), Case.Expected) << Case.Value;
    EXPECT_EQ(FText::AsNumber(2500.25f).ToString(), FString("2,500.25"));

    EXPECT_EQ(FText::AsPercent(0.25).ToString(), FString("25%"));
    // The ratio is multiplied by 100 and then grouped, so 12.5 becomes 1250 and is shown as
    // "1,250%".
    EXPECT_EQ(FText::AsPercent(12.5).ToString(), FString("1,250%"));
}

TEST(Text, FormatFillsOrderedPlaceholders)
{
    const FText A = INVTEXT("a"), B = INVTEXT("b");
    struct FCase { const char* Pattern; std::initializer_list<FText> Arguments; const char* Expected; };
    // Doubled braces stand for single ones, so "{{0}}" comes out as "{0}" and is not filled. An
    // index without an argument, a name or an unclosed brace stays as written, and so does
    // 99999999999, which does not fit in 32 bits.
    const FCase Cases[] = {
        {"{0} and {1}", {A, B}, "a and b"},
        {"{1}{0}{1}", {A, B}, "bab"},
        {"{2} stays", {A}, "{2} stays"},
        {"{{0}} is {0}", {A}, "{0} is a"},
        {"{name} {0", {A}, "{name} {0"},
        {"{} {-1} { 0}", {A}, "{} {-1} { 0}"},
        {"lone } and {", {}, "lone } and {"},
        {"{99999999999} big", {A}, "{99999999999} big"},
        {"GLB {0}개를 찾지 못해", {FText::AsNumber(3)}, "GLB 3개를 찾지 못해"},
        {"", {A}, ""},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FText::Format(INVTEXT(Case.Pattern), Case.Arguments).ToString().ToUtf8(), Case.Expected) << Case.Pattern;

    EXPECT_EQ(FText::Format(INVTEXT("{0}x{1}"), FText::AsNumber(1000), B).ToString(), FString("1,000xb"));
}

TEST(Text, FromNameAndEmpty)
{
    EXPECT_EQ(FText::FromName(FName("TextTest_Lamp")).ToString(), FString("TextTest_Lamp"));
    // A default name has the text "None", so the result is not empty.
    EXPECT_EQ(FText::FromName(FName()).ToString(), FString("None"));
    EXPECT_TRUE(FText::GetEmpty().IsEmpty());
    EXPECT_TRUE(INVTEXT("같음").EqualTo(FText::FromString(FString("같음"))));
}
} // namespace
