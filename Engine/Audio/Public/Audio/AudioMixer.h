// FAudioMixer: sums voices into 48 kHz stereo float. Voices are added and steered on the game thread and
// rendered on the audio device's thread (the null device renders on the game thread); one lock guards both.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/Templates.h"

#include <mutex>

class ISoundStream;
class FAudioMixerVoice;

// 0 names no voice. Ids are unique across mixers, so a restarted engine never answers for an old voice.
using FAudioVoiceId = uint32;

struct FAudioVoiceSettings
{
    // Linear gain; negative reads as 0.
    float Volume = 1.0f;
    bool bPaused = false;
    // Added to the reported position only: the stream itself starts wherever its owner placed it.
    double StartSeconds = 0.0;
};

class FAudioMixer
{
public:
    static constexpr int32 SampleRate = 48000;
    static constexpr int32 NumChannels = 2;

    FAudioMixer();
    ~FAudioMixer();
    FAudioMixer(const FAudioMixer&) = delete;
    FAudioMixer& operator=(const FAudioMixer&) = delete;

    // --- voices (game thread)
    // Streams at another rate are resampled; mono plays on both channels. OnFinished runs from
    // DispatchFinished once the last frame of a stream that ends has been rendered; endless streams never end.
    FAudioVoiceId AddVoice(TSharedPtr<ISoundStream> Stream, const FAudioVoiceSettings& Settings,
                           TFunction<void()> OnFinished = {});
    // Forgets the voice and drops its undelivered finished notification. Unknown ids are ignored.
    void RemoveVoice(FAudioVoiceId Voice);
    void SetVoicePaused(FAudioVoiceId Voice, bool bPaused);
    void SetVoiceVolume(FAudioVoiceId Voice, float Volume);

    // --- queries
    // True while the voice exists and its stream has not run out, paused or not.
    bool IsVoicePlaying(FAudioVoiceId Voice) const;
    // Start seconds plus the seconds of the stream rendered so far; stops at the stream's end. 0 when unknown.
    double GetVoicePosition(FAudioVoiceId Voice) const;
    int32 GetNumVoices() const;

    // --- rendering (audio thread)
    // Overwrites NumFrames interleaved stereo frames with the sum of the unpaused voices, clamped to [-1, 1].
    void Render(float* OutSamples, int32 NumFrames);

    // --- notifications (game thread)
    // Runs the finished callbacks of voices that ended since the last call, in the order they ended.
    void DispatchFinished();

private:
    FAudioMixerVoice* FindVoice(FAudioVoiceId Voice) const;

    struct FPendingFinish
    {
        FAudioVoiceId Voice = 0;
        TFunction<void()> Callback;
    };

    mutable std::mutex Mutex;
    TArray<TUniquePtr<FAudioMixerVoice>> Voices;
    TArray<FPendingFinish> PendingFinishes;
};
