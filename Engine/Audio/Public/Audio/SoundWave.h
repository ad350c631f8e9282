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
    // A wave of the sound file Path, not read yet, so that finding it costs nothing: the asset loader of both
    // extensions. It decodes on first use (GetDuration, CreateStream) unless SetPcm hands it PCM decoded
    // elsewhere before; a file that fails then is reported once and the wave stays silent. Null, with a warning,
    // for a path that is not .mp3 or .wav.
    static USoundWave* CreateForFile(const FString& Path, UObject* Outer = nullptr, FName Name = FName());
    // Null, with a warning, when Pcm is not valid mono or stereo sound.
    static USoundWave* CreateFromPcm(FSoundPcm Pcm, UObject* Outer = nullptr, FName Name = FName());

    // --- decoded sound
    // False only for a wave of a file that has not decoded yet.
    bool IsDecoded() const { return SourceFile.IsEmpty() || Pcm != nullptr; }
    // The file a wave of CreateForFile decodes; empty for other waves.
    const FString& GetSourceFile() const { return SourceFile; }
    // Makes InPcm the wave's sound, format and length included. False, changing nothing, with a warning, when it
    // is not valid mono or stereo sound.
    bool SetPcm(FSoundPcm InPcm);

    // --- format
    void SetSampleRate(int32 InSampleRate) { SampleRate = InSampleRate; }
    int32 GetSampleRate() const { return SampleRate; }

    // --- USoundBase
    float GetDuration() const override;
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
    // Decodes the wave's file on its first use; nothing for other waves or after a failure.
    void DecodeSourceFileOnce() const;

    TSharedPtr<const FSoundPcm> Pcm;
    FString SourceFile;
    bool bSourceFileFailed = false;
};
