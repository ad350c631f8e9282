// The music player's MP3 decoder: real files (a packaged track, files cut from it, tags and junk) through
// minimp3, and the decoding loop's limits and texts driven by a scripted frame decoder.
#include "MusicTestWorld.h"

#include "Audio/Mp3FrameDecoder.h"
#include "Audio/Mp3Reader.h"
#include "Mp3Fixture.h"
#include "Core/FileManager.h"

#include <filesystem>
#include <fstream>

using namespace MusicTest;

namespace
{
// Expected when the input runs out without a single sample. It is a different failure from giving
// up after too many misses in a row, which has its own text.
const FString NoAudio("재생 가능한 MP3 오디오 데이터가 없습니다.");

// One scripted decoder answer.
struct FFrameStep
{
    // Samples per channel, as DecodeFrame returns them: 0 is a frame without audio, a negative
    // number a failure. A step left at its defaults is a silent stereo frame of 1,152 samples per
    // channel that takes 100 bytes of input.
    int32 Result = 1152;
    // Bytes the frame uses up. With 0 here and in Result the step is a miss, and the decoding loop
    // has to move on by itself.
    int32 FrameBytes = 100;
    int32 Channels = 2;
    int32 SampleRate = 44100;
    // Every sample of the frame.
    float Value = 0.0f;
};

// Answers from a script, then consumes the rest of the input without audio. Records where it was called.
class FScriptedDecoder final : public IMp3FrameDecoder
{
public:
    explicit FScriptedDecoder(TArray<FFrameStep> InSteps) : Steps(std::move(InSteps)) {}

    void Init() override { ++Inits; }
    int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) override
    {
        // Recorded before anything else, so the call made after the script has run out is counted
        // as well.
        Calls.Add(NumBytes);
        if (Next >= Steps.Num())
        {
            // Claiming all remaining bytes ends the loop. With 1,000 bytes and one default step,
            // the second call sees 900 and uses them up. Consuming nothing instead would add a
            // long run of misses that the test never asked for.
            OutInfo = FMp3FrameInfo{NumBytes, 0, 0, 0, 0};
            return 0;
        }
        const FFrameStep& Step = Steps[Next++];
        OutInfo = FMp3FrameInfo{Step.FrameBytes, Step.Channels, Step.SampleRate, 3, 128};
        // The count written is clipped to the buffer while the unclipped Result is returned. A
        // step of 1,153 stereo samples would need 2,306 values, so the loop can be shown an
        // oversized frame without a write past the end. A negative Result writes nothing.
        const int32 Count = FMath::Min(FMath::Max(Step.Result, 0) * FMath::Max(Step.Channels, 0), MaxSamplesPerFrame);
        for (int32 Index = 0; Index < Count; ++Index) OutPcm[Index] = Step.Value;
        return Step.Result;
    }

    TArray<FFrameStep> Steps;
    int32 Next = 0;
    int32 Inits = 0;
    // Bytes left at each call, so the offsets can be read back.
    TArray<int32> Calls;
};

// The scripted decoder never looks at the data, so just the length matters to it. Zeros also
// cannot be taken for a tag, which starts with the letters ID3.
TArray<uint8> Zeros(int32 Count)
{
    TArray<uint8> Bytes;
    Bytes.SetNum(Count);
    return Bytes;
}

struct FDecodeOutcome
{
    bool bOk = false;
    FString Error;
    FCorvaneDecodedMp3 Decoded;
};

// Without a Limits argument the default limits apply. The decoder is taken by reference so that a
// test can read its Calls and Inits afterwards.
FDecodeOutcome Decode(const TArray<uint8>& Bytes, FScriptedDecoder& Decoder, const FCorvaneMp3Limits& Limits = {})
{
    FDecodeOutcome Outcome;
    Outcome.bOk = DecodeMp3Bytes(Bytes, Decoder, Limits, Outcome.Decoded, Outcome.Error);
    return Outcome;
}

