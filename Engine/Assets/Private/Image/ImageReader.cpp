/*
 * Reads images from files or memory, choosing a decoder by the leading bytes rather than the file
 * name. The file functions load the bytes and hand them to their memory counterparts. The
 * shrinking variants reduce by a whole factor, during decoding for PNGs that are not interlaced
 * and after a full decode otherwise.
 */
#include "Assets/ImageReader.h"

#include "Assets/ImageResampler.h"
#include "Image/ImageDecoders.h"

#include "Core/FileHelper.h"
#include "Core/Math/MathUtility.h"

bool FImageReader::ReadMemory(const uint8* Bytes, int64 Size, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits)
{
    OutImage = FDecodedImage();
    OutError.Empty();
    if (!Bytes || Size <= 0) return OutError = FString("image is empty"), false;
    using namespace Vastrel::Image;
    if (IsExr(Bytes, Size)) return DecodeExr(Bytes, Size, Limits, OutImage, OutError);
    if (IsWebp(Bytes, Size)) return DecodeWebp(Bytes, Size, Limits, OutImage, OutError);
    // stb is the fallback for whatever the two signature tests did not claim, unknown data
    // included.
    return DecodeWithStb(Bytes, Size, Limits, OutImage, OutError);
}

namespace
{
bool LoadImageFile(const FString& Path, TArray<uint8>& OutBytes, FDecodedImage& OutImage, FString& OutError)
{
    if (FFileHelper::LoadFileToArray(OutBytes, Path, Vastrel::Image::MaxImageFileBytes)) return true;
    OutImage = FDecodedImage();
    OutError = FString::Printf("cannot read %s", Path);
    return false;
}

// The largest whole factor that keeps both sides at or above MinSize: 4000 x 3000 with a minimum
// of 500 x 500 gives min(8, 6) = 6, so 666 x 500. A source below the minimum gives 1, and so does
// a minimum under 1, which would otherwise divide by zero.
int32 ShrinkFactor(const FIntPoint& SourceSize, const FIntPoint& MinSize)
{
    if (MinSize.X < 1 || MinSize.Y < 1) return 1;
    return FMath::Max(1, FMath::Min(SourceSize.X / MinSize.X, SourceSize.Y / MinSize.Y));
}
} // namespace

bool FImageReader::ReadFile(const FString& Path, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits)
{
    TArray<uint8> Bytes;
    return LoadImageFile(Path, Bytes, OutImage, OutError) && ReadMemory(Bytes.GetData(), Bytes.Num(), OutImage, OutError, Limits);
}

bool FImageReader::ReadMemoryShrunk(const uint8* Bytes, int64 Size, const FMinSizeFor& MinSizeFor, FDecodedImage& OutImage, FIntPoint& OutSourceSize, FString& OutError,
                                    const FImageReadLimits& Limits)
{
    using namespace Vastrel::Image;
    // Stays 0 x 0 on failure; on success it holds the size before shrinking.
    OutSourceSize = FIntPoint(0, 0);
    int32 Width = 0, Height = 0;
    bool bInterlaced = false;
    if (Bytes && ReadPngSize(Bytes, Size, Width, Height, bInterlaced) && !bInterlaced)
    {
        // With a factor of 1 control falls through to the full decode, and MinSizeFor is asked
        // again there, so it must tolerate two calls.
        const int32 Factor = ShrinkFactor(FIntPoint(Width, Height), MinSizeFor(FIntPoint(Width, Height)));
        if (Factor > 1)
        {
            OutError.Empty();
            // Drops rows already written, so a failed decode leaves no partial image.
            if (!DecodePngShrunk(Bytes, Size, Factor, Limits, OutImage, OutError)) return OutImage = FDecodedImage(), false;
            OutSourceSize = FIntPoint(Width, Height);
            return true;
        }
    }
    if (!ReadMemory(Bytes, Size, OutImage, OutError, Limits)) return false;
    OutSourceSize = FIntPoint(OutImage.Width, OutImage.Height);
    const int32 Factor = ShrinkFactor(OutSourceSize, MinSizeFor(OutSourceSize));
    if (Factor > 1) OutImage = FImageResampler::ShrinkByBox(OutImage, Factor);
    return true;
}

bool FImageReader::ReadFileShrunk(const FString& Path, const FMinSizeFor& MinSizeFor, FDecodedImage& OutImage, FIntPoint& OutSourceSize, FString& OutError, const FImageReadLimits& Limits)
{
    TArray<uint8> Bytes;
    // Set here as well, because a failed load never reaches ReadMemoryShrunk.
    OutSourceSize = FIntPoint(0, 0);
    return LoadImageFile(Path, Bytes, OutImage, OutError) && ReadMemoryShrunk(Bytes.GetData(), Bytes.Num(), MinSizeFor, OutImage, OutSourceSize, OutError, Limits);
}
