// USoundWaveProcedural: a wave whose samples are queued while it plays. Set the sample rate and channel count,
// queue PCM16; a component playing it drains the queue and plays silence whenever it runs dry. It never ends on
// its own: the owner stops the component.
#pragma once

#include "Audio/SoundWave.h"

class FProceduralAudioQueue;

class USoundWaveProcedural : public USoundWave
{
    VASTREL_CLASS(USoundWaveProcedural, USoundWave)

public:
    USoundWaveProcedural();

    // --- queue (game thread)
    // Appends signed 16-bit little-endian samples, channels interleaved, at the wave's rate and channel count.
    void QueueAudio(const uint8* AudioData, int32 BufferSize);
    // Drops everything queued and not yet played.
    void ResetAudio();
    // Bytes queued and not yet played.
    int32 GetAvailableAudioByteCount() const;

    // --- USoundBase
    // Plays the queue from where it stands (StartSeconds is not used); null, with a warning, until the sample
    // rate and a channel count of 1 or 2 are set.
    TSharedPtr<ISoundStream> CreateStream(float StartSeconds) const override;

private:
    TSharedPtr<FProceduralAudioQueue> Queue;
};
