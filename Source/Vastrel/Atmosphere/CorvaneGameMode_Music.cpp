// The game mode's music player: one track at a time on one audio component, the default asset or a decoded MP3
// fed to a procedural wave, with start, seek, pause, resume, volume and position.
//
// MP3 files are decoded on a worker (FCorvaneMp3DecodeJob), and so is the asset's file at the level's start; the
// game mode's tick starts the decoded track.
//
// Sections: helpers; component; asset and MP3 tracks; seeking; pause and toggle; volume and position.

#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Audio/AudioComponent.h"
#include "Audio/AudioStatics.h"
#include "Audio/SoundWave.h"
#include "Audio/SoundWaveProcedural.h"
#include "Core/FileManager.h"
#include "Core/Math/MathUtility.h"
#include "Frame/CorvaneGameMode.h"
#include "Object/ObjectGlobals.h"

#include <cmath>
#include <cstring>

namespace
{
// Percent to the component's volume multiplier: 100 % plays at 0.45.
constexpr float VolumeScale = 0.0045f;
// A resume this close to the end starts the track again.
constexpr float ResumeAtEndSeconds = 0.05f;
constexpr float PausedAtEndSeconds = 0.0001f;

// Seconds that come from saves or arithmetic: NaN and infinities count as 0.
float FiniteSeconds(float Seconds)
{
    return std::isfinite(Seconds) ? Seconds : 0.0f;
}

float VolumeMultiplier(float Percent)
{
    return FMath::Clamp(Percent, 0.0f, 100.0f) * VolumeScale;
}
} // namespace

// --- helpers

bool ACorvaneGameMode::HasLiveMusicComponent() const
{
    return IsValid(BackgroundMusicComponent.Get());
}

double ACorvaneGameMode::GetMusicClock() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetRealTimeSeconds() : 0.0;
}

// --- component

void ACorvaneGameMode::DestroyMusicComponent()
{
    if (UAudioComponent* Component = BackgroundMusicComponent.Get(); IsValid(Component))
    {
        Component->Stop();
        Component->DestroyComponent();
    }
    BackgroundMusicComponent = nullptr;
}

bool ACorvaneGameMode::PlayOnMusicComponent(USoundBase* Sound, float StartSeconds, bool bStartPaused)
{
    if (!IsValid(Sound)) return false;
    DestroyMusicComponent();
    const float Start = FMath::Max(FiniteSeconds(StartSeconds), 0.0f);
    BackgroundMusicComponent =
        FAudioStatics::SpawnSound2D(this, Sound, VolumeMultiplier(MusicVolumePercent), 1.0f, Start, nullptr, false, false);
    if (!HasLiveMusicComponent())
    {
        BackgroundMusicComponent = nullptr;
        bMusicPlaying = false;
        return false;
    }
    PlaybackStartOffsetSeconds = FMath::Clamp(Start, 0.0f, FMath::Max(TrackDurationSeconds, 0.0f));
    PausedPositionSeconds = PlaybackStartOffsetSeconds;
    PlaybackStartWorldTime = GetMusicClock();
    bMusicPlaying = !bStartPaused;
    BackgroundMusicComponent->SetPaused(bStartPaused);
    return true;
}

// --- asset and MP3 tracks

void ACorvaneGameMode::StartDefaultBackgroundMusic()
{
    if (HasLiveMusicComponent() || !IsValid(BackgroundMusic.Get())) return;
    PlayBackgroundAsset(0.0f, false);
}

void ACorvaneGameMode::QueueDefaultBackgroundMusic()
{
    if (IsBackgroundAssetDecoded()) return StartDefaultBackgroundMusic();
    if (!HasLiveMusicComponent() && !IsMp3FileLoading()) LoadBackgroundAsset(0.0f, false);
}

bool ACorvaneGameMode::IsBackgroundAssetDecoded() const
{
    const USoundWave* Wave = Cast<USoundWave>(BackgroundMusic.Get());
    return !Wave || Wave->IsDecoded();
}

