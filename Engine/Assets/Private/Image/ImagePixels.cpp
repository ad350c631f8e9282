/*
 * Shared last steps of the decoders: a size check before pixels are allocated, and conversion of
 * decoded pixels to BGRA8. EncodeLinearRgba relies on a size that CheckImageSize has accepted,
 * since it narrows the byte count to int32.
 */
#include "Image/ImageDecoders.h"

#include <algorithm>
#include <cmath>

namespace Vastrel::Image
{
namespace
{
// Linear 0.5 becomes 188 here, while EncodeLinear makes it 128. Infinity clamps to 255.
uint8 EncodeSrgb(float Linear)
{
    const float Clamped = Linear > 0.0f ? std::min(Linear, 1.0f) : 0.0f; // NaN fails "> 0" and reads 0
    const float Encoded = Clamped <= 0.0031308f ? Clamped * 12.92f : 1.055f * std::pow(Clamped, 1.0f / 2.4f) - 0.055f;
    return uint8(std::lround(Encoded * 255.0f));
}

uint8 EncodeLinear(float Value)
{
    const float Clamped = Value > 0.0f ? std::min(Value, 1.0f) : 0.0f;
    return uint8(std::lround(Clamped * 255.0f));
}
} // namespace

// The sides are compared before they are multiplied, so the product is formed only for sides
// within MaxSide. At four bytes a pixel, the int32 index allows at most 536870911 pixels.
bool CheckImageSize(int64 Width, int64 Height, const FImageReadLimits& Limits, FString& OutError)
{
    if (Width < 1 || Height < 1)
    {
        OutError = FString("image has no pixels");
        return false;
    }
    // The pixel array is indexed by int32, whatever the limits say.
    if (Width > Limits.MaxSide || Height > Limits.MaxSide || Width * Height > Limits.MaxPixels || Width * Height > INT32_MAX / 4)
    {
        OutError = FString::Printf("image is %lld x %lld pixels, beyond the limit of %d per side and %lld in all", (long long)Width, (long long)Height, Limits.MaxSide, (long long)Limits.MaxPixels);
        return false;
    }
    return true;
}

void EncodeLinearRgba(const float* Rgba, int32 Width, int32 Height, FDecodedImage& OutImage)
{
    const int64 Count = int64(Width) * Height;
    OutImage.Width = Width;
    OutImage.Height = Height;
    OutImage.Pixels.SetNum(int32(Count * 4));
    uint8* Out = OutImage.Pixels.GetData();
    for (int64 Index = 0; Index < Count; ++Index, Rgba += 4, Out += 4)
    {
        Out[0] = EncodeSrgb(Rgba[2]);
        Out[1] = EncodeSrgb(Rgba[1]);
        Out[2] = EncodeSrgb(Rgba[0]);
        Out[3] = EncodeLinear(Rgba[3]);
    }
}

// Running it twice restores the input; trailing bytes short of a whole pixel stay untouched.
void SwapRedBlue(TArray<uint8>& Pixels)
{
    uint8* Data = Pixels.GetData();
    for (int32 Index = 0; Index + 3 < Pixels.Num(); Index += 4) std::swap(Data[Index], Data[Index + 2]);
}
} // namespace Vastrel::Image
