/*
 * Decodes the images in an .ico file and picks the biggest. Bytes come from disk or from the
 * caller; the directory is walked entry by entry, and each entry's data goes to the PNG reader or
 * the BMP decoder according to its first bytes. An entry that fails is logged and left out while
 * the rest are still read, so the result can hold fewer images than the directory lists. No state
 * is kept between calls.
 */
#include "Platform/WindowIcon.h"

#include "Assets/ImageReader.h"
#include "Core/FileHelper.h"
#include "Core/Math/MathUtility.h"
#include "PlatformLog.h"

#include <cstring>

namespace
{
constexpr int64 MaxIcoBytes = 16 * 1024 * 1024;
// Holds for PNG and BMP entries alike, and keeps Width * Height * 4 within int32: at most 1024 *
// 1024 * 4 = 4194304 bytes.
constexpr int32 MaxIconSide = 1024;
constexpr int32 DirectoryEntrySize = 16;
constexpr int32 InfoHeaderSize = 40;

uint16 ReadU16(const uint8* P) { return static_cast<uint16>(P[0] | (P[1] << 8)); }
// The file is little-endian, and building values from bytes works at unaligned offsets. The top
// byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32 ReadU32(const uint8* P) { return static_cast<uint32>(P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32>(P[3]) << 24)); }
int32 ReadI32(const uint8* P) { return static_cast<int32>(ReadU32(P)); }

// Rows are padded to whole 4-byte units: 3 pixels at 24 bits are 72 bits, which gives 12 bytes,
// not 9.
int32 RowStride(int32 Width, int32 BitsPerPixel) { return ((Width * BitsPerPixel + 31) / 32) * 4; }

// A BMP entry: a BITMAPINFOHEADER whose height counts the colour image and the 1-bit transparency mask below it.
bool DecodeBmpEntry(const uint8* Data, int64 Size, FIconImage& Out)
{
    if (Size < InfoHeaderSize || ReadU32(Data) < static_cast<uint32>(InfoHeaderSize)) return false;
    const int32 HeaderSize = static_cast<int32>(ReadU32(Data));
    const int32 Width = ReadI32(Data + 4);
    // A 32-pixel icon stores 64 here. A negative height, which marks a top-down bitmap, fails the
    // range check below.
    const int32 Height = ReadI32(Data + 8) / 2;
    const int32 Bits = ReadU16(Data + 14);
    const uint32 Compression = ReadU32(Data + 16);
    if (Width <= 0 || Height <= 0 || Width > MaxIconSide || Height > MaxIconSide || Compression != 0) return false;
    if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32) return false;
    // A stored count of zero means the full palette for the depth, such as 16 colours at 4 bits;
    // 24 and 32 bits have none.
    const int32 PaletteCount = Bits <= 8 ? (ReadU32(Data + 32) ? static_cast<int32>(ReadU32(Data + 32)) : 1 << Bits) : 0;
    const int64 PaletteOffset = HeaderSize;
    const int64 PixelOffset = PaletteOffset + int64(PaletteCount) * 4;
    const int64 ColorBytes = int64(RowStride(Width, Bits)) * Height;
    const int64 MaskBytes = int64(RowStride(Width, 1)) * Height;
    if (PaletteCount > 256 || PixelOffset + ColorBytes > Size) return false;
    // A missing mask does not reject the entry; the alpha from the colour pass then stands.
    const bool bHasMask = PixelOffset + ColorBytes + MaskBytes <= Size;

