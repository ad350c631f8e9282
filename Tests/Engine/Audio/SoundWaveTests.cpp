/*
 * Exercises USoundWave from file bytes to playable frames: loading at once, decoding on first use,
 * taking PCM from elsewhere and opening streams. File tests write generated MP3 and WAV bytes into
 * a folder of their own, pass the path in and compare what the wave reports. Failures show as a
 * null result or zero duration, with a log capture searched for the path. The stream test needs no
 * file, because its ramp PCM has sample values that name their own frame.
 */
#include "Audio/SoundStream.h"
#include "Audio/SoundWave.h"
#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "Mp3Fixture.h"
#include "SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace AudioTest;

namespace
{
class SoundWaveFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder name, so tests of this fixture do not see
        // one another's files.
        Folder = std::filesystem::temp_directory_path() /
                 ("VastrelAudio_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Returns the full path even when saving fails; that failure is recorded against the test
    // without stopping it.
    FString Write(const char* Name, const TArray<uint8>& Bytes)
    {
        const FString Path((Folder / Name).string());
        EXPECT_TRUE(FFileHelper::SaveArrayToFile(Bytes, Path));
        return Path;
    }

    std::filesystem::path Folder;
};

TEST_F(SoundWaveFileTest, LoadsMp3AndWavWithNameAndDuration)
{
    const FMp3Fixture Mp3 = EncodeSineMp3({44100, 1, 1.5, 96});
    // 0.25 s of 16-bit stereo silence at 32 kHz.
    TArray<uint8> Wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0,
                         0x00, 0x7D, 0, 0, 0x00, 0xF4, 0x01, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 0x00, 0x7D, 0, 0};
    // Adds 8,000 frames of 4 bytes, 32,000 in all, to match the 0x7D00 that the data chunk
    // declares.
    Wav.AddDefaulted(8000 * 4);

