// UTexture2D: an image held as BGRA8 pixels, rows top to bottom.
#pragma once

#include "Core/Array.h"
#include "World/Texture.h"

class UTexture2D : public UTexture
{
    VASTREL_CLASS(UTexture2D, UTexture)

public:
    UTexture2D() = default;
    // A transient texture of that size, filled black and opaque; null (with a warning) for a size <= 0.
    static UTexture2D* CreateTransient(int32 Width, int32 Height, UObject* Outer = nullptr, FName Name = FName());

    // --- pixels
    int32 GetSizeX() const { return Width; }
    int32 GetSizeY() const { return Height; }
    // BGRA8, Width * Height * 4 bytes.
    const TArray<uint8>& GetPixels() const { return Pixels; }
    // Replaces size and pixels; false (nothing changes) when Pixels is not Width * Height * 4 bytes.
    bool SetPixels(int32 InWidth, int32 InHeight, TArray<uint8> InPixels);

private:
    int32 Width = 0;
    int32 Height = 0;
    TArray<uint8> Pixels;
};
