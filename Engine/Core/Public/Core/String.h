// FString: text as UTF-16 code units, built from UTF-8 and turned back into UTF-8 at every file, font and OS
// boundary. Lengths, indices and truncation count UTF-16 units; no truncation splits a surrogate pair.
// operator== is exact; pass ESearchCase::IgnoreCase where a rule folds case (ASCII letters only).
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

#include <string>
#include <string_view>
#include <type_traits>

enum class ESearchCase : uint8 { CaseSensitive, IgnoreCase };
enum class ESearchDir : uint8 { FromStart, FromEnd };

class FString
{
public:
    // --- construction
    FString() = default;
    FString(const char* Utf8);
    FString(std::string_view Utf8);
    FString(const std::string& Utf8) : FString(std::string_view(Utf8)) {}
    FString(const TCHAR* Utf16);
    FString(std::u16string Utf16) : Data(std::move(Utf16)) {}
    FString(int32 Count, const TCHAR* Utf16) : Data(Utf16, static_cast<size_t>(Count)) {}

    static FString FromUtf8(std::string_view Utf8) { return FString(Utf8); }
    static FString Chr(TCHAR Unit) { return FString(std::u16string(1, Unit)); }
    static FString ChrN(int32 Count, TCHAR Unit) { return FString(std::u16string(static_cast<size_t>(Count < 0 ? 0 : Count), Unit)); }
    static FString FromInt(int64 Value);
    // Shortest text that reads back as the same float, always with a decimal point ("1.0", "0.25").
    static FString SanitizeFloat(double Value);
    static FString Join(const TArray<FString>& Parts, const FString& Separator);

    // printf-style formatting on a UTF-8 format string; FString and FName arguments are passed as text.
    template <typename... Args> static FString Printf(const char* Format, const Args&... InArgs);

    // --- conversion
    std::string ToUtf8() const;
    const TCHAR* operator*() const { return Data.c_str(); }
    const std::u16string& GetStd() const { return Data; }

    // --- size and access
    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
    void Empty() { Data.clear(); }
    void Reset() { Data.clear(); }
    TCHAR& operator[](int32 Index) { checkf(IsValidIndex(Index), "FString index out of range"); return Data[static_cast<size_t>(Index)]; }
    TCHAR operator[](int32 Index) const { checkf(IsValidIndex(Index), "FString index out of range"); return Data[static_cast<size_t>(Index)]; }
    TCHAR GetCharAt(int32 Index) const { return IsValidIndex(Index) ? Data[static_cast<size_t>(Index)] : TCHAR(0); }
    // Number of Unicode code points (a surrogate pair counts once).
    int32 NumCodePoints() const;

    // --- appending
    FString& Append(const FString& Other) { Data += Other.Data; return *this; }
    FString& AppendChar(TCHAR Unit) { Data += Unit; return *this; }
    FString& operator+=(const FString& Other) { return Append(Other); }
    FString& operator+=(const char* Utf8) { return Append(FString(Utf8)); }
    FString& operator+=(TCHAR Unit) { return AppendChar(Unit); }
    FString& operator/=(const FString& PathPart);

