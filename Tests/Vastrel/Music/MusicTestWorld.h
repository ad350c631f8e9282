// The music tests' world: the frame's test world (floor, character, Corvane controller) with an ACorvaneGameMode
// as its authority game mode, on the null audio device. Time moves only through Advance, which ticks the world
// and then the audio engine, as the frame loop does; FinishDecode ticks without moving time until an MP3 decoding
// on the game mode's worker has started. Short MP3 files are cut from a packaged track, so tests get
// real MP3s of any length without an encoder.
#pragma once

#include "../Frame/FrameTestWorld.h"

#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Audio/AudioComponent.h"
#include "Audio/AudioEngine.h"
#include "Audio/Mp3FrameDecoder.h"
#include "Audio/SoundBase.h"
#include "Core/FileHelper.h"
#include "Frame/CorvaneGameMode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace MusicTest
{
// A map name the game mode knows: its BeginPlay starts the default music there.
inline constexpr const char* MusicMap = "ModernArtMuseum_MusicTest";

inline FString PackagedTrack(int32 Number)
{
    static const char* const Names[] = {"01_Garden_Path", "02_Fennec_Trot", "03_Gallery_Light", "04_Marble_Hall", "05_Magnolia_Rain",
                                        "06_Fountain_Steps", "07_Evening_Lanterns", "08_Picnic_Hill", "09_Quiet_Terrace"};
    return FPaths::Combine(FPaths::ProjectContentDir(), FString("Audio/Playlist"), FString(Names[Number - 1]) + FString(".mp3"));
}

// A folder of its own per test process, removed with the object.
class FTempFolder
{
public:
    explicit FTempFolder(const char* Name)
        : Path(std::filesystem::temp_directory_path() / (std::string(Name) + "_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FTempFolder() { std::filesystem::remove_all(Path); }

    FString File(const char* Name) const { return FString((Path / Name).string().c_str()); }
    FString Folder() const { return FString(Path.string().c_str()); }

    FString Write(const char* Name, const TArray<uint8>& Bytes) const
    {
        const FString Target = File(Name);
        EXPECT_TRUE(FFileHelper::SaveArrayToFile(Bytes, Target));
        return Target;
    }

private:
    std::filesystem::path Path;
};

// The first MpegFrames frames of a packaged track, byte for byte: a valid 44.1 kHz stereo MP3 of about
// MpegFrames x 26 ms.
inline TArray<uint8> CutMp3(int32 MpegFrames, int32 Track = 1)
{
    TArray<uint8> Bytes;
    EXPECT_TRUE(FFileHelper::LoadFileToArray(Bytes, PackagedTrack(Track)));
    const TUniquePtr<IMp3FrameDecoder> Decoder = IMp3FrameDecoder::Create();
    float Scratch[IMp3FrameDecoder::MaxSamplesPerFrame];
    int64 Offset = 0;
    for (int32 Frame = 0; Frame < MpegFrames && Offset < Bytes.Num(); ++Frame)
    {
        FMp3FrameInfo Info;
        Decoder->DecodeFrame(Bytes.GetData() + Offset, static_cast<int32>(Bytes.Num() - Offset), Scratch, Info);
        Offset += FMath::Max(Info.FrameBytes, 1);
    }
    Bytes.SetNum(static_cast<int32>(Offset));
    return Bytes;
}

// What the music player makes of a file: its duration in seconds (0 when it does not decode).
inline float DecodedSeconds(const FString& Path)
{
    TArray<uint8> Pcm;
    int32 Rate = 0;
    int32 Channels = 0;
    float Seconds = 0.0f;
    FString Error;
    DecodeMp3File(Path, Pcm, Rate, Channels, Seconds, Error);
    return Seconds;
}

// The default asset plays on the music component at VolumeMultiplier, as the level's start leaves it.
inline void ExpectDefaultTrackPlays(const ACorvaneGameMode& Music, float VolumeMultiplier)
{
    ASSERT_NE(Music.BackgroundMusicComponent.Get(), nullptr);
    EXPECT_TRUE(Music.IsMusicPlaying());
    EXPECT_FALSE(Music.bRuntimeMp3Active);
    EXPECT_EQ(Music.GetBackgroundMusicName(), FString("Morning_Garden"));
    EXPECT_NEAR(Music.GetTrackDuration(), 40.0f, 0.1f);
    EXPECT_EQ(Music.GetTrackSampleRate(), 0);
    EXPECT_EQ(Music.GetTrackNumChannels(), 0);
    EXPECT_FLOAT_EQ(Music.BackgroundMusicComponent->GetVolumeMultiplier(), VolumeMultiplier);
}

struct FMusicWorldOptions
{
    const char* MapName = MusicMap;
    bool bSpawnCharacter = true;
    bool bSpawnGameMode = true;
};

class FMusicWorld
{
public:
    // A fresh null-device engine per world, so no voice of an earlier test plays on.
    explicit FMusicWorld(const FMusicWorldOptions& Options = {}) : Frame(MakeFrameOptions(Options))
    {
        FAudioEngine::Startup(true);
        if (Options.bSpawnGameMode)
        {
            GameMode = Frame.World.Spawn<ACorvaneGameMode>(FName("GameMode"));
            Frame.GetWorld()->SetAuthGameMode(GameMode);
        }
    }
    // BeginPlay of every actor, the default track's decode on the game mode's worker, then one frame with its
    // audio, so that character mode is entered.
    void Start()
    {
        GetWorld()->BeginPlay();
        EXPECT_TRUE(FinishDecode());
        Tick(1.0f / 60.0f);
    }

    // Frames of Step seconds: the world, then the audio device.
    void Advance(double Seconds, float Step = 1.0f / 60.0f)
    {
        const int32 Frames = FMath::Max(static_cast<int32>(Seconds / Step + 0.5), 1);
        for (int32 Frame = 0; Frame < Frames; ++Frame) Tick(Step);
    }
    void Tick(float Step)
    {
        Frame.Tick(1, Step);
        FAudioEngine::Get().Update(Step);
    }
    // Frames that move no time, until the MP3 the game mode decodes has started or failed; false when it still
    // decodes after MaxSeconds of real time.
    bool FinishDecode(double MaxSeconds = 30.0)
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(MaxSeconds);
        while (GameMode && GameMode->IsMp3FileLoading())
        {
            if (std::chrono::steady_clock::now() > Deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Tick(0.0f);
        }
        return true;
    }

    // The game mode's PlayMp3File, waited for: whether the track started, otherwise with the user text.
    bool PlayMp3(const FString& Path, float StartSeconds, bool bStartPaused, FString& OutError)
    {
        bool bStarted = false;
        bool bFinished = false;
        const auto OnFinished = [&](bool bResult, const FString& Error) {
            bStarted = bResult;
            OutError = Error;
            bFinished = true;
        };
        if (!GameMode->PlayMp3File(Path, StartSeconds, bStartPaused, OutError, OnFinished)) return false;
        EXPECT_TRUE(FinishDecode());
        EXPECT_TRUE(bFinished);
        return bStarted;
    }

    ACorvanePlayerController* Controller() const { return Frame.Controller; }
    UWorld* GetWorld() const { return Frame.GetWorld(); }

    FFrameWorld Frame;
    ACorvaneGameMode* GameMode = nullptr;

private:
    static FFrameWorldOptions MakeFrameOptions(const FMusicWorldOptions& Options)
    {
        FFrameWorldOptions FrameOptions;
        FrameOptions.MapName = FString(Options.MapName);
        FrameOptions.bSpawnCharacter = Options.bSpawnCharacter;
        return FrameOptions;
    }
};
} // namespace MusicTest