bool ACorvaneGameMode::LoadBackgroundAsset(float StartSeconds, bool bStartPaused, FMp3Finished OnFinished)
{
    const USoundWave* Wave = Cast<USoundWave>(BackgroundMusic.Get());
    if (!IsValid(Wave)) return false;
    if (PendingMp3.bBackgroundAsset)
    {
        PendingMp3.StartSeconds = StartSeconds;
        PendingMp3.bStartPaused = bStartPaused;
        PendingMp3.OnFinished = MoveTemp(OnFinished);
        return true;
    }
    StartMp3Decode(Wave->GetSourceFile(), StartSeconds, bStartPaused, MoveTemp(OnFinished), true);
    return true;
}

bool ACorvaneGameMode::PlayBackgroundAsset(float StartSeconds, bool bStartPaused)
{
    if (!IsValid(BackgroundMusic.Get())) return false;
    CancelMp3File();
    USoundWaveProcedural* OldWave = RuntimeBackgroundMusicWave.Get();
    RuntimeBackgroundMusicWave = nullptr;
    RuntimeMp3Pcm.Empty();
    bRuntimeMp3Active = false;
    TrackDurationSeconds = FMath::Max(BackgroundMusic->GetDuration(), 0.0f);
    TrackSampleRate = 0;
    TrackNumChannels = 0;
    const bool bStarted = PlayOnMusicComponent(BackgroundMusic.Get(), StartSeconds, bStartPaused);
    ReleaseRuntimeWave(OldWave);
    return bStarted;
}

bool ACorvaneGameMode::PlayMp3File(const FString& Path, float StartSeconds, bool bStartPaused, FString& OutError, FMp3Finished OnFinished)
{
    CancelMp3File();
    // A missing or oversized file is known at once; nothing needs a worker for that.
    const int64 FileSize = FFileManager::Get().FileSize(Path);
    if (FileSize > FCorvaneMp3Limits().MaxFileBytes || FileSize <= 0)
    {
        OutError = FString(FileSize > 0 ? "MP3 파일은 256MB 이하만 추가할 수 있습니다." : "MP3 파일을 읽을 수 없습니다.");
        return false;
    }
    StartMp3Decode(Path, StartSeconds, bStartPaused, MoveTemp(OnFinished), false);
    return true;
}

void ACorvaneGameMode::StartMp3Decode(const FString& Path, float StartSeconds, bool bStartPaused, FMp3Finished OnFinished, bool bBackgroundAsset)
{
    CancelMp3File();
    PendingMp3.Job = MakeUnique<FCorvaneMp3DecodeJob>(Path, Mp3DecodeFunction);
    PendingMp3.StartSeconds = StartSeconds;
    PendingMp3.bStartPaused = bStartPaused;
    PendingMp3.OnFinished = MoveTemp(OnFinished);
    PendingMp3.bBackgroundAsset = bBackgroundAsset;
}

void ACorvaneGameMode::CancelMp3File()
{
    // The job's own destructor stops the decoder and joins its thread.
    PendingMp3 = FPendingMp3();
}

void ACorvaneGameMode::FinishDecodedMp3()
{
    if (!PendingMp3.IsValid() || !PendingMp3.Job->IsDone()) return;
    FPendingMp3 Finished = MoveTemp(PendingMp3);
    PendingMp3 = FPendingMp3();
    // The asset gives no user text, as a missing asset gives none; the decoder has logged why.
    FString Error = Finished.bBackgroundAsset ? FString() : Finished.Job->GetError();
    bool bStarted = false;
    if (!Finished.Job->Succeeded())
    {
        // An asset file that does not decode leaves what one that fails to load leaves: no asset, so silence.
        if (Finished.bBackgroundAsset) BackgroundMusic = nullptr;
    }
    else if (Finished.bBackgroundAsset) bStarted = PlayDecodedBackgroundAsset(Finished.Job->TakeDecoded(), Finished.StartSeconds, Finished.bStartPaused);
    else bStarted = PlayDecodedMp3(Finished.Job->TakeDecoded(), Finished.StartSeconds, Finished.bStartPaused, Error);
    if (Finished.OnFinished) Finished.OnFinished(bStarted, Error);
}

