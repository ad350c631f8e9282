// The info frame an encoder puts first in an MP3 ("Xing" or "Info" in a Layer III frame that holds no audio),
// and the encoder delay and padding its LAME extension records, so a decoder can give back exactly the samples
// that were encoded: skip the info frame, drop Delay samples per channel at the start and Padding at the end.
#pragma once

#include "Core/CoreTypes.h"

#include <algorithm>
#include <vector>

struct FMp3InfoFrame
{
    // Bytes of the info frame, header included: the audio frames start this far after it.
    int32 FrameBytes = 0;
    // Samples per channel to drop at the start and at the end of the decoded stream; 0 without a LAME extension.
    // Both already include the decoder's own delay of 529 samples.
    int32 StartSamplesToDrop = 0;
    int32 EndSamplesToDrop = 0;
};

// True when Data starts with an MPEG Layer III info frame that lies whole inside NumBytes.
bool ParseMp3InfoFrame(const uint8* Data, int64 NumBytes, FMp3InfoFrame& OutFrame);

// Drops the encoder delay and padding that Frame records from decoded interleaved PCM, ElementsPerSampleFrame
// elements for each sample of every channel; a stream shorter than both keeps what is left between them.
template <typename T> void DropMp3EncoderSamples(std::vector<T>& Interleaved, int64 ElementsPerSampleFrame, const FMp3InfoFrame& Frame)
{
    const size_t Start = std::min(size_t(int64(Frame.StartSamplesToDrop) * ElementsPerSampleFrame), Interleaved.size());
    Interleaved.erase(Interleaved.begin(), Interleaved.begin() + Start);
    const size_t End = std::min(size_t(int64(Frame.EndSamplesToDrop) * ElementsPerSampleFrame), Interleaved.size());
    Interleaved.resize(Interleaved.size() - End);
}
