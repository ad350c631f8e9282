/*
 * Tests the WAV reader on files built byte by byte in memory. MakeWav turns a small spec and raw
 * sample bytes into a RIFF image through the little-endian writers, and FWavReader::Read turns
 * that into 16-bit PCM or an error. The tests cover sample conversion, data shorter than declared,
 * and refusals, which must leave an error text and no samples.
 */
#include "Audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
void PutU16(TArray<uint8>& Out, uint32 Value)
{
    Out.Add(static_cast<uint8>(Value));
    Out.Add(static_cast<uint8>(Value >> 8));
}

// Low half first: 44100, or 0xAC44, becomes 44 AC 00 00.
void PutU32(TArray<uint8>& Out, uint32 Value)
{
    PutU16(Out, Value & 0xFFFF);
    PutU16(Out, Value >> 16);
}

void PutTag(TArray<uint8>& Out, const char* Tag) { Out.Append({uint8(Tag[0]), uint8(Tag[1]), uint8(Tag[2]), uint8(Tag[3])}); }

// The cases fill this by position in braces, so reordering the fields would change what they
// build.
struct FWavSpec
{
    uint16 FormatTag = 1;
    int32 NumChannels = 2;
    int32 SampleRate = 44100;
    int32 BitsPerSample = 16;
    bool bExtensible = false;
    // A chunk the reader must step over (odd-sized, so it is padded) before the format.
    bool bJunkChunk = false;
};

// A WAV file whose data chunk holds Data as it is; DataSize overrides the declared size.
TArray<uint8> MakeWav(const FWavSpec& Spec, const TArray<uint8>& Data, int64 DataSize = -1)
{
    TArray<uint8> Out;
    PutTag(Out, "RIFF");
    // The RIFF size stays zero, so the cases that load also show that the reader does not rely on
    // it.
    PutU32(Out, 0);
    PutTag(Out, "WAVE");
    if (Spec.bJunkChunk)
    {
        PutTag(Out, "LIST");
        // The declared size leaves out the pad byte; a reader that steps over 3 bytes instead of 4
        // misses the next tag.
        PutU32(Out, 3);
        Out.Append({'a', 'b', 'c', 0});
    }
    PutTag(Out, "fmt ");
    PutU32(Out, Spec.bExtensible ? 40 : 16);
    PutU16(Out, Spec.bExtensible ? 0xFFFE : Spec.FormatTag);
    PutU16(Out, Spec.NumChannels);
    PutU32(Out, Spec.SampleRate);
    const int32 BlockAlign = Spec.NumChannels * Spec.BitsPerSample / 8;
    PutU32(Out, Spec.SampleRate * BlockAlign);
    PutU16(Out, BlockAlign);
    PutU16(Out, Spec.BitsPerSample);
    if (Spec.bExtensible)
    {
        // Another 22 bytes follow: 2 of valid bits, 4 of channel mask and a 16-byte subformat
        // whose first two bytes carry the real format tag. With the 16 basic bytes and this 2-byte
        // count that makes the 40 declared above.
        PutU16(Out, 22);
        PutU16(Out, Spec.BitsPerSample);
        PutU32(Out, 3);
        PutU16(Out, Spec.FormatTag);
        for (int32 Index = 0; Index < 14; ++Index)
            Out.Add(0);
    }
    PutTag(Out, "data");
    PutU32(Out, static_cast<uint32>(DataSize >= 0 ? DataSize : Data.Num()));
    Out.Append(Data);
    return Out;
}

TArray<uint8> FloatBytes(std::initializer_list<float> Values)
{
    TArray<uint8> Out;
    for (float Value : Values)
    {
        uint32 Bits;
        std::memcpy(&Bits, &Value, 4);
        PutU32(Out, Bits);
    }
    return Out;
}

