// PNGs read a row at a time through libpng and shrunk as they arrive, so a large photo never exists at full size.
// The samples come out as stb_image gives them (palettes and low bit depths expanded, grey copied to colour,
// opaque alpha added, 16-bit samples rounded to 8 bits alike), so a shrunk decode equals a full one shrunk after.
#include "Image/BoxShrinker.h"
#include "Image/ImageDecoders.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace Vastrel::Image
{
namespace
{
struct FPngInput
{
    const uint8* Bytes;
    size_t Size;
    size_t Offset;
    std::string Error;
};

void ReadFromMemory(png_structp Png, png_bytep Out, size_t Count)
{
    auto* Input = static_cast<FPngInput*>(png_get_io_ptr(Png));
    if (Count > Input->Size - Input->Offset) png_error(Png, "the file ends early");
    std::memcpy(Out, Input->Bytes + Input->Offset, Count);
    Input->Offset += Count;
}

void StopOnError(png_structp Png, png_const_charp Message)
{
    static_cast<FPngInput*>(png_get_error_ptr(Png))->Error = Message;
    png_longjmp(Png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Owns libpng's read and info structures.
struct FPngReader
{
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    ~FPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// RGBA with 8 bits, or 16 in the machine's order, a sample; red and blue trade places once shrunk, on fewer
// pixels.
void RequestRgba(png_structp Png, png_infop Info)
{
    png_set_expand(Png);
    png_set_gray_to_rgb(Png);
    png_set_add_alpha(Png, 0xFFFF, PNG_FILLER_AFTER);
    if (png_get_bit_depth(Png, Info) == 16) png_set_swap(Png);
    png_read_update_info(Png, Info);
}

// stb_image's rounding of a 16-bit sample to 8 bits.
void NarrowRow(const uint16* Wide, size_t Count, uint8* Out)
{
    for (size_t Index = 0; Index < Count; ++Index) Out[Index] = uint8((uint32(Wide[Index]) * 255 + 32767) / 65535);
}

// Runs between libpng's setjmp and its errors: only the buffers given are touched, and they outlive a jump.
void ReadRows(png_structp Png, png_infop Info, std::vector<uint8>& Row, std::vector<uint8>& Narrow, FBoxShrinker& Shrinker)
{
    const bool bWide = png_get_bit_depth(Png, Info) == 16;
    const uint32 Width = png_get_image_width(Png, Info);
    while (!Shrinker.IsDone())
    {
        png_read_row(Png, Row.data(), nullptr);
        if (bWide) NarrowRow(reinterpret_cast<const uint16*>(Row.data()), size_t(Width) * 4, Narrow.data());
        Shrinker.AddRow(bWide ? Narrow.data() : Row.data());
    }
}
} // namespace

bool IsPng(const uint8* Bytes, int64 Size)
{
    return Size >= 8 && png_sig_cmp(Bytes, 0, 8) == 0;
}

bool ReadPngSize(const uint8* Bytes, int64 Size, int32& OutWidth, int32& OutHeight, bool& bOutInterlaced)
{
    // The IHDR chunk comes first: its width, height and interlace method sit at fixed places.
    if (!IsPng(Bytes, Size) || Size < 33 || std::memcmp(Bytes + 12, "IHDR", 4) != 0) return false;
    const auto ReadU32 = [Bytes](int64 At) { return uint32(Bytes[At]) << 24 | uint32(Bytes[At + 1]) << 16 | uint32(Bytes[At + 2]) << 8 | uint32(Bytes[At + 3]); };
    if (ReadU32(16) > uint32(INT32_MAX) || ReadU32(20) > uint32(INT32_MAX)) return false;
    OutWidth = int32(ReadU32(16));
    OutHeight = int32(ReadU32(20));
    bOutInterlaced = Bytes[28] != 0;
    return true;
}

bool DecodePngShrunk(const uint8* Bytes, int64 Size, int32 Factor, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError)
{
    FPngInput Input{Bytes, size_t(Size), 0, {}};
    FPngReader Reader;
    Reader.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Input, &StopOnError, &IgnoreWarning);
    Reader.Info = Reader.Png ? png_create_info_struct(Reader.Png) : nullptr;
    if (!Reader.Info) return OutError = FString("PNG decoder could not start"), false;
    std::vector<uint8> Row, Narrow;
    std::unique_ptr<FBoxShrinker> Shrinker;
    if (setjmp(png_jmpbuf(Reader.Png))) return OutError = FString::Printf("image does not decode: %s", Input.Error), false;
    png_set_read_fn(Reader.Png, &Input, &ReadFromMemory);
    // Checksums are not verified, as stb_image does not verify them for the photos it decodes whole.
    png_set_option(Reader.Png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_crc_action(Reader.Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(Reader.Png, Reader.Info);
    const uint32 Width = png_get_image_width(Reader.Png, Reader.Info);
    const uint32 Height = png_get_image_height(Reader.Png, Reader.Info);
    if (!CheckImageSize(Width, Height, Limits, OutError)) return false;
    RequestRgba(Reader.Png, Reader.Info);
    Row.resize(png_get_rowbytes(Reader.Png, Reader.Info));
    Narrow.resize(size_t(Width) * 4);
    Shrinker = std::make_unique<FBoxShrinker>(int32(Width), int32(Height), Factor, true);
    ReadRows(Reader.Png, Reader.Info, Row, Narrow, *Shrinker);
    OutImage = Shrinker->TakeImage();
    return true;
}
} // namespace Vastrel::Image
