// FProceduralSoundStream: plays a procedural wave's queue; endless, silent while the queue is empty.
#pragma once

#include "Audio/SoundStream.h"
#include "Core/Templates.h"

class FProceduralAudioQueue;

class FProceduralSoundStream final : public ISoundStream
{
public:
    FProceduralSoundStream(TSharedPtr<FProceduralAudioQueue> Queue, int32 SampleRate, int32 NumChannels);

    int32 GetSampleRate() const override { return SampleRate; }
    int32 GetNumChannels() const override { return NumChannels; }
    int32 Read(int16* OutSamples, int32 MaxFrames) override;

private:
    TSharedPtr<FProceduralAudioQueue> Queue;
    int32 SampleRate;
    int32 NumChannels;
};
