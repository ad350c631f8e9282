// What a frame photo's file was when its canvas was made: a canvas whose file still has the same full path, size
// and modification time shows what decoding the file again would give.
#pragma once

#include "Core/DateTime.h"
#include "Core/String.h"

class AActor;
class UMaterialInstanceDynamic;
class UTexture2D;

struct FCorvaneFramePhotoStamp
{
    FString FullPath;
    int64 Size = -1;
    FDateTime ModifiedUtc;

    // The file as it is now; Size -1 when there is none.
    static FCorvaneFramePhotoStamp Read(const FString& FullPath);
    bool operator==(const FCorvaneFramePhotoStamp& Other) const = default;
};

// A frame a load leaves showing the photo it has, with what it shows.
struct FCorvaneKeptFramePhoto
{
    const AActor* Frame = nullptr;
    FString FullPath;
    UMaterialInstanceDynamic* Material = nullptr;
    UTexture2D* Texture = nullptr;
};
