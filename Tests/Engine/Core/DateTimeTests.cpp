/*
 * Checks FDateTime and FTimespan from calendar fields to ticks and text and back. Formatting is
 * tested together with parsing, so a moment must survive the round trip as far as its text form
 * can carry it. Further tests cover arithmetic over calendar boundaries, texts that must be
 * refused, and offsets that are folded into UTC. The last one changes the time zone of the process
 * and has to restore it before it checks anything.
 */
#include "Core/DateTime.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// One moment as numbers and in three text forms. Default has no milliseconds, which the parse
// check has to allow for.
struct FFieldsCase
{
    int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
    const char* Default;
    const char* WithMilliseconds;
    const char* Iso8601;
};

// The rows cover years 1 and 9999, a leap day and small numbers that need padding: 7 milliseconds
// must print as 007 and 40 as 040.
const FFieldsCase FieldsCases[] = {
    {1, 1, 1, 0, 0, 0, 0, "0001.01.01-00.00.00", "0001-01-01 00:00:00.000", "0001-01-01T00:00:00.000Z"},
    {1970, 1, 1, 0, 0, 0, 7, "1970.01.01-00.00.00", "1970-01-01 00:00:00.007", "1970-01-01T00:00:00.007Z"},
    {2024, 2, 29, 23, 59, 59, 999, "2024.02.29-23.59.59", "2024-02-29 23:59:59.999", "2024-02-29T23:59:59.999Z"},
    {2025, 11, 3, 9, 5, 30, 40, "2025.11.03-09.05.30", "2025-11-03 09:05:30.040", "2025-11-03T09:05:30.040Z"},
    {9999, 12, 31, 23, 59, 59, 999, "9999.12.31-23.59.59", "9999-12-31 23:59:59.999", "9999-12-31T23:59:59.999Z"},
};
} // namespace

TEST(DateTimeTest, FieldsFormatAndReadBack)
{
    for (const FFieldsCase& Case : FieldsCases)
    {
        SCOPED_TRACE(Case.Default);
        const FDateTime Date(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second, Case.Millisecond);
        EXPECT_EQ(Date.ToString(), FString(Case.Default));
        // In this format a small s stands for milliseconds and a capital S for seconds.
        EXPECT_EQ(Date.ToString("%Y-%m-%d %H:%M:%S.%s"), FString(Case.WithMilliseconds));
        EXPECT_EQ(Date.ToIso8601(), FString(Case.Iso8601));
        EXPECT_EQ(Date.GetYear(), Case.Year);
        EXPECT_EQ(Date.GetMonth(), Case.Month);
        EXPECT_EQ(Date.GetDay(), Case.Day);
        EXPECT_EQ(Date.GetHour(), Case.Hour);
        EXPECT_EQ(Date.GetMinute(), Case.Minute);
        EXPECT_EQ(Date.GetSecond(), Case.Second);
        EXPECT_EQ(Date.GetMillisecond(), Case.Millisecond);

        FDateTime Parsed;
        ASSERT_TRUE(FDateTime::ParseIso8601(FString(Case.Iso8601), Parsed));
        EXPECT_EQ(Parsed, Date);
        ASSERT_TRUE(FDateTime::Parse(FString(Case.Default), Parsed));
        // The default text drops the milliseconds, so 23:59:59.999 reads back as 23:59:59.000.
        // Taking them off Date gives the value to expect.
        EXPECT_EQ(Parsed, Date - FTimespan::FromMilliseconds(Case.Millisecond));
    }
}

// The product for 1970 is about 6.2e17, far beyond 32 bits, so the day count carries the LL suffix
// to make the whole multiplication 64-bit.
TEST(DateTimeTest, TicksCountHundredNanosecondsFromYearOne)
{
    EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
    // 719162 days lie between 0001-01-01 and 1970-01-01.
    EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), 719162LL * 24 * 3600 * 10'000'000);
    // One second is 10,000,000 ticks and 5 milliseconds add 50,000.
    EXPECT_EQ(FDateTime(1970, 1, 1, 0, 0, 1, 5).GetTicks() - FDateTime(1970, 1, 1).GetTicks(), 10'050'000);
}

