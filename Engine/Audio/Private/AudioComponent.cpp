/*
 * Plays one sound at a time as a voice in the engine's mixer and keeps that voice's id, with 0
 * meaning no voice. Play asks the sound for a stream and hands it to the mixer; pause and volume
 * are stored here as well as sent to the voice, so they carry over to the next Play. When the
 * stream runs out, the mixer's dispatch calls back into HandleFinished.
 */
#include "Audio/AudioComponent.h"

#include "Audio/AudioEngine.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundStream.h"
#include "AudioLog.h"

#include <algorithm>

void UAudioComponent::SetSound(USoundBase* NewSound)
{
    Stop();
    Sound = NewSound;
}

void UAudioComponent::Play(float StartTime)
{
    // Comes before the null check, so a Play that fails still ends the previous sound.
    Stop();
    USoundBase* Played = Sound.Get();
    if (!Played)
    {
        VASTREL_LOG(LogAudio, Warning, "%s: Play without a sound", GetName());
        return;
    }
    // NaN fails "> 0" and plays from the start.
    const float Start = StartTime > 0.0f ? std::min(StartTime, std::max(Played->GetDuration(), 0.0f)) : 0.0f;
    TSharedPtr<ISoundStream> Stream = Played->CreateStream(Start);
    if (!Stream)
        return;
    // The mixer can hold the callback longer than this component lives, so it captures a weak
    // pointer and does nothing once the component is gone.
    const TWeakObjectPtr<UAudioComponent> Self(this);
    Voice = FAudioEngine::Get().GetMixer().AddVoice(MoveTemp(Stream), {VolumeMultiplier, bPaused, Start}, [Self] {
        if (UAudioComponent* Component = Self.Get())
            Component->HandleFinished();
    });
}

// Removing the voice also discards a finish still waiting in the mixer, so stopping does not lead
// to OnAudioFinished.
void UAudioComponent::Stop()
{
    // Also runs while the process shuts down, when the engine may be gone already.
    if (FAudioEngine* Engine = FAudioEngine::Find(); Engine && Voice != 0)
        Engine->GetMixer().RemoveVoice(Voice);
    Voice = 0;
}

void UAudioComponent::SetPaused(bool bPause)
{
    bPaused = bPause;
    if (Voice != 0)
        FAudioEngine::Get().GetMixer().SetVoicePaused(Voice, bPaused);
}

bool UAudioComponent::IsPlaying() const
{
    return Voice != 0 && FAudioEngine::Get().GetMixer().IsVoicePlaying(Voice);
}

float UAudioComponent::GetPlaybackPosition() const
{
    return Voice != 0 ? static_cast<float>(FAudioEngine::Get().GetMixer().GetVoicePosition(Voice)) : 0.0f;
}

void UAudioComponent::SetVolumeMultiplier(float NewVolume)
{
    VolumeMultiplier = std::max(NewVolume, 0.0f);
    if (Voice != 0)
        FAudioEngine::Get().GetMixer().SetVoiceVolume(Voice, VolumeMultiplier);
}

void UAudioComponent::HandleFinished()
{
    if (OnAudioFinished)
        OnAudioFinished(this);
    // OnAudioFinished may already have destroyed the component, hence the check before destroying
    // it here.
    if (bAutoDestroy && IsValid(this))
        DestroyComponent();
}

void UAudioComponent::OnUnregister()
{
    Stop();
    Super::OnUnregister();
}

void UAudioComponent::BeginDestroy()
{
    Stop();
    Super::BeginDestroy();
}
