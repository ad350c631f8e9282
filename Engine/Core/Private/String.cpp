// FString operations. Sections: construction and conversion, comparison and search, slicing and splitting,
// transforming, numbers, free operators.
#include "Core/String.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>

namespace
{
bool UnitsEqual(TCHAR A, TCHAR B, ESearchCase Case)
{
    // Folds one unit at a time, so texts of different length never match, whatever the case rule.
    return Case == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

bool MatchesAt(const std::u16string& Text, size_t Pos, const std::u16string& Sub, ESearchCase Case)
{
    // This check lets callers pass a position near or at the end. An empty Sub matches at any
    // position within the text, so StartsWith and EndsWith rule it out themselves.
    if (Pos + Sub.size() > Text.size()) return false;
    for (size_t Offset = 0; Offset < Sub.size(); ++Offset)
        if (!UnitsEqual(Text[Pos + Offset], Sub[Offset], Case)) return false;
    return true;
}

// True when a cut before Text[Cut] would separate a high surrogate from its low surrogate.
bool SplitsPair(const std::u16string& Text, size_t Cut)
{
    return Cut > 0 && Cut < Text.size() && FChar::IsHighSurrogate(Text[Cut - 1]) && FChar::IsLowSurrogate(Text[Cut]);
}

// The string as ASCII bytes without the surrounding whitespace, or nothing when a non-ASCII unit remains.
std::optional<std::string> TrimmedAscii(const FString& Text)
{
    const FString Trimmed = Text.TrimStartAndEnd();
    std::string Ascii;
    for (TCHAR Unit : Trimmed.GetStd())
    {
        if (Unit >= 0x80) return std::nullopt;
        Ascii += static_cast<char>(Unit);
    }
    return Ascii;
}

// A leading '+' is accepted only before a digit or '.', so "+-5" stays garbage.
std::string_view SkipPlus(std::string_view Number)
{
    if (Number.size() > 1 && Number[0] == '+' && Number[1] != '-') return Number.substr(1);
    return Number;
}

// Reads a whole decimal integer or nothing. from_chars accepts neither leading blanks nor '+', so
// both are removed first. Number is a view into Ascii, which must therefore outlive it.
std::optional<int64> ParseInteger(const FString& Text)
{
    const std::optional<std::string> Ascii = TrimmedAscii(Text);
    if (!Ascii) return std::nullopt;
    const std::string_view Number = SkipPlus(*Ascii);
    int64 Value = 0;
    const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    // The End test rejects leftovers such as the "abc" of "12abc"; Error covers missing digits and
    // values that do not fit in int64.
    if (Error != std::errc() || End != Number.data() + Number.size()) return std::nullopt;
    return Value;
}

std::optional<double> ParseDouble(const FString& Text)
{
    const std::optional<std::string> Ascii = TrimmedAscii(Text);
    if (!Ascii) return std::nullopt;
    const std::string_view Number = SkipPlus(*Ascii);
    // Unsigned serves only the check of the first character; the sign stays in Number for
    // from_chars.
    const std::string_view Unsigned = Number.starts_with('-') ? Number.substr(1) : Number;
    // from_chars would also read "nan" and "inf"; a number here starts with a digit or a point.
    if (Unsigned.empty() || !(FChar::IsDigit(Unsigned[0]) || Unsigned[0] == '.')) return std::nullopt;
    double Value = 0.0;
    const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    if (Error != std::errc() || End != Number.data() + Number.size()) return std::nullopt;
    return Value;
}

// Without a precision, to_chars writes the fewest digits that read back as the same T, so the type
// matters. Fixed notation of a double needs at most 309 digits before the point or about 324 after
// it, which fits the buffer.
template <typename T> FString ShortestFloatText(T Value)
{
    if (std::isnan(Value)) return FString("nan");
    if (std::isinf(Value)) return FString(Value < 0 ? "-inf" : "inf");
    char Buffer[512];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
    std::string Text(Buffer, Result.ptr);
    // Keeps whole values recognisable as floating point: 3 becomes "3.0".
    if (Text.find('.') == std::string::npos) Text += ".0";
    return FString(Text);
}
} // namespace

// --- construction and conversion

FString::FString(const char* Utf8) : Data(Utf8 ? Utf::Utf8ToUtf16(Utf8) : std::u16string()) {}

FString::FString(std::string_view Utf8) : Data(Utf::Utf8ToUtf16(Utf8)) {}

// Decodes straight into Data, so a string that is assigned repeatedly can reuse its buffer.
void FString::AssignUtf8(std::string_view Utf8) { Utf::Utf8ToUtf16(Utf8, Data); }

FString::FString(const TCHAR* Utf16) : Data(Utf16 ? std::u16string(Utf16) : std::u16string()) {}

FString FString::FromInt(int64 Value)
{
    return FString(std::to_string(Value));
}

FString FString::SanitizeFloat(double Value)
{
    return ShortestFloatText(Value);
}

// Must stay in float: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
FString FString::SanitizeSingle(float Value)
{
    return ShortestFloatText(Value);
}

FString FString::Join(const TArray<FString>& Parts, const FString& Separator)
{
    FString Result;
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        // Separators go only between parts, so one part comes back bare and no parts give an empty
        // string.
        if (Index > 0) Result += Separator;
        Result += Parts[Index];
    }
    return Result;
}

