// The game mode's music player on the null audio device: the default track at start, MP3 files decoded onto a
// procedural wave, seeking, pausing and resuming, the volume, the toggle, and what a failed decode leaves.
#include "MusicTestWorld.h"

#include "Audio/AudioComponent.h"
#include "Audio/SoundWaveProcedural.h"

using namespace MusicTest;

namespace
{
// Bytes of 44.1 kHz stereo PCM16 from the frame at Seconds to the end of a track of TotalBytes.
int32 BytesFrom(float Seconds, int32 TotalBytes)
{
    // Flooring to a whole frame before multiplying keeps the result a multiple of 4 bytes, two
    // channels of two bytes each. At 1.0 s, 44100 frames or 176400 bytes are already behind the
    // position, and the rest of TotalBytes remains.
    return TotalBytes - static_cast<int32>(std::floor(Seconds * 44100.0f)) * 4;
}
} // namespace

TEST(MusicPlayer, TheDefaultTrackStartsWithTheLevelAtTheStoredVolume)
{
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    // 0.45 is the full stored volume: 100 percent times the 0.0045 per percent that the volume
    // test checks.
    ASSERT_NO_FATAL_FAILURE(ExpectDefaultTrackPlays(Music, 0.45f));

    // A second start keeps the component that plays.
    UAudioComponent* Playing = Music.BackgroundMusicComponent.Get();
    Music.StartDefaultBackgroundMusic();
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), Playing);
}

TEST(MusicPlayer, OutsideTheKnownLevelsNothingPlaysUntilAsked)
{
    // Only the map name is overridden; the character and the game mode still spawn by their
    // defaults.
    FMusicWorld World({"FrameTestMap"});
    World.Start();
    // Start has already waited for a decode under way, so a null component means that no track was
    // started, not that one is still loading.
    EXPECT_EQ(World.GameMode->BackgroundMusicComponent.Get(), nullptr);
    EXPECT_TRUE(World.GameMode->IsMusicStopped());
    EXPECT_FLOAT_EQ(World.GameMode->GetPlaybackPosition(), 0.0f);

    // The toggle starts the default track and pauses it at once.
    EXPECT_FALSE(World.GameMode->ToggleBackgroundMusic());
    ASSERT_NE(World.GameMode->BackgroundMusicComponent.Get(), nullptr);
    EXPECT_TRUE(World.GameMode->BackgroundMusicComponent->IsPaused());
    EXPECT_TRUE(World.GameMode->IsMusicStopped());
    // The toggle returns whether music plays afterwards: false when it has just paused, true when
    // it has resumed.
    EXPECT_TRUE(World.GameMode->ToggleBackgroundMusic());
    EXPECT_TRUE(World.GameMode->IsMusicPlaying());
}

TEST(MusicPlayer, ThePositionFollowsWhatPlaysAndStandsStillWhilePaused)
{
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    UAudioComponent* Component = Music.BackgroundMusicComponent.Get();
    World.Advance(12.3);
    // The game mode's position is held against the component's own, so drift between the two over
    // the 738 frames of 12.3 s would show.
    EXPECT_NEAR(Music.GetPlaybackPosition(), Component->GetPlaybackPosition(), 0.005f);

    ASSERT_TRUE(Music.SetBackgroundMusicPaused(true));
    const float Paused = Music.GetPlaybackPosition();
    // The extra 1/60 s is the frame that Start ticks after the default track has begun.
    EXPECT_NEAR(Paused, 12.3f + 1.0f / 60.0f, 0.02f);
    // 1200 frames of a quarter second are far longer than the 40 s track, so a position that kept
    // running, or an end reached while paused, could not go unnoticed.
    World.Advance(300.0, 0.25f);
    EXPECT_FLOAT_EQ(Music.GetPlaybackPosition(), Paused);
    // Pausing music that is already paused still reports success.
    EXPECT_TRUE(Music.SetBackgroundMusicPaused(true));

    ASSERT_TRUE(Music.SetBackgroundMusicPaused(false));
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), Component);
    World.Advance(1.0);
    // The resumed track goes on from the paused position on the same component; none of the 300
    // paused seconds are counted.
    EXPECT_NEAR(Music.GetPlaybackPosition(), Paused + 1.0f, 0.005f);
    EXPECT_NEAR(Music.GetPlaybackPosition(), Component->GetPlaybackPosition(), 0.005f);
}

