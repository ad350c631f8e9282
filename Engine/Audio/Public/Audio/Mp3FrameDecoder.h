// IMp3FrameDecoder: one MPEG audio frame at a time, the shape of minimp3's frame call, so that decoding loops
// (the engine's file reader, the game's own music decoder) can be driven by a fake in tests.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/Templates.h"

// What the decoder learnt about the frame it found. FrameBytes also counts the bytes skipped before the frame
// while searching for its header; 0 means the decoder consumed nothing.
struct FMp3FrameInfo
{
    int32 FrameBytes = 0;
    int32 Channels = 0;
    int32 SampleRate = 0;
    int32 Layer = 0;
    int32 BitrateKbps = 0;
};

class IMp3FrameDecoder
{
public:
    // The largest frame: 1,152 samples for each of 2 channels. Output buffers need room for this many.
    static constexpr int32 MaxSamplesPerFrame = 1152 * 2;

    // The minimp3 decoder.
    static TUniquePtr<IMp3FrameDecoder> Create();

    virtual ~IMp3FrameDecoder() = default;

    // --- decoding
    // Forgets the previous frames; call once before the first frame of every stream.
    virtual void Init() = 0;
    // Finds and decodes the next frame in Data[0, NumBytes). Returns the samples per channel: 0 for a frame
    // without audio (a tag, an info frame, a frame whose bit reservoir is missing) or when no whole frame was
    // found (then OutInfo.Channels is 0 and FrameBytes counts the bytes searched through); negative on a decoder
    // failure. OutPcm receives Channels x result interleaved floats, nominally in [-1, 1].
    virtual int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) = 0;
    // The same frame as PCM16. By default DecodeFrame's floats converted at once by FSoundPcm::FloatsToSamples;
    // minimp3 writes 16-bit samples itself (scaled by 32,768 and saturated, so values may differ by one step).
    virtual int32 DecodeFramePcm16(const uint8* Data, int32 NumBytes, int16* OutPcm, FMp3FrameInfo& OutInfo);
};
