/*
 * Builds display text from names, numbers and patterns. Both AsNumber overloads format the
 * magnitude as plain digits, group them by thousands and put the sign in front last, so that
 * GroupDigits sees digits only; AsPercent goes through the floating-point one. Format scans its
 * pattern once, copying ordinary units and replacing numbered placeholders.
 */
#include "Core/Text.h"

#include "Core/Name.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Inserts "," every three digits of a plain run of digits.
std::string GroupDigits(const std::string& Digits)
{
    std::string Out;
    for (size_t Pos = 0; Pos < Digits.size(); ++Pos)
    {
        // A comma goes wherever a multiple of three digits remains: for "1234567" that is at 1 and
        // 4, giving "1,234,567".
        if (Pos > 0 && (Digits.size() - Pos) % 3 == 0) Out += ',';
        Out += Digits[Pos];
    }
    return Out;
}

// Reads "{N}" at Pattern[Pos]; returns the index and sets Length, or -1 when it is no placeholder.
int32 ReadPlaceholder(const std::u16string& Pattern, size_t Pos, size_t& Length)
{
    // The loop stops as soon as Index passes INT32_MAX, so a long run of digits cannot overflow
    // int64.
    size_t End = Pos + 1;
    int64 Index = 0;
    while (End < Pattern.size() && FChar::IsDigit(Pattern[End]) && Index <= INT32_MAX)
        Index = Index * 10 + (Pattern[End++] - u'0');
    if (End == Pos + 1 || End >= Pattern.size() || Pattern[End] != u'}' || Index > INT32_MAX) return -1;
    Length = End - Pos + 1;
    return static_cast<int32>(Index);
}
} // namespace

FText FText::FromName(const FName& Name)
{
    return FromString(Name.ToString());
}

const FText& FText::GetEmpty()
{
    static const FText Empty;
    return Empty;
}

FText FText::AsNumber(int64 Value)
{
    // Through uint64 so that the lowest int64 keeps its digits.
    const uint64 Magnitude = Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value);
    return FromString(FString((Value < 0 ? "-" : "") + GroupDigits(std::to_string(Magnitude))));
}

FText FText::AsNumber(double Value, int32 MaxFractionDigits)
{
    if (std::isnan(Value)) return FromString(FString("NaN"));
    if (std::isinf(Value)) return FromString(FString(Value < 0 ? "-∞" : "∞"));

    // The largest double has 309 digits before the point; with the point and 15 decimals it still
    // fits.
    char Buffer[400];
    std::snprintf(Buffer, sizeof(Buffer), "%.*f", std::clamp(MaxFractionDigits, 0, 15), std::fabs(Value));
    std::string Digits(Buffer);
    std::string Fraction;
    if (const size_t Point = Digits.find('.'); Point != std::string::npos)
    {
        Fraction = Digits.substr(Point + 1);
        Digits.resize(Point);
        // Drops trailing zeros, so "50" becomes "5". If only zeros are present, npos + 1 wraps to
        // 0 and the whole fraction goes.
        Fraction.erase(Fraction.find_last_not_of('0') + 1);
    }
    // Keeps a small negative value from showing as "-0": -0.001 with two decimals is just "0".
    const bool bZero = Digits.find_first_not_of('0') == std::string::npos && Fraction.empty();
    std::string Text = (Value < 0 && !bZero ? "-" : "") + GroupDigits(Digits);
    if (!Fraction.empty()) Text += "." + Fraction;
    return FromString(FString(Text));
}

FText FText::AsPercent(double Ratio)
{
    return FromString(AsNumber(Ratio * 100.0, 0).ToString() + "%");
}

FText FText::Format(const FText& Pattern, std::initializer_list<FText> Arguments)
{
    const std::u16string& Source = Pattern.ToString().GetStd();
    const FText* Args = Arguments.begin();
    std::u16string Out;
    for (size_t Pos = 0; Pos < Source.size();)
    {
        const TCHAR Unit = Source[Pos];
        // Doubled braces stand for one literal brace and must be tested before placeholders:
        // "{{0}}" gives "{0}".
        const bool bDoubled = Pos + 1 < Source.size() && Source[Pos + 1] == Unit;
        if ((Unit == u'{' || Unit == u'}') && bDoubled)
        {
            Out += Unit;
            Pos += 2;
            continue;
        }
        size_t Length = 0;
        const int32 Index = Unit == u'{' ? ReadPlaceholder(Source, Pos, Length) : -1;
        // A placeholder without a matching argument falls through and is copied as written.
        // Inserted arguments are not scanned for placeholders.
        if (Index >= 0 && Index < static_cast<int32>(Arguments.size()))
        {
            Out += Args[Index].ToString().GetStd();
            Pos += Length;
            continue;
        }
        Out += Unit;
        ++Pos;
    }
    return FromString(FString(std::move(Out)));
}
