#include "Core/String.h"

#include <algorithm>
#include <iterator>

namespace
{
struct FUnitRange
{
    char16_t First;
    char16_t Last;
};

// Sorted, non-overlapping. Broad blocks are taken whole where their non-letters are rare in text.
constexpr FUnitRange LetterRanges[] = {
    {0x0041, 0x005A}, {0x0061, 0x007A}, // ASCII
    {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02AF}, // Latin-1 letters, Latin Extended-A/B, IPA
    {0x0370, 0x0373}, {0x0376, 0x0377}, {0x037B, 0x037D}, {0x037F, 0x037F},
    {0x0386, 0x0386}, {0x0388, 0x03F5}, {0x03F7, 0x03FF}, // Greek
    {0x0400, 0x0481}, {0x048A, 0x052F}, // Cyrillic
    {0x1100, 0x11FF}, // Hangul jamo
    {0x1E00, 0x1FFF}, // Latin Extended Additional, Greek Extended
    {0x3005, 0x3006}, // ideographic iteration and closing marks
    {0x3041, 0x3096}, {0x309D, 0x309F}, // Hiragana
    {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, // Katakana
    {0x3131, 0x318E}, // Hangul compatibility jamo
    {0x31F0, 0x31FF}, // Katakana phonetic extensions
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, // CJK ideographs and Extension A
    {0xA960, 0xA97C}, // Hangul jamo extended A
    {0xAC00, 0xD7A3}, // Hangul syllables
    {0xD7B0, 0xD7C6}, {0xD7CB, 0xD7FB}, // Hangul jamo extended B
    {0xF900, 0xFAFF}, // CJK compatibility ideographs
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, // fullwidth Latin
    {0xFF66, 0xFF9F}, // halfwidth Katakana
    {0xFFA0, 0xFFBE}, {0xFFC2, 0xFFDC}, // halfwidth Hangul jamo
};

bool InRanges(char16_t Unit, const auto& Ranges)
{
    const auto It = std::upper_bound(std::begin(Ranges), std::end(Ranges), Unit,
        [](char16_t Value, const FUnitRange& Range) { return Value < Range.First; });
    return It != std::begin(Ranges) && Unit <= std::prev(It)->Last;
}
} // namespace

bool FChar::IsAlpha(TCHAR Unit)
{
    return InRanges(Unit, LetterRanges);
}

bool FChar::IsWhitespace(TCHAR Unit)
{
    switch (Unit)
    {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020:
    case 0x0085: case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return Unit >= 0x2000 && Unit <= 0x200A;
    }
}
