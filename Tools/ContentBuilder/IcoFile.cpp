/*
 * Packs square images into the bytes of one icon file. Each image is first encoded as its own
 * payload, because the directory written ahead of the payloads has to state their sizes and
 * offsets. Header, directory and payloads then follow in that order, and the small helpers write
 * multi-byte numbers low byte first.
 */
#include "IcoFile.h"

namespace ContentBuilder
{
namespace
{
void Put16(std::vector<uint8_t>& Out, uint32_t V)
{
    Out.push_back(uint8_t(V));
    Out.push_back(uint8_t(V >> 8));
}

void Put32(std::vector<uint8_t>& Out, uint32_t V)
{
    Put16(Out, V & 0xFFFF);
    Put16(Out, V >> 16);
}

// BITMAPINFOHEADER with doubled height (colour rows, then the AND mask), rows bottom-up, BGRA.
std::vector<uint8_t> EncodeBmpEntry(const FImage& Image)
{
    const int Size = Image.GetWidth();
    const std::vector<uint8_t> Rgba = Image.ToRgba8();
    // The mask holds one bit per pixel and pads its rows to 32 bits, so a width of 48 gives (79 /
    // 32) * 4 = 8 bytes.
    const int MaskStride = ((Size + 31) / 32) * 4;
    std::vector<uint8_t> Out;
    Put32(Out, 40);
    Put32(Out, Size);
    Put32(Out, Size * 2);
    Put16(Out, 1);
    Put16(Out, 32);
    Put32(Out, 0);
    Put32(Out, uint32_t(Size * Size * 4 + MaskStride * Size));
    for (int K = 0; K < 4; ++K) Put32(Out, 0);
    for (int Y = Size - 1; Y >= 0; --Y)
    {
        for (int X = 0; X < Size; ++X)
        {
            const uint8_t* P = &Rgba[(size_t(Y) * Size + X) * 4];
            Out.insert(Out.end(), {P[2], P[1], P[0], P[3]});
        }
    }
    // The alpha channel carries transparency; an all-zero mask keeps every pixel drawn by its alpha.
    Out.insert(Out.end(), size_t(MaskStride) * Size, 0);
    return Out;
}
} // namespace

std::vector<uint8_t> EncodeIco(const std::vector<FImage>& Images)
{
    std::vector<std::vector<uint8_t>> Entries;
    for (const FImage& Image : Images)
        Entries.push_back(Image.GetWidth() >= 256 ? Image.EncodePng() : EncodeBmpEntry(Image));
    std::vector<uint8_t> Out;
    Put16(Out, 0);
    Put16(Out, 1);
    Put16(Out, uint32_t(Images.size()));
    // Payloads begin behind the 6-byte header and the 16-byte directory entries; with three images
    // the first sits at 6 + 48 = 54.
    uint32_t Offset = uint32_t(6 + 16 * Images.size());
    for (size_t I = 0; I < Images.size(); ++I)
    {
        const int Size = Images[I].GetWidth();
        // The field is one byte wide, and the format reads 0 as 256.
        Out.push_back(uint8_t(Size >= 256 ? 0 : Size));
        Out.push_back(uint8_t(Size >= 256 ? 0 : Size));
        Out.push_back(0);
        Out.push_back(0);
        Put16(Out, 1);
        Put16(Out, 32);
        Put32(Out, uint32_t(Entries[I].size()));
        Put32(Out, Offset);
        Offset += uint32_t(Entries[I].size());
    }
    for (const auto& Entry : Entries) Out.insert(Out.end(), Entry.begin(), Entry.end());
    return Out;
}
} // namespace ContentBuilder
