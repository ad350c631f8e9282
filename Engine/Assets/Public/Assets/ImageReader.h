// FImageReader: decodes PNG, JPEG, BMP, TGA, EXR and WebP (and the other formats stb_image reads) from files and
// memory into 8-bit sRGB BGRA, rows top to bottom. Every source layout is accepted: grey, grey-alpha, palette,
// 16-bit, float and half; linear float images (EXR, HDR) are clamped to 0..1 and sRGB-encoded, alpha stays
// linear. Sizes are checked against the limits before any pixel is decoded, so a hostile header cannot make the
// reader allocate more than the limits allow.
#pragma once

#include "Core/Array.h"
#include "Core/Math/IntPoint.h"
#include "Core/Name.h"
#include "Core/String.h"
#include "Core/Templates.h"

class UObject;
class UTexture2D;

struct FImageReadLimits
{
    int64 MaxPixels = int64(8192) * 8192;
    int32 MaxSide = 16384;
};

struct FDecodedImage
{
    int32 Width = 0;
    int32 Height = 0;
    // Width * Height * 4 bytes, B G R A.
    TArray<uint8> Pixels;
};

class FImageReader
{
public:
    // --- decoding; false with OutError naming the cause ("unknown image format", "image is 20000 x 20000 ...")
    static bool ReadMemory(const uint8* Bytes, int64 Size, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits = {});
    static bool ReadFile(const FString& Path, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits = {});

    // --- decoding shrunk: the image divided by the largest whole factor that keeps it at least MinSizeFor(its
    // size in the file) on both sides, each pixel the mean of a factor x factor block (1 leaves it as ReadMemory
    // gives it). A PNG that is not interlaced is shrunk while it is decoded, so its full size is never held.
    // OutSourceSize is the size in the file.
    using FMinSizeFor = TFunction<FIntPoint(const FIntPoint& SourceSize)>;
    static bool ReadMemoryShrunk(const uint8* Bytes, int64 Size, const FMinSizeFor& MinSizeFor, FDecodedImage& OutImage, FIntPoint& OutSourceSize, FString& OutError, const FImageReadLimits& Limits = {});
    static bool ReadFileShrunk(const FString& Path, const FMinSizeFor& MinSizeFor, FDecodedImage& OutImage, FIntPoint& OutSourceSize, FString& OutError, const FImageReadLimits& Limits = {});

    // --- textures: a transient UTexture2D holding the pixels, ready to draw when the call returns; null with a
    // warning in the log when the bytes do not decode.
    static UTexture2D* CreateTexture(const uint8* Bytes, int64 Size, UObject* Outer = nullptr, FName Name = FName(), const FImageReadLimits& Limits = {});
    static UTexture2D* CreateTextureFromFile(const FString& Path, UObject* Outer = nullptr, FName Name = FName(), const FImageReadLimits& Limits = {});
};
