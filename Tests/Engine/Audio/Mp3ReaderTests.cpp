/*
 * Checks the MP3 reader from both ends: real files encoded by EncodeSineMp3 go through the whole
 * path to PCM, and a scripted decoder feeds the frame loop results that are hard to provoke with
 * real bytes. Encoded audio is judged by format, length and the level of each channel, since a
 * lossy codec does not return the exact samples. Tag skipping and the conversion from float to 16
 * bits are tested directly, against numbers worked out by hand or by a reference formula.
 */
#include "Audio/Mp3FrameDecoder.h"
#include "Audio/Mp3Reader.h"
#include "Mp3Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace AudioTest;

namespace
{
struct FEncodedCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants each name once.
    const char* Name;
    FMp3Spec Spec;
    bool bId3Tag = false;
    // Keep the bytes before this fraction of the audio, cut in the middle of a frame; 1 keeps everything.
    double KeepFraction = 1.0;
};

class Mp3ReaderEncodedTest : public testing::TestWithParam<FEncodedCase>
{
};

TEST_P(Mp3ReaderEncodedTest, DecodesEveryWholeFrame)
{
    const FEncodedCase& Case = GetParam();
    const FMp3Fixture Fixture = EncodeSineMp3(Case.Spec);
    ASSERT_GT(Fixture.NumMpegFrames, 0);

    // An average: at 44.1 kHz the frames of a constant-rate file differ by a padding byte.
    const int32 FrameBytes = Fixture.Bytes.Num() / Fixture.NumMpegFrames;
    int32 ExpectedMpegFrames = Fixture.NumMpegFrames;
    TArray<uint8> Bytes = Fixture.Bytes;
    if (Case.KeepFraction < 1.0)
    {
        ExpectedMpegFrames = static_cast<int32>(Fixture.NumMpegFrames * Case.KeepFraction);
        // With 40 frames and a fraction of 0.6, this keeps 24 whole frames and half of the next,
        // which must not count as decoded.
        Bytes.SetNum(ExpectedMpegFrames * FrameBytes + FrameBytes / 2);
    }
    if (Case.bId3Tag)
    {
        // The tag carries real frames of another format: read as audio they would change the format mid-file.
        const FMp3Fixture Other = EncodeSineMp3({22050, 3 - Case.Spec.NumChannels, 1.0, 32});
        // The tag goes in front of the bytes already cut. 3 - NumChannels gives its frames the
        // other channel count, 1 for 2 and 2 for 1, so reading even one as audio would show.
        TArray<uint8> Tagged = MakeId3v2Tag(Other.Bytes);
        Tagged.Append(Bytes);
        Bytes = Tagged;
    }

    FSoundPcm Pcm;
    FString Error;
    ASSERT_TRUE(FMp3Reader::Read(Bytes, Pcm, Error)) << Error.ToUtf8();
    EXPECT_EQ(Pcm.SampleRate, Case.Spec.SampleRate);
    EXPECT_EQ(Pcm.NumChannels, Case.Spec.NumChannels);
    const int32 ExpectedFrames = ExpectedMpegFrames * Fixture.SamplesPerMpegFrame;
    // One MPEG frame of slack either way; two frames lost or gained would fail.
    EXPECT_NEAR(Pcm.GetNumFrames(), ExpectedFrames, Fixture.SamplesPerMpegFrame);
    const double FrameSeconds = static_cast<double>(Fixture.SamplesPerMpegFrame) / Case.Spec.SampleRate;
    EXPECT_NEAR(Pcm.GetDuration(), static_cast<double>(ExpectedFrames) / Case.Spec.SampleRate, FrameSeconds);

    // The signal itself: each channel keeps its own sine (RMS = amplitude / sqrt 2), away from the edges.
    const int32 Middle = Pcm.GetNumFrames() / 2;
    // A tenth of a second on each side of the middle. That fits even the shortest case, which
    // keeps about 0.3 seconds.
    const int32 Span = Case.Spec.SampleRate / 10;
    EXPECT_NEAR(ChannelRms(Pcm.Samples, Pcm.NumChannels, 0, Middle - Span, Middle + Span), LeftAmplitude / std::sqrt(2.0), 0.02);
    if (Pcm.NumChannels == 2)
    {
        // The right side is about 0.177 and the left about 0.354, so swapped or mixed channels
        // would miss the tolerance of 0.02.
        EXPECT_NEAR(ChannelRms(Pcm.Samples, 2, 1, Middle - Span, Middle + Span), RightAmplitude / std::sqrt(2.0), 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3ReaderEncodedTest,
                         testing::Values(FEncodedCase{"Mono44k", {44100, 1, 1.0, 96}},
                                         FEncodedCase{"Stereo44k", {44100, 2, 1.0, 128}},
                                         FEncodedCase{"Mono48k", {48000, 1, 1.0, 96}},
                                         FEncodedCase{"Stereo48k", {48000, 2, 1.0, 192}},
                                         FEncodedCase{"Id3TagInFront", {44100, 2, 1.0, 128}, true},
                                         FEncodedCase{"CutMidFrame", {48000, 2, 1.0, 192}, false, 0.6},
                                         FEncodedCase{"TaggedAndCut", {44100, 1, 1.0, 64}, true, 0.3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With the encoder's info frame the decoded track has exactly the samples that were encoded, and its first
// samples are the signal's, not the silence of the info frame and the encoder delay.
TEST(Mp3ReaderTest, InfoFrameDelayAndPaddingAreDroppedToTheEncodedLength)
{
    // The rates cover MPEG-1 (44100 and 48000), MPEG-2 (22050) and MPEG-2.5 (8000), whose Layer
    // III frames hold 1152 samples in the first case and 576 in the others.
    const FMp3Spec Specs[] = {{44100, 2, 1.0, 128, true}, {8000, 1, 0.7, 32, true}, {48000, 2, 0.25, 192, true}, {22050, 1, 1.3, 64, true}};
    for (const FMp3Spec& Spec : Specs)
    {
        const FMp3Fixture Fixture = EncodeSineMp3(Spec);
        FSoundPcm Pcm;
        FString Error;
        ASSERT_TRUE(FMp3Reader::Read(Fixture.Bytes, Pcm, Error)) << Error.ToUtf8();
        // Exact, unlike the test above: 0.7 seconds at 8000 Hz must give 5600 frames, though that
        // is no whole number of MPEG frames.
        EXPECT_EQ(Pcm.GetNumFrames(), Fixture.InputFrames) << Spec.SampleRate;
        // 10 ms from the very start: a sine at full level (a leading gap would hold silence here).
        EXPECT_NEAR(ChannelRms(Pcm.Samples, Pcm.NumChannels, 0, 0, Spec.SampleRate / 100), LeftAmplitude / std::sqrt(2.0), 0.08) << Spec.SampleRate;
    }
}

TEST(Mp3ReaderTest, SkipsId3v2Tags)
{
    struct FCase
    {
        TArray<uint8> Bytes;
        // Offset of the first byte after the tag; 0 means that no tag was found.
        int64 Expected;
    };
    const uint8 Pad = 0;
    // Ten header bytes and a size of 5 give 15, leaving the 0xFF unread. With the footer it is 10
    // + 2 + 10 = 22. Nine bytes are too few for a header and "TAG" is another marker, so both give
    // 0.
    const FCase Cases[] = {
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0xFF}, 15},
        // Synchsafe: 0x01 0x7F means 1 * 128 + 127, not 0x17F.
        {[&] { TArray<uint8> B = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0x7F}; B.SetNum(400); return B; }(), 10 + 255},
        // The footer flag adds a 10-byte footer.
        {[&] { TArray<uint8> B = {'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 2}; B.SetNum(40); return B; }(), 22},
        // A stated size past the end stops at the end.
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 0x7F, 0x7F, Pad, Pad}, 12},
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 0}, 0},
        {{'T', 'A', 'G', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5}, 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FMp3Reader::SkipId3v2Tag(Case.Bytes), Case.Expected) << "size " << Case.Bytes.Num();
}

// Replays a script of frames, one per call, whatever the bytes are.
class FScriptedFrameDecoder final : public IMp3FrameDecoder
{
public:
    struct FStep
    {
        // Frames per channel: 0 for a step that yields no audio, negative for a decoder failure.
        int32 Result;
        FMp3FrameInfo Info;
    };
    explicit FScriptedFrameDecoder(TArray<FStep> InSteps) : Steps(MoveTemp(InSteps)) {}

    void Init() override { Next = 0; }
    int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) override
    {
        if (Next >= Steps.Num())
        {
            // Once the script has run out, claims all remaining bytes without giving samples, so
            // the reader's loop comes to its end.
            OutInfo = FMp3FrameInfo{NumBytes};
            return 0;
        }
        const FStep& Step = Steps[Next++];
        OutInfo = Step.Info;
        // Left samples are 1.0 and right ones -0.5 in stereo. A negative Result writes nothing,
        // and the upper limit keeps a large one within the output buffer.
        for (int32 Index = 0; Index < std::min(Step.Result * Step.Info.Channels, MaxSamplesPerFrame); ++Index)
            OutPcm[Index] = Index % 2 == 0 ? 1.0f : -0.5f;
        return Step.Result;
    }

private:
    TArray<FStep> Steps;
    int32 Next = 0;
};

TEST(Mp3ReaderTest, FrameLoopFollowsTheDecoder)
{
    const FMp3FrameInfo Stereo{100, 2, 44100, 3, 128};
    const FMp3FrameInfo Mono{100, 1, 44100, 3, 128};
    // Same values as Stereo; what makes it an info frame in the cases below is the result of 0
    // that goes with it.
    const FMp3FrameInfo Info{100, 2, 44100, 3, 128};
    struct FCase
    {
        const char* Name;
        TArray<FScriptedFrameDecoder::FStep> Steps;
        bool bSuccess;
        int32 ExpectedFrames;
    };
    // The successful cases count only frames that carried samples: 1152 + 1152 = 2304, and 1152
    // where the first step gave none. In the failing ones, audio decoded before the failure must
    // not remain in the result.
    const FCase Cases[] = {
        {"two frames", {{1152, Stereo}, {1152, Stereo}}, true, 2304},
        {"an info frame without samples is skipped", {{0, Info}, {1152, Stereo}}, true, 1152},
        {"nothing consumed steps one byte on", {{0, FMp3FrameInfo{}}, {1152, Stereo}}, true, 1152},
        {"a decoder failure fails", {{1152, Stereo}, {-1, Stereo}}, false, 0},
        {"channels change", {{1152, Stereo}, {1152, Mono}}, false, 0},
        {"rate changes", {{1152, Stereo}, {1152, {100, 2, 48000, 3, 128}}}, false, 0},
        {"three channels", {{1152, {100, 3, 44100, 3, 128}}}, false, 0},
        {"no audio at all", {{0, Info}, {0, Info}}, false, 0},
    };
    TArray<uint8> Bytes;
    // The decoder ignores the content, but the length has to outlast the scripts, whose steps take
    // at most 100 bytes each.
    Bytes.SetNumZeroed(2000);
    for (const FCase& Case : Cases)
    {
        FScriptedFrameDecoder Decoder(Case.Steps);
        FSoundPcm Pcm;
        FString Error;
        EXPECT_EQ(FMp3Reader::Read(Bytes, Pcm, Error, Decoder), Case.bSuccess) << Case.Name;
        EXPECT_EQ(Pcm.GetNumFrames(), Case.ExpectedFrames) << Case.Name;
        // An error text must be present exactly when the read fails.
        EXPECT_EQ(Error.IsEmpty(), Case.bSuccess) << Case.Name;
    }
}

TEST(Mp3ReaderTest, FramesBecomePcm16RoundedHalfUp)
{
    const FMp3FrameInfo Stereo{100, 2, 44100, 3, 128};
    FScriptedFrameDecoder Decoder({{2, Stereo}});
    TArray<uint8> Bytes;
    Bytes.SetNumZeroed(100);
    FSoundPcm Pcm;
    FString Error;
    ASSERT_TRUE(FMp3Reader::Read(Bytes, Pcm, Error, Decoder));
    // 1.0 -> 32767; -0.5 * 32767 + 0.5 = -16383.0 -> -16383.
    EXPECT_EQ(Pcm.Samples, (TArray<int16>{32767, -16383, 32767, -16383}));
}

TEST(Mp3ReaderTest, FloatToSampleClampsAndRounds)
{
    // Halves go up, not away from zero: 16383.5 becomes 16384 but -16383.5 becomes -16383. Full
    // scale is 32767 both ways, so -32768 does not occur.
    const std::pair<float, int16> Cases[] = {{0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {2.5f, 32767},
                                             {-7.0f, -32767}, {0.5f, 16384}, {-0.5f, -16383}, {NAN, 0}};
    for (const auto& [Input, Expected] : Cases)
        EXPECT_EQ(FSoundPcm::FloatToSample(Input), Expected) << Input;
}

TEST(Mp3ReaderTest, FrameConversionMatchesClampTimes32767RoundedHalfUp)
{
    // Every step of 1/65536 across and beyond [-1, 1], the half-way points, the edges and the odd values.
    std::vector<float> Inputs = {NAN, INFINITY, -INFINITY, -0.0f, 1e-30f, -1e-30f, 0.99999994f, -0.99999994f, 1.0000001f, -1.0000001f};
    // 70000 / 65536 is about 1.07, so the steps run past full scale on both sides.
    for (int32 Step = -70000; Step <= 70000; ++Step) Inputs.push_back(float(Step) / 65536.0f);
    // Times 32767, these inputs lie about halfway between Value - 1 and Value, where a different
    // rounding rule would show.
    for (int32 Value = -32767; Value <= 32767; Value += 97) Inputs.push_back((float(Value) - 0.5f) / 32767.0f);
    std::vector<int16> Converted(Inputs.size());
    FSoundPcm::FloatsToSamples(Inputs.data(), Converted.data(), int32(Inputs.size()));
    for (size_t Index = 0; Index < Inputs.size(); ++Index)
    {
        const float Input = Inputs[Index];
        // NaN is sorted out first, because clamp would let it through and converting it to an
        // integer is undefined.
        const int16 Expected = std::isnan(Input) ? 0 : int16(std::floor(std::clamp(Input, -1.0f, 1.0f) * 32767.0f + 0.5f));
        ASSERT_EQ(Converted[Index], Expected) << Input;
        // The single conversion has to agree with the batch one on each input, not merely come
        // close.
        ASSERT_EQ(FSoundPcm::FloatToSample(Input), Expected) << Input;
    }
}

TEST(Mp3ReaderTest, RefusesBytesWithoutFrames)
{
    TArray<uint8> Noise;
    // The mask keeps each byte below 0x80, so the noise cannot hold the 0xFF with which an MPEG
    // frame header starts.
    for (int32 Index = 0; Index < 5000; ++Index)
        Noise.Add(static_cast<uint8>((Index * 37) & 0x7F));
    // Nothing at all, bytes without a frame, and a tag with nothing behind it: each has to fail
    // with a message and leave no usable PCM.
    for (const TArray<uint8>& Bytes : {TArray<uint8>{}, Noise, MakeId3v2Tag(Noise)})
    {
        FSoundPcm Pcm;
        FString Error;
        EXPECT_FALSE(FMp3Reader::Read(Bytes, Pcm, Error));
        EXPECT_FALSE(Error.IsEmpty());
        EXPECT_FALSE(Pcm.IsValid());
    }
}
} // namespace
