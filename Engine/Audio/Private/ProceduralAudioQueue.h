// FProceduralAudioQueue: PCM16 bytes queued by the game thread and drained by the audio thread, shared by a
// procedural sound wave and the streams that play it.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

#include <mutex>

class FProceduralAudioQueue
{
public:
    // --- game thread
    // Appends little-endian PCM16 bytes; an odd last byte waits for its partner in the next call.
    void Queue(const uint8* Bytes, int32 NumBytes);
    void Reset();
    int32 GetQueuedBytes() const;

    // --- audio thread
    // Moves up to MaxFrames whole frames of NumChannels samples into OutSamples; returns the frames moved. A
    // partial frame at the end of the queue stays until it is completed.
    int32 Pop(int16* OutSamples, int32 MaxFrames, int32 NumChannels);

private:
    mutable std::mutex Mutex;
    TArray<uint8> Bytes;
    int32 ReadOffset = 0;
};