TEST(MusicPlayer, MusicGoesOnWhileTheGamePausesAndSoDoesItsPosition)
{
    // The system menu pauses the world; the audio device goes on playing, so the position must too.
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    World.Advance(2.0);
    World.GetWorld()->SetPause(true);
    World.Advance(3.0);
    // Two seconds before the pause, three during it and the one frame from Start. A position
    // driven by game time would stop near 2 s.
    EXPECT_NEAR(Music.GetPlaybackPosition(), 5.0f + 1.0f / 60.0f, 0.05f);
    EXPECT_NEAR(Music.GetPlaybackPosition(), Music.BackgroundMusicComponent->GetPlaybackPosition(), 0.005f);
}

TEST(MusicPlayer, ResumingInTheLastMomentsOfATrackStartsItAgain)
{
    const struct
    {
        // The restart threshold lies somewhere between the two cases; they do not pin its exact
        // value. For the 40 s track, pausing at about 39.96 s restarts at 0, while pausing at
        // about 39.5 s resumes there.
        float SecondsBeforeEnd;
        bool bRestarts;
    } Cases[] = {{0.04f, true}, {0.5f, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.SecondsBeforeEnd);
        FMusicWorld World;
        World.Start();
        ACorvaneGameMode& Music = *World.GameMode;
        ASSERT_TRUE(Music.SeekBackgroundMusic(Music.GetTrackDuration() - Case.SecondsBeforeEnd));
        ASSERT_TRUE(Music.SetBackgroundMusicPaused(true));
        // Taken after the seek and the pause, so only a component replaced by the resume counts as
        // a restart.
        UAudioComponent* Before = Music.BackgroundMusicComponent.Get();
        ASSERT_TRUE(Music.SetBackgroundMusicPaused(false));
        EXPECT_TRUE(Music.IsMusicPlaying());
        EXPECT_EQ(Music.BackgroundMusicComponent.Get() != Before, Case.bRestarts);
        const float Expected = Case.bRestarts ? 0.0f : Music.GetTrackDuration() - Case.SecondsBeforeEnd;
        EXPECT_NEAR(Music.GetPlaybackPosition(), Expected, 0.01f);
    }
}

TEST(MusicPlayer, AnMp3PlaysFromItsDecodedPcmOnAProceduralWave)
{
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    FString Error;
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(2), 0.0f, false, Error)) << Error.ToUtf8();
    EXPECT_TRUE(Error.IsEmpty());
    EXPECT_TRUE(Music.bRuntimeMp3Active);
    EXPECT_TRUE(Music.IsMusicPlaying());
    EXPECT_EQ(Music.GetTrackSampleRate(), 44100);
    EXPECT_EQ(Music.GetTrackNumChannels(), 2);
    EXPECT_NEAR(Music.GetTrackDuration(), 24.0f, 0.1f);

    USoundWaveProcedural* Wave = Music.RuntimeBackgroundMusicWave.Get();
    ASSERT_NE(Wave, nullptr);
    EXPECT_EQ(Wave->GetName(), FString("PlaylistMp3Wave"));
    EXPECT_EQ(Wave->GetSampleRate(), 44100);
    EXPECT_EQ(Wave->NumChannels, 2);
    // One frame is 4 bytes of stereo PCM16, so the wave's frame count must match the decoded
    // buffer's size.
    EXPECT_EQ(Wave->NumFrames, Music.RuntimeMp3Pcm.Num() / 4);
    EXPECT_EQ(Wave->SoundGroup, SOUNDGROUP_Music);
    EXPECT_FALSE(Wave->bLooping);
    EXPECT_EQ(Music.BackgroundMusicComponent->GetSound(), Wave);
    const int32 Total = Music.RuntimeMp3Pcm.Num();
    // The whole track is still queued, because the ticks that wait for the decode pass zero
    // seconds to the audio device.
    EXPECT_EQ(Wave->GetAvailableAudioByteCount(), Total);

    // The device drains the queue as it plays.
    World.Advance(1.0);
    // The tolerance is 5880 bytes, a thirtieth of a second or two frames of Advance, since the
    // device may drain slightly ahead or behind.
    EXPECT_NEAR(Wave->GetAvailableAudioByteCount(), BytesFrom(1.0f, Total), 44100 * 4 / 30);
    EXPECT_NEAR(Music.GetPlaybackPosition(), 1.0f, 0.02f);
}

