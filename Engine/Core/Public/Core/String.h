// FString: text as UTF-16 code units, built from UTF-8 and turned back into UTF-8 at every file, font and OS
// boundary. Lengths, indices and truncation count UTF-16 units; no truncation splits a surrogate pair.
// operator== is exact; searching, splitting and replacing fold ASCII letters unless told CaseSensitive.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

enum class ESearchCase : uint8 { CaseSensitive, IgnoreCase };
enum class ESearchDir : uint8 { FromStart, FromEnd };

class FString
{
public:
    // --- construction (a null pointer gives the empty string)
    FString() = default;
    FString(const char* Utf8);
    FString(std::string_view Utf8);
    FString(const std::string& Utf8) : FString(std::string_view(Utf8)) {}
    FString(const TCHAR* Utf16);
    FString(std::u16string Utf16) : Data(std::move(Utf16)) {}
    FString(int32 Count, const TCHAR* Utf16) : Data(Utf16, static_cast<size_t>(Count < 0 ? 0 : Count)) {}

    static FString FromUtf8(std::string_view Utf8) { return FString(Utf8); }
    // Replaces the text with Utf8, reusing the string's storage.
    void AssignUtf8(std::string_view Utf8);
    static FString Chr(TCHAR Unit) { return FString(std::u16string(1, Unit)); }
    static FString ChrN(int32 Count, TCHAR Unit) { return FString(std::u16string(static_cast<size_t>(Count < 0 ? 0 : Count), Unit)); }
    static FString FromInt(int64 Value);
    // Shortest text that reads back as the same double, in plain notation and always with a decimal point
    // ("1.0", "0.25", "-3.5", "100000000000000000000.0"); "nan", "inf" and "-inf" stay as they are.
    static FString SanitizeFloat(double Value);
    // The same for a float: shortest text that reads back as the same float (0.1f gives "0.1").
    template <std::same_as<float> T> static FString SanitizeFloat(T Value) { return SanitizeSingle(Value); }
    static FString Join(const TArray<FString>& Parts, const FString& Separator);

    // printf-style formatting on a UTF-8 format string. FString, FName, FText (anything whose ToString()
    // gives an FString), std::string and TCHAR pointers (as from *MyString) are passed to "%s" as UTF-8;
    // floats are widened and enums passed as int.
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
    // Number of Unicode code points (a surrogate pair counts once, a lone surrogate once).
    int32 NumCodePoints() const;

    // --- appending
    FString& Append(const FString& Other) { Data += Other.Data; return *this; }
    FString& AppendChar(TCHAR Unit) { Data += Unit; return *this; }
    FString& operator+=(const FString& Other) { return Append(Other); }
    FString& operator+=(const char* Utf8) { return Append(FString(Utf8)); }
    FString& operator+=(TCHAR Unit) { return AppendChar(Unit); }
    // Path join: exactly one '/' between two non-empty parts; an empty part adds nothing.
    FString& operator/=(const FString& PathPart);