    Out.Width = Width;
    Out.Height = Height;
    Out.Pixels.SetNum(Width * Height * 4);
    bool bAnyAlpha = false;
    for (int32 Y = 0; Y < Height; ++Y)
    {
        // Rows are stored bottom to top.
        const uint8* Row = Data + PixelOffset + int64(Height - 1 - Y) * RowStride(Width, Bits);
        for (int32 X = 0; X < Width; ++X)
        {
            uint8* Pixel = Out.Pixels.GetData() + (int64(Y) * Width + X) * 4;
            if (Bits >= 24)
            {
                const uint8* Source = Row + X * (Bits / 8);
                // The file already stores blue, green, red, so the bytes are copied without
                // swapping.
                Pixel[0] = Source[0];
                Pixel[1] = Source[1];
                Pixel[2] = Source[2];
                Pixel[3] = Bits == 32 ? Source[3] : 255;
                bAnyAlpha |= Bits == 32 && Source[3] != 0;
                continue;
            }
            const int32 BitIndex = X * Bits;
            // The leftmost pixel sits in the highest bits. At 4 bits, X = 3 gives bit 12: byte 1,
            // shift 8 - 4 - 4 = 0, the low half.
            const int32 Index = (Row[BitIndex / 8] >> (8 - Bits - BitIndex % 8)) & ((1 << Bits) - 1);
            // An index beyond a short palette takes its last colour: with 10 colours, index 12
            // reads entry 9.
            const uint8* Color = Data + PaletteOffset + FMath::Min(Index, PaletteCount - 1) * 4;
            Pixel[0] = Color[0];
            Pixel[1] = Color[1];
            Pixel[2] = Color[2];
            Pixel[3] = 255;
        }
    }
    // 32-bit entries carry alpha; the others (and 32-bit ones whose alpha is all zero) use the mask.
    if ((Bits == 32 && bAnyAlpha) || !bHasMask) return true;
    // This pass overwrites the alpha of the whole image. The mask has its own row stride and is
    // also stored bottom to top.
    for (int32 Y = 0; Y < Height; ++Y)
    {
        const uint8* Row = Data + PixelOffset + ColorBytes + int64(Height - 1 - Y) * RowStride(Width, 1);
        for (int32 X = 0; X < Width; ++X)
        {
            // A set bit means transparent, highest bit first: X = 10 reads byte 1, shifted by 5.
            const bool bTransparent = (Row[X / 8] >> (7 - X % 8)) & 1;
            Out.Pixels[(Y * Width + X) * 4 + 3] = bTransparent ? 0 : 255;
        }
    }
    return true;
}

// The format is told from the data itself, not from the directory entry.
bool DecodeEntry(const uint8* Data, int64 Size, FIconImage& Out)
{
    static const uint8 PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (Size >= 8 && std::memcmp(Data, PngSignature, 8) == 0)
    {
        FDecodedImage Image;
        FString Error;
        FImageReadLimits Limits;
        Limits.MaxSide = MaxIconSide;
        Limits.MaxPixels = int64(MaxIconSide) * MaxIconSide;
        if (!FImageReader::ReadMemory(Data, Size, Image, Error, Limits)) return false;
        Out.Width = Image.Width;
        Out.Height = Image.Height;
        Out.Pixels = MoveTemp(Image.Pixels);
        return true;
    }
    return DecodeBmpEntry(Data, Size, Out);
}
} // namespace

TArray<FIconImage> FWindowIcon::ReadIco(const TArray<uint8>& Bytes)
{
    TArray<FIconImage> Images;
    const int64 Size = Bytes.Num();
    const uint8* Data = Bytes.GetData();
    if (Size < 6 || ReadU16(Data) != 0 || ReadU16(Data + 2) != 1)
    {
        VASTREL_LOG(LogPlatform, Warning, "Not an icon file (no .ico header).");
        return Images;
    }
    const int32 Count = ReadU16(Data + 4);
    for (int32 Entry = 0; Entry < Count; ++Entry)
    {
        const int64 EntryOffset = 6 + int64(Entry) * DirectoryEntrySize;
        // Later entries lie even further on, so a cut-off directory ends the loop. With 40 bytes,
        // entry 2 would span 38 to 54 and stops it.
        if (EntryOffset + DirectoryEntrySize > Size) break;
        // Both fields are unsigned 32-bit values held in 64 bits, so their sum below cannot wrap.
        const int64 DataSize = ReadU32(Data + EntryOffset + 8);
        const int64 DataOffset = ReadU32(Data + EntryOffset + 12);
        FIconImage Image;
        if (DataOffset + DataSize > Size || DataSize <= 0 || !DecodeEntry(Data + DataOffset, DataSize, Image))
        {
            VASTREL_LOG(LogPlatform, Warning, "Icon entry %d is damaged; skipped.", Entry);
            continue;
        }
        Images.Add(MoveTemp(Image));
    }
    return Images;
}

TArray<FIconImage> FWindowIcon::ReadIcoFile(const FString& Path)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, MaxIcoBytes)) return {};
    return ReadIco(Bytes);
}

const FIconImage* FWindowIcon::FindLargest(const TArray<FIconImage>& Images)
{
    const FIconImage* Best = nullptr;
    // The result points into Images, so it lasts only while that array lives unchanged.
    for (const FIconImage& Image : Images)
        if (!Best || int64(Image.Width) * Image.Height > int64(Best->Width) * Best->Height) Best = &Image;
    return Best;
}