TEST(MusicPlayer, SeekingAnMp3QueuesTheRestFromTheFrameOfThatSecond)
{
    const struct
    {
        float Target;
        bool bPaused;
        // A negative value stands for the track's duration, which is known only once the file is
        // decoded. Targets below zero clamp to 0 and targets past the end clamp to the duration.
        float ExpectedPosition;
    } Cases[] = {{12.0f, false, 12.0f}, {12.0f, true, 12.0f}, {-4.0f, false, 0.0f}, {10000.0f, true, -1.0f}, {10000.0f, false, -1.0f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Target << (Case.bPaused ? " paused" : " playing"));
        FMusicWorld World;
        World.Start();
        ACorvaneGameMode& Music = *World.GameMode;
        FString Error;
        ASSERT_TRUE(World.PlayMp3(PackagedTrack(3), 0.0f, Case.bPaused, Error));
        // Taken before the seek, as both the queue check and the final check that seeking leaves
        // the decoded PCM whole rely on it. A seek to 12 s leaves Total minus 2116800 bytes
        // queued.
        const int32 Total = Music.RuntimeMp3Pcm.Num();
        const float Duration = Music.GetTrackDuration();
        ASSERT_TRUE(Music.SeekBackgroundMusic(Case.Target));
        const float Expected = Case.ExpectedPosition < 0.0f ? Duration : Case.ExpectedPosition;
        EXPECT_FLOAT_EQ(Music.GetPlaybackPosition(), Expected);
        // Seeking keeps the paused or playing state. Even at the very end, with an empty queue,
        // unpaused music does not yet count as stopped.
        EXPECT_EQ(Music.IsMusicStopped(), Case.bPaused);
        // At the end nothing is left to queue.
        EXPECT_EQ(Music.RuntimeBackgroundMusicWave->GetAvailableAudioByteCount(), Case.ExpectedPosition < 0.0f ? 0 : BytesFrom(Expected, Total));
        EXPECT_EQ(Music.RuntimeMp3Pcm.Num(), Total);
    }
}

TEST(MusicPlayer, AFailedDecodeLeavesTheOldMusicPlaying)
{
    FTempFolder Folder("VastrelMusicPlayer");
    const FString Broken = Folder.Write("broken.mp3", TArray<uint8>{'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    FString Error;
    // An MP3 is playing first, so the failure has a runtime wave, its PCM and its duration to
    // preserve, not just the default asset.
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(4), 0.0f, false, Error));
    World.Advance(2.0);
    UAudioComponent* Playing = Music.BackgroundMusicComponent.Get();
    USoundWaveProcedural* Wave = Music.RuntimeBackgroundMusicWave.Get();
    const float Duration = Music.GetTrackDuration();

    // PlayMp3 returns false both when the file is refused at once and when its decode fails later;
    // Error holds the user text either way.
    EXPECT_FALSE(World.PlayMp3(Broken, 0.0f, false, Error));
    EXPECT_EQ(Error, FString("재생 가능한 MP3 오디오 데이터가 없습니다."));
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), Playing);
    EXPECT_EQ(Music.RuntimeBackgroundMusicWave.Get(), Wave);
    EXPECT_TRUE(Music.IsMusicPlaying());
    EXPECT_FLOAT_EQ(Music.GetTrackDuration(), Duration);
    // Waiting for the failed decode moves no time, so the position is still that of the two
    // seconds advanced.
    EXPECT_NEAR(Music.GetPlaybackPosition(), 2.0f, 0.05f);
}

