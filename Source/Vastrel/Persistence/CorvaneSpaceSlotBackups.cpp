/*
 * Copies a slot's raw bytes to a numbered backup slot without parsing them. The two named entry
 * points differ only in the suffix they hand to CopySlotOnce, which returns the name of the slot
 * holding the copy.
 */
#include "Persistence/CorvaneSpaceSlotBackups.h"

#include "Core/Array.h"
#include "Core/Log.h"
#include "SaveGame/SaveGameSlots.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneSpaceBackup);

namespace
{
// Far more copies than any user makes; the bound only keeps a broken folder from looping.
constexpr int32 MaxBackupNumber = 1000;

FString NumberedName(const FString& BaseName, int32 Number)
{
    return Number == 1 ? BaseName : FString::Printf("%s_%d", BaseName, Number);
}
} // namespace

FString FCorvaneSpaceSlotBackups::BackUpUnreadableSlot(const FString& SlotName)
{
    return CopySlotOnce(SlotName, SlotName + FString("_UnreadableBackup"));
}

FString FCorvaneSpaceSlotBackups::KeepNewerVersionSlot(const FString& SlotName)
{
    return CopySlotOnce(SlotName, SlotName + FString("_NewerVersionBackup"));
}

FString FCorvaneSpaceSlotBackups::CopySlotOnce(const FString& SlotName, const FString& BackupBaseName)
{
    TArray<uint8> Bytes;
    if (!FSaveGameSlots::ReadSlot(SlotName, Bytes))
    {
        VASTREL_LOG(LogCorvaneSpaceBackup, Warning, "No backup of slot \"%s\": its file cannot be read", SlotName);
        return FString();
    }
    for (int32 Number = 1; Number <= MaxBackupNumber; ++Number)
    {
        const FString Candidate = NumberedName(BackupBaseName, Number);
        // A name the slot system refuses ends the search, since higher numbers only change the
        // suffix.
        if (!FSaveGameSlots::IsValidSlotName(Candidate)) break;
        if (FSaveGameSlots::DoesSlotExist(Candidate))
        {
            TArray<uint8> Existing;
            // Equal bytes mean this file was backed up before. A backup that differs or cannot be
            // read is left alone and the next number is tried.
            if (FSaveGameSlots::ReadSlot(Candidate, Existing) && Existing == Bytes) return Candidate;
            continue;
        }
        if (FSaveGameSlots::WriteSlot(Candidate, Bytes)) return Candidate;
        // A failed write ends the search and leads to the warning, not to another name.
        break;
    }
    VASTREL_LOG(LogCorvaneSpaceBackup, Warning, "No backup of slot \"%s\" could be written as \"%s\"", SlotName, BackupBaseName);
    return FString();
}

FString FCorvaneSpaceSlotBackups::GetBackupPath(const FString& BackupSlotName)
{
    return FSaveGameSlots::GetSlotPath(BackupSlotName);
}
