// Save slots: one file per slot, <Saved>/SaveGames/<Slot>.sav. A slot name is a plain file name (not empty, no
// path separators, no "..", no control characters, at most 200 UTF-8 bytes) so no slot can leave its folder.
// Writes are atomic: the bytes go to a temporary file in the same folder, are flushed and synced, and only then
// renamed over the slot, so a failure at any point before the rename leaves the previous file as it was. A write
// first removes the temporary files of its slot that killed processes left behind.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Core/Templates.h"

class FSaveGameSlots
{
public:
    // --- names
    // False with a log line saying why when the name cannot be a slot.
    static bool IsValidSlotName(const FString& SlotName);
    static FString GetSaveGamesDir();
    // The slot's file; empty for an invalid name.
    static FString GetSlotPath(const FString& SlotName);

    // --- files (each logs a warning when it fails)
    static bool WriteSlot(const FString& SlotName, const TArray<uint8>& Bytes);
    // False for a missing or unreadable slot; a missing one is not worth a warning, so it logs at Log level.
    static bool ReadSlot(const FString& SlotName, TArray<uint8>& OutBytes);
    static bool DoesSlotExist(const FString& SlotName);
    // True when the slot is gone afterwards, including when there was none.
    static bool DeleteSlot(const FString& SlotName);

    // --- test seam
    // Runs after the temporary file is synced and before the rename; returning false makes the write fail there,
    // as a crash at that moment would. Pass an empty function to remove it.
    static void SetBeforeRenameHook(TFunction<bool(const FString& TempPath)> Hook);
};
