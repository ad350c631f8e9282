// The default space that ships with the program, the marker files that remember its installation and the first
// run, and how a slot is classified before the default space may replace it.
#pragma once

#include "Core/String.h"

class UCorvaneSpaceSaveGame;

// What a level's slot holds, as the default-space installation sees it.
enum class ECorvaneSpaceSlotKind : uint8
{
    Missing,
    // The file exists but does not read as a space.
    Unreadable,
    // A space of a newer format: never replaced, whatever it holds.
    NewerVersion,
    // An early space with no actors, units or frame photos.
    LegacyBlank,
    // An early, incomplete install of the package: only the one photo of SM_Frame7.
    LegacyIncompletePackage,
    UserSpace,
};

struct FCorvaneDefaultSpace
{
    // The only level with a default space.
    static constexpr const char* LevelName = "ModernArtMuseum";
    static constexpr const char* PackageRevision = "ModernArtMuseum_ArtworkPreserved_20260809_r2";
    static constexpr const char* FirstRunRevision = "Ardevin_StartAndMusic_20260812_r1";

    // <Content>/Corvane/DefaultSpace/CorvaneSpace_ModernArtMuseum_v2.sav
    static FString GetPackagePath();
    // <Saved>/DefaultSpace/<package revision>.installed
    static FString GetInstallMarkerPath();
    // <Saved>/ClientExperience/<first-run revision>.installed
    static FString GetFirstRunMarkerPath();
    // "<Slot>_PreArtworkPreservedBackup": the early space, saved before the package replaces it.
    static FString MakeLegacyBackupSlotName(const FString& SlotName);

    // A marker counts only with at least one byte in it.
    static bool IsMarkerPresent(const FString& Path);
    // UTF-8 without a byte-order mark, its folder made with its parents; false (with a logged warning) when it
    // cannot be written.
    static bool WriteMarker(const FString& Path, const FString& Text);
    static FString MakeInstallMarkerText(const FString& SlotName);
    static FString MakeFirstRunMarkerText(const FString& PlayerStartName);

    // Space is what the slot read as (null when it did not read as a space).
    static ECorvaneSpaceSlotKind ClassifySlot(bool bSlotExists, const UCorvaneSpaceSaveGame* Space);
    // The package may be installed: a space of this format or older, of the level, with frame photos.
    static bool IsInstallablePackage(const UCorvaneSpaceSaveGame* Package, const FString& CurrentLevelName);
};
