// WebP (lossy, lossless, with or without alpha) through libwebp.
#include "Image/ImageDecoders.h"

#include <webp/decode.h>

#include <cstring>

namespace Vastrel::Image
{
// A RIFF file holds its tag in bytes 0 to 3, a length in 4 to 7 and the form type in 8 to 11,
// hence the minimum of 12 bytes.
bool IsWebp(const uint8* Bytes, int64 Size)
{
    return Size >= 12 && std::memcmp(Bytes, "RIFF", 4) == 0 && std::memcmp(Bytes + 8, "WEBP", 4) == 0;
}

bool DecodeWebp(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError)
{
    int Width = 0, Height = 0;
    if (!WebPGetInfo(Bytes, size_t(Size), &Width, &Height)) return OutError = FString("WebP header is damaged"), false;
    // Must precede SetNum, since the allocation is sized by what the header claims.
    if (!CheckImageSize(Width, Height, Limits, OutError)) return false;
    OutImage.Width = Width;
    OutImage.Height = Height;
    OutImage.Pixels.SetNum(Width * Height * 4);
    if (!WebPDecodeBGRAInto(Bytes, size_t(Size), OutImage.Pixels.GetData(), size_t(OutImage.Pixels.Num()), Width * 4))
    {
        // Drops the size and any partly written pixels, so a failed decode leaves an empty image.
        OutImage = FDecodedImage();
        return OutError = FString("WebP image does not decode"), false;
    }
    return true;
}
} // namespace Vastrel::Image