    // --- comparison
    bool Equals(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;
    int32 Compare(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;
    bool operator==(const FString& Other) const { return Data == Other.Data; }
    bool operator==(const char* Utf8) const { return *this == FString(Utf8); }
    auto operator<=>(const FString& Other) const { return Data <=> Other.Data; }

    // --- searching (IgnoreCase folds ASCII letters)
    int32 Find(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart, int32 StartIndex = INDEX_NONE) const;
    bool Contains(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase) const { return Find(Sub, Case) != INDEX_NONE; }
    bool StartsWith(const FString& Prefix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool FindChar(TCHAR Unit, int32& OutIndex) const;
    bool FindLastChar(TCHAR Unit, int32& OutIndex) const;

    // --- slicing (counts clamp to the string; a cut inside a surrogate pair moves to keep the pair whole)
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString LeftChop(int32 Count) const { return Left(Len() - Count); }
    FString RightChop(int32 Count) const { return Right(Len() - Count); }
    FString Mid(int32 Start, int32 Count = INT32_MAX) const;
    bool Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart) const;
    // Splits at every Separator; empty pieces are dropped when bCullEmpty. Returns the piece count.
    int32 ParseIntoArray(TArray<FString>& OutParts, const FString& Separator, bool bCullEmpty = true) const;
    int32 ParseIntoArrayLines(TArray<FString>& OutLines, bool bCullEmpty = true) const;

    // --- transforming
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
    FString ToLower() const;
    FString ToUpper() const;
    FString Replace(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase) const;
    int32 ReplaceInline(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase);
    FString Reverse() const { return FString(std::u16string(Data.rbegin(), Data.rend())); }

    // --- numbers
    bool IsNumeric() const;
    int32 ToInt32(int32 Fallback = 0) const;
    int64 ToInt64(int64 Fallback = 0) const;
    double ToDouble(double Fallback = 0.0) const;
    float ToFloat(float Fallback = 0.0f) const { return static_cast<float>(ToDouble(Fallback)); }

private:
    static std::string FormatUtf8(const char* Format, ...);
    template <typename T> static decltype(auto) PrintfArg(const T& Value);

    std::u16string Data;
};

FString operator+(const FString& A, const FString& B);
FString operator+(const FString& A, const char* B);
FString operator+(const char* A, const FString& B);
FString operator/(const FString& A, const FString& B);

// Keeps a converted UTF-8 copy alive for the duration of a call expression.
struct FUtf8Temp
{
    std::string Text;
    const char* Get() const { return Text.c_str(); }
};

template <typename T> decltype(auto) FString::PrintfArg(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
        return FUtf8Temp{Value.ToUtf8()};
    else if constexpr (requires { Value.ToString(); } && std::is_same_v<decltype(Value.ToString()), FString>)
        return FUtf8Temp{Value.ToString().ToUtf8()};
    else
        return Value;
}

namespace Vastrel::Detail
{
template <typename T> decltype(auto) Unwrap(const T& Value)
{
    if constexpr (std::is_same_v<T, FUtf8Temp>) return Value.Get();
    else if constexpr (std::is_same_v<T, float>) return static_cast<double>(Value);
    else return Value;
}
} // namespace Vastrel::Detail

template <typename... Args> FString FString::Printf(const char* Format, const Args&... InArgs)
{
    return FString(FormatUtf8(Format, Vastrel::Detail::Unwrap(PrintfArg(InArgs))...));
}

// Character classes of the layer. Hangul syllables and jamo count as letters.
struct FChar
{
    static bool IsAlpha(TCHAR Unit);
    static bool IsDigit(TCHAR Unit) { return Unit >= u'0' && Unit <= u'9'; }
    static bool IsAlnum(TCHAR Unit) { return IsAlpha(Unit) || IsDigit(Unit); }
    static bool IsWhitespace(TCHAR Unit);
    static bool IsControl(TCHAR Unit) { return Unit < 0x20 || (Unit >= 0x7F && Unit < 0xA0); }
    static bool IsHighSurrogate(TCHAR Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
    static bool IsLowSurrogate(TCHAR Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }
    static TCHAR ToLower(TCHAR Unit) { return (Unit >= u'A' && Unit <= u'Z') ? TCHAR(Unit + 32) : Unit; }
    static TCHAR ToUpper(TCHAR Unit) { return (Unit >= u'a' && Unit <= u'z') ? TCHAR(Unit - 32) : Unit; }
};

// UTF-8 <-> UTF-16. Invalid UTF-8 becomes U+FFFD; an unpaired surrogate becomes U+FFFD in UTF-8.
namespace Utf
{
std::u16string Utf8ToUtf16(std::string_view Utf8);
std::string Utf16ToUtf8(std::u16string_view Utf16);
} // namespace Utf

template <> struct std::hash<FString>
{
    size_t operator()(const FString& Value) const noexcept { return std::hash<std::u16string>()(Value.GetStd()); }
};
