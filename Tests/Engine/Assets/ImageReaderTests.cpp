/*
 * Builds small images in memory, from hand-assembled PNG bytes to the output of the stb, tinyexr
 * and WebP encoders, and checks what FImageReader and FImageResampler make of them. The two
 * parameterised suites walk tables in which each row holds a function that makes the file bytes,
 * plus the expected pixels or the expected error text. The resampler tests skip files and fill
 * pixels from a function of X and Y. The shrunk-decoding tests join both halves: a full decode
 * passed through ShrinkByBox is the reference for ReadMemoryShrunk. Expected colours are written
 * as RGBA while decoded pixels are BGRA, so red and blue swap places in the comparisons.
 */
#include "Assets/ImageReader.h"
#include "Assets/ImageResampler.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <tinyexr.h>
#include <webp/encode.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using FBytes = std::vector<uint8_t>;
using FRgba = std::array<uint8_t, 4>;

// Four pixels: red, green, blue half-transparent, grey transparent.
const std::vector<FRgba> Quad = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {90, 90, 90, 0}};

// ------------------------------------------------------------------------------------------------ writers

uint32_t Crc32(const uint8_t* Data, size_t Size, uint32_t Crc = 0)
{
    // The checksum is inverted on entry and again on return, so an earlier result can be passed as
    // Crc to continue over more bytes.
    Crc = ~Crc;
    for (size_t Index = 0; Index < Size; ++Index)
    {
        Crc ^= Data[Index];
        // Subtracting the low bit from zero gives all ones or all zeros, which applies the
        // polynomial without a branch when the bit shifted out is set.
        for (int Bit = 0; Bit < 8; ++Bit) Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}

// PNG stores its numbers with the highest byte first, as does the checksum that closes a zlib
// stream; 300 becomes 00 00 01 2C.
void PutBE32(FBytes& Out, uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(uint8_t(Value >> Shift));
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers the type as well, so both are gathered in Body first. Type must have at least four
// characters; its terminator is not copied.
void PngChunk(FBytes& Out, const char* Type, const FBytes& Data)
{
    PutBE32(Out, uint32_t(Data.size()));
    FBytes Body(Type, Type + 4);
    Body.insert(Body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), Body.begin(), Body.end());
    PutBE32(Out, Crc32(Body.data(), Body.size()));
}

// A PNG of any colour type and depth, its rows stored (not compressed) in one zlib block.
FBytes MakePng(int Width, int Height, int ColorType, int BitDepth, const FBytes& RowBytes, const FBytes& Palette = {}, const FBytes& Transparency = {})
{
    // The line-ending and control bytes belong to the fixed PNG signature, and a decoder
    // recognises the format by them.
    FBytes Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FBytes Header;
    PutBE32(Header, uint32_t(Width));
    PutBE32(Header, uint32_t(Height));
    // The three zeros are the compression method, the filter method and no interlacing.
    Header.insert(Header.end(), {uint8_t(BitDepth), uint8_t(ColorType), 0, 0, 0});
    PngChunk(Out, "IHDR", Header);
    // The order matters: PNG wants the palette before the transparency, and both before the image
    // data.
    if (!Palette.empty()) PngChunk(Out, "PLTE", Palette);
    if (!Transparency.empty()) PngChunk(Out, "tRNS", Transparency);
    // RowBytes must hold Height rows of equal length, already packed to the bit depth. 16 bytes
    // for a 2 x 2 RGBA image give 8 per row.
    const size_t RowSize = RowBytes.size() / size_t(Height);
    FBytes Raw;
    for (int Row = 0; Row < Height; ++Row)
    {
        // Each row starts with its filter type; 0 means the bytes follow unchanged.
        Raw.push_back(0);
        Raw.insert(Raw.end(), RowBytes.begin() + long(Row * RowSize), RowBytes.begin() + long((Row + 1) * RowSize));
    }
    // Two bytes of zlib header, then a final stored block with its length and the inverted length,
    // low byte first. A 2 x 2 RGBA image has 2 * (1 + 8) = 18 raw bytes, giving 12 00 ED FF. The
    // length has 16 bits, so the rows with their filter bytes must stay within 65535 bytes.
    FBytes Zlib = {0x78, 0x01, 0x01, uint8_t(Raw.size()), uint8_t(Raw.size() >> 8), uint8_t(~Raw.size()), uint8_t(~Raw.size() >> 8)};
    Zlib.insert(Zlib.end(), Raw.begin(), Raw.end());
    // Adler-32 runs over the raw bytes, not the stored block around them. Reducing both sums at
    // each step keeps them from overflowing.
    uint32_t A = 1, B = 0;
    for (const uint8_t Byte : Raw) { A = (A + Byte) % 65521; B = (B + A) % 65521; }
    PutBE32(Zlib, (B << 16) | A);
    PngChunk(Out, "IDAT", Zlib);
    PngChunk(Out, "IEND", {});
    return Out;
}

// Takes the first Channels bytes of each pixel, so 3 drops the alpha and 4 keeps it; the count
// must not exceed 4.
FBytes QuadBytes(int Channels)
{
    FBytes Bytes;
    for (const FRgba& Pixel : Quad) Bytes.insert(Bytes.end(), Pixel.begin(), Pixel.begin() + Channels);
    return Bytes;
}

// Matches the write callback of stb_image_write, which may deliver a file in several pieces, so
// each piece is appended. Context must point to an FBytes.
void AppendTo(void* Context, void* Data, int Size)
{
    auto* Out = static_cast<FBytes*>(Context);
    Out->insert(Out->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
}

FBytes WithStb(const std::function<int(FBytes&)>& Write)
{
    FBytes Out;
    // A fatal ASSERT needs a function returning void, so a failed write is recorded here and the
    // bytes gathered so far are still returned.
    EXPECT_TRUE(Write(Out));
    return Out;
}

// A 2 x 2 EXR of the given channels ("R", "G", "B", "A" or "Y") from linear values per pixel.
FBytes MakeExr(const std::vector<std::string>& Names, const std::vector<std::vector<float>>& Planes, int PixelType)
{
    EXRHeader Header;
    InitEXRHeader(&Header);
    EXRImage Image;
    InitEXRImage(&Image);
    // The header and image structures below point into these vectors, which therefore have to
    // outlive the save. They own the memory, so tinyexr's own free functions must not be called on
    // the structures.
    std::vector<EXRChannelInfo> Channels(Names.size());
    std::vector<int> Types(Names.size(), PixelType);
    std::vector<const unsigned char*> PlanePointers;
    for (size_t Index = 0; Index < Names.size(); ++Index)
    {
        // Copying at most 255 characters leaves the last byte of the zero-initialised name as its
        // terminator.
        std::strncpy(Channels[Index].name, Names[Index].c_str(), 255);
        PlanePointers.push_back(reinterpret_cast<const unsigned char*>(Planes[Index].data()));
    }
    // The planes are handed over as floats whatever PixelType says; the requested type decides how
    // they are stored, so half files are converted during the save.
    std::vector<int> InputTypes(Names.size(), TINYEXR_PIXELTYPE_FLOAT);
    Header.num_channels = int(Names.size());
    Header.channels = Channels.data();
    Header.pixel_types = InputTypes.data();
    Header.requested_pixel_types = Types.data();
    Header.compression_type = TINYEXR_COMPRESSIONTYPE_NONE;
    Image.num_channels = int(Names.size());
    // The field is not const, though the planes are read here and not written. Each plane needs
    // four floats, one per pixel of the 2 x 2 image.
    Image.images = const_cast<unsigned char**>(PlanePointers.data());
    Image.width = 2;
    Image.height = 2;
    unsigned char* Memory = nullptr;
    const char* Error = nullptr;
    const size_t Size = SaveEXRImageToMemory(&Image, &Header, &Memory, &Error);
    EXPECT_GT(Size, 0u) << (Error ? Error : "");
    FBytes Out(Memory, Memory + Size);
    // tinyexr allocates the buffer with malloc, so it goes back through free once its bytes are
    // copied.
    std::free(Memory);
    return Out;
}

// ------------------------------------------------------------------------------------------------ formats

struct FFormatCase
{
    // Becomes part of the test's name, so it has to be unique in the table and limited to letters,
    // digits and underscores.
    const char* Label;
    // Called inside the test body rather than when the table is set up, so a failing encoder is
    // reported against the case that uses it.
    std::function<FBytes()> Make;
    std::vector<FRgba> Expected; // RGBA per pixel
    // Largest allowed difference per channel; 0 demands exact bytes, and the lossy JPEG gets 3.
    int Tolerance;
};

class ImageFormats : public testing::TestWithParam<FFormatCase> {};

TEST_P(ImageFormats, DecodeToSrgbBgra)
{
    const FFormatCase& Case = GetParam();
    const FBytes Bytes = Case.Make();
    FDecodedImage Image;
    FString Error;
    // The checks up to the pixel loop are fatal because the loop indexes 16 bytes, which a failed
    // or wrongly sized decode would not provide.
    ASSERT_TRUE(FImageReader::ReadMemory(Bytes.data(), int64(Bytes.size()), Image, Error)) << Error.ToUtf8();
    ASSERT_EQ(Image.Width, 2);
    ASSERT_EQ(Image.Height, 2);
    ASSERT_EQ(Image.Pixels.Num(), 16);
    for (int Pixel = 0; Pixel < 4; ++Pixel)
    {
        const FRgba& Want = Case.Expected[size_t(Pixel)];
        // Reorders the BGRA bytes to RGBA: red is at offset 2, green at 1, blue at 0 and alpha at
        // 3.
        const int Got[4] = {Image.Pixels[Pixel * 4 + 2], Image.Pixels[Pixel * 4 + 1], Image.Pixels[Pixel * 4], Image.Pixels[Pixel * 4 + 3]};
        for (int Channel = 0; Channel < 4; ++Channel) EXPECT_NEAR(Got[Channel], Want[size_t(Channel)], Case.Tolerance) << "pixel " << Pixel << " channel " << Channel;
    }
}

// Gives the expected pixels for files that carry no alpha, which have to decode as fully opaque.
std::vector<FRgba> Opaque(const std::vector<FRgba>& Pixels)
{
    std::vector<FRgba> Out = Pixels;
    for (FRgba& Each : Out) Each[3] = 255;
    return Out;
}

// Grey files must decode with the value repeated in all three colours. Alphas needs at least as
// many entries as Values.
std::vector<FRgba> Grey(const std::vector<uint8_t>& Values, const std::vector<uint8_t>& Alphas)
{
    std::vector<FRgba> Out;
    for (size_t Index = 0; Index < Values.size(); ++Index) Out.push_back({Values[Index], Values[Index], Values[Index], Alphas[Index]});
    return Out;
}

// The table copies Quad during static initialisation, which works because Quad is defined earlier
// in the same file. The 16-bit rows store each value as a high byte with 0x80 below it, so 90
// becomes 0x5A80 and may land one off. EXR planes are listed per channel, so a pixel is read
// across them: the first of ExrHalfRgba takes A 1, B 0, G 0 and R 0.5, which gives {188, 0, 0,
// 255}.
const FFormatCase FormatCases[] = {
    {"PngRgba", [] { return MakePng(2, 2, 6, 8, QuadBytes(4)); }, Quad, 0},
    {"PngRgb16", [] { FBytes Rows; for (const FRgba& P : Quad) for (int C = 0; C < 3; ++C) { Rows.push_back(P[size_t(C)]); Rows.push_back(0x80); } return MakePng(2, 2, 2, 16, Rows); }, Opaque(Quad), 1},
    {"PngGrey", [] { return MakePng(2, 2, 0, 8, {0, 64, 200, 255}); }, Grey({0, 64, 200, 255}, {255, 255, 255, 255}), 0},
    {"PngGreyAlpha", [] { return MakePng(2, 2, 4, 8, {10, 255, 20, 128, 30, 0, 40, 255}); }, Grey({10, 20, 30, 40}, {255, 128, 0, 255}), 0},
    {"PngPalette", [] { return MakePng(2, 2, 3, 8, {0, 1, 2, 3}, QuadBytes(3), {255, 255, 128, 0}); }, Quad, 0},
    {"Bmp", [] { return WithStb([](FBytes& Out) { return stbi_write_bmp_to_func(AppendTo, &Out, 2, 2, 3, QuadBytes(3).data()); }); }, Opaque(Quad), 0},
    {"Tga", [] { return WithStb([](FBytes& Out) { return stbi_write_tga_to_func(AppendTo, &Out, 2, 2, 4, QuadBytes(4).data()); }); }, Quad, 0},
    {"JpegFlat", [] { return WithStb([](FBytes& Out) { const FBytes Flat(12, 120); return stbi_write_jpg_to_func(AppendTo, &Out, 2, 2, 3, Flat.data(), 95); }); }, Grey({120, 120, 120, 120}, {255, 255, 255, 255}), 3},
    {"WebpLossless", [] {
         uint8_t* Encoded = nullptr;
         const FBytes Rgba = QuadBytes(4);
         // The stride is 8 bytes, two pixels of four. The encoder allocates Encoded, which
         // WebPFree has to release after the copy.
         const size_t Size = WebPEncodeLosslessRGBA(Rgba.data(), 2, 2, 8, &Encoded);
         FBytes Out(Encoded, Encoded + Size);
         WebPFree(Encoded);
         return Out;
     }, {Quad[0], Quad[1], Quad[2], {0, 0, 0, 0}}, 0}, // lossless WebP drops the colour of invisible pixels
    // Linear 0.5 is sRGB 188; values past 1 clamp to 255, negatives and NaN to 0; alpha is not encoded.
    {"ExrHalfRgba", [] { return MakeExr({"A", "B", "G", "R"}, {{1, 0.5f, 1, 0}, {0, 0, 0.5f, 0}, {0, 2, 0, 0}, {0.5f, 0, -1, NAN}}, TINYEXR_PIXELTYPE_HALF); },
     {{188, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 188, 255}, {0, 0, 0, 0}}, 0},
    {"ExrFloatRgb", [] { return MakeExr({"B", "G", "R"}, {{0, 0, 1, 0.2140f}, {0, 1, 0, 0.2140f}, {1, 0, 0, 0.2140f}}, TINYEXR_PIXELTYPE_FLOAT); },
     {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 255}}, 1},
    {"ExrGrey", [] { return MakeExr({"Y"}, {{0, 0.5f, 1, 0.2140f}}, TINYEXR_PIXELTYPE_HALF); }, Grey({0, 188, 255, 128}, {255, 255, 255, 255}), 1},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ImageFormats, testing::ValuesIn(FormatCases), [](const auto& Info) { return std::string(Info.param.Label); });

// ------------------------------------------------------------------------------------------------ refusals

struct FRefusalCase
{
    const char* Label;
    std::function<FBytes()> Make;
    // Empty braces in the table keep the reader's default limits; a case that sets one member
    // lowers that limit alone.
    FImageReadLimits Limits;
    // A fragment that must occur in the error, so a case fails if the file is refused for a
    // different reason.
    const char* ErrorPart;
};

class ImageRefusals : public testing::TestWithParam<FRefusalCase> {};

TEST_P(ImageRefusals, FailWithTheirCause)
{
    const FBytes Bytes = GetParam().Make();
    FDecodedImage Image;
    FString Error;
    EXPECT_FALSE(FImageReader::ReadMemory(Bytes.data(), int64(Bytes.size()), Image, Error, GetParam().Limits));
    EXPECT_NE(Error.ToUtf8().find(GetParam().ErrorPart), std::string::npos) << Error.ToUtf8();
    // A refused file must not leave partly decoded pixels behind.
    EXPECT_TRUE(Image.Pixels.IsEmpty());
}

// Only the signature and header: sizes are refused before anything would be allocated.
FBytes PngHeaderOnly(uint32_t Width, uint32_t Height)
{
    FBytes Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FBytes Header;
    PutBE32(Header, Width);
    PutBE32(Header, Height);
    // Depth 8 and colour type 6, plain RGBA, so the size is the one unusual thing about the
    // header.
    Header.insert(Header.end(), {8, 6, 0, 0, 0});
    PngChunk(Png, "IHDR", Header);
    return Png;
}

// A grey EXR with one more header attribute in front of the others; bTiled also sets the version's tile bit.
FBytes ExrWithAttribute(const std::string& Name, const std::string& Type, const FBytes& Value, bool bTiled = false)
{
    // Builds a valid file and splices the attribute in. The table of row offsets behind the header
    // is not moved along, so the result suits cases that are refused while the header is read.
    FBytes Exr = MakeExr({"Y"}, {{0, 0, 0, 0}}, TINYEXR_PIXELTYPE_HALF);
    FBytes Attribute(Name.begin(), Name.end());
    Attribute.push_back(0);
    Attribute.insert(Attribute.end(), Type.begin(), Type.end());
    Attribute.push_back(0);
    // EXR stores numbers with the lowest byte first, the reverse of PNG.
    for (int Shift = 0; Shift < 32; Shift += 8) Attribute.push_back(uint8_t(Value.size() >> Shift));
    Attribute.insert(Attribute.end(), Value.begin(), Value.end());
    // The first 8 bytes are the magic number and the version; the attributes start right after
    // them.
    Exr.insert(Exr.begin() + 8, Attribute.begin(), Attribute.end());
    // The version occupies bytes 4 to 7, lowest first, so its bit 0x200 is 0x02 in byte 5.
    if (bTiled) Exr[5] |= 0x02;
    return Exr;
}

FBytes TextBytes(const std::string& Text)
{
    return FBytes(Text.begin(), Text.end());
}

// A tile description takes 9 bytes, two 32-bit sizes and a mode, so 8 zeros are one short; the
// mode 3 is one past the known level modes 0 to 2. Cutting at 8 + 18 keeps the name, type and
// length (5 + 7 + 4) and 2 of the 13 value bytes. 9000 x 9000 makes 81 million pixels, testing the
// area rather than one long side. The lowered limits sit just below the 2 x 2 images: 3 pixels
// against 4, or a side of 1 against 2.
const FRefusalCase RefusalCases[] = {
    // Each of these stops the whole process inside tinyexr unless it is refused first.
    {"ExrUnknownImageType", [] { return ExrWithAttribute("type", "string", TextBytes("flatimage")); }, {}, "EXR image type \"flatimage\" is not supported"},
    {"ExrUnknownTypeThenAnEmptyOne", [] {
         FBytes Exr = ExrWithAttribute("type", "string", TextBytes("flatimage"));
         // A second attribute of the same name whose one-byte value is a zero. The error must
         // still name flatimage, so the later entry may not hide the earlier one.
         const FBytes Empty = {'t', 'y', 'p', 'e', 0, 's', 't', 'r', 'i', 'n', 'g', 0, 1, 0, 0, 0, 0};
         // Skips the 8 leading bytes, then "type" and "string" with their terminators (5 and 7),
         // the length (4) and the 9 letters of flatimage, which places the second attribute at
         // offset 33.
         const size_t AfterType = 8 + 5 + 7 + 4 + 9;
         Exr.insert(Exr.begin() + AfterType, Empty.begin(), Empty.end());
         return Exr; }, {}, "flatimage"},
    {"ExrTiledTypeInAScanlineFile", [] { return ExrWithAttribute("type", "string", TextBytes("tiledimage")); }, {}, "not supported"},
    {"ExrTileDescriptionTooShort", [] { return ExrWithAttribute("tiles", "tiledesc", FBytes(8, 0), true); }, {}, "tile description"},
    {"ExrTileLevelModeUnknown", [] { FBytes Tiles(9, 0); Tiles[0] = Tiles[4] = 1; Tiles[8] = 3; return ExrWithAttribute("tiles", "tiledesc", Tiles, true); }, {}, "tile description"},
    {"ExrAttributePastTheEnd", [] { FBytes Exr = ExrWithAttribute("type", "string", TextBytes("scanlineimage")); Exr.resize(8 + 18); return Exr; }, {}, "EXR header is damaged"},
    {"Garbage", [] { return FBytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}; }, {}, "unknown image format"},
    {"Empty", [] { return FBytes(); }, {}, "empty"},
    {"SideBeyondLimit", [] { return PngHeaderOnly(20000, 10); }, {}, "beyond the limit"},
    {"AreaBeyondLimit", [] { return PngHeaderOnly(9000, 9000); }, {}, "beyond the limit"},
    {"PixelsBeyondLimit", [] { return MakePng(2, 2, 6, 8, QuadBytes(4)); }, {.MaxPixels = 3}, "beyond the limit"},
    {"ExrBeyondLimit", [] { return MakeExr({"Y"}, {{0, 0, 0, 0}}, TINYEXR_PIXELTYPE_HALF); }, {.MaxSide = 1}, "beyond the limit"},
    {"WebpBeyondLimit", [] { uint8_t* E = nullptr; const FBytes Rgba = QuadBytes(4); const size_t S = WebPEncodeLosslessRGBA(Rgba.data(), 2, 2, 8, &E); FBytes Out(E, E + S); WebPFree(E); return Out; }, {.MaxSide = 1}, "beyond the limit"},
    {"TruncatedExr", [] { FBytes Exr = MakeExr({"Y"}, {{0, 0, 0, 0}}, TINYEXR_PIXELTYPE_HALF); Exr.resize(Exr.size() / 2); return Exr; }, {}, "EXR"},
    {"TruncatedWebp", [] { uint8_t* E = nullptr; const FBytes Rgba = QuadBytes(4); const size_t S = WebPEncodeLosslessRGBA(Rgba.data(), 2, 2, 8, &E); FBytes Out(E, E + S / 2); WebPFree(E); return Out; }, {}, "WebP"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ImageRefusals, testing::ValuesIn(RefusalCases), [](const auto& Info) { return std::string(Info.param.Label); });

// ------------------------------------------------------------------------------------------------ resampler

FDecodedImage MakeImage(int32 Width, int32 Height, const std::function<FRgba(int32, int32)>& Pixel)
{
    // Pixels are appended row by row, so pixel (X, Y) starts at byte (Y * Width + X) * 4.
    FDecodedImage Image{Width, Height, {}};
    for (int32 Y = 0; Y < Height; ++Y)
        for (int32 X = 0; X < Width; ++X)
        {
            const FRgba P = Pixel(X, Y);
            Image.Pixels.Append({P[2], P[1], P[0], P[3]});
        }
    return Image;
}

TEST(ImageResampler, KeepsSizeExactAndFlatColoursFlat)
{
    // Neighbouring pixels differ strongly, so any filtering at an unchanged size would show up as
    // a changed byte.
    const FDecodedImage Noise = MakeImage(5, 3, [](int32 X, int32 Y) { return FRgba{uint8_t(X * 50), uint8_t(Y * 90), uint8_t((X * 7 + Y * 13) % 256), 255}; });
    EXPECT_EQ(FImageResampler::ResizeCubic(Noise, 5, 3).Pixels, Noise.Pixels);

    const FDecodedImage Flat = MakeImage(7, 5, [](int32, int32) { return FRgba{10, 200, 77, 128}; });
    // The sizes cover enlarging, shrinking, a single pixel and both at once: 20 x 1 widens the 7
    // columns while it reduces the 5 rows. Filter weights that do not add up to one would shift
    // the flat colour.
    for (const auto& [Width, Height] : {std::pair{14, 10}, {3, 2}, {1, 1}, {20, 1}})
    {
        const FDecodedImage Resized = FImageResampler::ResizeCubic(Flat, Width, Height);
        ASSERT_EQ(Resized.Pixels.Num(), Width * Height * 4);
        for (int32 Index = 0; Index < Resized.Pixels.Num(); ++Index) EXPECT_EQ(Resized.Pixels[Index], Flat.Pixels[Index % 4]);
    }
}

TEST(ImageResampler, ShrinkingAveragesFineDetail)
{
    // A one-pixel checkerboard shrunk four times becomes even grey instead of aliasing to black or white.
    const FDecodedImage Checker = MakeImage(16, 16, [](int32 X, int32 Y) { const uint8_t V = (X + Y) % 2 ? 255 : 0; return FRgba{V, V, V, 255}; });
    const FDecodedImage Small = FImageResampler::ResizeCubic(Checker, 4, 4);
    // The step of 4 looks at the blue byte alone, which is enough because the three colours are
    // equal in the source.
    for (int32 Index = 0; Index < Small.Pixels.Num(); Index += 4) EXPECT_NEAR(Small.Pixels[Index], 128, 8) << Index;
}

TEST(ImageResampler, EnlargingAGradientStaysOrdered)
{
    // Red climbs 0, 80, 160, 240. A cubic filter can overshoot near the ends of a ramp, so the
    // loop checks that red at offset 2 does not fall from one pixel to the next.
    const FDecodedImage Ramp = MakeImage(4, 1, [](int32 X, int32) { return FRgba{uint8_t(X * 80), 0, 0, 255}; });
    const FDecodedImage Large = FImageResampler::ResizeCubic(Ramp, 16, 1);
    for (int32 X = 1; X < 16; ++X) EXPECT_GE(Large.Pixels[X * 4 + 2], Large.Pixels[(X - 1) * 4 + 2]) << X;
    // A zero target side or an empty source gives an empty image instead of a failure.
    EXPECT_TRUE(FImageResampler::ResizeCubic(Ramp, 0, 4).Pixels.IsEmpty());
    EXPECT_TRUE(FImageResampler::ResizeCubic(FDecodedImage(), 4, 4).Pixels.IsEmpty());
}

// ------------------------------------------------------------------------------------------------ shrunk decoding

TEST(ImageResampler, ShrinkingByABoxAveragesWholeBlocksAndDropsTheRest)
{
    // Each channel follows its own formula, so swapped axes or channels would change the averages
    // below.
    const FDecodedImage Source = MakeImage(5, 4, [](int32 X, int32 Y) { return FRgba{uint8_t(X * 10 + Y), uint8_t(Y * 60), 7, uint8_t(255 - X)}; });
    const FDecodedImage Shrunk = FImageResampler::ShrinkByBox(Source, 2);
    ASSERT_EQ(Shrunk.Width, 2);
    ASSERT_EQ(Shrunk.Height, 2);
    // Output (1, 1) averages source columns 2-3 and rows 2-3; column 4 lies past the last whole block.
    const auto Mean = [](std::initializer_list<int> Values) { int Sum = 0; for (int V : Values) Sum += V; return uint8_t((Sum + 2) / 4); };
    // Row 1, column 1 of a width of 2 is pixel 3, so its bytes start at offset 12.
    const uint8* Pixel = Shrunk.Pixels.GetData() + (1 * 2 + 1) * 4;
    EXPECT_EQ(Pixel[2], Mean({22, 32, 23, 33}));      // red
    EXPECT_EQ(Pixel[1], Mean({120, 120, 180, 180}));  // green
    EXPECT_EQ(Pixel[3], Mean({253, 252, 253, 252}));  // alpha
    EXPECT_EQ(FImageResampler::ShrinkByBox(Source, 1).Pixels, Source.Pixels);
}

// A large photo shrunk by a whole factor first looks as it does resized by the cubic alone.
TEST(ImageResampler, ABoxShrinkLooksLikeTheCubicOnAPhoto)
{
    const FDecodedImage Photo = MakeImage(512, 384, [](int32 X, int32 Y) {
        // The red wave stays between 28 and 228 and the other two colours are ramps, so
        // neighbouring pixels differ little and both filters should nearly agree.
        return FRgba{uint8_t(128 + 100 * std::sin(X * 0.02) * std::cos(Y * 0.03)), uint8_t(X * 255 / 511), uint8_t(Y * 255 / 383), 255};
    });
    const FDecodedImage Cubic = FImageResampler::ResizeCubic(Photo, 128, 96);
    // The factor 4 turns 512 x 384 into 128 x 96, the size asked of the cubic, so the bytes can be
    // compared one to one.
    const FDecodedImage Box = FImageResampler::ShrinkByBox(Photo, 4);
    ASSERT_EQ(Box.Pixels.Num(), Cubic.Pixels.Num());
    double Total = 0.0;
    int Largest = 0;
    for (int32 Index = 0; Index < Box.Pixels.Num(); ++Index)
    {
        const int Difference = std::abs(int(Box.Pixels[Index]) - int(Cubic.Pixels[Index]));
        Total += Difference;
        Largest = std::max(Largest, Difference);
    }
    // The mean bounds the overall drift and the maximum catches a single bad spot. Alpha is 255 in
    // the whole source and counts in the mean too.
    EXPECT_LT(Total / Box.Pixels.Num(), 1.0);
    EXPECT_LE(Largest, 4);
}

struct FPngKind
{
    const char* Label;
    int ColorType;
    int BitDepth;
    // Has to agree with ColorType, since the length of a row is computed from it.
    int SamplesPerPixel;
    FBytes Palette;
    // Its meaning depends on the colour type: one alpha per palette entry, with later entries
    // opaque, or for RGB a single colour as three 16-bit numbers, here 10, 20, 30.
    FBytes Transparency;
};

// Every PNG layout shrunk while libpng decodes it gives what stb_image's full decode gives shrunk afterwards.
TEST(ImageReaderShrunk, PngsShrunkWhileDecodedEqualAFullDecodeShrunk)
{
    FBytes Palette;
    for (int Entry = 0; Entry < 16; ++Entry) Palette.insert(Palette.end(), {uint8_t(Entry * 16), uint8_t(255 - Entry * 9), uint8_t(Entry * 5)});
    const FPngKind Kinds[] = {
        {"Rgba8", 6, 8, 4, {}, {}},
        {"Rgb8WithTransparentColour", 2, 8, 3, {}, {0, 10, 0, 20, 0, 30}},
        {"Grey8", 0, 8, 1, {}, {}},
        {"GreyAlpha8", 4, 8, 2, {}, {}},
        {"PaletteWithAlpha", 3, 8, 1, Palette, {0, 64, 128, 255}},
        {"Rgba16", 6, 16, 4, {}, {}},
        {"Grey16", 0, 16, 1, {}, {}},
        {"Grey1", 0, 1, 1, {}, {}},
        {"Grey4", 0, 4, 1, {}, {}},
    };
    // Neither side divides by 3, so the shrink by 3 leaves 1 column and 2 rows over and the
    // handling of the remainder is tested too.
    constexpr int Width = 37, Height = 23;
    for (const FPngKind& Kind : Kinds)
    {
        SCOPED_TRACE(Kind.Label);
        // Rounds up to whole bytes, as PNG pads each row: 37 one-bit pixels take (37 + 7) / 8 = 5
        // bytes, with 3 bits unused.
        const size_t RowBytes = (size_t(Width) * Kind.SamplesPerPixel * Kind.BitDepth + 7) / 8;
        FBytes Rows(RowBytes * Height);
        // The fixed seed restarts for each kind, so a failure repeats with the same bytes.
        uint32_t State = 12345;
        for (uint8_t& Byte : Rows)
        {
            State = State * 1103515245u + 12345u;
            Byte = uint8_t(State >> 16);
            // The palette has 16 entries, so larger indices would point past its end.
            if (Kind.ColorType == 3) Byte %= 16;
        }
        const FBytes Png = MakePng(Width, Height, Kind.ColorType, Kind.BitDepth, Rows, Kind.Palette, Kind.Transparency);
        FDecodedImage Full, Shrunk;
        FIntPoint SourceSize;
        FString Error;
        ASSERT_TRUE(FImageReader::ReadMemory(Png.data(), int64(Png.size()), Full, Error)) << Error.ToUtf8();
        // The callback is given the source size and returns the wanted size. 12 x 7 is exactly
        // what the factor 3 leaves of 37 x 23.
        ASSERT_TRUE(FImageReader::ReadMemoryShrunk(Png.data(), int64(Png.size()), [](const FIntPoint&) { return FIntPoint(12, 7); }, Shrunk, SourceSize, Error)) << Error.ToUtf8();
        EXPECT_EQ(SourceSize, FIntPoint(Width, Height));
        ASSERT_EQ(Shrunk.Width, 12);
        ASSERT_EQ(Shrunk.Height, 7);
        EXPECT_EQ(Shrunk.Pixels, FImageResampler::ShrinkByBox(Full, 3).Pixels);
    }
}

TEST(ImageReaderShrunk, OtherImagesAndSmallPhotosAreDecodedWhole)
{
    const FBytes Png = MakePng(2, 2, 6, 8, QuadBytes(4));
    const FBytes Bmp = WithStb([](FBytes& Out) { return stbi_write_bmp_to_func(AppendTo, &Out, 2, 2, 4, QuadBytes(4).data()); });
    // One PNG and one other format go through the same checks. Comparing with the full decode of
    // the same file means the test need not know how a BMP's alpha is treated.
    for (const FBytes* File : {&Png, &Bmp})
    {
        FDecodedImage Full, Shrunk;
        FIntPoint SourceSize;
        FString Error;
        ASSERT_TRUE(FImageReader::ReadMemory(File->data(), int64(File->size()), Full, Error)) << Error.ToUtf8();
        // A photo no larger than twice its place is not shrunk at all.
        ASSERT_TRUE(FImageReader::ReadMemoryShrunk(File->data(), int64(File->size()), [](const FIntPoint&) { return FIntPoint(2, 2); }, Shrunk, SourceSize, Error));
        EXPECT_EQ(Shrunk.Pixels, Full.Pixels);
        // One that is, through the full decode when the format is not a PNG.
        ASSERT_TRUE(FImageReader::ReadMemoryShrunk(File->data(), int64(File->size()), [](const FIntPoint&) { return FIntPoint(1, 1); }, Shrunk, SourceSize, Error));
        // The reported size is that of the file, not of the shrunk result.
        EXPECT_EQ(SourceSize, FIntPoint(2, 2));
        EXPECT_EQ(Shrunk.Pixels, FImageResampler::ShrinkByBox(Full, 2).Pixels);
    }
}

TEST(ImageReaderShrunk, ADamagedOrOversizedPngFailsWithItsCause)
{
    FBytes Rows(37 * 4 * 23, 90);
    FBytes Cut = MakePng(37, 23, 6, 8, Rows);
    // Half the length ends inside the image data, so the header is still readable and the failure
    // comes while rows are being decoded.
    Cut.resize(Cut.size() / 2);
    FDecodedImage Image;
    FIntPoint SourceSize;
    FString Error;
    // Asks for 9 x 5 from 37 x 23, small enough to take the shrinking path rather than a whole
    // decode.
    const auto Quarter = [](const FIntPoint& Size) { return FIntPoint(Size.X / 4, Size.Y / 4); };
    EXPECT_FALSE(FImageReader::ReadMemoryShrunk(Cut.data(), int64(Cut.size()), Quarter, Image, SourceSize, Error));
    EXPECT_NE(Error.ToUtf8().find("image does not decode"), std::string::npos) << Error.ToUtf8();
    EXPECT_TRUE(Image.Pixels.IsEmpty());

    const FBytes Large = MakePng(37, 23, 6, 8, Rows);
    // 37 x 23 is 851 pixels, above the 100 allowed here, so an intact file is refused for its
    // size.
    EXPECT_FALSE(FImageReader::ReadMemoryShrunk(Large.data(), int64(Large.size()), Quarter, Image, SourceSize, Error, FImageReadLimits{100, 16384}));
    EXPECT_NE(Error.ToUtf8().find("beyond the limit"), std::string::npos) << Error.ToUtf8();
}
} // namespace
