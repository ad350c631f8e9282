/*
 * Creates textures from raw four-byte pixels and replaces their contents, refusing sizes that do
 * not fit the data.
 */
#include "World/Texture2D.h"

#include "Object/ObjectGlobals.h"
#include "WorldLog.h"

UTexture2D* UTexture2D::CreateTransient(int32 Width, int32 Height, UObject* Outer, FName Name)
{
    if (Width <= 0 || Height <= 0)
    {
        VASTREL_LOG(LogWorld, Warning, "UTexture2D::CreateTransient: bad size %d x %d", Width, Height);
        return nullptr;
    }
    UTexture2D* Texture = NewObject<UTexture2D>(Outer, UTexture2D::StaticClass(), Name, RF_Transient);
    TArray<uint8> Black;
    Black.SetNumZeroed(Width * Height * 4);
    // The fourth byte of each pixel is alpha, so the new texture is opaque black.
    for (int32 Alpha = 3; Alpha < Black.Num(); Alpha += 4) Black[Alpha] = 255;
    Texture->SetPixels(Width, Height, std::move(Black));
    return Texture;
}

bool UTexture2D::SetPixels(int32 InWidth, int32 InHeight, TArray<uint8> InPixels)
{
    // A 2 x 2 image needs exactly 16 bytes. A refused call leaves the old pixels in place.
    if (InWidth < 0 || InHeight < 0 || static_cast<int64>(InPixels.Num()) != static_cast<int64>(InWidth) * InHeight * 4) return false;
    Width = InWidth;
    Height = InHeight;
    Pixels = std::move(InPixels);
    MarkChanged();
    return true;
}
