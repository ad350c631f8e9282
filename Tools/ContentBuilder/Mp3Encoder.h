// MP3 encoding of synthesised music with LAME: 44.1 kHz stereo, constant 160 kbit/s for every file, so the
// packaged tracks share one format; title and artist go into ID3 tags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ContentBuilder
{
constexpr int MusicSampleRate = 44100;

struct FStereoPcm
{
    std::vector<float> Left;
    std::vector<float> Right;
};

// Empty on an encoder failure (after printing why).
std::vector<uint8_t> EncodeMp3(const FStereoPcm& Pcm, const std::string& Title, const std::string& Artist);
} // namespace ContentBuilder
