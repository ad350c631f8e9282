/*
 * Thin wrappers over the standard file calls that turn failure into a plain result (-1, a null
 * handle or false), so callers chain them without handling exceptions.
 */
#include "Import/CorvaneGlbFile.h"

#include <filesystem>
#include <system_error>

namespace CorvaneGlb
{
int64 GetFileSize(const FString& Path)
{
    std::error_code Error;
    const std::filesystem::path NativePath(Path.ToUtf8());
    if (!std::filesystem::is_regular_file(NativePath, Error)) return -1;
    const auto Size = std::filesystem::file_size(NativePath, Error);
    return Error ? -1 : static_cast<int64>(Size);
}

FFileHandle OpenForRead(const FString& Path)
{
    return FFileHandle(std::fopen(Path.ToUtf8().c_str(), "rb"));
}

bool ReadExactly(std::FILE* File, void* Out, size_t Count)
{
    // A short read counts as failure, though the bytes that did arrive are already in Out.
    return File && std::fread(Out, 1, Count, File) == Count;
}

bool SeekTo(std::FILE* File, int64 Offset)
{
    return File && Offset >= 0 && fseeko(File, static_cast<off_t>(Offset), SEEK_SET) == 0;
}
} // namespace CorvaneGlb