// An ID3v2 header stating a tag of Size bytes (synchsafe), with Flags.
TArray<uint8> Id3Header(uint32 Size, uint8 Flags = 0)
{
    // Seven bits go into each size byte and the top bit stays clear. 257 is 2 * 128 + 1 and is
    // stored as 0, 0, 2, 1. The size leaves out these ten header bytes, so such a tag ends at
    // offset 267.
    return {'I', 'D', '3', 4, 0, Flags, uint8((Size >> 21) & 0x7F), uint8((Size >> 14) & 0x7F), uint8((Size >> 7) & 0x7F), uint8(Size & 0x7F)};
}

int16 SampleAt(const TArray<uint8>& Pcm, int32 Index)
{
    // The PCM is 16-bit little endian: the bytes FF 7F read as 32767. Index counts samples across
    // the channels, so in stereo the even ones are left and the odd ones right.
    return static_cast<int16>(uint16(Pcm[Index * 2]) | (uint16(Pcm[Index * 2 + 1]) << 8));
}
} // namespace

TEST(MusicMp3Decoder, APackagedTrackDecodesToTheSamplesOfTheEngineReader)
{
    TArray<uint8> Pcm;
    int32 Rate = 0;
    int32 Channels = 0;
    float Seconds = 0.0f;
    FString Error;
    ASSERT_TRUE(DecodeMp3File(PackagedTrack(1), Pcm, Rate, Channels, Seconds, Error)) << Error.ToUtf8();
    EXPECT_TRUE(Error.IsEmpty());
    EXPECT_EQ(Rate, 44100);
    EXPECT_EQ(Channels, 2);
    EXPECT_NEAR(Seconds, 24.0f, 0.1f);
    // A stereo frame is two 16-bit samples, four bytes, and the output may not end in the middle
    // of one.
    EXPECT_EQ(Pcm.Num() % 4, 0);
    EXPECT_FLOAT_EQ(Seconds, static_cast<float>(Pcm.Num() / 2) / static_cast<float>(Rate * Channels));

    // Same frames, same conversion: sample for sample what the engine's own reader makes of the file.
    TArray<uint8> Bytes;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, PackagedTrack(1)));
    FSoundPcm Reference;
    ASSERT_TRUE(FMp3Reader::Read(Bytes, Reference, Error));
    ASSERT_EQ(Pcm.Num(), Reference.Samples.Num() * 2);
    // Differences are counted and checked once, so a decoder that drifts gives one failure with a
    // number and not one for every sample of the track.
    int32 Mismatches = 0;
    for (int32 Index = 0; Index < Reference.Samples.Num(); ++Index) Mismatches += SampleAt(Pcm, Index) != Reference.Samples[Index];
    EXPECT_EQ(Mismatches, 0);
}

// A file with the encoder's info frame plays gaplessly: exactly the encoded samples, from the first one on. A
// file without one decodes every frame, as before.
TEST(MusicMp3Decoder, AnInfoFrameMakesTheTrackExactlyTheEncodedLength)
{
    for (const bool bInfoFrame : {true, false})
    {
        const AudioTest::FMp3Fixture Fixture = AudioTest::EncodeSineMp3({44100, 2, 0.5, 128, bInfoFrame});
        const TUniquePtr<IMp3FrameDecoder> Decoder = IMp3FrameDecoder::Create();
        FCorvaneDecodedMp3 Decoded;
        FString Error;
        ASSERT_TRUE(DecodeMp3Bytes(Fixture.Bytes, *Decoder, FCorvaneMp3Limits(), Decoded, Error)) << Error.ToUtf8();
        const int64 Frames = Decoded.Pcm.Num() / 4;
        // Without the info frame the length is a whole number of MPEG frames, including whatever
        // the encoder added to fill them. With it, the length must be that of the input again.
        EXPECT_EQ(Frames, bInfoFrame ? Fixture.InputFrames : int64(Fixture.NumMpegFrames) * Fixture.SamplesPerMpegFrame) << bInfoFrame;
        EXPECT_FLOAT_EQ(Decoded.DurationSeconds, float(Frames) / 44100.0f);
    }
}