TEST(WavReaderTest, ReadsSampleFormats)
{
    struct FCase
    {
        const char* Name;
        FWavSpec Spec;
        TArray<uint8> Data;
        TArray<int16> Expected;
    };
    // Wider integers keep their top 16 bits: 0x1234AA gives 0x1234. Unsigned 8-bit is centred on
    // 0x80 first, so 0xFF gives 127 * 256. Floats are clamped, scaled by 32767 and cut towards
    // zero: -0.5 gives -16383, 2.0 gives 32767, and -1.0 gives -32767 rather than -32768.
    const FCase Cases[] = {
        {"16-bit stereo", {1, 2, 44100, 16}, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, {1, -1, -32768, 32767}},
        {"8-bit mono is unsigned", {1, 1, 8000, 8}, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        {"24-bit keeps the top bits", {1, 1, 48000, 24}, {0xAA, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"32-bit integer", {1, 1, 48000, 32}, {0, 0, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}, {0x4000, -1}},
        {"float", {3, 2, 48000, 32}, FloatBytes({1.0f, -0.5f, 2.0f, 0.0f}), {32767, -16383, 32767, 0}},
        {"extensible float", {3, 1, 48000, 32, true}, FloatBytes({-1.0f}), {-32767}},
        {"extensible PCM after a padded chunk", {1, 2, 22050, 16, true, true}, {0x10, 0x00, 0x20, 0x00}, {16, 32}},
    };
    for (const FCase& Case : Cases)
    {
        FSoundPcm Pcm;
        FString Error;
        ASSERT_TRUE(FWavReader::Read(MakeWav(Case.Spec, Case.Data), Pcm, Error)) << Case.Name << ": " << Error.ToUtf8();
        EXPECT_EQ(Pcm.SampleRate, Case.Spec.SampleRate) << Case.Name;
        EXPECT_EQ(Pcm.NumChannels, Case.Spec.NumChannels) << Case.Name;
        EXPECT_EQ(Pcm.Samples, Case.Expected) << Case.Name;
    }
}

TEST(WavReaderTest, TruncatedDataKeepsWholeFrames)
{
    // Declares 1,000 bytes, holds 7: one whole stereo frame of 16 bits, and three stray bytes.
    FSoundPcm Pcm;
    FString Error;
    ASSERT_TRUE(FWavReader::Read(MakeWav({}, {1, 0, 2, 0, 3, 0, 4}, 1000), Pcm, Error));
    EXPECT_EQ(Pcm.Samples, (TArray<int16>{1, 2}));
    // Duration counts frames, so the two samples of one stereo frame make 1/44100 s.
    EXPECT_DOUBLE_EQ(Pcm.GetDuration(), 1.0 / 44100);
}

TEST(WavReaderTest, RefusesWhatItCannotPlay)
{
    TArray<uint8> NotRiff = MakeWav({}, {1, 0, 2, 0});
    NotRiff[0] = 'X';
    // The six-channel case holds one complete 12-byte frame, so it is the channel count that gets
    // it refused. The last case cuts the final 8 bytes, which are the tag and size of an empty
    // data chunk.
    const std::pair<const char*, TArray<uint8>> Cases[] = {
        {"empty", {}},
        {"not RIFF", NotRiff},
        {"six channels", MakeWav({1, 6, 44100, 16}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"12-bit", MakeWav({1, 1, 44100, 12}, {0, 0})},
        {"a-law", MakeWav({6, 1, 8000, 8}, {0, 0})},
        {"zero rate", MakeWav({1, 1, 0, 16}, {0, 0})},
        {"no samples", MakeWav({}, {})},
        {"no data chunk", [] { TArray<uint8> W = MakeWav({}, {}); W.SetNum(W.Num() - 8); return W; }()},
    };
    for (const auto& [Name, Bytes] : Cases)
    {
        FSoundPcm Pcm;
        FString Error;
        EXPECT_FALSE(FWavReader::Read(Bytes, Pcm, Error)) << Name;
        EXPECT_FALSE(Error.IsEmpty()) << Name;
        EXPECT_TRUE(Pcm.Samples.IsEmpty()) << Name;
    }
}
} // namespace