TEST(MusicPlayer, AReplacedWaveIsDestroyedWithItsQueue)
{
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    FString Error;
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(5), 0.0f, false, Error));
    // The pointer must be weak: a raw one would stay non-null after the wave is destroyed and
    // could not show that it is gone.
    const TWeakObjectPtr<USoundWaveProcedural> First = Music.RuntimeBackgroundMusicWave.Get();
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(6), 0.0f, false, Error));
    EXPECT_FALSE(First.IsValid());
    const TWeakObjectPtr<USoundWaveProcedural> Second = Music.RuntimeBackgroundMusicWave.Get();
    ASSERT_TRUE(Second.IsValid());

    // Going back to the asset must release everything the MP3 held: wave, PCM buffer and active
    // flag. The sample rate then reads 0, as it does for the asset.
    ASSERT_TRUE(Music.PlayBackgroundAsset(3.0f, false));
    EXPECT_FALSE(Second.IsValid());
    EXPECT_EQ(Music.RuntimeBackgroundMusicWave.Get(), nullptr);
    EXPECT_TRUE(Music.RuntimeMp3Pcm.IsEmpty());
    EXPECT_FALSE(Music.bRuntimeMp3Active);
    EXPECT_EQ(Music.GetTrackSampleRate(), 0);
    EXPECT_NEAR(Music.GetPlaybackPosition(), 3.0f, 0.001f);
}

TEST(MusicPlayer, VolumeIsClampedToPercentAndPlaysAtItsShare)
{
    const struct
    {
        float Requested;
        float Stored;
    } Cases[] = {{150.0f, 100.0f}, {-5.0f, 0.0f}, {50.0f, 50.0f}, {std::nanf(""), 50.0f}};
    // One world serves all the cases, and their order matters: the NaN request is ignored, so it
    // expects the 50 percent stored by the case before it.
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Requested);
        Music.SetBackgroundMusicVolume(Case.Requested);
        EXPECT_FLOAT_EQ(Music.MusicVolumePercent, Case.Stored);
        // The multiplier is 0.0045 per percent, so a request of 150 is stored as 100 and plays at
        // 0.45, and 50 plays at 0.225.
        EXPECT_FLOAT_EQ(Music.BackgroundMusicComponent->GetVolumeMultiplier(), Case.Stored * 0.0045f);
    }
    // A new component starts at the stored volume.
    FString Error;
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(1), 0.0f, false, Error));
    EXPECT_FLOAT_EQ(Music.BackgroundMusicComponent->GetVolumeMultiplier(), 50.0f * 0.0045f);
}

TEST(MusicPlayer, PositionsFromSavesThatAreNotNumbersStartAtZero)
{
    FMusicWorld World;
    World.Start();
    ACorvaneGameMode& Music = *World.GameMode;
    FString Error;
    // Starting paused keeps the position where the start put it, so the check reads the cleaned
    // start value itself.
    ASSERT_TRUE(World.PlayMp3(PackagedTrack(1), std::nanf(""), true, Error));
    EXPECT_FLOAT_EQ(Music.GetPlaybackPosition(), 0.0f);
    // Infinity counts as no number and starts at 0, unlike a large finite seek target, which
    // clamps to the track's end.
    ASSERT_TRUE(Music.PlayBackgroundAsset(INFINITY, true));
    EXPECT_FLOAT_EQ(Music.GetPlaybackPosition(), 0.0f);
}
