// FText: display text. AsNumber groups digits ("5,000"); Format fills "{0}", "{1}"... placeholders.
#pragma once

#include "Core/String.h"

#include <initializer_list>

class FText
{
public:
    FText() = default;

    static FText FromString(const FString& Text) { FText Result; Result.Value = Text; return Result; }
    static FText FromName(const class FName& Name);
    static const FText& GetEmpty();
    // Integers group thousands with ","; fractional values keep up to MaxFractionDigits digits, trailing zeros dropped.
    static FText AsNumber(int64 Value);
    static FText AsNumber(double Value, int32 MaxFractionDigits = 3);
    static FText AsPercent(double Ratio);
    // "{N}" takes argument N; "{{" and "}}" are literal braces; an index with no argument stays as written.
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