std::string FString::FormatUtf8(const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    // The first vsnprintf only measures, and it uses up the list it is given, so it gets a copy
    // and Args stays fresh for the second.
    va_list Measure;
    va_copy(Measure, Args);
    const int Length = std::vsnprintf(nullptr, 0, Format, Measure);
    va_end(Measure);
    std::string Out;
    // A negative length means a formatting error; like an empty result, it gives an empty string.
    if (Length > 0)
    {
        Out.resize(static_cast<size_t>(Length));
        // The extra byte is for the terminator, which lands where std::string keeps its own null.
        std::vsnprintf(Out.data(), Out.size() + 1, Format, Args);
    }
    va_end(Args);
    return Out;
}

std::string FString::ToUtf8() const
{
    return Utf::Utf16ToUtf8(Data);
}

int32 FString::NumCodePoints() const
{
    int32 Count = 0;
    // Skips the low half of a pair, so a pair counts once and a lone surrogate counts as one. An
    // "a" followed by a pair is three units but two code points.
    for (size_t Pos = 0; Pos < Data.size(); ++Pos)
        if (!SplitsPair(Data, Pos)) ++Count;
    return Count;
}

// Joins with exactly one '/', whatever slashes the two sides bring. Only '/' is treated as a
// separator here, not the backslash. A left side of "/" is emptied first and gets its slash back
// below.
FString& FString::operator/=(const FString& PathPart)
{
    if (PathPart.IsEmpty()) return *this;
    if (IsEmpty()) return *this = PathPart;
    while (!Data.empty() && Data.back() == u'/') Data.pop_back();
    // A part made only of slashes gives npos, which append would reject by throwing; capped to the
    // size, it appends nothing, so "a" and "//" give "a/".
    const size_t Skip = std::min(PathPart.Data.find_first_not_of(u'/'), PathPart.Data.size());
    Data += u'/';
    Data.append(PathPart.Data, Skip);
    return *this;
}

// --- comparison and search

bool FString::Equals(const FString& Other, ESearchCase Case) const
{
    // The length test is needed because MatchesAt alone would accept Other as a mere prefix.
    return Len() == Other.Len() && MatchesAt(Data, 0, Other.Data, Case);
}

// Orders by UTF-16 unit, not by code point, so surrogate pairs sort before units from 0xE000 up.
// When one string is a prefix of the other, the shorter comes first.
int32 FString::Compare(const FString& Other, ESearchCase Case) const
{
    const size_t Shared = std::min(Data.size(), Other.Data.size());
    for (size_t Pos = 0; Pos < Shared; ++Pos)
    {
        const TCHAR A = Case == ESearchCase::IgnoreCase ? FChar::ToLower(Data[Pos]) : Data[Pos];
        const TCHAR B = Case == ESearchCase::IgnoreCase ? FChar::ToLower(Other.Data[Pos]) : Other.Data[Pos];
        if (A != B) return A < B ? -1 : 1;
    }
    if (Data.size() == Other.Data.size()) return 0;
    return Data.size() < Other.Data.size() ? -1 : 1;
}

