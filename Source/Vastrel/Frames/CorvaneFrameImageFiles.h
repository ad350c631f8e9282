// The image files a frame accepts, and the packaged frame images of the default space: the folder
// Content/Corvane/DefaultSpace/FrameImages and its "Manifest.tsv", whose lines map the photo name a saved space
// recorded (left of the first TAB) to the packaged image in that folder (right of it).
#pragma once

#include "Core/String.h"

// png, jpg, jpeg, bmp, tga and exr, in any ASCII case; Extension without its dot.
bool IsSupportedFrameImageFile(const FString& Extension);

struct FCorvaneFrameImageFiles
{
    // 128 MiB: files larger than this are refused before decoding.
    static constexpr int64 MaxFileBytes = 134217728;

    // The path made full (relative to the working folder) with forward slashes.
    static FString MakeFullPath(const FString& Path);
    // The file name after the last '/' or '\'.
    static FString GetFileNameOfSavedPath(const FString& SavedPath);
    // A name that stays inside its folder: not empty, not "." or "..", and without '/', '\' or a NUL.
    static bool IsPlainFileName(const FString& Name);

    static FString GetPackagedFolder();
    // The trimmed right part of the first manifest line whose left or right part equals FileName (ASCII case
    // ignored, parts untrimmed); empty when no line matches. Empty lines and lines starting with '#' are skipped;
    // a line without a TAB matches nothing.
    static FString FindPackagedName(const FString& ManifestText, const FString& FileName);
};
