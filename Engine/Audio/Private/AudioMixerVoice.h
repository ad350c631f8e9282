// FAudioMixerVoice: one stream being played by the mixer, resampled to the mixer's rate by linear
// interpolation. Touched only under the mixer's lock.
#pragma once

#include "Audio/AudioMixer.h"

class FAudioMixerVoice
{
public:
    FAudioMixerVoice(FAudioVoiceId Id, TSharedPtr<ISoundStream> Stream, const FAudioVoiceSettings& Settings,
                     TFunction<void()> OnFinished);

    // --- rendering
    // Adds NumFrames stereo frames at the mixer's rate into OutSamples, unless paused or finished. Returns true
    // when the stream's last frame went out during this call.
    bool MixInto(float* OutSamples, int32 NumFrames);

    // --- state
    FAudioVoiceId GetId() const { return Id; }
    bool IsFinished() const { return bFinished; }
    double GetPosition() const;
    void SetPaused(bool bInPaused) { bPaused = bInPaused; }
    void SetVolume(float InVolume) { Volume = InVolume > 0.0f ? InVolume : 0.0f; }
    TFunction<void()> TakeOnFinished() { return MoveTemp(OnFinished); }

private:
    // Next source frame as stereo floats; false (and silence) once the stream has run out.
    bool PullFrame(float OutFrame[2]);
    void Prime();

    static constexpr int32 BlockFrames = 512;

    // state
    FAudioVoiceId Id;
    TSharedPtr<ISoundStream> Stream;
    TFunction<void()> OnFinished;
    float Volume = 1.0f;
    bool bPaused = false;
    bool bFinished = false;
    double StartSeconds = 0.0;

    // resampling: Current is source frame CurrentIndex, Next the one after, Fraction the read point between
    double Step = 1.0;
    double Fraction = 0.0;
    int64 CurrentIndex = 0;
    float Current[2] = {0.0f, 0.0f};
    float Next[2] = {0.0f, 0.0f};
    bool bPrimed = false;

    // source reading: TotalFrames is known once the stream has run out
    int16 Block[BlockFrames * 2];
    int32 BlockCount = 0;
    int32 BlockCursor = 0;
    int64 FramesPulled = 0;
    int64 TotalFrames = -1;
};
