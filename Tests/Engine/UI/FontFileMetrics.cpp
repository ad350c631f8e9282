/*
 * Measures text from the raw bytes of a TrueType file. Load reads the whole file and keeps the
 * positions of the tables it needs, and each measurement then goes from character to glyph to
 * advance by reading those tables again. Load must have returned true first, because the lookups
 * rest on the positions and counts it stores.
 */
#include "FontFileMetrics.h"

#include <cstring>
#include <fstream>
#include <iterator>

// TrueType numbers are big-endian, so the bytes are joined by hand and the result does not depend
// on the host: 00 01 00 00 gives 65536.
uint32 FFontFileMetrics::Read32(size_t At) const
{
    return uint32(Bytes[At]) << 24 | uint32(Bytes[At + 1]) << 16 | uint32(Bytes[At + 2]) << 8 | Bytes[At + 3];
}

uint16 FFontFileMetrics::Read16(size_t At) const
{
    return uint16(Bytes[At] << 8 | Bytes[At + 1]);
}

// Walks the 16-byte table records that follow the 12-byte header. A return of 0 means absent, as
// no table can start inside the header.
size_t FFontFileMetrics::FindTable(const char* Tag) const
{
    const uint16 Count = Read16(4);
    for (uint16 Index = 0; Index < Count; ++Index)
    {
        const size_t Record = 12 + size_t(Index) * 16;
        if (std::memcmp(&Bytes[Record], Tag, 4) == 0) return Read32(Record + 8);
    }
    return 0;
}

bool FFontFileMetrics::Load(const char* Path)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File) return false;
    Bytes.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    if (Bytes.size() < 12) return false;
    const size_t Head = FindTable("head"), Hhea = FindTable("hhea"), Cmap = FindTable("cmap");
    Hmtx = FindTable("hmtx");
    if (!Head || !Hhea || !Cmap || !Hmtx) return false;
    Upem = Read16(Head + 18);
    NumHMetrics = Read16(Hhea + 34);
    const uint16 Subtables = Read16(Cmap + 2);
    for (uint16 Index = 0; Index < Subtables; ++Index)
    {
        const size_t Record = Cmap + 4 + size_t(Index) * 8;
        const size_t Subtable = Cmap + Read32(Record + 4);
        // Takes only the Windows Unicode BMP mapping in format 4, the layout GlyphOf reads.
        if (Read16(Record) == 3 && Read16(Record + 2) == 1 && Read16(Subtable) == 4) Cmap4 = Subtable;
    }
    return Cmap4 != 0;
}

uint16 FFontFileMetrics::GlyphOf(uint32 CodePoint) const
{
    const uint16 Segments = Read16(Cmap4 + 6) / 2;
    // The extra 2 skips the padding word between the end codes and the start codes.
    const size_t Ends = Cmap4 + 14, Starts = Ends + Segments * 2 + 2, Deltas = Starts + Segments * 2, Offsets = Deltas + Segments * 2;
    for (uint16 Segment = 0; Segment < Segments; ++Segment)
    {
        if (CodePoint > Read16(Ends + Segment * 2)) continue;
        const uint16 Start = Read16(Starts + Segment * 2);
        if (CodePoint < Start) return 0;
        const uint16 Delta = Read16(Deltas + Segment * 2);
        const uint16 RangeOffset = Read16(Offsets + Segment * 2);
        // The sum wraps at 16 bits, which lets a delta act as negative: 65 + 65507 gives 36.
        if (RangeOffset == 0) return uint16(CodePoint + Delta);
        // The range offset counts from its own place in the table, not from the table's start.
        const uint16 Glyph = Read16(Offsets + Segment * 2 + RangeOffset + (CodePoint - Start) * 2);
        return Glyph ? uint16(Glyph + Delta) : 0;
    }
    return 0;
}

int32 FFontFileMetrics::AdvanceOf(uint32 CodePoint) const
{
    const uint16 Glyph = GlyphOf(CodePoint);
    if (Glyph == 0) return 0;
    // Glyphs past the last full record share that record's advance.
    const uint16 Metric = Glyph < NumHMetrics ? Glyph : uint16(NumHMetrics - 1);
    return Read16(Hmtx + size_t(Metric) * 4);
}

double FFontFileMetrics::TextWidth(const FString& Text, double EmPixels) const
{
    double Units = 0.0;
    for (int32 Index = 0; Index < Text.Len(); ++Index) Units += AdvanceOf(Text[Index]);
    return Units * EmPixels / Upem;
}
