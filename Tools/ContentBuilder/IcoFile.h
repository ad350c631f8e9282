// Windows icon files: a PNG entry for the large size and uncompressed 32-bit BMP entries for the small ones,
// the two entry kinds icon readers must both understand.
#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

namespace ContentBuilder
{
// Images must be square, at most 256 pixels; those of 256 pixels are stored as PNG, the others as BMP.
std::vector<uint8_t> EncodeIco(const std::vector<FImage>& Images);
} // namespace ContentBuilder