TEST(MusicMp3Decoder, FilesWithoutPlayableAudioFailWithTheirTexts)
{
    FTempFolder Folder("VastrelMp3Files");
    // Ten header bytes and the twenty they announce make up the whole file, so nothing is left to
    // decode once the tag is skipped.
    TArray<uint8> TagOnly = Id3Header(20);
    TagOnly.Append(Zeros(20));
    // The tag claims far more than the file holds; the real frames behind it are inside the claimed tag.
    TArray<uint8> TagPastEnd = Id3Header(1 << 20);
    TagPastEnd.Append(CutMp3(20));
    TArray<uint8> Junk;
    // The remainder is at most 250 and the mask can only lower it, so no byte is 0xFF. An MPEG
    // frame header starts with eight set bits, so no frame can be found in here by chance.
    for (int32 Index = 0; Index < 5000; ++Index) Junk.Add(uint8((Index * 37 + 11) % 251 & 0xEF));
    // The positive case: 10 + 64 bytes are skipped and the real frames begin at offset 74.
    TArray<uint8> Tagged = Id3Header(64);
    Tagged.Append(Zeros(64));
    Tagged.Append(CutMp3(20));

    const struct
    {
        const char* Name;
        FString Path;
        bool bOk;
        FString Error;
    } Cases[] = {
        {"missing", Folder.File("missing.mp3"), false, FString("MP3 파일을 읽을 수 없습니다.")},
        {"empty", Folder.Write("empty.mp3", {}), false, FString("MP3 파일을 읽을 수 없습니다.")},
        {"tag only", Folder.Write("tag.mp3", TagOnly), false, NoAudio},
        {"tag past the end", Folder.Write("tagpast.mp3", TagPastEnd), false, NoAudio},
        {"junk", Folder.Write("junk.mp3", Junk), false, NoAudio},
        {"tag then frames", Folder.Write("tagged.mp3", Tagged), true, FString()},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The outputs start with leftovers so that a failure is seen to clear them: the samples
        // must be gone, rate and duration back at 0, and the old error replaced, or emptied on
        // success.
        TArray<uint8> Pcm = {1, 2};
        int32 Rate = 7;
        int32 Channels = 7;
        float Seconds = 7.0f;
        FString Error("stale");
        EXPECT_EQ(DecodeMp3File(Case.Path, Pcm, Rate, Channels, Seconds, Error), Case.bOk);
        EXPECT_EQ(Error, Case.Error);
        EXPECT_EQ(Pcm.IsEmpty(), !Case.bOk);
        EXPECT_EQ(Rate, Case.bOk ? 44100 : 0);
        EXPECT_EQ(Seconds > 0.0f, Case.bOk);
    }
}

TEST(MusicMp3Decoder, AFileOverTheLimitIsRefusedBeforeItIsRead)
{
    FTempFolder Folder("VastrelMp3Large");
    const FString Path = Folder.File("large.mp3");
    // Sparse: one byte over 256 MiB takes no room on disk.
    {
        // The inner scope closes the stream, so the file exists and is no longer open when it is
        // resized.
        std::ofstream File(Path.ToUtf8(), std::ios::binary);
    }
    std::filesystem::resize_file(Path.ToUtf8(), 268435457);
    TArray<uint8> Pcm;
    int32 Rate = 0;
    int32 Channels = 0;
    float Seconds = 0.0f;
    FString Error;
    EXPECT_FALSE(DecodeMp3File(Path, Pcm, Rate, Channels, Seconds, Error));
    EXPECT_EQ(Error, FString("MP3 파일은 256MB 이하만 추가할 수 있습니다."));
}

