/*
 * Checks how FGuid values are written as text, read back, compared and generated. Fixed values pin
 * the exact output first, then round trips send several values through each entry of Formats using
 * both the strict and the format-detecting parser. The rejection test starts from a recognisable
 * value, so it proves both that bad text is refused and that the output argument stays unchanged.
 * The last test covers generated values, hashing, invalidation and ordering.
 */
#include "Core/Guid.h"
#include "Core/String.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace
{
// The round-trip test loops over this list, so a new format is covered there only once it is added
// here.
const EGuidFormats Formats[] = {EGuidFormats::Digits, EGuidFormats::DigitsWithHyphens, EGuidFormats::Base36Encoded};
} // namespace

TEST(Guid, KnownTexts)
{
    struct FCase
    {
        FGuid Guid;
        // A null text in any of these three fields skips that format for the case.
        const char* Digits;
        const char* Hyphens;
        const char* Base36;
    };
    // The four words run from most to least significant. In base 36, 35 is the single digit Z and
    // 36 carries to 10, while {0, 0, 1, 0} is 2^32 and gives 1Z141Z4. The all-ones value shows
    // that 2^128 - 1 still fits in 25 digits.
    const FCase Cases[] = {
        {{0x01234567, 0x89ABCDEF, 0xDEADBEEF, 0x0BADF00D}, "0123456789ABCDEFDEADBEEF0BADF00D",
         "01234567-89AB-CDEF-DEAD-BEEF0BADF00D", nullptr},
        {{0, 0, 0, 35}, "00000000000000000000000000000023", "00000000-0000-0000-0000-000000000023", "000000000000000000000000Z"},
        {{0, 0, 0, 36}, nullptr, nullptr, "0000000000000000000000010"},
        {{0, 0, 1, 0}, nullptr, nullptr, "0000000000000000001Z141Z4"},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
         "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", "F5LXX1ZZ5PNORYNQGLHZMSP33"},
    };
    for (const FCase& Case : Cases)
    {
        if (Case.Digits) { EXPECT_EQ(Case.Guid.ToString(), FString(Case.Digits)); }
        if (Case.Hyphens) { EXPECT_EQ(Case.Guid.ToString(EGuidFormats::DigitsWithHyphens), FString(Case.Hyphens)); }
        if (Case.Base36) { EXPECT_EQ(Case.Guid.ToString(EGuidFormats::Base36Encoded), FString(Case.Base36)); }
    }
}

TEST(Guid, EveryFormatRoundTrips)
{
    // Besides zero and all ones, one value sets just the highest and the lowest of the 128 bits,
    // so a lost end or a sign error would show.
    const FGuid Guids[] = {FGuid(), FGuid(1, 2, 3, 4), FGuid(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF),
                           FGuid(0x80000000, 0, 0, 1), FGuid::NewGuid()};
    for (const FGuid& Guid : Guids)
    {
        for (EGuidFormats Format : Formats)
        {
            const FString Text = Guid.ToString(Format);
            FGuid Exact;
            // ParseExact is told the format, while Parse has to work it out from the text alone.
            ASSERT_TRUE(FGuid::ParseExact(Text, Format, Exact)) << Text.ToUtf8();
            EXPECT_EQ(Exact, Guid) << Text.ToUtf8();
            FGuid Any;
            ASSERT_TRUE(FGuid::Parse(Text, Any)) << Text.ToUtf8();
            EXPECT_EQ(Any, Guid);
            // Parse accepts lower case in all three formats; ParseExact refuses it for base 36, as
            // the rejection table shows.
            ASSERT_TRUE(FGuid::Parse(Text.ToLower(), Any)) << Text.ToUtf8();
            EXPECT_EQ(Any, Guid);
        }
    }
}

TEST(Guid, BadTextIsRejected)
{
    struct FCase
    {
        const char* Text;
        EGuidFormats Format;
    };
    // The hexadecimal cases cover a missing digit, a letter beyond F, hyphens where none belong, a
    // hyphen one place early and an X in place of a hyphen. Base 36 also needs a range check,
    // because 25 digits can express numbers above 128 bits.
    const FCase Cases[] = {
        {"", EGuidFormats::Digits},
        {"0123456789ABCDEFDEADBEEF0BADF00", EGuidFormats::Digits},
        {"0123456789ABCDEFDEADBEEF0BADF00G", EGuidFormats::Digits},
        {"01234567-89AB-CDEF-DEAD-BEEF0BADF00D", EGuidFormats::Digits},
        {"0123456-789AB-CDEF-DEAD-BEEF0BADF00D", EGuidFormats::DigitsWithHyphens},
        {"01234567-89AB-CDEF-DEADXBEEF0BADF00D", EGuidFormats::DigitsWithHyphens},
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZ", EGuidFormats::Base36Encoded}, // above 2^128 - 1
        {"F5LXX1ZZ5PNORYNQGLHZMSP34", EGuidFormats::Base36Encoded}, // 2^128 exactly
        {"000000000000000000000000-", EGuidFormats::Base36Encoded},
        {"00000000000000000000000z", EGuidFormats::Base36Encoded},
        {"000000000000000000000000z", EGuidFormats::Base36Encoded}, // exact form is upper case
    };
    for (const FCase& Case : Cases)
    {
        FGuid Guid(9, 9, 9, 9);
        EXPECT_FALSE(FGuid::ParseExact(FString(Case.Text), Case.Format, Guid)) << Case.Text;
        EXPECT_EQ(Guid, FGuid(9, 9, 9, 9));
    }
    FGuid Guid(9, 9, 9, 9);
    // Text in braces is refused too. One Guid serves the whole loop, since no failed call may
    // change it.
    for (const char* Bad : {"", "xyz", "0123456789ABCDEFDEADBEEF0BADF00", "{01234567-89AB-CDEF-DEAD-BEEF0BADF00D}",
                            "ZZZZZZZZZZZZZZZZZZZZZZZZZ"})
    {
        EXPECT_FALSE(FGuid::Parse(FString(Bad), Guid)) << Bad;
    }
    EXPECT_EQ(Guid, FGuid(9, 9, 9, 9));
}

TEST(Guid, NewGuidsAreValidDistinctAndHashable)
{
    std::unordered_set<FGuid> Seen;
    for (int32 Index = 0; Index < 64; ++Index)
    {
        const FGuid Guid = FGuid::NewGuid();
        EXPECT_TRUE(Guid.IsValid());
        // insert reports false in second for a value already present, so this line checks
        // distinctness as well as hashing.
        EXPECT_TRUE(Seen.insert(Guid).second) << Guid.ToString().ToUtf8();
    }
    // This is a copy: the elements of a set are constant, and Invalidate changes the value.
    FGuid Guid = *Seen.begin();
    Guid.Invalidate();
    EXPECT_FALSE(Guid.IsValid());
    EXPECT_EQ(Guid, FGuid());
    // Earlier words weigh more, so 1 in the third word outranks 5 in the fourth.
    EXPECT_LT(FGuid(0, 0, 0, 5), FGuid(0, 0, 1, 0));
}
