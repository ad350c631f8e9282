/*
 * Converts between calendar fields, text and a count of 100-nanosecond ticks that starts at
 * 0001-01-01. The calendar rules come from std::chrono, which counts days from 1970, so
 * UnixEpochDays shifts between the two starting points. GetFields turns ticks back into fields,
 * and the single-field getters and ToString build on it. Both parsers read fixed-width fields
 * through FFieldReader and must call Validate before building a date, because the constructor
 * asserts on impossible fields.
 */
#include "Core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace
{
namespace chrono = std::chrono;

// Negative before 1970: 1969-12-31 gives -1.
constexpr int64 DaysSinceUnixEpoch(int32 Year, int32 Month, int32 Day)
{
    const chrono::year_month_day Date{chrono::year(Year), chrono::month(static_cast<unsigned>(Month)), chrono::day(static_cast<unsigned>(Day))};
    return chrono::sys_days(Date).time_since_epoch().count();
}

// Days from 0001-01-01 to 1970-01-01.
constexpr int64 UnixEpochDays = -DaysSinceUnixEpoch(1, 1, 1);

// Built-in division rounds toward zero, while this rounds down, so ticks below zero fall into the
// earlier day. For -1 and 10 the quotient is 0 with a remainder and differing signs, giving -1.
int64 FloorDiv(int64 Value, int64 Divisor)
{
    const int64 Quotient = Value / Divisor;
    return (Value % Divisor != 0 && (Value < 0) != (Divisor < 0)) ? Quotient - 1 : Quotient;
}

int64 TicksFromUnixTime(chrono::system_clock::time_point Time)
{
    // Converts from the clock's own period to ten million ticks a second; anything finer than a
    // tick is cut off.
    const auto SinceEpoch = chrono::duration_cast<chrono::duration<int64, std::ratio<1, 10'000'000>>>(Time.time_since_epoch());
    return UnixEpochDays * FTimespan::TicksPerDay + SinceEpoch.count();
}

// Reads fixed-width fields and literal characters from the front of a text.
class FFieldReader
{
public:
    explicit FFieldReader(const FString& InText) : Text(InText) {}

    bool Digits(int32 Count, int32& Out)
    {
        Out = 0;
        for (int32 Index = 0; Index < Count; ++Index, ++Position)
        {
            const TCHAR Unit = Text.GetCharAt(Position);
            // Digits already read stay consumed on failure, so callers give up instead of trying
            // another form from here.
            if (!FChar::IsDigit(Unit)) return false;
            Out = Out * 10 + (Unit - u'0');
        }
        return true;
    }
    // Moves on only when the character matches, which lets callers probe for alternatives in turn.
    bool Literal(TCHAR Expected)
    {
        if (Text.GetCharAt(Position) != Expected) return false;
        ++Position;
        return true;
    }
    TCHAR Peek() const { return Text.GetCharAt(Position); }
    bool AtEnd() const { return Position >= Text.Len(); }

private:
    // A reference, so the text must outlive the reader.
    const FString& Text;
    int32 Position = 0;
};

// Milliseconds from the digits of a fraction after the decimal point; digits past the third are dropped.
bool ReadFraction(FFieldReader& Reader, int32& OutMillisecond)
{
    OutMillisecond = 0;
    int32 Count = 0;
    for (int32 Digit = 0; FChar::IsDigit(Reader.Peek()); ++Count)
    {
        Reader.Digits(1, Digit);
        if (Count < 3) OutMillisecond = OutMillisecond * 10 + Digit;
    }
    // Scales short fractions up: .5 is read as 5 with Count 1 and multiplied twice to give 500,
    // while .1239 has stopped at 123.
    for (int32 Scale = Count; Scale < 3; ++Scale) OutMillisecond *= 10;
    // A decimal point with no digit after it is refused.
    return Count > 0;
}

// "Z", "+HH:MM" or "-HH:MM"; nothing at all also counts as UTC.
bool ReadZone(FFieldReader& Reader, int64& OutOffsetTicks)
{
    OutOffsetTicks = 0;
    if (Reader.AtEnd() || Reader.Literal(u'Z')) return true;
    // Taken before Literal steps over it, as the sign is needed once the digits are read.
    const TCHAR Sign = Reader.Peek();
    if (!Reader.Literal(u'+') && !Reader.Literal(u'-')) return false;
    int32 Hours = 0, Minutes = 0;
    if (!Reader.Digits(2, Hours) || !Reader.Literal(u':') || !Reader.Digits(2, Minutes) || Hours > 23 || Minutes > 59) return false;
    // The sign applies to hours and minutes together, so -05:30 is five and a half hours below
    // zero.
    OutOffsetTicks = (Sign == u'-' ? -1 : 1) * (Hours * FTimespan::TicksPerHour + Minutes * FTimespan::TicksPerMinute);
    return true;
}
} // namespace

