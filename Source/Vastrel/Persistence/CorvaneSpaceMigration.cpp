/*
 * Translates shortcuts and playlist values of older format versions through pure functions that
 * keep no state. Both shortcut functions read one table, so the keys that get bound and the saved
 * entries that get ignored cannot drift apart.
 */
#include "Persistence/CorvaneSpaceMigration.h"

namespace
{
// The first version that saved the action's key.
struct FShortcutIntroduction
{
    int32 FirstVersion;
    FCorvaneMigratedShortcut Shortcut;
};
constexpr FShortcutIntroduction ShortcutIntroductions[] = {{4, {3, "I"}}, {7, {7, "G"}}, {10, {1, "C"}}};
constexpr int32 PlaylistFormatVersion = 10;
constexpr int32 ShufflePlaybackMode = 2;
} // namespace

TArray<FCorvaneMigratedShortcut> GetMigratedShortcuts(int32 FormatVersion)
{
    TArray<FCorvaneMigratedShortcut> Result;
    // Version 6 gets G and C, version 3 gets I, G and C, and version 10 or later gets nothing.
    for (const FShortcutIntroduction& Introduction : ShortcutIntroductions)
        if (FormatVersion < Introduction.FirstVersion) Result.Add(Introduction.Shortcut);
    return Result;
}

bool IsShortcutMigrated(int32 FormatVersion, uint8 Action)
{
    for (const FShortcutIntroduction& Introduction : ShortcutIntroductions)
        if (Introduction.Shortcut.Action == Action && FormatVersion < Introduction.FirstVersion) return true;
    return false;
}

int32 MigratePlaylistIndex(int32 FormatVersion, int32 ActiveIndex, int32 PackagedTrackCount)
{
    // With 3 packaged tracks, index 2 of version 9 becomes 5; zero and negative indices stay.
    return FormatVersion < PlaylistFormatVersion && ActiveIndex > 0 ? ActiveIndex + PackagedTrackCount : ActiveIndex;
}

int32 MigratePlaybackMode(int32 FormatVersion, int32 Mode)
{
    return FormatVersion < PlaylistFormatVersion ? ShufflePlaybackMode : Mode;
}
