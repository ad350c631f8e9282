// .ico files as the window icon reads them: BMP entries of every depth with their masks, PNG entries, and
// damaged files that must never crash.
#include "Platform/WindowIcon.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

namespace
{
// Both writers put the low byte first, the order that ICO and BMP use: 0x0102 becomes 02 01.
void PutU16(TArray<uint8>& Out, uint32 V) { Out.Append({uint8(V), uint8(V >> 8)}); }
void PutU32(TArray<uint8>& Out, uint32 V) { Out.Append({uint8(V), uint8(V >> 8), uint8(V >> 16), uint8(V >> 24)}); }

// A W x H BMP entry: every colour pixel (B, G, R) is Color; the mask makes the top-left pixel transparent.
TArray<uint8> BmpEntry(int32 W, int32 H, int32 Bits, const uint8 Color[3], uint8 Alpha)
{
    TArray<uint8> Out;
    PutU32(Out, 40);
    PutU32(Out, W);
    // In an icon the header's height counts the colour rows and the mask rows together, so a
    // reader has to halve it: 16 rows are stored as 32.
    PutU32(Out, H * 2);
    PutU16(Out, 1);
    PutU16(Out, Bits);
    // The remaining 24 bytes of the 40-byte header. Zero compression means plain pixels, and zero
    // colours used means a full palette of 256 at 8 bits.
    for (int32 Index = 0; Index < 6; ++Index) PutU32(Out, 0);
    if (Bits == 8)
    {
        // Palette: entry 0 black, entry 1 the colour.
        PutU32(Out, 0);
        Out.Append({Color[0], Color[1], Color[2], 0});
        for (int32 Index = 2; Index < 256; ++Index) PutU32(Out, 0);
    }
    // Rows are padded to whole groups of four bytes: 24 pixels at 24 bits take 72 bytes and need
    // no padding.
    const int32 Stride = ((W * Bits + 31) / 32) * 4;
    for (int32 Row = 0; Row < H; ++Row)
    {
        TArray<uint8> Line;
        for (int32 X = 0; X < W; ++X)
        {
            if (Bits == 8) Line.Add(1);
            else Line.Append({Color[0], Color[1], Color[2]});
            if (Bits == 32) Line.Add(Alpha);
        }
        while (Line.Num() < Stride) Line.Add(0);
        Out.Append(Line);
    }
    // The mask has one bit a pixel and the same padding, so a row 8 wide has one byte in use and
    // three of filler. A set bit means transparent, and the highest bit, 0x80, is the leftmost
    // pixel.
    const int32 MaskStride = ((W + 31) / 32) * 4;
    for (int32 Row = 0; Row < H; ++Row)
    {
        // Stored bottom row first: the last stored row is the top one.
        for (int32 Byte = 0; Byte < MaskStride; ++Byte) Out.Add(Row == H - 1 && Byte == 0 ? 0x80 : 0x00);
    }
    return Out;
}

TArray<uint8> PngEntry(int32 W, int32 H)
{
    // Red comes first here, unlike in the BMP entries, so the decoded pixel is expected as B 30, G
    // 200, R 10.
    TArray<uint8> Rgba;
    for (int32 Index = 0; Index < W * H; ++Index) Rgba.Append({10, 200, 30, 255});
    TArray<uint8> Out;
    // The callback cannot capture, as it is passed as a plain function pointer, so Out travels
    // through the context argument.
    stbi_write_png_to_func([](void* Context, void* Data, int Size) {
        TArray<uint8>& Bytes = *static_cast<TArray<uint8>*>(Context);
        for (int Index = 0; Index < Size; ++Index) Bytes.Add(static_cast<uint8*>(Data)[Index]);
    }, &Out, W, H, 4, Rgba.GetData(), W * 4);
    return Out;
}

TArray<uint8> IcoFile(const TArray<TArray<uint8>>& Entries, bool bTruncateLast = false)
{
    TArray<uint8> Out;
    PutU16(Out, 0);
    PutU16(Out, 1);
    PutU16(Out, Entries.Num());
    // Image data starts after the 6-byte header and 16 bytes for each directory entry: with two
    // entries the first image is at 38.
    uint32 Offset = 6 + 16 * Entries.Num();
    for (const TArray<uint8>& Entry : Entries)
    {
        // Width and height are left 0, which the format reads as 256, and the depth below is 32
        // whatever the entry holds. The tests expect the true sizes, so these have to come from
        // the image data.
        Out.Append({0, 0, 0, 0});
        PutU16(Out, 1);
        PutU16(Out, 32);
        PutU32(Out, Entry.Num());
        PutU32(Out, Offset);
        Offset += Entry.Num();
    }
    for (const TArray<uint8>& Entry : Entries) Out.Append(Entry);
    // With a 16 x 16 BMP last, the ten bytes come out of its 64-byte mask. The colour rows are
    // complete, yet the entry must still be skipped.
    if (bTruncateLast) Out.SetNum(Out.Num() - 10);
    return Out;
}
} // namespace

