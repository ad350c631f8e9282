/*
 * Turns a WAV file held in memory into PCM16 by walking its RIFF chunks in file order. The format
 * chunk must come first, because its values decide how the bytes of the data chunk are split and
 * converted. The walk ends at the first data chunk, and chunks of other kinds are stepped over.
 * Each failure leaves the output sound empty and a reason in the error string.
 */
#include "Audio/WavReader.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint16 FormatPcm = 1;
constexpr uint16 FormatFloat = 3;
constexpr uint16 FormatExtensible = 0xFFFE;

struct FWavFormat
{
    uint16 Tag = 0;
    int32 NumChannels = 0;
    int32 SampleRate = 0;
    int32 BitsPerSample = 0;
};

// The top byte is widened first: shifted by 24 as a signed int, a value of 128 or more would
// overflow into the sign bit.
uint32 ReadU32(const uint8* Data) { return Data[0] | (Data[1] << 8) | (Data[2] << 16) | (uint32(Data[3]) << 24); }
uint16 ReadU16(const uint8* Data) { return static_cast<uint16>(Data[0] | (Data[1] << 8)); }
bool HasTag(const uint8* Data, const char* Tag) { return std::memcmp(Data, Tag, 4) == 0; }

FWavFormat ParseFormat(const uint8* Chunk, uint32 Size)
{
    FWavFormat Format;
    // Too short for the fields read below; the tag stays 0, which IsSupported rejects.
    if (Size < 16)
        return Format;
    Format.Tag = ReadU16(Chunk);
    Format.NumChannels = ReadU16(Chunk + 2);
    Format.SampleRate = static_cast<int32>(std::min<uint32>(ReadU32(Chunk + 4), INT32_MAX));
    Format.BitsPerSample = ReadU16(Chunk + 14);
    // The extensible format names the real one in the first two bytes of its sub-format GUID.
    if (Format.Tag == FormatExtensible && Size >= 26)
        Format.Tag = ReadU16(Chunk + 24);
    return Format;
}

bool IsSupported(const FWavFormat& Format)
{
    const bool bInteger = Format.Tag == FormatPcm && (Format.BitsPerSample == 8 || Format.BitsPerSample == 16 ||
                                                      Format.BitsPerSample == 24 || Format.BitsPerSample == 32);
    const bool bFloat = Format.Tag == FormatFloat && Format.BitsPerSample == 32;
    return (bInteger || bFloat) && (Format.NumChannels == 1 || Format.NumChannels == 2) && Format.SampleRate > 0;
}

int16 ConvertSample(const uint8* Data, const FWavFormat& Format)
{
    if (Format.Tag == FormatFloat)
    {
        float Value;
        std::memcpy(&Value, Data, sizeof(Value));
        return FSoundPcm::FloatToSample(Value);
    }
    switch (Format.BitsPerSample)
    {
    // Centred on 128, then scaled: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    case 8: return static_cast<int16>((int32(Data[0]) - 128) << 8); // 8-bit WAV is unsigned
    case 16: return static_cast<int16>(ReadU16(Data));
    // Low bytes come first, so a 24-bit sample is read from its byte 1 and a 32-bit one from its
    // byte 2.
    default: return static_cast<int16>(ReadU16(Data + Format.BitsPerSample / 8 - 2)); // keep the top 16 bits
    }
}

bool Fail(FSoundPcm& OutPcm, FString& OutError, const char* Reason)
{
    OutPcm = FSoundPcm();
    OutError = FString(Reason);
    return false;
}
} // namespace

bool FWavReader::Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError)
{
    OutPcm = FSoundPcm();
    OutError.Empty();
    const uint8* Data = Bytes.GetData();
    const int64 Size = Bytes.Num();
    if (Size < 12 || !HasTag(Data, "RIFF") || !HasTag(Data + 8, "WAVE"))
        return Fail(OutPcm, OutError, "not a RIFF/WAVE file");

    FWavFormat Format;
    for (int64 Offset = 12; Offset + 8 <= Size;)
    {
        const uint8* Chunk = Data + Offset + 8;
        const int64 Available = Size - Offset - 8;
        // A size running past the end of the file is cut to the bytes present, so a truncated file
        // still yields the samples it has.
        const int64 ChunkSize = std::min<int64>(ReadU32(Data + Offset + 4), Available);
        if (HasTag(Data + Offset, "fmt "))
        {
            Format = ParseFormat(Chunk, static_cast<uint32>(ChunkSize));
            if (!IsSupported(Format))
                return Fail(OutPcm, OutError, "unsupported WAV format (mono or stereo PCM of 8 to 32 bits, or float)");
        }
        else if (HasTag(Data + Offset, "data"))
        {
            // The tag is still 0 only if no format chunk was met, since an unsupported one has
            // already returned.
            if (Format.Tag == 0)
                return Fail(OutPcm, OutError, "the WAV data chunk comes before its format chunk");
            const int32 BytesPerSample = Format.BitsPerSample / 8;
            // Rounds down to whole frames: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4
            // samples, and the last 2 bytes are dropped.
            const int64 NumSamples = ChunkSize / (BytesPerSample * Format.NumChannels) * Format.NumChannels;
            OutPcm.SampleRate = Format.SampleRate;
            OutPcm.NumChannels = Format.NumChannels;
            OutPcm.Samples.SetNum(static_cast<int32>(std::min<int64>(NumSamples, INT32_MAX)));
            for (int32 Index = 0; Index < OutPcm.Samples.Num(); ++Index)
                OutPcm.Samples[Index] = ConvertSample(Chunk + int64(Index) * BytesPerSample, Format);
            break;
        }
        // Chunks are padded to an even size.
        Offset += 8 + ChunkSize + (ChunkSize & 1);
    }
    // Reached with no data chunk or with one shorter than a frame; Fail then also clears the rate
    // and channels set above.
    if (!OutPcm.IsValid())
        return Fail(OutPcm, OutError, "the WAV file holds no samples");
    return true;
}
