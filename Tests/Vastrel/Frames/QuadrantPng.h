// A large PNG written in a few seconds' less than a general encoder takes: four flat quadrants, every row after
// a quadrant's first stored as "same as the row above", so the deflate stream is almost all zeros.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace FramesTest
{
// Side x Side pixels; Colours are RGBA of the top-left, top-right, bottom-left and bottom-right quadrants.
std::vector<uint8_t> EncodeQuadrantPng(uint32_t Side, const std::array<std::array<uint8_t, 4>, 4>& Colours);
} // namespace FramesTest