TEST(WindowIcon, DecodesBmpAndPngEntries)
{
    const uint8 Orange[3] = {20, 120, 250};
    struct FCase
    {
        const char* Name;
        TArray<uint8> Entry;
        int32 Size;
        uint8 B, G, R;
        // The mask makes the top-left pixel transparent unless the entry has its own alpha.
        uint8 TopLeftAlpha;
        uint8 OtherAlpha;
    };
    // With alpha 0 in every pixel, a 32-bit entry counts as having no alpha: the mask decides,
    // giving 0 at the top left and 255 elsewhere. With alpha 200 the mask is ignored.
    const FCase Cases[] = {
        {"32-bit with alpha", BmpEntry(16, 16, 32, Orange, 200), 16, 20, 120, 250, 200, 200},
        {"32-bit without alpha uses the mask", BmpEntry(16, 16, 32, Orange, 0), 16, 20, 120, 250, 0, 255},
        {"24-bit", BmpEntry(24, 24, 24, Orange, 0), 24, 20, 120, 250, 0, 255},
        {"8-bit palette", BmpEntry(8, 8, 8, Orange, 0), 8, 20, 120, 250, 0, 255},
        {"PNG", PngEntry(48, 48), 48, 30, 200, 10, 255, 255},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const TArray<FIconImage> Images = FWindowIcon::ReadIco(IcoFile({Case.Entry}));
        ASSERT_EQ(Images.Num(), 1);
        const FIconImage& Image = Images[0];
        EXPECT_EQ(Image.Width, Case.Size);
        EXPECT_EQ(Image.Height, Case.Size);
        ASSERT_EQ(Image.Pixels.Num(), Case.Size * Case.Size * 4);
        // Decoded rows run from the top, in B, G, R, A order. As all pixels share one colour, a
        // missing flip would show only in the alpha of this pixel.
        const uint8* TopLeft = Image.Pixels.GetData();
        const uint8* Last = Image.Pixels.GetData() + (Case.Size * Case.Size - 1) * 4;
        EXPECT_EQ(Last[0], Case.B);
        EXPECT_EQ(Last[1], Case.G);
        EXPECT_EQ(Last[2], Case.R);
        EXPECT_EQ(TopLeft[3], Case.TopLeftAlpha);
        EXPECT_EQ(Last[3], Case.OtherAlpha);
    }
}

TEST(WindowIcon, DamagedInputIsSkipped)
{
    const uint8 Orange[3] = {20, 120, 250};
    TArray<uint8> BadDepth = BmpEntry(8, 8, 24, Orange, 0);
    // Byte 14 is the low byte of the bit count, after three 4-byte fields and one 2-byte field, so
    // 24 becomes 7.
    BadDepth[14] = 7;
    struct FCase
    {
        const char* Name;
        TArray<uint8> File;
        int32 Decoded;
    };
    // One bad entry must not cost the others: the good image is still decoded whether it stands
    // before or after the damaged one.
    const FCase Cases[] = {
        {"not an icon", TArray<uint8>{'G', 'I', 'F', '8', '9', 'a', 0, 0}, 0},
        {"empty", TArray<uint8>{}, 0},
        {"truncated last entry", IcoFile({BmpEntry(8, 8, 24, Orange, 0), BmpEntry(16, 16, 24, Orange, 0)}, true), 1},
        {"unsupported depth", IcoFile({BadDepth, PngEntry(4, 4)}), 1},
        {"PNG signature with garbage", IcoFile({TArray<uint8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3}}), 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FWindowIcon::ReadIco(Case.File).Num(), Case.Decoded);
    }
}

TEST(WindowIcon, LargestImageIsChosen)
{
    const uint8 Orange[3] = {20, 120, 250};
    // The largest stands in the middle, so taking simply the first or the last image would fail.
    const TArray<FIconImage> Images = FWindowIcon::ReadIco(IcoFile({BmpEntry(16, 16, 32, Orange, 255), PngEntry(48, 48), BmpEntry(32, 32, 24, Orange, 0)}));
    ASSERT_EQ(Images.Num(), 3);
    const FIconImage* Largest = FWindowIcon::FindLargest(Images);
    ASSERT_NE(Largest, nullptr);
    EXPECT_EQ(Largest->Width, 48);
    EXPECT_EQ(FWindowIcon::FindLargest(TArray<FIconImage>()), nullptr);
}
