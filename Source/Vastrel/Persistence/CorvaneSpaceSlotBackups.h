// Copies of a slot's file, taken before something replaces the slot, kept beside it in the save-game folder.
//
// A raw copy keeps the bytes exactly as they are, so a file this program cannot read (damaged, or written by a
// newer version) survives whole. Each file is copied once: when a backup of that name already holds the same
// bytes it is the answer; a backup holding other bytes is never replaced, the copy takes the next free name
// ("<Base>_2", "<Base>_3", ...).
#pragma once

#include "Core/String.h"

struct FCorvaneSpaceSlotBackups
{
    // "<Slot>_UnreadableBackup": a slot that does not read as a space, copied before the default space
    // replaces it.
    static FString BackUpUnreadableSlot(const FString& SlotName);
    // "<Slot>_NewerVersionBackup": a space of a format newer than this program's, copied before any save may
    // replace it.
    static FString KeepNewerVersionSlot(const FString& SlotName);

    // The backup's slot name, or empty (with a logged warning) when the slot cannot be read or no copy can be
    // written.
    static FString CopySlotOnce(const FString& SlotName, const FString& BackupBaseName);
    // Where a backup slot's file lies, for the message that names it.
    static FString GetBackupPath(const FString& BackupSlotName);
};
