// ACorvaneGameMode: the game mode of every level. It chooses the classes of the running game, prepares the loaded
// level by which of the three known levels it is, starts the default background music, spawns the outdoor
// level's foxes, and in the palace-hall demo level places the player on the stair ornament over hidden safety
// floors. It also hosts the music player's and the fennec run's state (their subsystems fill them).
//
// Map names are case-insensitive substrings of the world's map name: "Demo_Voziruzadovar", "ModernArtMuseum",
// "Modular_Pellory_Map".
#pragma once

#include "Atmosphere/CorvaneMp3DecodeJob.h"
#include "Core/Array.h"
#include "Framework/GameModeBase.h"
#include "World/World.h"

#include <algorithm>
#include <type_traits>

class UAudioComponent;
class UBoxComponent;
class USoundBase;
class USoundWaveProcedural;
class UStaticMesh;
class UStaticMeshComponent;
class AStaticMeshActor;

class ACorvaneGameMode : public AGameModeBase
{
    VASTREL_CLASS(ACorvaneGameMode, AGameModeBase)

public:
    // Reads "CorvaneWanderVerify", "CorvaneRTSVerify" and the two Pellory check switches to pick the pawn and
    // controller classes; builds the two
    // hidden floors, which collide only once SetupDemoMap enables them.
    ACorvaneGameMode();

    // --- demo level
    // Runs once per game mode: destroys editable collision boxes, lets only walkable meshes carry the pawn and
    // puts the safety and terrace floors under the hall.
    void SetupDemoMap();
    FTransform ComputeDemoSpawnTransform() const;
    static AStaticMeshActor* FindStairSpawnActor(const UWorld* World);
    static UStaticMeshComponent* FindMainFloorComponent(const UWorld* World);
    static bool IsDemoFloorMesh(const UStaticMesh* Mesh);
    // A railing word ("Railing", "Handrail", "Fence", "Balustrade") in the mesh or actor name wins over a walkable
    // one ("Floor", "Stair", ...).
    static bool IsWalkableDemoComponent(const AActor* Actor, const UStaticMeshComponent* Component);

    // --- lights
    void MakeAllLightsMovable();

    // --- shared sorting
    // True when A's object name sorts before B's: character by character, ASCII letters folded to lower case,
    // other characters by code, a proper prefix first ("_10" before "_2").
    static bool CompareActorNames(const AActor* A, const AActor* B);
    template <typename ActorRef> static void SortActorsByName(TArray<ActorRef>& Actors)
    {
        std::sort(Actors.begin(), Actors.end(), [](const ActorRef& A, const ActorRef& B) { return CompareActorNames(ToActor(A), ToActor(B)); });
    }

    // --- timers of the game mode
    template <typename T> void SetObjectTimer(FTimerHandle& Handle, void (T::*Method)(), float Rate, bool bLoop)
    {
        GetWorld()->GetTimerManager().SetTimer(Handle, static_cast<T*>(this), Method, Rate, bLoop, -1.0f);
    }

    // --- music (filled by the light and music subsystem): one track at a time on one audio component, either
    // BackgroundMusic or an MP3 decoded here and queued on a procedural wave. Positions follow the world's real
    // time, which runs on while the game is paused, as the music does. A failed decode changes nothing.
    // Called by a tick once a decode on the worker has ended: whether the track plays, otherwise the user text.
    using FMp3Finished = TFunction<void(bool bStarted, const FString& Error)>;
    // Nothing while a live component exists or without the asset; otherwise the asset from 0 s, playing. An asset
    // whose sound has not decoded yet decodes here, on the game thread.
    void StartDefaultBackgroundMusic();
    // BeginPlay's start, so that the first frame never waits for a decode: as StartDefaultBackgroundMusic, also
    // nothing while a track loads, and an asset not decoded yet goes through LoadBackgroundAsset.
    void QueueDefaultBackgroundMusic();
    bool PlayBackgroundAsset(float StartSeconds, bool bStartPaused);
    // Whether the asset can start at once: it is no file's wave, or its file has decoded.
    bool IsBackgroundAssetDecoded() const;
    // The asset's file decodes on the worker as an MP3 does (PlayMp3File), then a tick hands the sound to the
    // asset and plays it as PlayBackgroundAsset, calling OnFinished with no user text. False without a valid asset.
    // A load of the asset already running keeps its decode and takes the new start, pause and OnFinished. A file
    // that does not decode leaves no asset, as a missing one.
    bool LoadBackgroundAsset(float StartSeconds, bool bStartPaused, FMp3Finished OnFinished = {});
    // Starts decoding the file on a worker and returns at once; the old music goes on meanwhile. False, with the
    // user text in OutError, when the file cannot be read or is too large. Once the decode has finished, a tick
    // starts the track and calls OnFinished with whether it plays and otherwise the user text; a decoded track
    // whose component cannot start stays loaded, silent and not playing. Another track started in the meantime
    // (an MP3 or the asset) drops the decode: its OnFinished never runs.
    bool PlayMp3File(const FString& Path, float StartSeconds, bool bStartPaused, FString& OutError, FMp3Finished OnFinished = {});
    // A user's or packaged MP3, or the asset's sound, decodes on the worker.
    bool IsMp3FileLoading() const { return PendingMp3.IsValid(); }
    // Drops a running decode without calling its OnFinished.
    void CancelMp3File();
    // Replaces the live component with a new 2D sound of Sound; false, changing nothing, for an invalid sound.
    bool PlayOnMusicComponent(USoundBase* Sound, float StartSeconds, bool bStartPaused);
    // Queues the kept PCM again from Seconds (clamped to the track) on a fresh component.
    bool SeekRuntimeMp3(float Seconds, bool bStartPaused);
    // Clamped to the track; a paused track stays paused at its new place.
    bool SeekBackgroundMusic(float Seconds);
    // Resuming a track at (or within 0.05 s of) its end restarts it from 0 s.
    bool SetBackgroundMusicPaused(bool bPaused);
    // Starts the default music first when there is no component; returns whether music plays afterwards.
    bool ToggleBackgroundMusic();
    // Clamped to 0..100; the component plays at percent x 0.0045.
    void SetBackgroundMusicVolume(float Percent);
    // Seconds into the track, within [0, duration]; 0 for a track of unknown length.
    float GetPlaybackPosition() const;
    float GetTrackDuration() const { return TrackDurationSeconds; }
    int32 GetTrackSampleRate() const { return TrackSampleRate; }
    int32 GetTrackNumChannels() const { return TrackNumChannels; }
    bool IsMusicPlaying() const;
    bool IsMusicStopped() const;
    // The asset's object name, or "None".
    FString GetBackgroundMusicName() const;

