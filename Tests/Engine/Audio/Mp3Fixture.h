// MP3 files made in the test by LAME from a synthesised signal: the left (or only) channel is a 440 Hz sine
// of amplitude 0.5, the right one a 660 Hz sine of amplitude 0.25.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

namespace AudioTest
{
inline constexpr float LeftAmplitude = 0.5f;
inline constexpr float RightAmplitude = 0.25f;

struct FMp3Spec
{
    int32 SampleRate = 48000;
    int32 NumChannels = 2;
    double Seconds = 1.0;
    int32 BitrateKbps = 128;
    // An info frame first, with the encoder's delay and padding, as LAME writes to files.
    bool bInfoFrame = false;
};

struct FMp3Fixture
{
    TArray<uint8> Bytes;
    // What LAME says it wrote: MPEG frames and the samples per channel each one holds.
    int32 NumMpegFrames = 0;
    int32 SamplesPerMpegFrame = 0;
    int64 InputFrames = 0;
};

// Constant bit rate; without bInfoFrame every MPEG frame in the file carries audio.
FMp3Fixture EncodeSineMp3(const FMp3Spec& Spec);

// An ID3v2.4 tag holding Payload; a reader that does not skip the tag sees whatever the payload looks like.
TArray<uint8> MakeId3v2Tag(const TArray<uint8>& Payload);

// Root mean square of one channel of interleaved PCM16, over the frames in [FirstFrame, EndFrame), scaled to 1.
double ChannelRms(const TArray<int16>& Samples, int32 NumChannels, int32 Channel, int32 FirstFrame, int32 EndFrame);
} // namespace AudioTest
