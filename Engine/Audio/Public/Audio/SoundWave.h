// USoundWave: a sound held as decoded PCM16, from an MP3 or WAV file or from samples made in code.
#pragma once

#include "Audio/SoundBase.h"
#include "Audio/SoundPcm.h"
#include "Core/Name.h"

// What kind of sound a wave is; kept for the game's settings, mixed alike.
enum ESoundGroup : uint8
{
    SOUNDGROUP_Default,
    SOUNDGROUP_Effects,
    SOUNDGROUP_UI,
    SOUNDGROUP_Music,
    SOUNDGROUP_Voice
};

class USoundWave : public USoundBase
{
    VASTREL_CLASS(USoundWave, USoundBase)

public:
    // --- creation
    // Decodes Path by its extension (.mp3 or .wav, any case). Null, with a warning naming the file and the
    // reason, when it is missing, unreadable or not sound. The wave is named Name (the file's base name when
    // None). This is the asset loader of both extensions.
    static USoundWave* LoadFromFile(const FString& Path, UObject* Outer = nullptr, FName Name = FName());
    // Null, with a warning, when Pcm is not valid mono or stereo sound.
    static USoundWave* CreateFromPcm(FSoundPcm Pcm, UObject* Outer = nullptr, FName Name = FName());

    // --- format
    void SetSampleRate(int32 InSampleRate) { SampleRate = InSampleRate; }
    int32 GetSampleRate() const { return SampleRate; }

    // --- USoundBase
    float GetDuration() const override { return Duration; }
    // Plays the PCM from the frame at StartSeconds; a looping wave wraps around and never ends.
    TSharedPtr<ISoundStream> CreateStream(float StartSeconds) const override;

    // --- settings (set from the data for file waves; a procedural wave's creator sets them)
    float Duration = 0.0f;
    int32 NumChannels = 0;
    // Frames of sound (samples per channel).
    int32 NumFrames = 0;
    bool bLooping = false;
    ESoundGroup SoundGroup = SOUNDGROUP_Default;

protected:
    int32 SampleRate = 0;

private:
    TSharedPtr<const FSoundPcm> Pcm;
};
