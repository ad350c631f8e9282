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
} // namespace

USoundWave* USoundWave::LoadFromFile(const FString& Path, UObject* Outer, FName Name)
{
    const FString Extension = FPaths::GetExtension(Path).ToLower();
    if (Extension != "mp3" && Extension != "wav")
    {
        VASTREL_LOG(LogAudio, Warning, "%s: not a sound file (MP3 or WAV)", Path);
        return nullptr;
    }
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, MaxSoundFileBytes))
    {
        VASTREL_LOG(LogAudio, Warning, "%s: cannot read the sound file", Path);
        return nullptr;
    }
    FSoundPcm Pcm;
    FString Error;
    const bool bRead = Extension == "mp3" ? FMp3Reader::Read(Bytes, Pcm, Error) : FWavReader::Read(Bytes, Pcm, Error);
    if (!bRead)
    {
        VASTREL_LOG(LogAudio, Warning, "%s: %s", Path, Error);
        return nullptr;
    }
    return CreateFromPcm(MoveTemp(Pcm), Outer, Name.IsNone() ? FName(FPaths::GetBaseFilename(Path)) : Name);
}

USoundWave* USoundWave::CreateFromPcm(FSoundPcm Pcm, UObject* Outer, FName Name)
{
    if (!Pcm.IsValid())
    {
        VASTREL_LOG(LogAudio, Warning, "%s: no mono or stereo samples to make a sound wave of", Name.ToString());
        return nullptr;
    }
    USoundWave* Wave = NewObject<USoundWave>(Outer, Name);
    Wave->SampleRate = Pcm.SampleRate;
    Wave->NumChannels = Pcm.NumChannels;
    Wave->NumFrames = Pcm.GetNumFrames();
    Wave->Duration = static_cast<float>(Pcm.GetDuration());
    Wave->Pcm = MakeShared<const FSoundPcm>(MoveTemp(Pcm));
    return Wave;
}

TSharedPtr<ISoundStream> USoundWave::CreateStream(float StartSeconds) const
{
    if (!Pcm)
        return Super::CreateStream(StartSeconds);
    // Clamped before the conversion, which is undefined for NaN and for values past int64; NaN reads as the start.
    const double Seconds = StartSeconds > 0.0f ? static_cast<double>(StartSeconds) : 0.0;
    const int64 StartFrame = static_cast<int64>(std::min(std::floor(Seconds * Pcm->SampleRate), static_cast<double>(Pcm->GetNumFrames())));
    return MakeShared<FPcmSoundStream>(Pcm, StartFrame, bLooping);
}
