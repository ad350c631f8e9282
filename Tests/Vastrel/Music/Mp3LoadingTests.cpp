// MP3 tracks decode on the game mode's worker: the playlist says the track loads while the old music and the
// game go on, the tick after the decode starts the track, a track changed meanwhile drops the decode, a file that
// cannot be read fails at once, and a cancelled decode stops between two frames. The default track's file decodes
// there too at the level's start, so the first frames never wait for it.
#include "MusicTestWorld.h"

#include "Atmosphere/CorvaneMp3DecodeJob.h"
#include "Audio/SoundWave.h"
#include "Core/Log.h"

#include <condition_variable>
#include <mutex>

using namespace MusicTest;

namespace
{
FString StatusOf(const ACorvanePlayerController& Controller)
{
    return Controller.PlaylistStatusText.ToString();
}

// Once it holds a game mode, holds every decode there until Open; then the music player's own decoder runs.
// Shared with the decode function, so a held worker never outlives it.
class FDecodeGate
{
public:
    void Hold(ACorvaneGameMode& Music)
    {
        Music.Mp3DecodeFunction = [State = State](const FString& Path, FCorvaneDecodedMp3& Out, FString& Error, std::stop_token Stop) {
            {
                std::unique_lock Lock(State->Mutex);
                ++State->Held;
                State->Opened.wait(Lock, Stop, [&] { return State->bOpen; });
                if (Stop.stop_requested()) ++State->Cancelled;
            }
            return FCorvaneMp3DecodeJob::DecodeFile(Path, Out, Error, Stop);
        };
    }

    void Open()
    {
        std::lock_guard Lock(State->Mutex);
        State->bOpen = true;
        State->Opened.notify_all();
    }
    int32 Cancelled() const
    {
        std::lock_guard Lock(State->Mutex);
        return State->Cancelled;
    }

private:
    struct FState
    {
        std::mutex Mutex;
        std::condition_variable_any Opened;
        bool bOpen = false;
        int32 Held = 0;
        int32 Cancelled = 0;
    };
    std::shared_ptr<FState> State = std::make_shared<FState>();
};

// A world whose default track decodes behind a gate: BeginPlay has run, frames have not.
struct FDefaultTrackWorld
{
    FMusicWorld World;
    ACorvanePlayerController& Controller;
    ACorvaneGameMode& Music;
    FDecodeGate Gate;

    FDefaultTrackWorld() : Controller(*World.Controller()), Music(*World.GameMode)
    {
        Gate.Hold(Music);
        World.GetWorld()->BeginPlay();
    }
};

// A started world playing the default track, with two short user tracks (indexes 1 and 2) and a gate.
struct FLoadingWorld
{
    FTempFolder Folder{"VastrelMp3Loading"};
    FMusicWorld World;
    ACorvanePlayerController& Controller;
    ACorvaneGameMode& Music;
    FDecodeGate Gate;
    TArray<FString> Files;

    FLoadingWorld() : Controller(*World.Controller()), Music(*World.GameMode)
    {
        World.Start();
        Gate.Hold(Music);
        Controller.PackagedPlaylistFiles.Empty();
        for (const char* Name : {"first.mp3", "second.mp3"})
        {
            Files.Add(Folder.Write(Name, CutMp3(40, 1 + Files.Num())));
            EXPECT_TRUE(Controller.AddMp3ToPlaylist(Files.Last(), false));
        }
    }
};
} // namespace

TEST(MusicMp3Loading, TheOldMusicAndTheGameGoOnWhileATrackLoadsAndItsEndStartsTheTrack)
{
    FLoadingWorld Loading;
    ACorvanePlayerController& Controller = Loading.Controller;
    UAudioComponent* Playing = Loading.Music.BackgroundMusicComponent.Get();

    ASSERT_TRUE(Controller.PlayPlaylistTrack(2, 0.0f, false));
    EXPECT_TRUE(Controller.IsPlaylistTrackLoading());
    EXPECT_EQ(StatusOf(Controller), FString("second을(를) 불러오는 중입니다."));
    EXPECT_EQ(Controller.ActivePlaylistIndex, 0);

    // Frames go on while the decode is held: the default track plays on and never advances meanwhile.
    Loading.World.Advance(2.0);
    EXPECT_TRUE(Controller.IsPlaylistTrackLoading());
    EXPECT_EQ(Loading.Music.BackgroundMusicComponent.Get(), Playing);
    EXPECT_FALSE(Loading.Music.bRuntimeMp3Active);
    EXPECT_NEAR(Controller.GetPlaybackPosition(), 2.0f + 1.0f / 60.0f, 0.05f);
    EXPECT_EQ(StatusOf(Controller), FString("second을(를) 불러오는 중입니다."));

    Loading.Gate.Open();
    ASSERT_TRUE(Loading.World.FinishDecode());
    EXPECT_FALSE(Controller.IsPlaylistTrackLoading());
    EXPECT_EQ(Controller.ActivePlaylistIndex, 2);
    EXPECT_TRUE(Loading.Music.bRuntimeMp3Active);
    EXPECT_TRUE(Loading.Music.IsMusicPlaying());
    EXPECT_NE(Loading.Music.BackgroundMusicComponent.Get(), Playing);
    EXPECT_FLOAT_EQ(Controller.GetPlaybackPosition(), 0.0f);
    EXPECT_EQ(StatusOf(Controller), FString("second을(를) 재생합니다."));
    EXPECT_EQ(Loading.Gate.Cancelled(), 0);
}

