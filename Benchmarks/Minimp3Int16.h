// minimp3 on its own, decoding to 16-bit samples: the yardstick the engine's MP3 reader is compared with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Appends every sample of the MP3 in Bytes to Out, interleaved; returns the number of frames decoded.
int64_t DecodeMp3ToInt16(const uint8_t* Bytes, size_t Size, std::vector<int16_t>& Out);