// StartIndex depends on the direction: from the start it is the first position tried, from the end
// it is the limit at which a match must finish. Searching "abcabc" for "abc" from the end gives 3,
// but with StartIndex 5 it gives 0. An empty Sub is never found.
int32 FString::Find(const FString& Sub, ESearchCase Case, ESearchDir Dir, int32 StartIndex) const
{
    if (Sub.IsEmpty() || Sub.Len() > Len()) return INDEX_NONE;
    if (Dir == ESearchDir::FromStart)
    {
        const int32 First = std::max(StartIndex, 0);
        for (int32 Pos = First; Pos + Sub.Len() <= Len(); ++Pos)
            if (MatchesAt(Data, static_cast<size_t>(Pos), Sub.Data, Case)) return Pos;
        return INDEX_NONE;
    }
    const int32 End = (StartIndex == INDEX_NONE || StartIndex > Len()) ? Len() : std::max(StartIndex, 0);
    for (int32 Pos = End - Sub.Len(); Pos >= 0; --Pos)
        if (MatchesAt(Data, static_cast<size_t>(Pos), Sub.Data, Case)) return Pos;
    return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase Case) const
{
    return !Prefix.IsEmpty() && MatchesAt(Data, 0, Prefix.Data, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase Case) const
{
    return !Suffix.IsEmpty() && Suffix.Len() <= Len() && MatchesAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, Case);
}

bool FString::FindChar(TCHAR Unit, int32& OutIndex) const
{
    const size_t Pos = Data.find(Unit);
    // OutIndex is written on a miss too, here and in FindLastChar, so an earlier value does not
    // survive.
    OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Unit, int32& OutIndex) const
{
    const size_t Pos = Data.rfind(Unit);
    OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return OutIndex != INDEX_NONE;
}

// --- slicing and splitting

FString FString::Left(int32 Count) const
{
    return Mid(0, Count);
}

FString FString::Right(int32 Count) const
{
    const int32 Kept = std::clamp(Count, 0, Len());
    return Mid(Len() - Kept, Kept);
}

// Clamps the range to the string. A negative Start still uses up Count: Start -2 with Count 5
// gives the first three units.
FString FString::Mid(int32 Start, int32 Count) const
{
    const int64 Size = Len();
    int64 First = std::clamp<int64>(Start, 0, Size);
    // Added in 64 bits, since Start plus a very large Count would overflow int32.
    int64 Last = std::clamp<int64>(int64(Start) + std::max(Count, 0), 0, Size);
    // Both ends move inwards, so a surrogate pair that is cut is dropped whole. With "a" and a
    // pair, Mid(0, 2) gives just "a". The ends can cross this way, hence the test that follows.
    if (SplitsPair(Data, static_cast<size_t>(First))) ++First;
    if (SplitsPair(Data, static_cast<size_t>(Last))) --Last;
    if (Last <= First) return FString();
    return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(Last - First)));
}

// Cuts at the first match, or the last when searching from the end. Without a match the outputs
// stay untouched; either pointer may be null.
bool FString::Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase Case, ESearchDir Dir) const
{
    const int32 Pos = Find(Separator, Case, Dir);
    if (Pos == INDEX_NONE) return false;
    if (OutLeft) *OutLeft = FString(Data.substr(0, static_cast<size_t>(Pos)));
    if (OutRight) *OutRight = FString(Data.substr(static_cast<size_t>(Pos + Separator.Len())));
    return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutParts, const FString& Separator, bool bCullEmpty) const
{
    OutParts.Reset();
    auto AddPiece = [&](size_t From, size_t To) {
        if (To > From || !bCullEmpty) OutParts.Add(FString(Data.substr(From, To - From)));
    };
    // An empty separator would match at From without advancing it, and the loop below would never
    // end.
    if (Separator.IsEmpty())
    {
        AddPiece(0, Data.size());
        return OutParts.Num();
    }
    size_t From = 0;
    for (size_t Hit = Data.find(Separator.Data); Hit != std::u16string::npos; Hit = Data.find(Separator.Data, From))
    {
        AddPiece(From, Hit);
        From = Hit + Separator.Data.size();
    }
    // The rest after the last separator is a piece as well. "a,,b" gives three pieces, or two when
    // empty ones are culled.
    AddPiece(From, Data.size());
    return OutParts.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutLines, bool bCullEmpty) const
{
    OutLines.Reset();
    size_t From = 0;
    // Runs one step past the last unit, so that the final line is added without needing a line
    // break.
    for (size_t Pos = 0; Pos <= Data.size(); ++Pos)
    {
        const bool bAtEnd = Pos == Data.size();
        if (!bAtEnd && Data[Pos] != u'\n' && Data[Pos] != u'\r') continue;
        if (Pos > From || !bCullEmpty) OutLines.Add(FString(Data.substr(From, Pos - From)));
        // Takes "\r\n" as one break; otherwise an empty line would appear between the two. In
        // "a\r\nb" the next line thus starts at 3.
        if (!bAtEnd && Data[Pos] == u'\r' && Pos + 1 < Data.size() && Data[Pos + 1] == u'\n') ++Pos;
        From = Pos + 1;
    }
    return OutLines.Num();
}