TEST(MusicMp3Loading, ATrackChangedWhileAnMp3DecodesDropsThatDecode)
{
    const struct
    {
        const char* Name;
        void (*Change)(FLoadingWorld&);
        int32 ActiveAfter;
        const char* Status;
    } Cases[] = {
        {"another MP3", [](FLoadingWorld& W) { W.Controller.PlayPlaylistTrack(2, 0.0f, false); }, 2, "second을(를) 재생합니다."},
        {"the default track", [](FLoadingWorld& W) { W.Controller.PlayPlaylistTrack(0, 0.0f, false); }, 0,
         "Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 재생합니다."},
        {"a restore that clears the list", [](FLoadingWorld& W) { W.Controller.RestorePlaylistState({}, 0, 0.0f, false, 0, 100.0f); }, 0,
         "Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 재생합니다."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FLoadingWorld Loading;
        ASSERT_TRUE(Loading.Controller.PlayPlaylistTrack(1, 0.0f, false));
        Case.Change(Loading);
        // The first decode was told to stop; its worker is gone before the change returns.
        EXPECT_EQ(Loading.Gate.Cancelled(), 1);
        Loading.Gate.Open();
        ASSERT_TRUE(Loading.World.FinishDecode());
        Loading.World.Advance(0.1);
        EXPECT_EQ(Loading.Controller.ActivePlaylistIndex, Case.ActiveAfter);
        EXPECT_EQ(StatusOf(Loading.Controller), FString(Case.Status));
        EXPECT_EQ(Loading.Music.bRuntimeMp3Active, Case.ActiveAfter != 0);
    }
}

TEST(MusicMp3Loading, EndingPlayCancelsADecodeThatNeverFinishes)
{
    FLoadingWorld Loading;
    ASSERT_TRUE(Loading.Controller.PlayPlaylistTrack(1, 0.0f, false));
    // The gate stays shut: only the cancel can end the worker, which EndPlay joins.
    Loading.Music.DispatchEndPlay(EEndPlayReason::Quit);
    EXPECT_FALSE(Loading.Music.IsMp3FileLoading());
    EXPECT_EQ(Loading.Gate.Cancelled(), 1);
}

TEST(MusicMp3Loading, AFileThatCannotBeReadFailsAtOnceAndOneThatDoesNotDecodeAfterItsDecode)
{
    FLoadingWorld Loading;
    ACorvanePlayerController& Controller = Loading.Controller;
    Loading.Gate.Open();
    // Listed while small, then grown past the limit (sparse, so nothing is written) or removed.
    std::filesystem::resize_file(Loading.Files[0].ToUtf8(), 268435457);
    std::filesystem::remove(Loading.Files[1].ToUtf8());
    const struct
    {
        int32 Index;
        const char* Status;
    } AtOnce[] = {{1, "MP3 파일은 256MB 이하만 추가할 수 있습니다."}, {2, "MP3 파일을 읽을 수 없습니다."}};
    for (const auto& Case : AtOnce)
    {
        SCOPED_TRACE(Case.Index);
        EXPECT_FALSE(Controller.PlayPlaylistTrack(Case.Index, 0.0f, false));
        EXPECT_FALSE(Controller.IsPlaylistTrackLoading());
        EXPECT_EQ(StatusOf(Controller), FString(Case.Status));
    }

    const FString Junk = Loading.Folder.Write("junk.mp3", TArray<uint8>{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Controller.AddMp3ToPlaylist(Junk, false));
    ASSERT_TRUE(Controller.PlayPlaylistTrack(3, 0.0f, false));
    ASSERT_TRUE(Loading.World.FinishDecode());
    EXPECT_EQ(StatusOf(Controller), FString("재생 가능한 MP3 오디오 데이터가 없습니다."));
    EXPECT_EQ(Controller.ActivePlaylistIndex, 0);
    EXPECT_TRUE(Loading.Music.IsMusicPlaying());
}

TEST(MusicDefaultTrackLoading, TheFirstFramesTickWhileItDecodesAndItStartsOnceDecoded)
{
    FDefaultTrackWorld Loading;
    ACorvaneGameMode& Music = Loading.Music;
    Loading.World.Advance(0.5);
    EXPECT_TRUE(Music.IsMp3FileLoading());
    EXPECT_FALSE(Music.IsBackgroundAssetDecoded());
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), nullptr);
    EXPECT_FLOAT_EQ(Music.GetTrackDuration(), 0.0f);
    EXPECT_TRUE(Loading.Controller.IsPlaylistPaused());
    // A volume set meanwhile is the one it starts at.
    Music.SetBackgroundMusicVolume(50.0f);

    Loading.Gate.Open();
    ASSERT_TRUE(Loading.World.FinishDecode());
    ASSERT_NO_FATAL_FAILURE(ExpectDefaultTrackPlays(Music, 0.225f));
    EXPECT_FLOAT_EQ(Music.GetPlaybackPosition(), 0.0f);
    EXPECT_EQ(Loading.Controller.ActivePlaylistIndex, 0);
    EXPECT_EQ(Loading.Gate.Cancelled(), 0);

    // It starts once.
    UAudioComponent* Playing = Music.BackgroundMusicComponent.Get();
    Music.QueueDefaultBackgroundMusic();
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), Playing);
}

