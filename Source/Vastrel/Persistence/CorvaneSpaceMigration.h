// What a space of an older format version changes on load. Shortcut actions added over the versions take their
// default key and ignore what an older file saved for them: below 4 the inventory (I), below 7 the frame maker
// (G), below 10 creation mode (C); the rules cascade. Below 10 the playlist had no packaged tracks before the
// user's files, and no saved playback mode.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

struct FCorvaneMigratedShortcut
{
    uint8 Action;
    const char* KeyName;
};

// In the order they are bound.
TArray<FCorvaneMigratedShortcut> GetMigratedShortcuts(int32 FormatVersion);
bool IsShortcutMigrated(int32 FormatVersion, uint8 Action);
int32 MigratePlaylistIndex(int32 FormatVersion, int32 ActiveIndex, int32 PackagedTrackCount);
int32 MigratePlaybackMode(int32 FormatVersion, int32 Mode);
