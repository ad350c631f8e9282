/*
 * Takes a file's size first and its time only if it exists, so a missing file keeps the default
 * time.
 */
#include "Frames/CorvaneFramePhotoStamp.h"

#include "Core/FileManager.h"

FCorvaneFramePhotoStamp FCorvaneFramePhotoStamp::Read(const FString& FullPath)
{
    FCorvaneFramePhotoStamp Stamp;
    Stamp.FullPath = FullPath;
    Stamp.Size = FFileManager::Get().FileSize(FullPath);
    if (Stamp.Size >= 0) Stamp.ModifiedUtc = FFileManager::Get().GetTimeStamp(FullPath);
    return Stamp;
}