TEST(MusicMp3Decoder, TheSizeLimitAcceptsExactlyItsBytes)
{
    FCorvaneMp3Limits Limits;
    Limits.MaxFileBytes = 1000;
    FScriptedDecoder AtLimit({FFrameStep{}});
    EXPECT_TRUE(Decode(Zeros(1000), AtLimit, Limits).bOk);
    FScriptedDecoder Over({FFrameStep{}});
    // One byte over is refused before the decoder is called even once. The text names 256MB
    // although the limit here is 1,000 bytes: it is fixed and not built from the limit.
    const FDecodeOutcome Outcome = Decode(Zeros(1001), Over, Limits);
    EXPECT_FALSE(Outcome.bOk);
    EXPECT_EQ(Outcome.Error, FString("MP3 파일은 256MB 이하만 추가할 수 있습니다."));
    EXPECT_TRUE(Over.Calls.IsEmpty());
}

TEST(MusicMp3Decoder, TheId3v2TagIsSkippedByItsSynchsafeSizeWithoutAFooter)
{
    // FirstCallOffset is ten header bytes plus the stated size. The last case separates the two
    // ways of reading it: 16387 is stored as 0, 1, 0, 3, which as ordinary bytes would be 65539
    // and lie past the end of the file. A footer would be ten bytes more, giving 277 and not 267.
    const struct
    {
        const char* Name;
        TArray<uint8> Header;
        int32 Payload;
        int32 FirstCallOffset;
    } Cases[] = {
        {"no tag", {}, 400, 0},
        {"257-byte tag", Id3Header(257), 400, 267},
        // The footer flag adds nothing.
        {"footer flag", Id3Header(257, 0x10), 400, 267},
        {"7 bits a byte", Id3Header((1 << 14) + 3), (1 << 14) + 200, (1 << 14) + 13},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TArray<uint8> Bytes = Case.Header;
        Bytes.Append(Zeros(Case.Payload));
        FScriptedDecoder Decoder({FFrameStep{}});
        ASSERT_TRUE(Decode(Bytes, Decoder).bOk);
        ASSERT_FALSE(Decoder.Calls.IsEmpty());
        // File size less the bytes left at the first call gives where decoding began: 410 - 143 =
        // 267 for the 257-byte tag.
        EXPECT_EQ(Bytes.Num() - Decoder.Calls[0], Case.FirstCallOffset);
        EXPECT_EQ(Decoder.Inits, 1);
    }
}

TEST(MusicMp3Decoder, ConsecutiveEmptyCallsAreToleratedUpToTheLimit)
{
    // Every call consumes nothing, so each one moves on by a byte: a file of exactly the limit's bytes runs
    // out first, one byte more reaches the next miss.
    const struct
    {
        int32 Bytes;
        FString Error;
    } Cases[] = {
        {1048576, NoAudio},
        {1048577, FString("지원되는 MP3 오디오 프레임을 찾지 못했습니다.")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Bytes);
        TArray<FFrameStep> Misses;
        // One miss per byte, so the script lasts as long as the file and its consume-the-rest
        // answer never cuts the run short.
        Misses.Init(FFrameStep{0, 0}, Case.Bytes);
        FScriptedDecoder Decoder(Misses);
        const FDecodeOutcome Outcome = Decode(Zeros(Case.Bytes), Decoder);
        EXPECT_FALSE(Outcome.bOk);
        EXPECT_EQ(Outcome.Error, Case.Error);
        EXPECT_EQ(Decoder.Calls.Num(), FMath::Min(Case.Bytes, 1048577));
    }
}

TEST(MusicMp3Decoder, AConsumingCallResetsTheMissCount)
{
    FCorvaneMp3Limits Limits;
    Limits.MaxConsecutiveMisses = 3;
    // Three misses, a frame, three misses, a frame: never four in a row.
    const FFrameStep Miss{0, 0};
    const FFrameStep Audio{1152, 10};
    // The steps take 3 + 10 + 3 + 10 = 26 of the 100 bytes, so there is input enough for the whole
    // script. Six misses in total are fine with a limit of three because the frame between them
    // starts the count again.
    FScriptedDecoder Decoder({Miss, Miss, Miss, Audio, Miss, Miss, Miss, Audio});
    const FDecodeOutcome Outcome = Decode(Zeros(100), Decoder, Limits);
    ASSERT_TRUE(Outcome.bOk) << Outcome.Error.ToUtf8();
    // Two frames of 1,152 samples, two channels, two bytes each: 9,216.
    EXPECT_EQ(Outcome.Decoded.Pcm.Num(), 2 * 1152 * 2 * 2);

    FScriptedDecoder Four({Miss, Miss, Miss, Audio, Miss, Miss, Miss, Miss, Audio});
    EXPECT_EQ(Decode(Zeros(100), Four, Limits).Error, FString("지원되는 MP3 오디오 프레임을 찾지 못했습니다."));
}

