// FTimespan and FDateTime: 100-nanosecond ticks. A date's ticks count from 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar; FDateTime() is that instant. Dates carry no time zone: Now() is local wall
// time, UtcNow() is UTC, and the caller keeps track of which one it holds.
#pragma once

#include "Core/String.h"

#include <compare>

class FTimespan
{
public:
    static constexpr int64 TicksPerMillisecond = 10'000;
    static constexpr int64 TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64 TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64 TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64 TicksPerDay = 24 * TicksPerHour;

    // --- construction
    constexpr FTimespan() = default;
    constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
    constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
        : Ticks(Hours * TicksPerHour + Minutes * TicksPerMinute + Seconds * TicksPerSecond) {}
    // Rounded to the nearest tick.
    static FTimespan FromDays(double Days) { return FromUnits(Days, TicksPerDay); }
    static FTimespan FromHours(double Hours) { return FromUnits(Hours, TicksPerHour); }
    static FTimespan FromMinutes(double Minutes) { return FromUnits(Minutes, TicksPerMinute); }
    static FTimespan FromSeconds(double Seconds) { return FromUnits(Seconds, TicksPerSecond); }
    static FTimespan FromMilliseconds(double Milliseconds) { return FromUnits(Milliseconds, TicksPerMillisecond); }

    // --- reading
    constexpr int64 GetTicks() const { return Ticks; }
    double GetTotalDays() const { return InUnits(TicksPerDay); }
    double GetTotalHours() const { return InUnits(TicksPerHour); }
    double GetTotalMinutes() const { return InUnits(TicksPerMinute); }
    double GetTotalSeconds() const { return InUnits(TicksPerSecond); }
    double GetTotalMilliseconds() const { return InUnits(TicksPerMillisecond); }

    // --- arithmetic
    constexpr FTimespan operator+(FTimespan Other) const { return FTimespan(Ticks + Other.Ticks); }
    constexpr FTimespan operator-(FTimespan Other) const { return FTimespan(Ticks - Other.Ticks); }
    constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
    constexpr auto operator<=>(const FTimespan&) const = default;

private:
    static FTimespan FromUnits(double Count, int64 TicksPerUnit);
    double InUnits(int64 TicksPerUnit) const { return static_cast<double>(Ticks) / static_cast<double>(TicksPerUnit); }

    int64 Ticks = 0;
};

class FDateTime
{
public:
    // --- construction
    constexpr FDateTime() = default;
    constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
    // The fields must pass Validate.
    FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);
    static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);

    // Local wall time and UTC, both with the clock's full sub-second precision.
    static FDateTime Now();
    static FDateTime UtcNow();

    // --- fields
    constexpr int64 GetTicks() const { return Ticks; }
    int32 GetYear() const;
    int32 GetMonth() const;
    int32 GetDay() const;
    int32 GetHour() const;
    int32 GetMinute() const;
    int32 GetSecond() const;
    int32 GetMillisecond() const;
    FDateTime GetDate() const { return FDateTime(Ticks - GetTimeOfDay().GetTicks()); }
    FTimespan GetTimeOfDay() const;

    // --- text
    // "YYYY.MM.DD-HH.MM.SS".
    FString ToString() const { return ToString("%Y.%m.%d-%H.%M.%S"); }
    // %Y year (4 digits), %m %d %H %M %S (2 digits), %s milliseconds (3 digits), %% a percent sign; any other
    // character is copied.
    FString ToString(const char* Format) const;
    // "YYYY-MM-DDTHH:MM:SS.sssZ": the date is taken to be UTC.
    FString ToIso8601() const;
    // Reads exactly "YYYY.MM.DD-HH.MM.SS"; false (Out untouched) for anything else or an impossible date.
    static bool Parse(const FString& Text, FDateTime& Out);
    // Reads "YYYY-MM-DD", optionally followed by "THH:MM:SS", a fraction and "Z" or an offset "+HH:MM" (which
    // is subtracted, so Out is UTC).
    static bool ParseIso8601(const FString& Text, FDateTime& Out);

    // --- arithmetic
    FDateTime operator+(FTimespan Span) const { return FDateTime(Ticks + Span.GetTicks()); }
    FDateTime operator-(FTimespan Span) const { return FDateTime(Ticks - Span.GetTicks()); }
    FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
    constexpr auto operator<=>(const FDateTime&) const = default;

private:
    struct FFields
    {
        int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
    };
    FFields GetFields() const;

    int64 Ticks = 0;
};