TEST(MusicDefaultTrackLoading, EndingPlayBeforeItDecodesDoesNotWaitForTheDecode)
{
    FDefaultTrackWorld Loading;
    // The gate stays shut: only the cancel can end the worker, which EndPlay joins.
    Loading.Music.DispatchEndPlay(EEndPlayReason::Quit);
    EXPECT_FALSE(Loading.Music.IsMp3FileLoading());
    EXPECT_EQ(Loading.Gate.Cancelled(), 1);
    EXPECT_EQ(Loading.Music.BackgroundMusicComponent.Get(), nullptr);
}

TEST(MusicDefaultTrackLoading, ALevelStartedAfterTheDecodePlaysAtOnce)
{
    {
        FMusicWorld First;
        First.Start();
        ASSERT_TRUE(First.GameMode->IsMusicPlaying());
    }
    // The asset stays decoded for the process, so the next level's first frame already has its music.
    FMusicWorld Next;
    Next.GetWorld()->BeginPlay();
    EXPECT_FALSE(Next.GameMode->IsMp3FileLoading());
    EXPECT_TRUE(Next.GameMode->IsMusicPlaying());
}

TEST(MusicDefaultTrackLoading, ATrackChosenWhileItDecodesWins)
{
    {
        SCOPED_TRACE("another track drops the default track's decode");
        FDefaultTrackWorld Loading;
        ASSERT_TRUE(Loading.Controller.PlayPlaylistTrack(2, 0.0f, false));
        EXPECT_EQ(Loading.Gate.Cancelled(), 1);
        Loading.Gate.Open();
        ASSERT_TRUE(Loading.World.FinishDecode());
        EXPECT_EQ(Loading.Controller.ActivePlaylistIndex, 2);
        EXPECT_TRUE(Loading.Music.bRuntimeMp3Active);
        EXPECT_EQ(StatusOf(Loading.Controller), FString("02_Fennec_Trot을(를) 재생합니다."));
    }
    {
        SCOPED_TRACE("a restore of the default track keeps its decode and opens it where it was saved");
        FDefaultTrackWorld Loading;
        Loading.Controller.RestorePlaylistState({}, 0, 12.0f, true, 0, 80.0f);
        EXPECT_EQ(StatusOf(Loading.Controller), FString("Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 불러오는 중입니다."));
        Loading.Gate.Open();
        ASSERT_TRUE(Loading.World.FinishDecode());
        EXPECT_EQ(Loading.Gate.Cancelled(), 0);
        EXPECT_FALSE(Loading.Music.bRuntimeMp3Active);
        EXPECT_TRUE(Loading.Music.IsMusicStopped());
        EXPECT_FLOAT_EQ(Loading.Music.GetPlaybackPosition(), 12.0f);
        EXPECT_FLOAT_EQ(Loading.Music.BackgroundMusicComponent->GetVolumeMultiplier(), 0.36f);
        EXPECT_EQ(StatusOf(Loading.Controller), FString("Vastrel Garden Ensemble - Morning Garden (기본 음악): 12.0초에서 일시정지로 열었습니다."));
    }
}

TEST(MusicDefaultTrackLoading, AFileThatDoesNotDecodeLeavesSilenceAsAMissingAssetDoes)
{
    FTempFolder Folder("VastrelDefaultTrack");
    const FString Junk = Folder.Write("Broken_Garden.mp3", TArray<uint8>{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0});
    FMusicWorld World;
    World.GameMode->BackgroundMusic = USoundWave::CreateForFile(Junk);
    FScopedLogCapture Log;
    World.Start();
    EXPECT_TRUE(Log.Contains(Junk));
    EXPECT_TRUE(Log.Contains(FString("재생 가능한 MP3 오디오 데이터가 없습니다.")));
    EXPECT_EQ(World.GameMode->BackgroundMusicComponent.Get(), nullptr);
    EXPECT_EQ(World.GameMode->GetBackgroundMusicName(), FString("None"));
    EXPECT_FALSE(World.Controller()->PlayPlaylistTrack(0, 0.0f, false));
    EXPECT_EQ(StatusOf(*World.Controller()), FString("음악을 재생하지 못했습니다."));
}
