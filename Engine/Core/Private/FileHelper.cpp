/*
 * Loads whole files into memory and saves them, either directly or atomically through a temporary
 * that is synced and then renamed over the target. Byte and text saves meet in SaveBytes, which
 * creates the folder and picks the mode; a text load is a byte load followed by decoding according
 * to the byte order mark. Failed loads and saves return false. Temporary names carry the writer's
 * process id, by which RemoveStaleTemporaries recognises what ended processes left behind.
 */
#include "Core/FileHelper.h"

#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Core/Paths.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Returns false so a caller can log and fail in one statement. The error comes in as a value
// because later calls may overwrite errno.
bool Warn(const char* What, const FString& Path, int Error)
{
    VASTREL_LOG(LogCore, Warning, "Cannot %s %s: %s", What, Path, std::strerror(Error));
    return false;
}

// Closes the descriptor when the scope ends, whichever way it ends.
struct FScopedDescriptor
{
    int Descriptor;
    ~FScopedDescriptor()
    {
        if (Descriptor >= 0) close(Descriptor);
    }
};

bool WriteAll(int Descriptor, const uint8* Data, size_t Size)
{
    while (Size > 0)
    {
        // A write may take only part of the data, so the loop goes on from where it stopped. An
        // interrupted call is repeated; a result of zero counts as failure, or the loop might
        // never end.
        const ssize_t Written = write(Descriptor, Data, Size);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) return false;
        Data += Written;
        Size -= static_cast<size_t>(Written);
    }
    return true;
}