    // --- comparison (Compare orders by UTF-16 unit; <0, 0 or >0)
    bool Equals(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;
    int32 Compare(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;
    bool operator==(const FString& Other) const { return Data == Other.Data; }
    bool operator==(const char* Utf8) const { return *this == FString(Utf8); }
    auto operator<=>(const FString& Other) const { return Data <=> Other.Data; }

    // --- searching (IgnoreCase folds ASCII letters; an empty Sub is found nowhere)
    // FromStart: the first match at or after StartIndex (INDEX_NONE: from 0).
    // FromEnd: the last match that ends at or before StartIndex (INDEX_NONE: the whole string).
    int32 Find(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart, int32 StartIndex = INDEX_NONE) const;
    bool Contains(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase) const { return Find(Sub, Case) != INDEX_NONE; }
    // An empty Prefix or Suffix matches nothing, as with Find.
    bool StartsWith(const FString& Prefix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool FindChar(TCHAR Unit, int32& OutIndex) const;
    bool FindLastChar(TCHAR Unit, int32& OutIndex) const;

    // --- slicing
    // The asked range is cut to the string (Mid(-2, 5) is Mid(0, 3)). A bound that falls inside a surrogate pair
    // moves so that the pair is left out: a result never holds half a pair and never more units than asked for.
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString LeftChop(int32 Count) const { return Left(Len() - Count); }
    FString RightChop(int32 Count) const { return Right(Len() - Count); }
    FString Mid(int32 Start, int32 Count = INT32_MAX) const;
    // Splits around the first (FromStart) or last (FromEnd) Separator; either output may be null.
    // Returns false, leaving the outputs untouched, when there is no Separator.
    bool Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart) const;
    // Replaces OutParts with the pieces between exact (case-sensitive) Separators; empty pieces are dropped when
    // bCullEmpty. An empty Separator gives the whole string as one piece. Returns the piece count.
    int32 ParseIntoArray(TArray<FString>& OutParts, const FString& Separator, bool bCullEmpty = true) const;
    // Lines end at "\r\n", "\n" or "\r" (each one break).
    int32 ParseIntoArrayLines(TArray<FString>& OutLines, bool bCullEmpty = true) const;

    // --- transforming (trimming uses FChar::IsWhitespace; case changes touch ASCII letters only)
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartAndEndInline();
    FString ToLower() const;
    FString ToUpper() const;
    // Replaces every non-overlapping From, left to right; an empty From changes nothing.
    FString Replace(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase) const;
    // Returns the number of replacements.
    int32 ReplaceInline(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase);
    FString Reverse() const { return FString(std::u16string(Data.rbegin(), Data.rend())); }

    // --- numbers
    // An optional sign, then ASCII digits with at most one '.', and at least one digit; no whitespace.
    bool IsNumeric() const;
    // Leading and trailing whitespace is allowed; anything else that is not the number (garbage, an empty
    // string, a value out of range) gives Fallback. ToDouble also reads exponents ("1e3") but not "nan"/"inf".
    int32 ToInt32(int32 Fallback = 0) const;
    int64 ToInt64(int64 Fallback = 0) const;
    double ToDouble(double Fallback = 0.0) const;
    float ToFloat(float Fallback = 0.0f) const { return static_cast<float>(ToDouble(Fallback)); }

private:
    static FString SanitizeSingle(float Value);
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

namespace Vastrel::Detail
{
template <typename T> concept CToStringable = requires(const T& Value) {
    { Value.ToString() } -> std::convertible_to<FString>;
};
} // namespace Vastrel::Detail

template <typename T> decltype(auto) FString::PrintfArg(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
        return FUtf8Temp{Value.ToUtf8()};
    else if constexpr (Vastrel::Detail::CToStringable<T>)
        return FUtf8Temp{FString(Value.ToString()).ToUtf8()};
    else if constexpr (std::is_same_v<std::decay_t<T>, const TCHAR*> || std::is_same_v<std::decay_t<T>, TCHAR*>)
        return FUtf8Temp{FString(static_cast<const TCHAR*>(Value)).ToUtf8()};
    else if constexpr (std::is_same_v<T, std::string>)
        return FUtf8Temp{Value};
    else
        return Value;
}

namespace Vastrel::Detail
{
template <typename T> decltype(auto) Unwrap(const T& Value)
{
    if constexpr (std::is_same_v<T, FUtf8Temp>) return Value.Get();
    else if constexpr (std::is_same_v<T, float>) return static_cast<double>(Value);
    else if constexpr (std::is_enum_v<T>) return static_cast<int>(Value);
    else return Value;
}
} // namespace Vastrel::Detail

template <typename... Args> FString FString::Printf(const char* Format, const Args&... InArgs)
{
    return FString(FormatUtf8(Format, Vastrel::Detail::Unwrap(PrintfArg(InArgs))...));
}

// Character classes of the layer, on single UTF-16 units (a surrogate is no letter and no space).
struct FChar
{
    // Letters: ASCII, Latin-1, Latin Extended, Greek, Cyrillic, Hangul syllables and jamo (also compatibility
    // and halfwidth jamo), kana, CJK ideographs and fullwidth Latin.
    static bool IsAlpha(TCHAR Unit);
    static bool IsDigit(TCHAR Unit) { return Unit >= u'0' && Unit <= u'9'; }
    static bool IsAlnum(TCHAR Unit) { return IsAlpha(Unit) || IsDigit(Unit); }
    // ASCII tab to carriage return and space, U+0085, U+00A0, U+1680, U+2000..U+200A, the line and paragraph
    // separators, U+202F, U+205F and the ideographic space U+3000.
    static bool IsWhitespace(TCHAR Unit);
    static bool IsControl(TCHAR Unit) { return Unit < 0x20 || (Unit >= 0x7F && Unit < 0xA0); }
    static bool IsHighSurrogate(TCHAR Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
    static bool IsLowSurrogate(TCHAR Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }
    static TCHAR ToLower(TCHAR Unit) { return (Unit >= u'A' && Unit <= u'Z') ? TCHAR(Unit + 32) : Unit; }
    static TCHAR ToUpper(TCHAR Unit) { return (Unit >= u'a' && Unit <= u'z') ? TCHAR(Unit - 32) : Unit; }
};

// UTF-8 <-> UTF-16. Invalid UTF-8 becomes U+FFFD, one for each maximal ill-formed part: a truncated sequence
// gives one, while a byte that cannot start or continue a sequence (including overlong and surrogate encodings
// and values above U+10FFFF) gives one per byte. An unpaired surrogate becomes U+FFFD in UTF-8.
namespace Utf
{
std::u16string Utf8ToUtf16(std::string_view Utf8);
// The same into Out, replacing its text and reusing its storage.
void Utf8ToUtf16(std::string_view Utf8, std::u16string& Out);
std::string Utf16ToUtf8(std::u16string_view Utf16);
// The same UTF-8 appended to Out.
void AppendUtf8(std::u16string_view Utf16, std::vector<uint8>& Out);
} // namespace Utf

template <> struct std::hash<FString>
{
    size_t operator()(const FString& Value) const noexcept { return std::hash<std::u16string>()(Value.GetStd()); }
};
