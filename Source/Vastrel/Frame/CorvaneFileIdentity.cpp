/*
 * Compares the strings first and asks the file system only when they differ; an error there, such
 * as a missing file, counts as not the same.
 */
#include "Frame/CorvaneFileIdentity.h"

#include "Core/Paths.h"

#include <filesystem>
#include <system_error>

bool CorvaneIsSameFile(const FString& A, const FString& B)
{
    if (A == B) return true;
    std::error_code Error;
    return std::filesystem::equivalent(std::filesystem::path(A.ToUtf8()), std::filesystem::path(B.ToUtf8()), Error);
}

FString CorvaneFullFilePath(const FString& Path)
{
    return FPaths::ConvertRelativePathToFull(FPaths::NormalizeFilename(Path));
}