bool ACorvaneGameMode::PlayDecodedBackgroundAsset(FCorvaneDecodedMp3 Decoded, float StartSeconds, bool bStartPaused)
{
    FSoundPcm Pcm;
    Pcm.SampleRate = Decoded.SampleRate;
    Pcm.NumChannels = Decoded.NumChannels;
    Pcm.Samples.SetNum(Decoded.Pcm.Num() / int32(sizeof(int16)));
    std::memcpy(Pcm.Samples.GetData(), Decoded.Pcm.GetData(), size_t(Pcm.Samples.Num()) * sizeof(int16));
    USoundWave* Wave = Cast<USoundWave>(BackgroundMusic.Get());
    return IsValid(Wave) && Wave->SetPcm(MoveTemp(Pcm)) && PlayBackgroundAsset(StartSeconds, bStartPaused);
}

bool ACorvaneGameMode::PlayDecodedMp3(FCorvaneDecodedMp3 Decoded, float StartSeconds, bool bStartPaused, FString& OutError)
{
    USoundWaveProcedural* Wave = NewObject<USoundWaveProcedural>(this, USoundWaveProcedural::StaticClass(), FName("PlaylistMp3Wave"));
    if (!Wave)
    {
        OutError = FString("MP3 재생용 오디오 객체를 만들지 못했습니다.");
        return false;
    }
    Wave->NumChannels = Decoded.NumChannels;
    Wave->SetSampleRate(Decoded.SampleRate);
    Wave->NumFrames = Decoded.Pcm.Num() / (2 * Decoded.NumChannels);
    Wave->Duration = Decoded.DurationSeconds;
    Wave->bLooping = false;
    Wave->SoundGroup = SOUNDGROUP_Music;

    USoundWaveProcedural* OldWave = RuntimeBackgroundMusicWave.Get();
    RuntimeBackgroundMusicWave = Wave;
    RuntimeMp3Pcm = MoveTemp(Decoded.Pcm);
    TrackSampleRate = Decoded.SampleRate;
    TrackNumChannels = Decoded.NumChannels;
    TrackDurationSeconds = Decoded.DurationSeconds;
    bRuntimeMp3Active = true;
    const bool bStarted = QueueRuntimeMp3AndPlay(StartSeconds, bStartPaused);
    ReleaseRuntimeWave(OldWave);
    if (bStarted) return true;
    bMusicPlaying = false;
    OutError = FString("디코딩한 MP3를 오디오 장치에 연결하지 못했습니다.");
    return false;
}

void ACorvaneGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    FinishDecodedMp3();
}

void ACorvaneGameMode::EndPlay(EEndPlayReason Reason)
{
    CancelMp3File();
    Super::EndPlay(Reason);
}

void ACorvaneGameMode::ReleaseRuntimeWave(USoundWaveProcedural* Wave)
{
    // Objects live until destroyed: a replaced wave would keep its queued PCM for the rest of the level.
    if (IsValid(Wave) && Wave != RuntimeBackgroundMusicWave.Get()) Wave->MarkAsGarbage();
}

// --- seeking

bool ACorvaneGameMode::QueueRuntimeMp3AndPlay(float StartSeconds, bool bStartPaused)
{
    USoundWaveProcedural* Wave = RuntimeBackgroundMusicWave.Get();
    if (!IsValid(Wave) || RuntimeMp3Pcm.IsEmpty() || TrackSampleRate < 1 || TrackNumChannels <= 0) return false;
    // The old component goes first, so the audio thread cannot take any of the queue made for the new one.
    DestroyMusicComponent();
    Wave->ResetAudio();
    const float Seconds = FMath::Clamp(FiniteSeconds(StartSeconds), 0.0f, TrackDurationSeconds);
    const int64 FrameBytes = int64(TrackNumChannels) * 2;
    const int64 NumFrames = RuntimeMp3Pcm.Num() / FrameBytes;
    // At the duration itself single precision may land a frame short; the end queues nothing.
    const int64 FirstFrame = Seconds >= TrackDurationSeconds
                                 ? NumFrames
                                 : FMath::Clamp(static_cast<int64>(std::floor(Seconds * static_cast<float>(TrackSampleRate))), int64(0), NumFrames);
    const int64 ByteOffset = FirstFrame * FrameBytes;
    if (ByteOffset < RuntimeMp3Pcm.Num())
    {
        Wave->QueueAudio(RuntimeMp3Pcm.GetData() + ByteOffset, static_cast<int32>(RuntimeMp3Pcm.Num() - ByteOffset));
    }
    const bool bStarted = PlayOnMusicComponent(Wave, 0.0f, bStartPaused);
    PlaybackStartOffsetSeconds = Seconds;
    PausedPositionSeconds = Seconds;
    PlaybackStartWorldTime = GetMusicClock();
    return bStarted;
}