TEST(DateTimeTest, ArithmeticCrossesDaysMonthsAndLeapYears)
{
    // 2024 is a leap year, so 29 February lies between the two dates and the gap is 2 days; the
    // same dates in 2023 are 1 day apart.
    EXPECT_DOUBLE_EQ((FDateTime(2024, 3, 1) - FDateTime(2024, 2, 28)).GetTotalDays(), 2.0);
    EXPECT_DOUBLE_EQ((FDateTime(2023, 3, 1) - FDateTime(2023, 2, 28)).GetTotalDays(), 1.0);
    EXPECT_DOUBLE_EQ((FDateTime(2024, 1, 1, 0, 0, 1) - FDateTime(2023, 12, 31, 23, 59, 59)).GetTotalSeconds(), 2.0);
    EXPECT_EQ(FDateTime(2023, 12, 31, 23, 59, 59, 999) + FTimespan::FromMilliseconds(1), FDateTime(2024, 1, 1));
    // The three arguments are hours, minutes and seconds: midnight less 1:30 is 22:30 on the day
    // before.
    EXPECT_EQ(FDateTime(2024, 1, 1) - FTimespan(1, 30, 0), FDateTime(2023, 12, 31, 22, 30, 0));
    EXPECT_EQ(FDateTime(2024, 5, 6, 7, 8, 9).GetDate(), FDateTime(2024, 5, 6));
    EXPECT_DOUBLE_EQ(FDateTime(2024, 5, 6, 7, 8, 9).GetTimeOfDay().GetTotalSeconds(), 7 * 3600 + 8 * 60 + 9);
    EXPECT_DOUBLE_EQ(FTimespan::FromMinutes(1.5).GetTotalSeconds(), 90.0);
}

TEST(DateTimeTest, ParseRefusesOtherShapesAndImpossibleDates)
{
    struct FCase
    {
        const char* Text;
        bool bOwnFormat;
        bool bIso8601;
    };
    // The own format has a fixed width, so a one-digit month or a trailing blank is refused, and
    // hour 24 is out of range. The ISO parser takes a date alone, but once a time is given it
    // needs the seconds, and an offset of 25 hours is refused.
    const FCase Cases[] = {
        {"2024.02.29-13.05.09", true, false},
        {"2023.02.29-13.05.09", false, false},
        {"2024.13.01-00.00.00", false, false},
        {"2024.01.01-24.00.00", false, false},
        {"2024.1.01-00.00.00", false, false},
        {"2024.01.01-00.00.00 ", false, false},
        {"2024.01.01", false, false},
        {"", false, false},
        {"2024-02-29", false, true},
        {"2024-02-29T13:05:09", false, true},
        {"2024-02-29T13:05:09.5Z", false, true},
        {"2024-02-29T13:05:09+25:00", false, false},
        {"2024-02-30T00:00:00Z", false, false},
        {"2024-02-29T13:05", false, false},
    };
    for (const FCase& Case : Cases)
    {
        // A known tick count that a failed parse must leave in place. It is checked only when both
        // parsers refuse the text, since a success overwrites it.
        FDateTime Parsed(12345);
        EXPECT_EQ(FDateTime::Parse(FString(Case.Text), Parsed), Case.bOwnFormat) << Case.Text;
        EXPECT_EQ(FDateTime::ParseIso8601(FString(Case.Text), Parsed), Case.bIso8601) << Case.Text;
        if (!Case.bOwnFormat && !Case.bIso8601)
        {
            EXPECT_EQ(Parsed.GetTicks(), 12345) << Case.Text;
        }
    }
}

// The offset is subtracted to reach UTC: 09:00 at +09:00 becomes 00:00, and 00:30 at -01:15
// becomes 01:45. Milliseconds pass through unchanged.
TEST(DateTimeTest, IsoOffsetsAreTurnedIntoUtc)
{
    FDateTime Parsed;
    ASSERT_TRUE(FDateTime::ParseIso8601("2024-06-01T09:00:00.250+09:00", Parsed));
    EXPECT_EQ(Parsed, FDateTime(2024, 6, 1, 0, 0, 0, 250));
    ASSERT_TRUE(FDateTime::ParseIso8601("2024-06-01T00:30:00-01:15", Parsed));
    EXPECT_EQ(Parsed, FDateTime(2024, 6, 1, 1, 45, 0));
}

TEST(DateTimeTest, NowIsLocalTimeAndUtcNowIsUtc)
{
    const char* Saved = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string Previous = Saved ? Saved : "";
    // POSIX zone text: nine hours east of UTC, no daylight saving; needs no zone database.
    setenv("TZ", "KST-9", 1);
    // Makes the C library take up the changed TZ; the call is repeated after the old value is
    // back.
    tzset();
    const FTimespan Offset = FDateTime::Now() - FDateTime::UtcNow();
    // Restored before the checks, so a failure cannot leave other tests in this zone. A variable
    // that was not set is removed again, because an empty TZ is not the same as none.
    if (Saved) setenv("TZ", Previous.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    // The two clocks are read one after the other, so the difference may be off by up to one
    // second, which is 1/3600 of an hour.
    EXPECT_NEAR(Offset.GetTotalHours(), 9.0, 1.0 / 3600.0);
    const FDateTime Utc = FDateTime::UtcNow();
    EXPECT_GE(Utc.GetYear(), 2024);
    EXPECT_LT(Utc.GetYear(), 2200);
}
