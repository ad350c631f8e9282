#include "SaveGame/SaveGameSlots.h"

#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Paths.h"
#include "SaveGameLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

VASTREL_DEFINE_LOG_CATEGORY(LogSaveGame);

namespace
{
constexpr size_t MaxSlotNameBytes = 200;
// Larger files are refused unread: no save of this program comes near it.
constexpr int64 MaxSlotFileBytes = 256ll << 20;

TFunction<bool(const FString&)>& BeforeRenameHook()
{
    static TFunction<bool(const FString&)> Hook;
    return Hook;
}

FString ErrnoText()
{
    return FString(std::strerror(errno));
}

bool WriteAll(int File, const TArray<uint8>& Bytes)
{
    size_t Written = 0;
    const size_t Size = static_cast<size_t>(Bytes.Num());
    while (Written < Size)
    {
        const ssize_t Count = ::write(File, Bytes.GetData() + Written, Size - Written);
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) return false;
        Written += static_cast<size_t>(Count);
    }
    return true;
}

// The rename is only durable once the folder's entry is synced too.
void SyncFolder(const std::string& Folder)
{
    const int Dir = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (Dir < 0) return;
    ::fsync(Dir);
    ::close(Dir);
}

// Writes and syncs Bytes into TempPath; false leaves no temporary file behind.
bool WriteTempFile(const std::string& TempPath, const TArray<uint8>& Bytes)
{
    const int File = ::open(TempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (File < 0) return false;
    const bool bWritten = WriteAll(File, Bytes) && ::fsync(File) == 0;
    const bool bClosed = ::close(File) == 0;
    if (bWritten && bClosed) return true;
    ::unlink(TempPath.c_str());
    return false;
}
} // namespace

bool FSaveGameSlots::IsValidSlotName(const FString& SlotName)
{
    const char* Problem = nullptr;
    if (SlotName.IsEmpty()) Problem = "it is empty";
    else if (SlotName.Contains("/") || SlotName.Contains("\\")) Problem = "it contains a path separator";
    else if (SlotName.Contains("..")) Problem = "it contains \"..\"";
    else if (SlotName.ToUtf8().size() > MaxSlotNameBytes) Problem = "it is longer than 200 bytes";
    else
    {
        for (int32 Index = 0; Index < SlotName.Len() && !Problem; ++Index)
            if (FChar::IsControl(SlotName[Index])) Problem = "it contains a control character";
    }
    if (Problem) VASTREL_LOG(LogSaveGame, Warning, "Slot name \"%s\" refused: %s", SlotName, Problem);
    return Problem == nullptr;
}

FString FSaveGameSlots::GetSaveGamesDir()
{
    return FPaths::ProjectSavedDir() / "SaveGames";
}

FString FSaveGameSlots::GetSlotPath(const FString& SlotName)
{
    return IsValidSlotName(SlotName) ? GetSaveGamesDir() / (SlotName + ".sav") : FString();
}

bool FSaveGameSlots::WriteSlot(const FString& SlotName, const TArray<uint8>& Bytes)
{
    const FString Path = GetSlotPath(SlotName);
    if (Path.IsEmpty()) return false;
    const FString Folder = GetSaveGamesDir();
    if (!FFileManager::Get().MakeDirectory(Folder, true))
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot save slot \"%s\": cannot create %s", SlotName, Folder);
        return false;
    }
    // A per-process temporary name keeps two writers from sharing one temporary file.
    const std::string TempPath = Path.ToUtf8() + "." + std::to_string(::getpid()) + ".tmp";
    if (!WriteTempFile(TempPath, Bytes))
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot save slot \"%s\": writing %s failed (%s)", SlotName, FString(TempPath), ErrnoText());
        return false;
    }
    if (BeforeRenameHook() && !BeforeRenameHook()(FString(TempPath)))
    {
        ::unlink(TempPath.c_str());
        VASTREL_LOG(LogSaveGame, Warning, "Cannot save slot \"%s\": interrupted before the rename", SlotName);
        return false;
    }
    if (::rename(TempPath.c_str(), Path.ToUtf8().c_str()) != 0)
    {
        VASTREL_LOG(LogSaveGame, Warning, "Cannot save slot \"%s\": rename failed (%s)", SlotName, ErrnoText());
        ::unlink(TempPath.c_str());
        return false;
    }
    SyncFolder(Folder.ToUtf8());
    return true;
}

bool FSaveGameSlots::ReadSlot(const FString& SlotName, TArray<uint8>& OutBytes)
{
    OutBytes.Reset();
    const FString Path = GetSlotPath(SlotName);
    if (Path.IsEmpty()) return false;
    if (!FPaths::FileExists(Path))
    {
        VASTREL_LOG(LogSaveGame, Log, "No save game in slot \"%s\" (%s)", SlotName, Path);
        return false;
    }
    // The file helper names the path and the reason when it cannot read the file.
    return FFileHelper::LoadFileToArray(OutBytes, Path, MaxSlotFileBytes);
}

bool FSaveGameSlots::DoesSlotExist(const FString& SlotName)
{
    const FString Path = GetSlotPath(SlotName);
    return !Path.IsEmpty() && FPaths::FileExists(Path);
}

bool FSaveGameSlots::DeleteSlot(const FString& SlotName)
{
    const FString Path = GetSlotPath(SlotName);
    return !Path.IsEmpty() && FFileManager::Get().DeleteFile(Path);
}

void FSaveGameSlots::SetBeforeRenameHook(TFunction<bool(const FString&)> Hook)
{
    BeforeRenameHook() = std::move(Hook);
}
