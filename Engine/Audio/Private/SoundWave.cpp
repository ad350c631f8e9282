#include "Audio/SoundWave.h"

#include "Audio/Mp3Reader.h"
#include "Audio/WavReader.h"
#include "AudioLog.h"
#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Object/ObjectGlobals.h"
#include "PcmSoundStream.h"

#include <algorithm>
#include <cmath>

namespace
{
// Sound files larger than this are refused before they are read: decoded they would not fit in memory.
constexpr int64 MaxSoundFileBytes = 256ll * 1024 * 1024;

bool IsSoundFile(const FString& Path)
{
    const FString Extension = FPaths::GetExtension(Path).ToLower();
    if (Extension == "mp3" || Extension == "wav") return true;
    VASTREL_LOG(LogAudio, Warning, "%s: not a sound file (MP3 or WAV)", Path);
    return false;
}

// The file's sound by its extension; false, with a warning naming the file and the reason, when there is none.
bool DecodeSoundFile(const FString& Path, FSoundPcm& OutPcm)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, MaxSoundFileBytes))
    {
        VASTREL_LOG(LogAudio, Warning, "%s: cannot read the sound file", Path);
        return false;
    }
    FString Error;
    const bool bMp3 = FPaths::GetExtension(Path).ToLower() == "mp3";
    if (bMp3 ? FMp3Reader::Read(Bytes, OutPcm, Error) : FWavReader::Read(Bytes, OutPcm, Error)) return true;
    VASTREL_LOG(LogAudio, Warning, "%s: %s", Path, Error);
    return false;
}

FName WaveName(const FString& Path, FName Name)
{
    return Name.IsNone() ? FName(FPaths::GetBaseFilename(Path)) : Name;
}
} // namespace

USoundWave* USoundWave::LoadFromFile(const FString& Path, UObject* Outer, FName Name)
{
    FSoundPcm Pcm;
    if (!IsSoundFile(Path) || !DecodeSoundFile(Path, Pcm)) return nullptr;
    return CreateFromPcm(MoveTemp(Pcm), Outer, WaveName(Path, Name));
}

USoundWave* USoundWave::CreateForFile(const FString& Path, UObject* Outer, FName Name)
{
    if (!IsSoundFile(Path)) return nullptr;
    USoundWave* Wave = NewObject<USoundWave>(Outer, WaveName(Path, Name));
    Wave->SourceFile = Path;
    return Wave;
}

USoundWave* USoundWave::CreateFromPcm(FSoundPcm Pcm, UObject* Outer, FName Name)
{
    if (!Pcm.IsValid())
    {
        VASTREL_LOG(LogAudio, Warning, "%s: no mono or stereo samples to make a sound wave of", Name.ToString());
        return nullptr;
    }
    USoundWave* Wave = NewObject<USoundWave>(Outer, Name);
    Wave->SetPcm(MoveTemp(Pcm));
    return Wave;
}

bool USoundWave::SetPcm(FSoundPcm InPcm)
{
    if (!InPcm.IsValid())
    {
        VASTREL_LOG(LogAudio, Warning, "%s: no mono or stereo samples to make a sound wave of", GetName());
        return false;
    }
    SampleRate = InPcm.SampleRate;
    NumChannels = InPcm.NumChannels;
    NumFrames = InPcm.GetNumFrames();
    Duration = static_cast<float>(InPcm.GetDuration());
    Pcm = MakeShared<const FSoundPcm>(MoveTemp(InPcm));
    return true;
}

void USoundWave::DecodeSourceFileOnce() const
{
    if (IsDecoded() || bSourceFileFailed) return;
    // The wave's sound is part of what it is, not of how it is looked at: a first look decodes it.
    USoundWave* Self = const_cast<USoundWave*>(this);
    FSoundPcm Decoded;
    Self->bSourceFileFailed = !DecodeSoundFile(SourceFile, Decoded) || !Self->SetPcm(MoveTemp(Decoded));
}

float USoundWave::GetDuration() const
{
    DecodeSourceFileOnce();
    return Duration;
}

TSharedPtr<ISoundStream> USoundWave::CreateStream(float StartSeconds) const
{
    DecodeSourceFileOnce();
    if (!Pcm)
        return Super::CreateStream(StartSeconds);
    // Clamped before the conversion, which is undefined for NaN and for values past int64; NaN reads as the start.
    const double Seconds = StartSeconds > 0.0f ? static_cast<double>(StartSeconds) : 0.0;
    const int64 StartFrame = static_cast<int64>(std::min(std::floor(Seconds * Pcm->SampleRate), static_cast<double>(Pcm->GetNumFrames())));
    return MakeShared<FPcmSoundStream>(Pcm, StartFrame, bLooping);
}
