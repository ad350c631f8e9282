// FWindowIcon: the images of an .ico file (PNG and BMP entries, 1/4/8/24/32-bit BMPs with their transparency
// masks) as BGRA pixels, rows top to bottom. A damaged file or entry is outside input: it is skipped with a
// warning, never a crash.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

struct FIconImage
{
    int32 Width = 0;
    int32 Height = 0;
    TArray<uint8> Pixels;
};

class FWindowIcon
{
public:
    // --- reading (an empty list when nothing in the file decodes)
    static TArray<FIconImage> ReadIco(const TArray<uint8>& Bytes);
    static TArray<FIconImage> ReadIcoFile(const FString& Path);

    // --- choosing: the largest by area, first on ties; null for an empty list
    static const FIconImage* FindLargest(const TArray<FIconImage>& Images);
};
