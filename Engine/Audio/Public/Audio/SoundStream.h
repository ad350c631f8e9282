// ISoundStream: where a mixer voice reads its samples from. Streams are read on the audio thread only.
#pragma once

#include "Core/CoreTypes.h"

class ISoundStream
{
public:
    virtual ~ISoundStream() = default;

    // --- format (fixed for the stream's life)
    virtual int32 GetSampleRate() const = 0;
    // 1 or 2.
    virtual int32 GetNumChannels() const = 0;

    // --- reading
    // Writes up to MaxFrames frames (interleaved PCM16) and returns how many. Fewer than asked means the stream
    // has ended and will give nothing more; an endless stream always fills MaxFrames, with silence if need be.
    virtual int32 Read(int16* OutSamples, int32 MaxFrames) = 0;
};
