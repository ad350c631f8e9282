#include "Assets/ImageReader.h"

#include "Image/ImageDecoders.h"

#include "Core/FileHelper.h"

bool FImageReader::ReadMemory(const uint8* Bytes, int64 Size, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits)
{
    OutImage = FDecodedImage();
    OutError.Empty();
    if (!Bytes || Size <= 0) return OutError = FString("image is empty"), false;
    using namespace Vastrel::Image;
    if (IsExr(Bytes, Size)) return DecodeExr(Bytes, Size, Limits, OutImage, OutError);
    if (IsWebp(Bytes, Size)) return DecodeWebp(Bytes, Size, Limits, OutImage, OutError);
    return DecodeWithStb(Bytes, Size, Limits, OutImage, OutError);
}

bool FImageReader::ReadFile(const FString& Path, FDecodedImage& OutImage, FString& OutError, const FImageReadLimits& Limits)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, Vastrel::Image::MaxImageFileBytes))
    {
        OutImage = FDecodedImage();
        OutError = FString::Printf("cannot read %s", Path);
        return false;
    }
    return ReadMemory(Bytes.GetData(), Bytes.Num(), OutImage, OutError, Limits);
}
