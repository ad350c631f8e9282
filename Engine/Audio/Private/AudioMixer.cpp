/*
 * Keeps the voices under one mutex and sums them into the output buffer. Render runs on whichever
 * thread the device uses, so it does not call finish callbacks itself; it queues them in
 * PendingFinishes for DispatchFinished to run later. A finished voice stays in the list until
 * RemoveVoice, which keeps its position readable.
 */
#include "Audio/AudioMixer.h"

#include "AudioMixerVoice.h"

#include <algorithm>
#include <atomic>

namespace
{
// Starting at 1 leaves 0 free to mean no voice. The counter is shared by all mixers, so an id kept
// from an earlier engine finds nothing in a new one.
std::atomic<FAudioVoiceId> NextVoiceId{1};
} // namespace

FAudioMixer::FAudioMixer() = default;
FAudioMixer::~FAudioMixer() = default;

FAudioVoiceId FAudioMixer::AddVoice(TSharedPtr<ISoundStream> Stream, const FAudioVoiceSettings& Settings,
                                    TFunction<void()> OnFinished)
{
    const FAudioVoiceId Id = NextVoiceId++;
    std::lock_guard Lock(Mutex);
    Voices.Add(MakeUnique<FAudioMixerVoice>(Id, MoveTemp(Stream), Settings, MoveTemp(OnFinished)));
    return Id;
}

void FAudioMixer::RemoveVoice(FAudioVoiceId Voice)
{
    // The voice dies outside the lock: its stream may be the last owner of a large buffer.
    TUniquePtr<FAudioMixerVoice> Removed;
    {
        std::lock_guard Lock(Mutex);
        const int32 Index = Voices.IndexOfByPredicate([Voice](const auto& Each) { return Each->GetId() == Voice; });
        if (Index != INDEX_NONE)
        {
            Removed = MoveTemp(Voices[Index]);
            Voices.RemoveAt(Index);
        }
        // The voice may have ended in an earlier Render; without this its callback would still run
        // at the next dispatch.
        PendingFinishes.RemoveAll([Voice](const FPendingFinish& Each) { return Each.Voice == Voice; });
    }
}

// The caller must hold Mutex, and may use the returned pointer only until it lets go: another
// thread could then remove the voice.
FAudioMixerVoice* FAudioMixer::FindVoice(FAudioVoiceId Voice) const
{
    const auto* Found = Voices.FindByPredicate([Voice](const auto& Each) { return Each->GetId() == Voice; });
    return Found ? Found->get() : nullptr;
}

void FAudioMixer::SetVoicePaused(FAudioVoiceId Voice, bool bPaused)
{
    std::lock_guard Lock(Mutex);
    if (FAudioMixerVoice* Found = FindVoice(Voice))
        Found->SetPaused(bPaused);
}

void FAudioMixer::SetVoiceVolume(FAudioVoiceId Voice, float Volume)
{
    std::lock_guard Lock(Mutex);
    if (FAudioMixerVoice* Found = FindVoice(Voice))
        Found->SetVolume(Volume);
}

bool FAudioMixer::IsVoicePlaying(FAudioVoiceId Voice) const
{
    std::lock_guard Lock(Mutex);
    const FAudioMixerVoice* Found = FindVoice(Voice);
    return Found && !Found->IsFinished();
}

double FAudioMixer::GetVoicePosition(FAudioVoiceId Voice) const
{
    std::lock_guard Lock(Mutex);
    const FAudioMixerVoice* Found = FindVoice(Voice);
    return Found ? Found->GetPosition() : 0.0;
}

int32 FAudioMixer::GetNumVoices() const
{
    std::lock_guard Lock(Mutex);
    return Voices.Num();
}

void FAudioMixer::Render(float* OutSamples, int32 NumFrames)
{
    // Voices add to what is in the buffer, so it has to start as silence.
    std::fill(OutSamples, OutSamples + NumFrames * NumChannels, 0.0f);
    std::lock_guard Lock(Mutex);
    for (const TUniquePtr<FAudioMixerVoice>& Voice : Voices)
    {
        // MixInto returns true once in a voice's life, so the callback can be moved out and is
        // queued a single time.
        if (Voice->MixInto(OutSamples, NumFrames))
            PendingFinishes.Add(FPendingFinish{Voice->GetId(), Voice->TakeOnFinished()});
    }
    // Voices can add up past full scale: 0.8 and 0.7 make 1.5, which is cut to 1.0.
    for (int32 Index = 0; Index < NumFrames * NumChannels; ++Index)
        OutSamples[Index] = std::clamp(OutSamples[Index], -1.0f, 1.0f);
}

void FAudioMixer::DispatchFinished()
{
    TArray<FPendingFinish> Ready;
    {
        std::lock_guard Lock(Mutex);
        // The swap keeps the lock short, and finishes queued while the callbacks run wait for the
        // next dispatch.
        std::swap(Ready, PendingFinishes);
    }
    // Outside the lock: a callback may start or remove voices.
    for (FPendingFinish& Each : Ready)
    {
        if (Each.Callback)
            Each.Callback();
    }
}