FTimespan FTimespan::FromUnits(double Count, int64 TicksPerUnit)
{
    // Rounds to the nearest tick instead of cutting: 0.29 times 100 comes out just below 29 in a
    // double and must still give 29.
    return FTimespan(static_cast<int64>(std::llround(Count * static_cast<double>(TicksPerUnit))));
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
    checkf(Validate(Year, Month, Day, Hour, Minute, Second, Millisecond), "FDateTime built from impossible fields");
    // Day 0 is 0001-01-01: UnixEpochDays is 719162 and cancels the equally large negative count
    // for that date.
    Ticks = (UnixEpochDays + DaysSinceUnixEpoch(Year, Month, Day)) * FTimespan::TicksPerDay + Hour * FTimespan::TicksPerHour +
            Minute * FTimespan::TicksPerMinute + Second * FTimespan::TicksPerSecond + Millisecond * FTimespan::TicksPerMillisecond;
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
    const chrono::year_month_day Date{chrono::year(Year), chrono::month(static_cast<unsigned>(Month)), chrono::day(static_cast<unsigned>(Day))};
    // Date.ok() knows month lengths and leap years, so 2023-02-29 fails and 2024-02-29 passes.
    // Second 60 is refused.
    return Date.ok() && Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60 && Millisecond >= 0 &&
           Millisecond < 1000;
}

FDateTime FDateTime::UtcNow()
{
    return FDateTime(TicksFromUnixTime(chrono::system_clock::now()));
}

FDateTime FDateTime::Now()
{
    // Read once, so the instant and the zone offset belong to the same moment.
    const auto Time = chrono::system_clock::now();
    const std::time_t Seconds = chrono::system_clock::to_time_t(Time);
    std::tm Local{};
    std::tm Utc{};
    localtime_r(&Seconds, &Local);
    gmtime_r(&Seconds, &Utc);
    // The zone offset is local minus UTC, both read as if they were UTC fields.
    const auto AsUtcFields = [](const std::tm& Fields) {
        // A tm counts years from 1900 and months from 0.
        return DaysSinceUnixEpoch(Fields.tm_year + 1900, Fields.tm_mon + 1, Fields.tm_mday) * 86400 + Fields.tm_hour * 3600 +
               Fields.tm_min * 60 + Fields.tm_sec;
    };
    // Counting whole days keeps the difference right across midnight: 01:00 local on the 2nd
    // against 23:00 UTC on the 1st is 86400 + 3600 - 82800 = 7200 seconds.
    const int64 OffsetSeconds = AsUtcFields(Local) - AsUtcFields(Utc);
    return FDateTime(TicksFromUnixTime(Time) + OffsetSeconds * FTimespan::TicksPerSecond);
}

FDateTime::FFields FDateTime::GetFields() const
{
    // Rounding down keeps TimeOfDay between zero and one day, even for negative ticks.
    const int64 Days = FloorDiv(Ticks, FTimespan::TicksPerDay);
    const int64 TimeOfDay = Ticks - Days * FTimespan::TicksPerDay;
    const chrono::year_month_day Date{chrono::sys_days(chrono::days(Days - UnixEpochDays))};
    return FFields{
        static_cast<int32>(Date.year()),
        static_cast<int32>(static_cast<unsigned>(Date.month())),
        static_cast<int32>(static_cast<unsigned>(Date.day())),
        static_cast<int32>(TimeOfDay / FTimespan::TicksPerHour),
        static_cast<int32>(TimeOfDay / FTimespan::TicksPerMinute % 60),
        static_cast<int32>(TimeOfDay / FTimespan::TicksPerSecond % 60),
        static_cast<int32>(TimeOfDay / FTimespan::TicksPerMillisecond % 1000),
    };
}

