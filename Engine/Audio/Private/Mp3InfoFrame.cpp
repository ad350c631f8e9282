#include "Audio/Mp3InfoFrame.h"

#include <algorithm>
#include <cstring>

namespace
{
// A decoder's output lags its input by this many samples per channel (the synthesis filter bank's delay).
constexpr int32 DecoderDelaySamples = 529;

constexpr int32 Mpeg1Kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int32 Mpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int32 Mpeg1Rates[3] = {44100, 48000, 32000};

uint32 ReadBigEndian32(const uint8* Bytes)
{
    return (uint32(Bytes[0]) << 24) | (uint32(Bytes[1]) << 16) | (uint32(Bytes[2]) << 8) | uint32(Bytes[3]);
}

struct FLayer3Header
{
    int32 FrameBytes = 0;
    // Where the side information ends: an info frame's tag starts here.
    int32 TagOffset = 0;
};

bool ReadLayer3Header(const uint8* Data, int64 NumBytes, FLayer3Header& Out)
{
    if (NumBytes < 4 || Data[0] != 0xFF || (Data[1] & 0xE0) != 0xE0) return false;
    const int32 Version = (Data[1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int32 Layer = (Data[1] >> 1) & 3;   // 1 Layer III
    const int32 BitrateIndex = Data[2] >> 4, RateIndex = (Data[2] >> 2) & 3;
    if (Version == 1 || Layer != 1 || BitrateIndex == 0 || BitrateIndex == 15 || RateIndex == 3) return false;
    const bool bMpeg1 = Version == 3;
    const int32 Rate = Mpeg1Rates[RateIndex] >> (bMpeg1 ? 0 : Version == 2 ? 1 : 2);
    const int32 Kbps = (bMpeg1 ? Mpeg1Kbps : Mpeg2Kbps)[BitrateIndex];
    const bool bMono = (Data[3] >> 6) == 3;
    const int32 SideInfo = bMpeg1 ? (bMono ? 17 : 32) : (bMono ? 9 : 17);
    Out.FrameBytes = (bMpeg1 ? 144000 : 72000) * Kbps / Rate + ((Data[2] >> 1) & 1);
    Out.TagOffset = 4 + ((Data[1] & 1) == 0 ? 2 : 0) + SideInfo;
    return true;
}

// The LAME extension: 9 bytes of encoder name, then revision, low-pass, replay gain (8), flags, bitrate, and
// the 12-bit delay and 12-bit padding. Lavc writes the same layout.
void ReadEncoderDelay(const uint8* Extension, const uint8* FrameEnd, FMp3InfoFrame& OutFrame)
{
    if (FrameEnd - Extension < 24) return;
    if (std::memcmp(Extension, "LAME", 4) != 0 && std::memcmp(Extension, "Lavc", 4) != 0 && std::memcmp(Extension, "Lavf", 4) != 0) return;
    const int32 Delay = (int32(Extension[21]) << 4) | (Extension[22] >> 4);
    const int32 Padding = ((Extension[22] & 0x0F) << 8) | Extension[23];
    OutFrame.StartSamplesToDrop = Delay + DecoderDelaySamples;
    OutFrame.EndSamplesToDrop = std::max(Padding - DecoderDelaySamples, 0);
}
} // namespace

bool ParseMp3InfoFrame(const uint8* Data, int64 NumBytes, FMp3InfoFrame& OutFrame)
{
    OutFrame = FMp3InfoFrame();
    FLayer3Header Header;
    if (!Data || !ReadLayer3Header(Data, NumBytes, Header) || Header.FrameBytes > NumBytes || Header.TagOffset + 8 > Header.FrameBytes) return false;
    const uint8* Tag = Data + Header.TagOffset;
    if (std::memcmp(Tag, "Xing", 4) != 0 && std::memcmp(Tag, "Info", 4) != 0) return false;
    const uint32 Flags = ReadBigEndian32(Tag + 4);
    // Frames, bytes, the 100-byte seek table and the quality come first when their flags say so.
    const int32 FieldBytes = ((Flags & 1) ? 4 : 0) + ((Flags & 2) ? 4 : 0) + ((Flags & 4) ? 100 : 0) + ((Flags & 8) ? 4 : 0);
    OutFrame.FrameBytes = Header.FrameBytes;
    const uint8* FrameEnd = Data + Header.FrameBytes;
    if (Tag + 8 + FieldBytes <= FrameEnd) ReadEncoderDelay(Tag + 8 + FieldBytes, FrameEnd, OutFrame);
    return true;
}
