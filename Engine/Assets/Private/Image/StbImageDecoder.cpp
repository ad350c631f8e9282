// PNG, JPEG, BMP, TGA, GIF, PSD, HDR and PNM through stb_image (Debian's libstb carries the implementation).
#include "Image/ImageDecoders.h"

#include <stb/stb_image.h>

#include <memory>

namespace Vastrel::Image
{
namespace
{
// Deleter that gives stb's buffers back through stb's own free function. Taking void* lets one
// type serve the float, 16-bit and 8-bit buffers below.
struct FStbFree
{
    void operator()(void* Pixels) const { stbi_image_free(Pixels); }
};

// Call this straight after the failing stb call: the reason is stb's own record of its last
// failure, and it may be null.
FString StbError(const char* What)
{
    const char* Reason = stbi_failure_reason();
    return FString::Printf("%s: %s", What, Reason ? Reason : "unknown reason");
}

bool DecodeHdr(const stbi_uc* Bytes, int Size, int Width, int Height, FDecodedImage& OutImage, FString& OutError)
{
    int Channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds; Channels only receives
    // the file's own count and is not used.
    std::unique_ptr<float, FStbFree> Pixels(stbi_loadf_from_memory(Bytes, Size, &Width, &Height, &Channels, 4));
    if (!Pixels) return OutError = StbError("HDR image does not decode"), false;
    EncodeLinearRgba(Pixels.get(), Width, Height, OutImage);
    return true;
}

// 16-bit PNG and PNM: rounded down to 8 bits per channel.
bool Decode16(const stbi_uc* Bytes, int Size, int Width, int Height, FDecodedImage& OutImage, FString& OutError)
{
    int Channels = 0;
    std::unique_ptr<stbi_us, FStbFree> Pixels(stbi_load_16_from_memory(Bytes, Size, &Width, &Height, &Channels, 4));
    if (!Pixels) return OutError = StbError("16-bit image does not decode"), false;
    OutImage.Width = Width;
    OutImage.Height = Height;
    OutImage.Pixels.SetNum(Width * Height * 4);
    // Adding 32767, half the divisor, rounds to the nearest value: 128 gives 65407 / 65535 = 0,
    // 129 gives 65662 / 65535 = 1, and 65535 gives 255. The largest sum, 16744192, fits in uint32.
    for (int32 Index = 0; Index < OutImage.Pixels.Num(); ++Index) OutImage.Pixels[Index] = uint8((uint32(Pixels.get()[Index]) * 255 + 32767) / 65535);
    // stb delivers red first, while the decoded image holds blue first, the order the WebP decoder
    // writes directly.
    SwapRedBlue(OutImage.Pixels);
    return true;
}

bool Decode8(const stbi_uc* Bytes, int Size, int Width, int Height, FDecodedImage& OutImage, FString& OutError)
{
    int Channels = 0;
    std::unique_ptr<stbi_uc, FStbFree> Pixels(stbi_load_from_memory(Bytes, Size, &Width, &Height, &Channels, 4));
    if (!Pixels) return OutError = StbError("image does not decode"), false;
    OutImage.Width = Width;
    OutImage.Height = Height;
    // Widening Width to int64 first keeps the end offset from being computed in int. The range is
    // copied, so stb's buffer can be freed on return.
    OutImage.Pixels = TArray<uint8>(Pixels.get(), Pixels.get() + int64(Width) * Height * 4);
    SwapRedBlue(OutImage.Pixels);
    return true;
}
} // namespace

bool DecodeWithStb(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError)
{
    // stb takes lengths as int, so a larger size must be refused before the cast below.
    if (Size > INT32_MAX) return OutError = FString("image file is too large"), false;
    const int StbSize = int(Size);
    int Width = 0, Height = 0, Channels = 0;
    if (!stbi_info_from_memory(Bytes, StbSize, &Width, &Height, &Channels)) return OutError = FString("unknown image format"), false;
    // Only the header has been read so far; checking the limits here keeps a huge declared size
    // from reaching a full decode.
    if (!CheckImageSize(Width, Height, Limits, OutError)) return false;
    // HDR is tested first because stb's 8-bit loader would also accept such a file and tone-map it
    // itself, bypassing EncodeLinearRgba.
    if (stbi_is_hdr_from_memory(Bytes, StbSize)) return DecodeHdr(Bytes, StbSize, Width, Height, OutImage, OutError);
    if (stbi_is_16_bit_from_memory(Bytes, StbSize)) return Decode16(Bytes, StbSize, Width, Height, OutImage, OutError);
    return Decode8(Bytes, StbSize, Width, Height, OutImage, OutError);
}
} // namespace Vastrel::Image
