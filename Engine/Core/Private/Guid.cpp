/*
 * Creates GUIDs and converts them to and from text in three forms: plain hex, hyphenated hex and
 * base 36. Parsing and base-36 output go through a single 128-bit number, with ToNumber and
 * FromNumber mapping it to the four 32-bit parts, A being the most significant. The text length
 * tells the three forms apart, so each form is written at a fixed width. Random creation shares
 * one generator between threads behind a mutex.
 */
#include "Core/Guid.h"

#include "Core/String.h"

#include <mutex>
#include <random>
#include <string>

namespace
{
using uint128 = unsigned __int128;

constexpr int32 HexLength = 32;
constexpr int32 HyphenatedLength = 36;
// 36^24 is below 2^128 and 36^25 is above it, so 25 digits are the fewest that hold every value.
constexpr int32 Base36Length = 25;
constexpr char Base36Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

uint128 ToNumber(const FGuid& Guid)
{
    return uint128(Guid.A) << 96 | uint128(Guid.B) << 64 | uint128(Guid.C) << 32 | uint128(Guid.D);
}

// Each cast keeps the low 32 bits of the shifted number, which drops the parts above it.
FGuid FromNumber(uint128 Number)
{
    return FGuid(uint32(Number >> 96), uint32(Number >> 64), uint32(Number >> 32), uint32(Number));
}

// Accepts letters up to Z for base 36; a hex caller must itself reject values of 16 and more.
int32 DigitValue(TCHAR Unit, bool bLowerCaseLetters)
{
    if (Unit >= u'0' && Unit <= u'9') return Unit - u'0';
    if (Unit >= u'A' && Unit <= u'Z') return Unit - u'A' + 10;
    if (bLowerCaseLetters && Unit >= u'a' && Unit <= u'z') return Unit - u'a' + 10;
    return INDEX_NONE;
}

// Indices into the finished 36-character text, whose groups are 8-4-4-4-12 digits long.
bool IsHyphenPosition(size_t Index)
{
    return Index == 8 || Index == 13 || Index == 18 || Index == 23;
}

// Hex digits of either case; hyphens where the hyphenated form has them.
bool ParseHex(std::u16string_view Text, bool bHyphenated, uint128& OutNumber)
{
    // The length is not checked here. Callers pass exactly 32 digits, which fill the 128 bits;
    // with more, the first ones would be shifted out.
    uint128 Number = 0;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (bHyphenated && IsHyphenPosition(Index))
        {
            if (Text[Index] != u'-') return false;
            continue;
        }
        const int32 Value = DigitValue(Text[Index], true);
        if (Value == INDEX_NONE || Value >= 16) return false;
        Number = Number << 4 | uint128(Value);
    }
    OutNumber = Number;
    return true;
}

// Base-36 digits; a number past 2^128 - 1 is rejected.
bool ParseBase36(std::u16string_view Text, bool bLowerCaseLetters, uint128& OutNumber)
{
    const uint128 MaxNumber = ~uint128(0);
    uint128 Number = 0;
    for (TCHAR Unit : Text)
    {
        const int32 Value = DigitValue(Unit, bLowerCaseLetters);
        if (Value == INDEX_NONE) return false;
        // Tests before multiplying, because unsigned overflow would wrap silently. Number * 36 +
        // Value fits exactly when Number is at most (MaxNumber - Value) / 36, rounded down.
        if (Number > (MaxNumber - uint128(Value)) / 36) return false;
        Number = Number * 36 + uint128(Value);
    }
    OutNumber = Number;
    return true;
}

std::string HexText(const FGuid& Guid)
{
    char Buffer[HexLength + 1];
    std::snprintf(Buffer, sizeof(Buffer), "%08X%08X%08X%08X", Guid.A, Guid.B, Guid.C, Guid.D);
    return Buffer;
}

std::string Base36Text(const FGuid& Guid)
{
    std::string Text(Base36Length, '0');
    uint128 Number = ToNumber(Guid);
    // Fills from the right and stops once nothing is left, so the leading places keep their '0'.
    // The number 37 ends in "11", as 37 = 1 * 36 + 1.
    for (int32 Index = Base36Length - 1; Index >= 0 && Number != 0; --Index)
    {
        Text[static_cast<size_t>(Index)] = Base36Alphabet[static_cast<size_t>(Number % 36)];
        Number /= 36;
    }
    return Text;
}
} // namespace

FGuid FGuid::NewGuid()
{
    static std::mutex Mutex;
    static std::mt19937_64 Generator = [] {
        std::random_device Device;
        std::seed_seq Seeds{Device(), Device(), Device(), Device(), Device(), Device(), Device(), Device()};
        return std::mt19937_64(Seeds);
    }();
    // The generator changes its state on each call, so both draws happen under the lock.
    const std::lock_guard<std::mutex> Lock(Mutex);
    FGuid Result;
    // Draws again in the rare case that the random bits form an invalid GUID.
    while (!Result.IsValid())
    {
        const uint64 High = Generator();
        const uint64 Low = Generator();
        Result = FGuid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
    }
    return Result;
}

FString FGuid::ToString(EGuidFormats Format) const
{
    switch (Format)
    {
    case EGuidFormats::DigitsWithHyphens:
    {
        std::string Text = HexText(*this);
        // Ascending order matters: each insert shifts the rest, so the positions are those of the
        // final text.
        for (size_t Position : {8, 13, 18, 23}) Text.insert(Position, 1, '-');
        return FString(Text);
    }
    case EGuidFormats::Base36Encoded:
        return FString(Base36Text(*this));
    case EGuidFormats::Digits:
        break;
    }
    return FString(HexText(*this));
}

bool FGuid::ParseExact(const FString& Text, EGuidFormats Format, FGuid& OutGuid)
{
    const std::u16string_view Units = Text.GetStd();
    uint128 Number = 0;
    bool bParsed = false;
    switch (Format)
    {
    case EGuidFormats::Digits:
        bParsed = Units.size() == HexLength && ParseHex(Units, false, Number);
        break;
    case EGuidFormats::DigitsWithHyphens:
        bParsed = Units.size() == HyphenatedLength && ParseHex(Units, true, Number);
        break;
    case EGuidFormats::Base36Encoded:
        bParsed = Units.size() == Base36Length && ParseBase36(Units, false, Number);
        break;
    }
    // OutGuid is written on success only; a failed parse leaves the caller's value alone.
    if (bParsed) OutGuid = FromNumber(Number);
    return bParsed;
}

bool FGuid::Parse(const FString& Text, FGuid& OutGuid)
{
    switch (Text.Len())
    {
    case HexLength: return ParseExact(Text, EGuidFormats::Digits, OutGuid);
    case HyphenatedLength: return ParseExact(Text, EGuidFormats::DigitsWithHyphens, OutGuid);
    // Does not go through ParseExact, which takes upper-case base-36 letters only; here lower case
    // is accepted too.
    case Base36Length:
    {
        uint128 Number = 0;
        if (!ParseBase36(Text.GetStd(), true, Number)) return false;
        OutGuid = FromNumber(Number);
        return true;
    }
    default: return false;
    }
}