// Each of these getters repeats the whole conversion in GetFields.
int32 FDateTime::GetYear() const { return GetFields().Year; }
int32 FDateTime::GetMonth() const { return GetFields().Month; }
int32 FDateTime::GetDay() const { return GetFields().Day; }
int32 FDateTime::GetHour() const { return GetFields().Hour; }
int32 FDateTime::GetMinute() const { return GetFields().Minute; }
int32 FDateTime::GetSecond() const { return GetFields().Second; }
int32 FDateTime::GetMillisecond() const { return GetFields().Millisecond; }

FTimespan FDateTime::GetTimeOfDay() const
{
    return FTimespan(Ticks - FloorDiv(Ticks, FTimespan::TicksPerDay) * FTimespan::TicksPerDay);
}

FString FDateTime::ToString(const char* Format) const
{
    const FFields Fields = GetFields();
    std::string Result;
    // Pads with zeros on the left; a number wider than Width is written in full.
    const auto AppendNumber = [&Result](int32 Value, int Width) {
        std::string Digits = std::to_string(Value);
        if (static_cast<int>(Digits.size()) < Width) Result.append(static_cast<size_t>(Width) - Digits.size(), '0');
        Result += Digits;
    };
    for (const char* Cursor = Format; *Cursor; ++Cursor)
    {
        // A percent sign at the very end has no code after it and is copied as text.
        if (*Cursor != '%' || Cursor[1] == '\0')
        {
            Result += *Cursor;
            continue;
        }
        switch (*++Cursor)
        {
        case 'Y': AppendNumber(Fields.Year, 4); break;
        case 'm': AppendNumber(Fields.Month, 2); break;
        case 'd': AppendNumber(Fields.Day, 2); break;
        case 'H': AppendNumber(Fields.Hour, 2); break;
        case 'M': AppendNumber(Fields.Minute, 2); break;
        case 'S': AppendNumber(Fields.Second, 2); break;
        case 's': AppendNumber(Fields.Millisecond, 3); break;
        case '%': Result += '%'; break;
        // An unknown code is written out unchanged, percent sign included.
        default: Result += '%'; Result += *Cursor; break;
        }
    }
    return FString(Result);
}

FString FDateTime::ToIso8601() const
{
    // The Z is fixed text and nothing is converted, so the ticks must already be UTC; a value from
    // Now would be mislabelled.
    return ToString("%Y-%m-%dT%H:%M:%S.%sZ");
}

bool FDateTime::Parse(const FString& Text, FDateTime& Out)
{
    FFieldReader Reader(Text);
    int32 Year, Month, Day, Hour, Minute, Second;
    const bool bRead = Reader.Digits(4, Year) && Reader.Literal(u'.') && Reader.Digits(2, Month) && Reader.Literal(u'.') &&
                       Reader.Digits(2, Day) && Reader.Literal(u'-') && Reader.Digits(2, Hour) && Reader.Literal(u'.') &&
                       Reader.Digits(2, Minute) && Reader.Literal(u'.') && Reader.Digits(2, Second) && Reader.AtEnd();
    // The chain above stops at the first mismatch and leaves later fields unset, so they may be
    // looked at only when bRead is true.
    if (!bRead || !Validate(Year, Month, Day, Hour, Minute, Second, 0)) return false;
    Out = FDateTime(Year, Month, Day, Hour, Minute, Second);
    return true;
}

bool FDateTime::ParseIso8601(const FString& Text, FDateTime& Out)
{
    FFieldReader Reader(Text);
    int32 Year, Month, Day, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    if (!Reader.Digits(4, Year) || !Reader.Literal(u'-') || !Reader.Digits(2, Month) || !Reader.Literal(u'-') || !Reader.Digits(2, Day))
        return false;
    // The time part is optional; a date alone means midnight.
    if (Reader.Literal(u'T'))
    {
        if (!Reader.Digits(2, Hour) || !Reader.Literal(u':') || !Reader.Digits(2, Minute) || !Reader.Literal(u':') || !Reader.Digits(2, Second))
            return false;
        if (Reader.Literal(u'.') && !ReadFraction(Reader, Millisecond)) return false;
    }
    int64 OffsetTicks = 0;
    if (!ReadZone(Reader, OffsetTicks) || !Reader.AtEnd() || !Validate(Year, Month, Day, Hour, Minute, Second, Millisecond)) return false;
    // Subtracting the offset gives UTC: 12:00+02:00 becomes 10:00. Out is untouched on the failing
    // paths above.
    Out = FDateTime(FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond).GetTicks() - OffsetTicks);
    return true;
}
