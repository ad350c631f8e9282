#include "SaveGame/SaveGameSlots.h"

#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Paths.h"
#include "SaveGameLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogSaveGame);

namespace
{
constexpr size_t MaxSlotNameBytes = 200;
// Larger files are refused unread: no save of this program comes near it.
constexpr int64 MaxSlotFileBytes = 256ll << 20;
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
    // A save killed before its rename left its temporary file; nothing else would ever remove it.
    FFileHelper::RemoveStaleTemporaries(Path);
    // Atomic: a failure or crash before the rename leaves the slot's last good file as it was.
    if (FFileHelper::SaveArrayToFile(Bytes, Path, FFileHelper::EWriteMode::Atomic)) return true;
    VASTREL_LOG(LogSaveGame, Warning, "Cannot save slot \"%s\" (the line above says why)", SlotName);
    return false;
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
    FFileHelper::SetBeforeAtomicRename(std::move(Hook));
}