TEST(MusicMp3Decoder, BadFramesFailWithTheirTexts)
{
    const FFrameStep Stereo44{1152, 100, 2, 44100};
    // Where a good frame comes first, its format becomes the track's and its samples are already
    // decoded. The failure must still leave nothing behind, neither samples nor format, as the
    // checks on Decoded require.
    const struct
    {
        const char* Name;
        TArray<FFrameStep> Steps;
        FString Error;
    } Cases[] = {
        {"decoder failure", {Stereo44, FFrameStep{-1, 100}}, FString("MP3 오디오 프레임을 디코딩하지 못했습니다.")},
        {"three channels", {FFrameStep{1152, 100, 3, 44100}}, FString("현재는 모노 또는 스테레오 MP3만 지원합니다.")},
        {"no channels", {FFrameStep{1152, 100, 0, 44100}}, FString("현재는 모노 또는 스테레오 MP3만 지원합니다.")},
        {"no sample rate", {FFrameStep{1152, 100, 2, 0}}, FString("현재는 모노 또는 스테레오 MP3만 지원합니다.")},
        {"mono then stereo", {FFrameStep{1152, 100, 1, 44100}, Stereo44}, FString("곡 중간에 오디오 형식이 바뀌는 MP3는 지원하지 않습니다.")},
        {"44.1 then 48 kHz", {Stereo44, FFrameStep{1152, 100, 2, 48000}}, FString("곡 중간에 오디오 형식이 바뀌는 MP3는 지원하지 않습니다.")},
        {"frame over 2,304 samples", {FFrameStep{1153, 100, 2, 44100}}, FString("MP3가 너무 길거나 디코딩 데이터가 올바르지 않습니다.")},
        {"only empty frames", {FFrameStep{0, 100}, FFrameStep{0, 100}}, NoAudio},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FScriptedDecoder Decoder(Case.Steps);
        const FDecodeOutcome Outcome = Decode(Zeros(1000), Decoder);
        EXPECT_FALSE(Outcome.bOk);
        EXPECT_EQ(Outcome.Error, Case.Error);
        EXPECT_TRUE(Outcome.Decoded.Pcm.IsEmpty());
        EXPECT_EQ(Outcome.Decoded.SampleRate, 0);
        EXPECT_EQ(Outcome.Decoded.NumChannels, 0);
    }
}

TEST(MusicMp3Decoder, TheTotalSampleLimitAcceptsExactlyItsSamples)
{
    // Ten stereo frames of 1,152 make the limit; an eleventh frame goes over.
    FCorvaneMp3Limits Limits;
    // The limit counts the samples of both channels together, 2 * 1,152 = 2,304 a frame, so ten
    // frames are 23,040 and an eleventh makes 25,344. The duration goes by one channel: 11,520
    // samples at 44,100 Hz.
    Limits.MaxTotalSamples = 10 * 2304;
    TArray<FFrameStep> Ten;
    Ten.Init(FFrameStep{}, 10);
    FScriptedDecoder AtLimit(Ten);
    const FDecodeOutcome Outcome = Decode(Zeros(2000), AtLimit, Limits);
    ASSERT_TRUE(Outcome.bOk) << Outcome.Error.ToUtf8();
    EXPECT_FLOAT_EQ(Outcome.Decoded.DurationSeconds, 11520.0f / 44100.0f);

    TArray<FFrameStep> Eleven = Ten;
    Eleven.Add(FFrameStep{});
    FScriptedDecoder Over(Eleven);
    EXPECT_EQ(Decode(Zeros(2000), Over, Limits).Error, FString("MP3가 너무 길거나 디코딩 데이터가 올바르지 않습니다."));
}

