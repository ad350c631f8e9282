/*
 * Wraps std::filesystem and stat in file operations that report failure through their return
 * value. Listing, creating, deleting, moving and copying pass their errors to Warn, which logs
 * them, while the size and time queries stay silent and answer with -1 or a default date. Both
 * searches run through the ListFiles template and differ in the iterator they give it and in
 * whether full paths or bare names come back.
 */
#include "Core/FileManager.h"

#include "Core/Log.h"
#include "Core/Paths.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
fs::path ToPath(const FString& Path) { return fs::path(Path.ToUtf8()); }

// Returns false so that a caller can log and fail in one return statement.
bool Warn(const char* What, const FString& Path, const std::error_code& Error)
{
    VASTREL_LOG(LogCore, Warning, "Cannot %s %s: %s", What, Path, Error.message());
    return false;
}

// An empty extension matches every file. The leading dot is optional and case is ignored, so
// ".png" and "png" ask for the same files.
bool MatchesExtension(const fs::path& File, const FString& Extension)
{
    if (Extension.IsEmpty()) return true;
    const FString Wanted = Extension.StartsWith(".") ? Extension.RightChop(1) : Extension;
    return FPaths::GetExtension(FString(File.filename().string())).Equals(Wanted, ESearchCase::IgnoreCase);
}

template <typename Iterator>
TArray<FString> ListFiles(const FString& Directory, const FString& Extension, bool bFullPaths)
{
    TArray<FString> Result;
    std::error_code Error;
    // A failed open or step sets Error and ends the walk. Names gathered before that are still
    // returned, after a warning.
    for (Iterator It(ToPath(Directory), Error), End; !Error && It != End; It.increment(Error))
    {
        // Kept apart from Error, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code TypeError;
        if (!It->is_regular_file(TypeError) || !MatchesExtension(It->path(), Extension)) continue;
        Result.Add(FString(bFullPaths ? It->path().string() : It->path().filename().string()));
    }
    if (Error) Warn("list", Directory, Error);
    // Directory iteration has no specified order; sorting makes the result repeatable.
    Result.Sort();
    return Result;
}
} // namespace

FFileManager& FFileManager::Get()
{
    static FFileManager Manager;
    return Manager;
}

int64 FFileManager::FileSize(const FString& Path) const
{
    std::error_code Error;
    const fs::path File = ToPath(Path);
    if (!fs::is_regular_file(File, Error)) return -1;
    const auto Size = fs::file_size(File, Error);
    return Error ? -1 : static_cast<int64>(Size);
}

FDateTime FFileManager::GetTimeStamp(const FString& Path) const
{
    struct stat Info{};
    if (stat(Path.ToUtf8().c_str(), &Info) != 0) return FDateTime();
    // Nanoseconds divided by 100 become 100 ns ticks: 1500 ns adds 15.
    const int64 UnixTicks = static_cast<int64>(Info.st_mtim.tv_sec) * FTimespan::TicksPerSecond + Info.st_mtim.tv_nsec / 100;
    return FDateTime(1970, 1, 1) + FTimespan(UnixTicks);
}

bool FFileManager::DirectoryExists(const FString& Path) const
{
    return FPaths::DirectoryExists(Path);
}

bool FFileManager::MakeDirectory(const FString& Path, bool bTree) const
{
    std::error_code Error;
    const fs::path Folder = ToPath(Path);
    if (bTree) fs::create_directories(Folder, Error);
    else fs::create_directory(Folder, Error);
    // The outcome decides, so a folder that was already there counts as success.
    if (fs::is_directory(Folder)) return true;
    return Warn("create the folder", Path, Error ? Error : std::make_error_code(std::errc::file_exists));
}

bool FFileManager::DeleteFile(const FString& Path) const
{
    std::error_code Error;
    const fs::path File = ToPath(Path);
    // Does not follow links: a link to a folder is removed as a link, and its target stays.
    const fs::file_status Status = fs::symlink_status(File, Error);
    if (!fs::exists(Status)) return true;
    if (fs::is_directory(Status)) return Warn("delete", Path, std::make_error_code(std::errc::is_a_directory));
    fs::remove(File, Error);
    return Error ? Warn("delete", Path, Error) : true;
}

bool FFileManager::MoveFile(const FString& To, const FString& From) const
{
    std::error_code Error;
    fs::rename(ToPath(From), ToPath(To), Error);
    if (!Error) return true;
    // A rename cannot cross file systems, so that one error falls through to copy and delete. If
    // the delete then fails, the result is false although To already holds the copy.
    if (Error != std::errc::cross_device_link) return Warn("move", From + " to " + To, Error);
    return CopyFile(To, From) && DeleteFile(From);
}

bool FFileManager::CopyFile(const FString& To, const FString& From) const
{
    std::error_code Error;
    fs::copy_file(ToPath(From), ToPath(To), fs::copy_options::overwrite_existing, Error);
    return Error ? Warn("copy", From + " to " + To, Error) : true;
}

TArray<FString> FFileManager::FindFiles(const FString& Directory, const FString& Extension) const
{
    return ListFiles<fs::directory_iterator>(Directory, Extension, false);
}

TArray<FString> FFileManager::FindFilesRecursive(const FString& Directory, const FString& Extension) const
{
    return ListFiles<fs::recursive_directory_iterator>(Directory, Extension, true);
}
