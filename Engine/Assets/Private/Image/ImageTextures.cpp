// The texture-making half of FImageReader: decode, then hand the pixels to a transient UTexture2D.
#include "Assets/ImageReader.h"

#include "AssetsLog.h"
#include "Image/ImageDecoders.h"

#include "Core/FileHelper.h"
#include "World/Texture2D.h"

// Failure is always a null return: the decoder's reason goes only to the log, so callers learn
// that it failed, not why.
UTexture2D* FImageReader::CreateTexture(const uint8* Bytes, int64 Size, UObject* Outer, FName Name, const FImageReadLimits& Limits)
{
    FDecodedImage Image;
    FString Error;
    if (!ReadMemory(Bytes, Size, Image, Error, Limits))
    {
        VASTREL_LOG(LogAssets, Warning, "Image not decoded: %s", Error);
        return nullptr;
    }
    UTexture2D* Texture = UTexture2D::CreateTransient(Image.Width, Image.Height, Outer, Name);
    // The pixels are moved, so Image.Pixels must not be read after this call. A null texture skips
    // the upload and is returned as it is.
    if (Texture) Texture->SetPixels(Image.Width, Image.Height, MoveTemp(Image.Pixels));
    return Texture;
}

UTexture2D* FImageReader::CreateTextureFromFile(const FString& Path, UObject* Outer, FName Name, const FImageReadLimits& Limits)
{
    TArray<uint8> Bytes;
    // The byte cap goes to the loader, so an oversized file is refused here, before any decoding.
    if (!FFileHelper::LoadFileToArray(Bytes, Path, Vastrel::Image::MaxImageFileBytes))
    {
        VASTREL_LOG(LogAssets, Warning, "Image not read: %s", Path);
        return nullptr;
    }
    return CreateTexture(Bytes.GetData(), Bytes.Num(), Outer, Name, Limits);
}