// --- transforming

FString FString::TrimStart() const
{
    const auto First = std::find_if_not(Data.begin(), Data.end(), FChar::IsWhitespace);
    return FString(std::u16string(First, Data.end()));
}

FString FString::TrimEnd() const
{
    // base() turns the reverse iterator into the position just after the last unit to keep.
    const auto Last = std::find_if_not(Data.rbegin(), Data.rend(), FChar::IsWhitespace).base();
    return FString(std::u16string(Data.begin(), Last));
}

FString FString::TrimStartAndEnd() const
{
    FString Trimmed(*this);
    Trimmed.TrimStartAndEndInline();
    return Trimmed;
}

void FString::TrimStartAndEndInline()
{
    // Trimming the end first leaves fewer units to shift when the front is erased. A string of
    // nothing but whitespace is already empty after this line.
    Data.erase(std::find_if_not(Data.rbegin(), Data.rend(), FChar::IsWhitespace).base(), Data.end());
    Data.erase(Data.begin(), std::find_if_not(Data.begin(), Data.end(), FChar::IsWhitespace));
}

FString FString::ToLower() const
{
    std::u16string Out(Data);
    // Maps unit for unit, so the length never changes.
    std::transform(Out.begin(), Out.end(), Out.begin(), FChar::ToLower);
    return FString(std::move(Out));
}

FString FString::ToUpper() const
{
    std::u16string Out(Data);
    std::transform(Out.begin(), Out.end(), Out.begin(), FChar::ToUpper);
    return FString(std::move(Out));
}

FString FString::Replace(const FString& From, const FString& To, ESearchCase Case) const
{
    FString Result(*this);
    Result.ReplaceInline(From, To, Case);
    return Result;
}

// Replaces from left to right without overlap and returns the number of replacements: "aa" to "b"
// turns "aaa" into "ba" and returns 1. The result is built apart from Data, so inserted text is
// not searched again and From or To may be this very string.
int32 FString::ReplaceInline(const FString& From, const FString& To, ESearchCase Case)
{
    if (From.IsEmpty()) return 0;
    std::u16string Out;
    int32 Count = 0;
    for (size_t Pos = 0; Pos < Data.size();)
    {
        if (MatchesAt(Data, Pos, From.Data, Case))
        {
            Out += To.Data;
            Pos += From.Data.size();
            ++Count;
        }
        else
        {
            Out += Data[Pos++];
        }
    }
    if (Count > 0) Data = std::move(Out);
    return Count;
}

// --- numbers

bool FString::IsNumeric() const
{
    size_t Pos = (!Data.empty() && (Data[0] == u'-' || Data[0] == u'+')) ? 1 : 0;
    bool bSeenDigit = false;
    bool bSeenPoint = false;
    for (; Pos < Data.size(); ++Pos)
    {
        if (FChar::IsDigit(Data[Pos])) bSeenDigit = true;
        else if (Data[Pos] == u'.' && !bSeenPoint) bSeenPoint = true;
        else return false;
    }
    return bSeenDigit;
}

int32 FString::ToInt32(int32 Fallback) const
{
    const std::optional<int64> Value = ParseInteger(*this);
    // Parsing in 64 bits first lets 3000000000 be recognised as out of range and give Fallback
    // instead of wrapping.
    if (!Value || *Value < INT32_MIN || *Value > INT32_MAX) return Fallback;
    return static_cast<int32>(*Value);
}

int64 FString::ToInt64(int64 Fallback) const
{
    return ParseInteger(*this).value_or(Fallback);
}

double FString::ToDouble(double Fallback) const
{
    return ParseDouble(*this).value_or(Fallback);
}

// --- free operators

FString operator+(const FString& A, const FString& B)
{
    return FString(A).Append(B);
}

FString operator+(const FString& A, const char* B)
{
    return A + FString(B);
}

FString operator+(const char* A, const FString& B)
{
    return FString(A) + B;
}

FString operator/(const FString& A, const FString& B)
{
    return FString(A) /= B;
}
