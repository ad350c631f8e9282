#include "Core/String.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr char32_t ReplacementChar = 0xFFFD;

// Lowest and highest allowed second byte for each lead byte; this is what keeps out overlong forms,
// UTF-8-encoded surrogates and values above U+10FFFF.
struct FSecondByteRange
{
    unsigned char Low;
    unsigned char High;
};

FSecondByteRange SecondByteRange(unsigned char Lead)
{
    if (Lead == 0xE0) return {0xA0, 0xBF};
    if (Lead == 0xED) return {0x80, 0x9F};
    if (Lead == 0xF0) return {0x90, 0xBF};
    if (Lead == 0xF4) return {0x80, 0x8F};
    return {0x80, 0xBF};
}

// Length of the sequence a lead byte starts, or 0 for a byte that starts none.
int SequenceLength(unsigned char Lead)
{
    if (Lead < 0x80) return 1;
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

// No byte of the eight at Bytes has its top bit set.
bool IsAsciiBlock(const char* Bytes)
{
    uint64_t Block;
    std::memcpy(&Block, Bytes, sizeof(Block));
    return (Block & 0x8080808080808080ull) == 0;
}

// The eight ASCII bytes at Bytes as eight UTF-16 units.
void WidenAsciiBlock(const char* Bytes, char16_t* Out)
{
#if defined(__SSE2__)
    const __m128i Block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_unpacklo_epi8(Block, _mm_setzero_si128()));
#else
    for (size_t Index = 0; Index < 8; ++Index) Out[Index] = static_cast<char16_t>(static_cast<unsigned char>(Bytes[Index]));
#endif
}

// Widens the ASCII at the start of Utf8 (most of any name or path, often all of it) to Out, eight bytes at a
// time, and returns how many bytes that was. A text of eight bytes or more that is ASCII to its end finishes with
// one block that overlaps the one before, so it never goes byte by byte.
size_t WidenAsciiRun(std::string_view Utf8, char16_t* Out)
{
    const char* const Bytes = Utf8.data();
    const size_t Size = Utf8.size();
    size_t Pos = 0;
    if (Size >= 8)
    {
        for (; Pos + 8 <= Size && IsAsciiBlock(Bytes + Pos); Pos += 8) WidenAsciiBlock(Bytes + Pos, Out + Pos);
        if (Pos < Size && Pos + 8 > Size && IsAsciiBlock(Bytes + Size - 8))
        {
            WidenAsciiBlock(Bytes + Size - 8, Out + Size - 8);
            return Size;
        }
    }
    for (; Pos < Size && static_cast<unsigned char>(Bytes[Pos]) < 0x80; ++Pos) Out[Pos] = static_cast<char16_t>(Bytes[Pos]);
    return Pos;
}

// Decodes the code point at Utf8[Pos], advancing Pos past it, or past the maximal ill-formed part.
char32_t DecodeOne(std::string_view Utf8, size_t& Pos)
{
    const auto Lead = static_cast<unsigned char>(Utf8[Pos++]);
    const int Length = SequenceLength(Lead);
    if (Length == 1) return Lead;
    if (Length == 0) return ReplacementChar;

    char32_t Code = Lead & (0xFF >> (Length + 1));
    for (int Continuation = 1; Continuation < Length; ++Continuation)
    {
        if (Pos >= Utf8.size()) return ReplacementChar;
        const auto Byte = static_cast<unsigned char>(Utf8[Pos]);
        const FSecondByteRange Range = Continuation == 1 ? SecondByteRange(Lead) : FSecondByteRange{0x80, 0xBF};
        if (Byte < Range.Low || Byte > Range.High) return ReplacementChar;
        Code = (Code << 6) | (Byte & 0x3F);
        ++Pos;
    }
    return Code;
}

template <typename TBytes> void AppendUtf8(TBytes& Out, char32_t Code)
{
    if (Code < 0x80)
    {
        Out.push_back(static_cast<typename TBytes::value_type>(Code));
    }
    else if (Code < 0x800)
    {
        Out.push_back(static_cast<typename TBytes::value_type>(0xC0 | (Code >> 6)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | (Code & 0x3F)));
    }
    else if (Code < 0x10000)
    {
        Out.push_back(static_cast<typename TBytes::value_type>(0xE0 | (Code >> 12)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | ((Code >> 6) & 0x3F)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | (Code & 0x3F)));
    }
    else
    {
        Out.push_back(static_cast<typename TBytes::value_type>(0xF0 | (Code >> 18)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | ((Code >> 12) & 0x3F)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | ((Code >> 6) & 0x3F)));
        Out.push_back(static_cast<typename TBytes::value_type>(0x80 | (Code & 0x3F)));
    }
}

// Every unit of Utf16 onto Out as UTF-8; ASCII, most of any name or path, is copied as it is.
template <typename TBytes> void EncodeUtf8(std::u16string_view Utf16, TBytes& Out)
{
    for (size_t Pos = 0; Pos < Utf16.size(); ++Pos)
    {
        const char16_t Unit = Utf16[Pos];
        if (Unit < 0x80) Out.push_back(static_cast<typename TBytes::value_type>(Unit));
        else if (FChar::IsHighSurrogate(Unit) && Pos + 1 < Utf16.size() && FChar::IsLowSurrogate(Utf16[Pos + 1]))
        {
            const char16_t Low = Utf16[++Pos];
            AppendUtf8(Out, 0x10000 + ((char32_t(Unit) - 0xD800) << 10) + (char32_t(Low) - 0xDC00));
        }
        else if (FChar::IsHighSurrogate(Unit) || FChar::IsLowSurrogate(Unit))
        {
            AppendUtf8(Out, ReplacementChar);
        }
        else
        {
            AppendUtf8(Out, Unit);
        }
    }
}
} // namespace

namespace Utf
{
std::u16string Utf8ToUtf16(std::string_view Utf8)
{
    std::u16string Out;
    Utf8ToUtf16(Utf8, Out);
    return Out;
}

void Utf8ToUtf16(std::string_view Utf8, std::u16string& Out)
{
    // Never more UTF-16 units than UTF-8 bytes: the string is sized once, filled in one pass and cut to length.
    // Clearing first keeps a reallocation from copying the old text.
    Out.clear();
    Out.resize(Utf8.size());
    char16_t* Next = Out.data();
    size_t Pos = WidenAsciiRun(Utf8, Next);
    Next += Pos;
    while (Pos < Utf8.size())
    {
        const auto Byte = static_cast<unsigned char>(Utf8[Pos]);
        if (Byte < 0x80)
        {
            *Next++ = static_cast<char16_t>(Byte);
            ++Pos;
            continue;
        }
        char32_t Code = DecodeOne(Utf8, Pos);
        if (Code < 0x10000)
        {
            *Next++ = static_cast<char16_t>(Code);
            continue;
        }
        Code -= 0x10000;
        *Next++ = static_cast<char16_t>(0xD800 + (Code >> 10));
        *Next++ = static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
    }
    Out.resize(static_cast<size_t>(Next - Out.data()));
}

std::string Utf16ToUtf8(std::u16string_view Utf16)
{
    std::string Out;
    Out.reserve(Utf16.size());
    EncodeUtf8(Utf16, Out);
    return Out;
}

void AppendUtf8(std::u16string_view Utf16, std::vector<uint8>& Out)
{
    EncodeUtf8(Utf16, Out);
}
} // namespace Utf