    struct FCase
    {
        FString Path;
        const char* ExpectedName;
        int32 ExpectedRate;
        int32 ExpectedChannels;
        float ExpectedDuration;
        float Tolerance;
    };
    // An MPEG frame here holds 1,152 samples, about 26 ms at 44.1 kHz, and the MP3 length may be
    // off by one such frame. The upper-case extension checks that its case does not matter.
    const FCase Cases[] = {
        {Write("Theme.MP3", Mp3.Bytes), "Theme", 44100, 1, Mp3.NumMpegFrames * 1152 / 44100.0f, 1152 / 44100.0f},
        {Write("Click.wav", Wav), "Click", 32000, 2, 0.25f, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        USoundWave* Wave = USoundWave::LoadFromFile(Case.Path);
        ASSERT_NE(Wave, nullptr) << Case.Path.ToUtf8();
        EXPECT_EQ(Wave->GetName(), FString(Case.ExpectedName));
        EXPECT_EQ(Wave->GetSampleRate(), Case.ExpectedRate);
        EXPECT_EQ(Wave->NumChannels, Case.ExpectedChannels);
        EXPECT_NEAR(Wave->GetDuration(), Case.ExpectedDuration, Case.Tolerance + 1e-6f);
        // Seconds of tolerance times the rate gives frames; for the WAV that leaves 8,000, give or
        // take one.
        EXPECT_NEAR(Wave->NumFrames, Case.ExpectedDuration * Case.ExpectedRate, Case.Tolerance * Case.ExpectedRate + 1);
    }
}

TEST_F(SoundWaveFileTest, BadFilesGiveNullAndAWarning)
{
    const TArray<uint8> Garbage = {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'};
    // The last case holds real MP3 data, so it is refused for its extension and not for its
    // content.
    const FString Cases[] = {
        FString((Folder / "Missing.mp3").string()),
        Write("Garbage.mp3", Garbage),
        Write("Garbage.wav", Garbage),
        Write("Music.ogg", EncodeSineMp3({}).Bytes),
    };
    for (const FString& Path : Cases)
    {
        FScopedLogCapture Log;
        EXPECT_EQ(USoundWave::LoadFromFile(Path), nullptr) << Path.ToUtf8();
        EXPECT_TRUE(Log.Contains(Path)) << Path.ToUtf8();
    }
}

TEST_F(SoundWaveFileTest, AFileWaveDecodesOnFirstUseUnlessHandedItsSound)
{
    const FMp3Fixture Mp3 = EncodeSineMp3({44100, 1, 1.5, 96});
    const FString Path = Write("Theme.mp3", Mp3.Bytes);
    USoundWave* Wave = USoundWave::CreateForFile(Path);
    ASSERT_NE(Wave, nullptr);
    EXPECT_EQ(Wave->GetName(), FString("Theme"));
    EXPECT_EQ(Wave->GetSourceFile(), Path);
    // Must come before GetDuration, the call that triggers decoding here; until then the frame
    // count is zero.
    EXPECT_FALSE(Wave->IsDecoded());
    EXPECT_EQ(Wave->NumFrames, 0);
    EXPECT_NEAR(Wave->GetDuration(), Mp3.NumMpegFrames * 1152 / 44100.0f, 1152 / 44100.0f);
    EXPECT_TRUE(Wave->IsDecoded());
    EXPECT_EQ(Wave->GetSampleRate(), 44100);

    // Sound decoded elsewhere: the file is never read, so even a missing one says nothing.
    FScopedLogCapture Log;
    const FString Missing((Folder / "Elsewhere.wav").string());
    USoundWave* HandedOver = USoundWave::CreateForFile(Missing);
    ASSERT_NE(HandedOver, nullptr);
    // Empty PCM is refused and leaves the wave undecoded, and a later hand-over still works.
    EXPECT_FALSE(HandedOver->SetPcm(FSoundPcm()));
    EXPECT_FALSE(HandedOver->IsDecoded());
    EXPECT_TRUE(HandedOver->SetPcm(MakeRampPcm(48000, 0.5)));
    EXPECT_TRUE(HandedOver->IsDecoded());
    EXPECT_FLOAT_EQ(HandedOver->GetDuration(), 0.5f);
    EXPECT_NE(HandedOver->CreateStream(0.0f), nullptr);
    EXPECT_FALSE(Log.Contains(Missing));

    // A file that does not decode is reported once, at its first use, and plays nothing.
    const FString Garbage = Write("Garbage.mp3", TArray<uint8>{'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
    USoundWave* Broken = USoundWave::CreateForFile(Garbage);
    ASSERT_NE(Broken, nullptr);
    EXPECT_FLOAT_EQ(Broken->GetDuration(), 0.0f);
    EXPECT_EQ(Broken->CreateStream(0.0f), nullptr);
    // GetDuration and CreateStream both needed the sound, yet just one log line may name the file.
    int32 Reports = 0;
    for (const FString& Line : Log.Lines()) Reports += Line.Contains(Garbage) ? 1 : 0;
    EXPECT_EQ(Reports, 1);

    EXPECT_EQ(USoundWave::CreateForFile(Write("Music.ogg", Mp3.Bytes)), nullptr);
}

TEST(SoundWaveStream, StartsAreClampedToTheSound)
{
    // One second at 48 kHz: frame N holds N, so the first frame read tells where the stream began.
    USoundWave* Wave = USoundWave::CreateFromPcm(MakeRampPcm(48000, 1.0));
    struct FCase
    {
        float StartSeconds;
        int32 ExpectedFrames;
        int16 ExpectedFirst;
    };
    // Starting at 0.5 s leaves 24,000 of the 48,000 frames, the first holding 24000. Negative and
    // NaN starts fall back to frame 0, while starts past the end give an empty stream, not a null
    // one. Huge values need clamping before conversion, since casting an out-of-range float to an
    // integer is undefined.
    const FCase Cases[] = {
        {0.5f, 24000, 24000},
        {-2.0f, 48000, 0},
        {std::nanf(""), 48000, 0},
        {1e30f, 0, 0},
        {std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.StartSeconds);
        const TSharedPtr<ISoundStream> Stream = Wave->CreateStream(Case.StartSeconds);
        ASSERT_TRUE(Stream);
        TArray<int16> Samples;
        Samples.SetNum(2 * 48000);
        EXPECT_EQ(Stream->Read(Samples.GetData(), 48000), Case.ExpectedFrames);
        if (Case.ExpectedFrames > 0) EXPECT_EQ(Samples[0], Case.ExpectedFirst);
    }
}
} // namespace
