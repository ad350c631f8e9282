// FPcmSoundStream: reads a sound wave's decoded PCM from a start frame to its end, or round and round.
#pragma once

#include "Audio/SoundPcm.h"
#include "Audio/SoundStream.h"
#include "Core/Templates.h"

class FPcmSoundStream final : public ISoundStream
{
public:
    // StartFrame is clamped to the PCM; a start at or past the end gives a stream that ends at once.
    FPcmSoundStream(TSharedPtr<const FSoundPcm> Pcm, int64 StartFrame, bool bLooping);

    int32 GetSampleRate() const override { return Pcm->SampleRate; }
    int32 GetNumChannels() const override { return Pcm->NumChannels; }
    int32 Read(int16* OutSamples, int32 MaxFrames) override;

private:
    TSharedPtr<const FSoundPcm> Pcm;
    int64 Cursor = 0;
    bool bLooping = false;
};