    // --- foxes and their run (filled by the unit and verification subsystems)
    void SpawnFennecFoxes();
    // The fennec check's steps (Verification/): frame the fox nearest (800, 1100), photograph its greeting, put
    // the pawn and the view back.
    void FennecVerify();
    void FennecVerifyFrame();
    void FennecVerifyScreenshot();
    void FennecVerifyMoveAway();
    void FennecVerifyFinish();

    // --- lifecycle overrides
    // Level preparation by map name, the music, and in the outdoor level the foxes.
    void BeginPlay() override;
    // Starts a decoded MP3 once its worker has finished.
    void Tick(float DeltaSeconds) override;
    // A decode still running is cancelled.
    void EndPlay(EEndPlayReason Reason) override;
    // The demo level restarts the player at the stair spawn; other levels use the engine's behaviour.
    void RestartPlayer(AController* NewPlayer) override;
    // Under a Pellory check switch the default pawn is the character mode's character, named so that the
    // Pellory controller takes it over as the level's third-person character.
    APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform) override;

    // --- reflected members
    TObjectPtr<USoundBase> BackgroundMusic;
    TObjectPtr<UAudioComponent> BackgroundMusicComponent;
    TObjectPtr<USoundWaveProcedural> RuntimeBackgroundMusicWave;
    TObjectPtr<UBoxComponent> FreeTraversalSafetyFloor;
    TObjectPtr<UBoxComponent> FrontTerraceSupportFloor;

    // --- state
    bool bDemoMapPrepared = false;
    FTimerHandle FennecVerifyTimerHandle;
    // Set by a Pellory check switch: the character mode's controller and character are in use.
    bool bPelloryCheckClasses = false;
    // The fennec check's record.
    TWeakObjectPtr<AActor> FennecVerifyFox;
    TWeakObjectPtr<APawn> FennecVerifyPawn;
    TWeakObjectPtr<AActor> FennecVerifyCamera;
    TWeakObjectPtr<AActor> FennecVerifyPreviousViewTarget;
    FTransform FennecVerifySavedPawnTransform;
    bool bFennecVerifySavedPawnHidden = false;

    // --- music state
    // The current MP3 as signed 16-bit little-endian samples, channels interleaved, kept whole for seeks.
    TArray<uint8> RuntimeMp3Pcm;
    float TrackDurationSeconds = 0.0f;
    float PlaybackStartOffsetSeconds = 0.0f;
    float PausedPositionSeconds = 0.0f;
    double PlaybackStartWorldTime = 0.0;
    // 0 while the asset plays.
    int32 TrackSampleRate = 0;
    int32 TrackNumChannels = 0;
    bool bRuntimeMp3Active = false;
    bool bMusicPlaying = false;
    float MusicVolumePercent = 100.0f;
    // The MP3 being decoded and what to do with it.
    struct FPendingMp3
    {
        TUniquePtr<FCorvaneMp3DecodeJob> Job;
        float StartSeconds = 0.0f;
        bool bStartPaused = false;
        FMp3Finished OnFinished;
        // The decode is the asset's sound, not a track of its own.
        bool bBackgroundAsset = false;
        bool IsValid() const { return Job != nullptr; }
    };
    FPendingMp3 PendingMp3;
    // What decodes on the worker; tests hold a decode back through it.
    FCorvaneMp3DecodeJob::FDecodeFunction Mp3DecodeFunction = &FCorvaneMp3DecodeJob::DecodeFile;

private:
    // Raw pointers and object references alike.
    template <typename T> static const AActor* ToActor(const T& Reference)
    {
        if constexpr (std::is_pointer_v<T>) return Reference;
        else return Reference.Get();
    }
    bool MapNameContains(const char* Name) const;
    // Music steps.
    bool HasLiveMusicComponent() const;
    void DestroyMusicComponent();
    bool QueueRuntimeMp3AndPlay(float StartSeconds, bool bStartPaused);
    void StartMp3Decode(const FString& Path, float StartSeconds, bool bStartPaused, FMp3Finished OnFinished, bool bBackgroundAsset);
    void FinishDecodedMp3();
    bool PlayDecodedBackgroundAsset(FCorvaneDecodedMp3 Decoded, float StartSeconds, bool bStartPaused);
    bool PlayDecodedMp3(FCorvaneDecodedMp3 Decoded, float StartSeconds, bool bStartPaused, FString& OutError);
    bool RestartTrackFromBeginning();
    void ReleaseRuntimeWave(USoundWaveProcedural* Wave);
    double GetMusicClock() const;
    void PrepareDemoCollision();
    void PlaceDemoFloors();
};
