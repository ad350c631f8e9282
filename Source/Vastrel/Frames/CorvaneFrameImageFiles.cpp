/*
 * Decides which extensions and names a frame photo may have, and maps a saved photo's name to its
 * packaged image. For a lookup the caller takes the name from the saved path, passes it with the
 * manifest's text to FindPackagedName, and checks the result with IsPlainFileName before joining
 * it to the packaged folder.
 */
#include "Frames/CorvaneFrameImageFiles.h"

#include "Core/Paths.h"

bool IsSupportedFrameImageFile(const FString& Extension)
{
    static const char* const Supported[] = {"png", "jpg", "jpeg", "bmp", "tga", "exr"};
    for (const char* Candidate : Supported)
        if (Extension.Equals(FString(Candidate), ESearchCase::IgnoreCase)) return true;
    return false;
}

FString FCorvaneFrameImageFiles::MakeFullPath(const FString& Path)
{
    return FPaths::ConvertRelativePathToFull(FPaths::NormalizeFilename(Path));
}

FString FCorvaneFrameImageFiles::GetFileNameOfSavedPath(const FString& SavedPath)
{
    return FPaths::GetCleanFilename(FPaths::NormalizeFilename(SavedPath));
}

bool FCorvaneFrameImageFiles::IsPlainFileName(const FString& Name)
{
    // Dots are refused only as whole names; "a..b.png" passes.
    if (Name.IsEmpty() || Name == FString(".") || Name == FString("..")) return false;
    for (int32 Index = 0; Index < Name.Len(); ++Index)
    {
        const TCHAR Unit = Name[Index];
        if (Unit == u'/' || Unit == u'\\' || Unit == 0) return false;
    }
    return true;
}

FString FCorvaneFrameImageFiles::GetPackagedFolder()
{
    return FPaths::Combine(FPaths::ProjectContentDir(), FString("Corvane/DefaultSpace/FrameImages"));
}

FString FCorvaneFrameImageFiles::FindPackagedName(const FString& ManifestText, const FString& FileName)
{
    TArray<FString> Lines;
    ManifestText.ParseIntoArrayLines(Lines, true);
    for (const FString& Line : Lines)
    {
        if (Line.StartsWith(FString("#"), ESearchCase::CaseSensitive)) continue;
        FString Left;
        FString Right;
        if (!Line.Split(FString("\t"), &Left, &Right)) continue;
        // With "trip.jpg", a TAB and "A1.png" on a line, either name returns "A1.png", so a path
        // saved from the packaged image itself also resolves.
        if (Left.Equals(FileName, ESearchCase::IgnoreCase) || Right.Equals(FileName, ESearchCase::IgnoreCase)) return Right.TrimStartAndEnd();
    }
    return FString();
}
