// FFontFileMetrics: reads advance widths straight from a TrueType file (head, hhea, hmtx and a format 4
// cmap), independently of the engine's shaping, so tests can compare the engine's measurements with the
// font's own numbers.
#pragma once

#include "Core/String.h"

#include <cstdint>
#include <vector>

class FFontFileMetrics
{
public:
    // False when the file is missing or not a TrueType font with the needed tables.
    bool Load(const char* Path);
    int32 UnitsPerEm() const { return Upem; }
    // Font units; 0 for a character the font does not map.
    int32 AdvanceOf(uint32 CodePoint) const;
    // Sum of the advances of Text's characters at EmPixels pixels per em.
    double TextWidth(const FString& Text, double EmPixels) const;

private:
    uint32 Read32(size_t At) const;
    uint16 Read16(size_t At) const;
    size_t FindTable(const char* Tag) const;
    uint16 GlyphOf(uint32 CodePoint) const;

    std::vector<uint8_t> Bytes;
    int32 Upem = 0;
    size_t Hmtx = 0;
    size_t Cmap4 = 0;
    uint16 NumHMetrics = 0;
};
