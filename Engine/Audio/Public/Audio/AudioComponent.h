// UAudioComponent: plays one sound, in 2D, on the process's audio engine. Positions come from what the device
// consumed, so under the null device they follow the time the launcher (or a test) feeds FAudioEngine::Update.
#pragma once

#include "Audio/AudioMixer.h"
#include "World/SceneComponent.h"

class USoundBase;

class UAudioComponent : public USceneComponent
{
    VASTREL_CLASS(UAudioComponent, USceneComponent)

public:
    // --- sound
    // Stops what plays; the new sound starts with the next Play.
    void SetSound(USoundBase* NewSound);
    USoundBase* GetSound() const { return Sound.Get(); }

    // --- playback
    // Plays the sound from StartTime seconds, clamped to [0, duration]; what played before stops without a
    // finished notification. Keeps the paused state: a paused component starts paused. Does nothing, with a
    // warning, without a sound or when the sound has nothing to play.
    void Play(float StartTime = 0.0f);
    // Ends playback; no finished notification.
    void Stop();
    // Pauses or resumes where it stands; also before Play.
    void SetPaused(bool bPause);
    bool IsPaused() const { return bPaused; }
    // Started, not stopped and not at the end; paused counts as playing.
    bool IsPlaying() const;
    // Seconds into the sound: the start time plus what the device consumed. Holds at the end, and while paused;
    // 0 before Play and after Stop.
    float GetPlaybackPosition() const;

    // --- volume
    // Linear; negative reads as 0. Applies at once to what plays.
    void SetVolumeMultiplier(float NewVolume);
    float GetVolumeMultiplier() const { return VolumeMultiplier; }

    // --- notifications
    // Once when a sound that ends (not looping, not procedural) has played to its end, on the game thread from
    // FAudioEngine::Update. Not after Stop or a new Play.
    TFunction<void(UAudioComponent*)> OnAudioFinished;
    // Destroys the component once its sound has finished (after OnAudioFinished).
    bool bAutoDestroy = false;

    // --- lifecycle overrides
    // Leaving the world ends playback.
    void OnUnregister() override;
    // Destroyed without unregistering (its outer died): the mixer must forget the voice.
    void BeginDestroy() override;

private:
    void HandleFinished();

    TObjectPtr<USoundBase> Sound;
    float VolumeMultiplier = 1.0f;
    bool bPaused = false;
    FAudioVoiceId Voice = 0;
};