bool ACorvaneGameMode::SeekRuntimeMp3(float Seconds, bool bStartPaused)
{
    return QueueRuntimeMp3AndPlay(Seconds, bStartPaused);
}

bool ACorvaneGameMode::SeekBackgroundMusic(float Seconds)
{
    const float Target = FMath::Clamp(FiniteSeconds(Seconds), 0.0f, TrackDurationSeconds);
    if (bRuntimeMp3Active) return SeekRuntimeMp3(Target, !bMusicPlaying);
    return PlayOnMusicComponent(BackgroundMusic.Get(), Target, !bMusicPlaying);
}

// --- pause and toggle

bool ACorvaneGameMode::RestartTrackFromBeginning()
{
    if (bRuntimeMp3Active) return SeekRuntimeMp3(0.0f, false);
    return PlayOnMusicComponent(BackgroundMusic.Get(), 0.0f, false);
}

bool ACorvaneGameMode::SetBackgroundMusicPaused(bool bPaused)
{
    if (!HasLiveMusicComponent()) StartDefaultBackgroundMusic();
    if (!HasLiveMusicComponent())
    {
        bMusicPlaying = false;
        return false;
    }
    if (!bPaused && TrackDurationSeconds > 0.0f && GetPlaybackPosition() >= TrackDurationSeconds - ResumeAtEndSeconds)
    {
        return RestartTrackFromBeginning();
    }
    if (bMusicPlaying == !bPaused) return true;
    if (bPaused)
    {
        PausedPositionSeconds = TrackDurationSeconds > 0.0f ? GetPlaybackPosition() : 0.0f;
        BackgroundMusicComponent->SetPaused(true);
        bMusicPlaying = false;
        return true;
    }
    // Only reached with an unknown duration: a positive one took the resume-at-end branch above.
    if (PausedPositionSeconds >= TrackDurationSeconds - PausedAtEndSeconds) return RestartTrackFromBeginning();
    PlaybackStartOffsetSeconds = PausedPositionSeconds;
    PlaybackStartWorldTime = GetMusicClock();
    BackgroundMusicComponent->SetPaused(false);
    bMusicPlaying = true;
    return true;
}

bool ACorvaneGameMode::ToggleBackgroundMusic()
{
    if (!HasLiveMusicComponent()) StartDefaultBackgroundMusic();
    if (!HasLiveMusicComponent())
    {
        bMusicPlaying = false;
        return false;
    }
    SetBackgroundMusicPaused(bMusicPlaying);
    return bMusicPlaying;
}

// --- volume and position

void ACorvaneGameMode::SetBackgroundMusicVolume(float Percent)
{
    if (std::isnan(Percent)) return;
    MusicVolumePercent = FMath::Clamp(Percent, 0.0f, 100.0f);
    if (HasLiveMusicComponent()) BackgroundMusicComponent->SetVolumeMultiplier(MusicVolumePercent * VolumeScale);
}

float ACorvaneGameMode::GetPlaybackPosition() const
{
    if (TrackDurationSeconds <= 0.0f) return 0.0f;
    const float Position =
        bMusicPlaying ? static_cast<float>(GetMusicClock() - PlaybackStartWorldTime) + PlaybackStartOffsetSeconds : PausedPositionSeconds;
    return FMath::Clamp(Position, 0.0f, TrackDurationSeconds);
}

bool ACorvaneGameMode::IsMusicPlaying() const
{
    return bMusicPlaying && HasLiveMusicComponent();
}

bool ACorvaneGameMode::IsMusicStopped() const
{
    return !bMusicPlaying || !HasLiveMusicComponent();
}

FString ACorvaneGameMode::GetBackgroundMusicName() const
{
    return BackgroundMusic ? BackgroundMusic->GetName() : FString("None");
}
