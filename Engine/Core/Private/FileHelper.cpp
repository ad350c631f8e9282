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
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
    FScopedDescriptor File{open(Path.ToUtf8().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (File.Descriptor < 0) return Warn("write", Path, errno);
    if (!WriteAll(File.Descriptor, Data, Size)) return Warn("write", Path, errno);
    if (bSync && fsync(File.Descriptor) != 0) return Warn("flush", Path, errno);
    const int Closing = File.Descriptor;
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

FString TemporaryPathFor(const FString& Path)
{
    static std::atomic<uint32> Counter{0};
    const FString Name = FString::Printf(".%s.tmp-%d-%u", FPaths::GetCleanFilename(Path), static_cast<int>(getpid()), ++Counter);
    return FPaths::Combine(FPaths::GetPath(Path), Name);
}

bool WriteAtomically(const FString& Path, const uint8* Data, size_t Size)
{
    const FString Temporary = TemporaryPathFor(Path);
    if (!WriteFile(Temporary, Data, Size, true))
    {
        unlink(Temporary.ToUtf8().c_str());
        return false;
    }
    if (BeforeAtomicRename() && !BeforeAtomicRename()(Temporary))
    {
        unlink(Temporary.ToUtf8().c_str());
        VASTREL_LOG(LogCore, Warning, "Cannot replace %s: interrupted before the rename", Path);
        return false;
    }
    if (rename(Temporary.ToUtf8().c_str(), Path.ToUtf8().c_str()) != 0)
    {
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
    if (!Folder.IsEmpty() && !FFileManager::Get().MakeDirectory(Folder, true)) return false;
    return Mode == FFileHelper::EWriteMode::Atomic ? WriteAtomically(Path, Data, Size) : WriteFile(Path, Data, Size, false);
}

FString DecodeUtf16(const uint8* Data, size_t Size, bool bBigEndian)
{
    std::u16string Units(Size / 2, u'\0');
    for (size_t Index = 0; Index < Units.size(); ++Index)
    {
        const uint8 First = Data[2 * Index];
        const uint8 Second = Data[2 * Index + 1];
        Units[Index] = static_cast<char16_t>(bBigEndian ? (First << 8) | Second : (Second << 8) | First);
    }
    return FString(std::move(Units));
}

FString DecodeText(const TArray<uint8>& Bytes)
{
    const uint8* Data = Bytes.GetData();
    const size_t Size = static_cast<size_t>(Bytes.Num());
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
    if (!S_ISREG(Info.st_mode)) return Warn("read", Path, EISDIR);
    // TArray counts in int32, which also bounds what one read may hold.
    const int64 Limit = MaxSize >= 0 ? std::min<int64>(MaxSize, INT32_MAX) : INT32_MAX;
    if (Info.st_size > Limit)
    {
        VASTREL_LOG(LogCore, Warning, "Refusing %s: %lld bytes is over the limit of %lld", Path, static_cast<long long>(Info.st_size),
                    static_cast<long long>(Limit));
        return false;
    }
    TArray<uint8> Bytes;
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

void FFileHelper::SetBeforeAtomicRename(TFunction<bool(const FString& TempPath)> Hook)
{
    BeforeAtomicRename() = std::move(Hook);
}