TEST(MusicMp3Decoder, SamplesAreClampedScaledAndRoundedHalfUp)
{
    // A value is clamped to -1..1, multiplied by 32767, and rounded by adding a half and taking
    // the floor. 0.5 gives 16383.5 and so 16384, but -0.5 gives -16383.5 and so -16383. -1 becomes
    // -32767, so -32768 does not occur.
    const struct
    {
        float Value;
        int16 Sample;
    } Cases[] = {{1.0f, 32767}, {-1.0f, -32767}, {0.0f, 0}, {0.5f, 16384}, {-0.5f, -16383}, {1.5f, 32767}, {-3.0f, -32767}, {1e-6f, 0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Value);
        FScriptedDecoder Decoder({FFrameStep{1152, 100, 1, 22050, Case.Value}});
        const FDecodeOutcome Outcome = Decode(Zeros(200), Decoder);
        ASSERT_TRUE(Outcome.bOk);
        ASSERT_EQ(Outcome.Decoded.Pcm.Num(), 2304);
        // The first and the last sample of the frame are both read, so a conversion that stopped
        // early would show.
        EXPECT_EQ(SampleAt(Outcome.Decoded.Pcm, 0), Case.Sample);
        EXPECT_EQ(SampleAt(Outcome.Decoded.Pcm, 1151), Case.Sample);
    }
}

TEST(MusicMp3Decoder, FramesWithoutSamplesAreSkippedAndDoNotFixTheFormat)
{
    // An info frame that reports another format, then the audio.
    FScriptedDecoder Decoder({FFrameStep{0, 100, 1, 8000}, FFrameStep{576, 100, 2, 22050}, FFrameStep{576, 100, 2, 22050}});
    const FDecodeOutcome Outcome = Decode(Zeros(1000), Decoder);
    ASSERT_TRUE(Outcome.bOk) << Outcome.Error.ToUtf8();
    EXPECT_EQ(Outcome.Decoded.SampleRate, 22050);
    EXPECT_EQ(Outcome.Decoded.NumChannels, 2);
    EXPECT_EQ(Outcome.Decoded.Pcm.Num(), 2 * 576 * 2 * 2);
}

TEST(MusicMp3Decoder, AStopRequestEndsTheDecodeBeforeItsNextFrame)
{
    // Asks for the stop while it decodes its third frame, as the game thread does from outside.
    class FStoppingDecoder final : public IMp3FrameDecoder
    {
    public:
        FStoppingDecoder(FScriptedDecoder& InFrames, std::stop_source& InStop) : Frames(InFrames), Stop(InStop) {}
        void Init() override { Frames.Init(); }
        int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) override
        {
            // Two recorded calls mean this is the third. The stop is requested before the frame is
            // decoded, yet that frame is still finished; the loop notices the request before it
            // would start the fourth.
            if (Frames.Calls.Num() == 2) Stop.request_stop();
            return Frames.DecodeFrame(Data, NumBytes, OutPcm, OutInfo);
        }

    private:
        FScriptedDecoder& Frames;
        std::stop_source& Stop;
    };
    TArray<FFrameStep> Ten;
    Ten.Init(FFrameStep{}, 10);
    FScriptedDecoder Frames(Ten);
    std::stop_source Stop;
    FStoppingDecoder Decoder(Frames, Stop);
    FCorvaneDecodedMp3 Decoded;
    FString Error;
    // Ten frames of 100 bytes fill the input exactly, so without the stop all ten would decode. A
    // stopped decode returns false and hands over none of the three frames it had finished.
    EXPECT_FALSE(DecodeMp3Bytes(Zeros(1000), Decoder, {}, Decoded, Error, Stop.get_token()));
    EXPECT_EQ(Frames.Calls.Num(), 3);
    EXPECT_TRUE(Decoded.Pcm.IsEmpty());
    EXPECT_EQ(Decoded.SampleRate, 0);
}
