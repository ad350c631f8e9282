// The format decoders behind FImageReader. Each checks the image size against the limits from its header before
// decoding, and fills BGRA8 pixels.
#pragma once

#include "Assets/ImageReader.h"

namespace Vastrel::Image
{
// Image files past this size are refused before they are read.
inline constexpr int64 MaxImageFileBytes = int64(512) << 20;

bool IsExr(const uint8* Bytes, int64 Size);
bool IsWebp(const uint8* Bytes, int64 Size);

bool IsPng(const uint8* Bytes, int64 Size);
// Width, height and interlacing from a PNG's header chunk; false when the bytes do not start like a PNG.
bool ReadPngSize(const uint8* Bytes, int64 Size, int32& OutWidth, int32& OutHeight, bool& bOutInterlaced);
// A PNG that is not interlaced, shrunk by Factor (see FBoxShrinker) a row at a time as libpng decodes it.
bool DecodePngShrunk(const uint8* Bytes, int64 Size, int32 Factor, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError);

bool DecodeWithStb(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError);
bool DecodeExr(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError);
bool DecodeWebp(const uint8* Bytes, int64 Size, const FImageReadLimits& Limits, FDecodedImage& OutImage, FString& OutError);

// False with OutError set when the size is empty or beyond the limits.
bool CheckImageSize(int64 Width, int64 Height, const FImageReadLimits& Limits, FString& OutError);

// RGBA floats in linear light to sRGB BGRA8: colour channels clamped and encoded, alpha clamped; NaN reads 0.
void EncodeLinearRgba(const float* Rgba, int32 Width, int32 Height, FDecodedImage& OutImage);
// 8-bit RGBA (as stb and libwebp give it) to BGRA in place.
void SwapRedBlue(TArray<uint8>& Pixels);
} // namespace Vastrel::Image