bool WriteFile(const FString& Path, const uint8* Data, size_t Size, bool bSync)
{
    // Opening empties an existing file, so a direct write that fails midway has already lost the
    // old contents.
    FScopedDescriptor File{open(Path.ToUtf8().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (File.Descriptor < 0) return Warn("write", Path, errno);
    if (!WriteAll(File.Descriptor, Data, Size)) return Warn("write", Path, errno);
    if (bSync && fsync(File.Descriptor) != 0) return Warn("flush", Path, errno);
    const int Closing = File.Descriptor;
    // Given up before the explicit close, so the destructor does not close it again. Closing by
    // hand lets an error that shows up only then be reported.
    File.Descriptor = -1;
    return close(Closing) == 0 ? true : Warn("write", Path, errno);
}

// Makes the rename itself durable; a failure here is not worth failing the save for.
void SyncDirectory(const FString& Directory)
{
    FScopedDescriptor Folder{open(Directory.ToUtf8().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (Folder.Descriptor >= 0) fsync(Folder.Descriptor);
}

TFunction<bool(const FString&)>& BeforeAtomicRename()
{
    static TFunction<bool(const FString&)> Hook;
    return Hook;
}

// ".<name>.tmp-" then the writing process's id, '-' and a counter.
FString TemporaryPrefixFor(const FString& Path)
{
    return FString::Printf(".%s.tmp-", FPaths::GetCleanFilename(Path));
}

FString TemporaryPathFor(const FString& Path)
{
    static std::atomic<uint32> Counter{0};
    // The process id separates writers and the counter separates writes within one: the first by
    // process 42 for Game.ini is named .Game.ini.tmp-42-1. The file sits beside its target because
    // rename cannot cross file systems.
    const FString Name = TemporaryPrefixFor(Path) + FString::Printf("%d-%u", static_cast<int>(getpid()), ++Counter);
    return FPaths::Combine(FPaths::GetPath(Path), Name);
}

// True when FileName is a temporary of the prefix whose writer no longer runs.
bool IsStaleTemporary(const std::string& FileName, const std::string& Prefix)
{
    if (FileName.compare(0, Prefix.size(), Prefix) != 0) return false;
    const std::string Rest = FileName.substr(Prefix.size());
    const size_t Dash = Rest.find('-');
    // The first non-digit has to be the dash, with one to nine digits before it, so the id fits
    // its type. For 42-1 both searches give 2.
    if (Dash == std::string::npos || Dash == 0 || Dash > 9 || Rest.find_first_not_of("0123456789") != Dash) return false;
    const pid_t Writer = static_cast<pid_t>(std::stol(Rest.substr(0, Dash)));
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it
    // gone; a refusal for lack of permission means it is still running.
    return Writer != getpid() && kill(Writer, 0) != 0 && errno == ESRCH;
}

bool WriteAtomically(const FString& Path, const uint8* Data, size_t Size)
{
    const FString Temporary = TemporaryPathFor(Path);
    // The data is synced before the rename; otherwise a crash could leave the final name on
    // incomplete contents.
    if (!WriteFile(Temporary, Data, Size, true))
    {
        unlink(Temporary.ToUtf8().c_str());
        return false;
    }
    // Runs once the temporary is complete and before the target is touched; a hook that returns
    // false abandons the save.
    if (BeforeAtomicRename() && !BeforeAtomicRename()(Temporary))
    {
        unlink(Temporary.ToUtf8().c_str());
        VASTREL_LOG(LogCore, Warning, "Cannot replace %s: interrupted before the rename", Path);
        return false;
    }
    // Replaces the target in one step, so a reader opens either the old file or the new one.
    if (rename(Temporary.ToUtf8().c_str(), Path.ToUtf8().c_str()) != 0)
    {
        // Saved first, since unlink may change errno.
        const int Error = errno;
        unlink(Temporary.ToUtf8().c_str());
        return Warn("replace", Path, Error);
    }
    SyncDirectory(FPaths::GetPath(Path).IsEmpty() ? FString(".") : FPaths::GetPath(Path));
    return true;
}

bool SaveBytes(const uint8* Data, size_t Size, const FString& Path, FFileHelper::EWriteMode Mode)
{
    const FString Folder = FPaths::GetPath(Path);
    // A bare file name has no folder to create.
    if (!Folder.IsEmpty() && !FFileManager::Get().MakeDirectory(Folder, true)) return false;
    return Mode == FFileHelper::EWriteMode::Atomic ? WriteAtomically(Path, Data, Size) : WriteFile(Path, Data, Size, false);
}

FString DecodeUtf16(const uint8* Data, size_t Size, bool bBigEndian)
{
    // The division drops an odd last byte.
    std::u16string Units(Size / 2, u'\0');
    for (size_t Index = 0; Index < Units.size(); ++Index)
    {
        const uint8 First = Data[2 * Index];
        const uint8 Second = Data[2 * Index + 1];
        // Little-endian bytes 41 00 give (0x00 << 8) | 0x41, which is 0x41.
        Units[Index] = static_cast<char16_t>(bBigEndian ? (First << 8) | Second : (Second << 8) | First);
    }
    return FString(std::move(Units));
}

FString DecodeText(const TArray<uint8>& Bytes)
{
    const uint8* Data = Bytes.GetData();
    const size_t Size = static_cast<size_t>(Bytes.Num());
    // The mark itself is skipped and does not become part of the text.
    if (Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF)
        return FString(std::string_view(reinterpret_cast<const char*>(Data) + 3, Size - 3));
    if (Size >= 2 && ((Data[0] == 0xFF && Data[1] == 0xFE) || (Data[0] == 0xFE && Data[1] == 0xFF)))
        return DecodeUtf16(Data + 2, Size - 2, Data[0] == 0xFE);
    return FString(std::string_view(reinterpret_cast<const char*>(Data), Size));
}
} // namespace

bool FFileHelper::LoadFileToArray(TArray<uint8>& OutBytes, const FString& Path, int64 MaxSize)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is refused below as not a regular file.
    FScopedDescriptor File{open(Path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (File.Descriptor < 0) return Warn("read", Path, errno);
    struct stat Info{};
    if (fstat(File.Descriptor, &Info) != 0) return Warn("read", Path, errno);
    // Anything but a regular file is reported with the directory error, pipes and devices
    // included.
    if (!S_ISREG(Info.st_mode)) return Warn("read", Path, EISDIR);
    // TArray counts in int32, which also bounds what one read may hold.
    const int64 Limit = MaxSize >= 0 ? std::min<int64>(MaxSize, INT32_MAX) : INT32_MAX;
    // A negative MaxSize leaves only the int32 bound.
    if (Info.st_size > Limit)
    {
        VASTREL_LOG(LogCore, Warning, "Refusing %s: %lld bytes is over the limit of %lld", Path, static_cast<long long>(Info.st_size),
                    static_cast<long long>(Limit));
        return false;
    }
    TArray<uint8> Bytes;
    // The size is fixed here, so bytes appended during the read are not picked up.
    Bytes.SetNum(static_cast<int32>(Info.st_size));
    size_t Done = 0;
    while (Done < static_cast<size_t>(Bytes.Num()))
    {
        const ssize_t Read = read(File.Descriptor, Bytes.GetData() + Done, static_cast<size_t>(Bytes.Num()) - Done);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) return Warn("read", Path, errno);
        if (Read == 0) break;
        Done += static_cast<size_t>(Read);
    }
    // A file that shrank while it was read keeps what was there.
    Bytes.SetNum(static_cast<int32>(Done));
    // Assigned only at the end, so a failed load leaves the caller's array alone.
    OutBytes = std::move(Bytes);
    return true;
}

bool FFileHelper::LoadFileToString(FString& OutText, const FString& Path, int64 MaxSize)
{
    TArray<uint8> Bytes;
    if (!LoadFileToArray(Bytes, Path, MaxSize)) return false;
    OutText = DecodeText(Bytes);
    return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Path, EWriteMode Mode)
{
    return SaveBytes(Bytes.GetData(), static_cast<size_t>(Bytes.Num()), Path, Mode);
}

bool FFileHelper::SaveStringToFile(const FString& Text, const FString& Path, EWriteMode Mode)
{
    const std::string Utf8 = Text.ToUtf8();
    return SaveBytes(reinterpret_cast<const uint8*>(Utf8.data()), Utf8.size(), Path, Mode);
}

int32 FFileHelper::RemoveStaleTemporaries(const FString& Path)
{
    const FString Folder = FPaths::GetPath(Path).IsEmpty() ? FString(".") : FPaths::GetPath(Path);
    // Built by the same function that names new temporaries, so the two cannot drift apart.
    const std::string Prefix = TemporaryPrefixFor(Path).ToUtf8();
    std::error_code Error;
    int32 Removed = 0;
    // With the error code form, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(Folder.ToUtf8()), Error))
    {
        if (!IsStaleTemporary(Entry.path().filename().string(), Prefix)) continue;
        std::error_code Ignored;
        // Skips files already gone or not removable, so the count covers only what this call
        // deleted.
        if (!std::filesystem::remove(Entry.path(), Ignored)) continue;
        VASTREL_LOG(LogCore, Log, "Removed %s, left by an interrupted write", FString(Entry.path().string()));
        ++Removed;
    }
    return Removed;
}

void FFileHelper::SetBeforeAtomicRename(TFunction<bool(const FString& TempPath)> Hook)
{
    // Passing an empty function switches the hook off, as WriteAtomically tests it before the
    // call.
    BeforeAtomicRename() = std::move(Hook);
}
