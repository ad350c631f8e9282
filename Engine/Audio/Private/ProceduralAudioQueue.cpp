/*
 * Keeps raw bytes behind one mutex: Queue appends at the end and Pop reads from ReadOffset
 * onwards. Played bytes stay in front of ReadOffset until they outnumber the unplayed ones, which
 * saves moving the rest on every Pop.
 */
#include "ProceduralAudioQueue.h"

#include <algorithm>

void FProceduralAudioQueue::Queue(const uint8* InBytes, int32 NumBytes)
{
    if (NumBytes <= 0)
        return;
    std::lock_guard Lock(Mutex);
    Bytes.GetStdVector().insert(Bytes.end(), InBytes, InBytes + NumBytes);
}

void FProceduralAudioQueue::Reset()
{
    std::lock_guard Lock(Mutex);
    Bytes.Empty();
    ReadOffset = 0;
}

int32 FProceduralAudioQueue::GetQueuedBytes() const
{
    std::lock_guard Lock(Mutex);
    return Bytes.Num() - ReadOffset;
}

int32 FProceduralAudioQueue::Pop(int16* OutSamples, int32 MaxFrames, int32 NumChannels)
{
    std::lock_guard Lock(Mutex);
    // A sample takes two bytes, and the division leaves partial frames behind: 11 bytes of stereo
    // give 11 / 4 = 2 frames, and 3 bytes stay.
    const int32 Frames = std::min(MaxFrames, (Bytes.Num() - ReadOffset) / (2 * NumChannels));
    const int32 Count = Frames * NumChannels;
    const uint8* Read = Bytes.GetData() + ReadOffset;
    // Building samples from single bytes, low byte first, works at any alignment and on any byte
    // order.
    for (int32 Index = 0; Index < Count; ++Index)
        OutSamples[Index] = static_cast<int16>(Read[Index * 2] | (Read[Index * 2 + 1] << 8));
    ReadOffset += Count * 2;
    // Drop what was played once it outweighs what is left, so the queue never grows without bound.
    if (ReadOffset > Bytes.Num() - ReadOffset)
    {
        Bytes.GetStdVector().erase(Bytes.begin(), Bytes.begin() + ReadOffset);
        ReadOffset = 0;
    }
    return Frames;
}
