// OpenEXR through tinyexr: half, float and uint channels, RGB(A) or single-channel (grey) images.
#include "Image/ExrHeaderCheck.h"
#include "Image/ImageDecoders.h"

#include <tinyexr.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Vastrel::Image
{
namespace
{
// Takes over tinyexr's message: the text is formatted into Error before the message is freed, so
// the caller must not use Message afterwards. A null Message is allowed.
FString TakeExrError(const char* Message, const char* What)
{
    FString Error = FString::Printf("%s: %s", What, Message ? Message : "unknown reason");
    if (Message) FreeEXRErrorMessage(Message);
    return Error;
}

// The data window from the header, read without decoding a pixel.
bool ReadExrHeader(const uint8* Bytes, int64 Size, int64& OutWidth, int64& OutHeight, int32& OutChannels, FString& OutError)
{
    EXRVersion Version;
    if (ParseEXRVersionFromMemory(&Version, Bytes, size_t(Size)) != TINYEXR_SUCCESS) return OutError = FString("EXR version header is damaged"), false;
    // Must precede the attribute check, which walks a single header only.
    if (Version.multipart || Version.non_image) return OutError = FString("multi-part and deep EXR images are not supported"), false;
    // Has to run before ParseEXRHeaderFromMemory, which would abort the process on some of the
    // headers refused here.
    if (!CheckExrHeaderAttributes(Bytes, Size, Version.tiled, OutError)) return false;
    EXRHeader Header;
    InitEXRHeader(&Header);
    const char* Message = nullptr;
    if (ParseEXRHeaderFromMemory(&Header, &Version, Bytes, size_t(Size), &Message) != TINYEXR_SUCCESS)
    {
        // A header that fails halfway may already own its channel list.
        FreeEXRHeader(&Header);
        return OutError = TakeExrError(Message, "EXR header is damaged"), false;
    }
    // Both window ends are inclusive, so 0 to 1919 is 1920 pixels. Widening to int64 first keeps
    // extreme corners from overflowing; a reversed window comes out below 1 and fails
    // CheckImageSize in DecodeExr.
    OutWidth = int64(Header.data_window.max_x) - Header.data_window.min_x + 1;
    OutHeight = int64(Header.data_window.max_y) - Header.data_window.min_y + 1;
    OutChannels = Header.num_channels;
    FreeEXRHeader(&Header);
    return true;
}
} // namespace

bool IsExr(const uint8* Bytes, int64 Size)
{
    return Size >= 4 && Bytes[0] == 0x76 && Bytes[1] == 0x2F && Bytes[2] == 0x31 && Bytes[3] == 0x01;
}

bool DecodeExr(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError)
{
    int64 Width = 0, Height = 0;
    int32 Channels = 0;
    // The size is judged from the header alone, before tinyexr allocates pixels for it.
    if (!ReadExrHeader(Bytes, Size, Width, Height, Channels, OutError) || !CheckImageSize(Width, Height, Limits, OutError)) return false;
    float* Rgba = nullptr;
    int DecodedWidth = 0, DecodedHeight = 0;
    const char* Message = nullptr;
    if (LoadEXRFromMemory(&Rgba, &DecodedWidth, &DecodedHeight, Bytes, size_t(Size), &Message) != TINYEXR_SUCCESS)
        return OutError = TakeExrError(Message, "EXR image does not decode"), false;
    // tinyexr allocates the pixels with malloc, so they are released with free on every return
    // below.
    const std::unique_ptr<float, decltype(&std::free)> Owned(Rgba, &std::free);
    // The loops below run over the decoder's own dimensions, so these are checked too, not just
    // the header's.
    if (!CheckImageSize(DecodedWidth, DecodedHeight, Limits, OutError)) return false;
    // tinyexr copies a lone channel into all four, alpha included; a grey image is opaque.
    if (Channels == 1)
        for (int64 Index = 0; Index < int64(DecodedWidth) * DecodedHeight; ++Index) Rgba[Index * 4 + 3] = 1.0f;
    // The floats are only read here; OutImage gets its own 8-bit pixels before Owned frees them.
    EncodeLinearRgba(Rgba, DecodedWidth, DecodedHeight, OutImage);
    return true;
}
} // namespace Vastrel::Image
