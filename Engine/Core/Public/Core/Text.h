// FText: display text. AsNumber groups digits ("5,000"); Format fills "{0}", "{1}"... placeholders.
#pragma once

#include "Core/String.h"

#include <concepts>
#include <initializer_list>

class FText
{
public:
    FText() = default;

    static FText FromString(const FString& Text) { FText Result; Result.Value = Text; return Result; }
    static FText FromName(const class FName& Name);
    static const FText& GetEmpty();
    // Integers group thousands with "," ("-1,234,567").
    static FText AsNumber(int64 Value);
    template <std::integral T> static FText AsNumber(T Value) { return AsNumber(static_cast<int64>(Value)); }
    // Rounded to MaxFractionDigits (clamped to 0..15), trailing zeros and a bare point dropped: "1,234.5";
    // a value that rounds to zero shows "0" without a sign; NaN shows "NaN", infinities "∞" and "-∞".
    static FText AsNumber(double Value, int32 MaxFractionDigits = 3);
    // Ratio 0.25 shows "25%": the ratio in percent as AsNumber with no fraction digits.
    static FText AsPercent(double Ratio);
    // "{N}" takes argument N; "{{" and "}}" are literal braces; an index with no argument, or anything else
    // in braces, stays as written.
    static FText Format(const FText& Pattern, std::initializer_list<FText> Arguments);
    template <typename... Args> static FText Format(const FText& Pattern, const FText& First, const Args&... Rest) { return Format(Pattern, {First, Rest...}); }

    const FString& ToString() const { return Value; }
    bool IsEmpty() const { return Value.IsEmpty(); }
    bool EqualTo(const FText& Other) const { return Value == Other.Value; }

private:
    FString Value;
};

// Literal display text, as the game writes it.
inline FText INVTEXT(const char* Utf8) { return FText::FromString(FString(Utf8)); }
