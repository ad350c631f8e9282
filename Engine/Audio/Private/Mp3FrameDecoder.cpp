/*
 * Gives float-only decoders a 16-bit output by decoding into a scratch buffer and converting that.
 */
#include "Audio/Mp3FrameDecoder.h"

#include "Audio/SoundPcm.h"

#include <algorithm>

int32 IMp3FrameDecoder::DecodeFramePcm16(const uint8* Data, int32 NumBytes, int16* OutPcm, FMp3FrameInfo& OutInfo)
{
    float Scratch[MaxSamplesPerFrame];
    const int32 SamplesPerChannel = DecodeFrame(Data, NumBytes, Scratch, OutInfo);
    // Samples are counted per channel: 1152 in stereo means 2304 values to convert.
    const int32 Count = std::min(SamplesPerChannel * std::max(OutInfo.Channels, 0), MaxSamplesPerFrame);
    FSoundPcm::FloatsToSamples(Scratch, OutPcm, Count);
    return SamplesPerChannel;
}
