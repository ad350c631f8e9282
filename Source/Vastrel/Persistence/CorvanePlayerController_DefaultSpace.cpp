// Installing the museum's default space into the level's slot when the user has no space there yet, when it
// cannot be read, or when it is one of the early, almost empty spaces. Whatever the slot held is copied away
// first; a copy that cannot be made stops the installation, so no space is ever lost to the default one.
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Persistence/CorvaneDefaultSpace.h"
#include "Persistence/CorvaneSpaceSlotBackups.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneDefaultSpaceInstall);

namespace
{
constexpr int32 UserIndex = 0;
// No package comes near this; a larger file is not read at all.
constexpr int64 MaxPackageBytes = 64ll << 20;

bool IsLegacy(ECorvaneSpaceSlotKind Kind)
{
    return Kind == ECorvaneSpaceSlotKind::LegacyBlank || Kind == ECorvaneSpaceSlotKind::LegacyIncompletePackage;
}

// The old space goes aside before the package replaces it: raw bytes for a file that does not read, the space as
// read for an early one. False when that copy could not be made.
bool BackUpBeforeInstall(ECorvaneSpaceSlotKind Kind, UCorvaneSpaceSaveGame* Existing, const FString& SlotName)
{
    if (Kind == ECorvaneSpaceSlotKind::Unreadable) return !FCorvaneSpaceSlotBackups::BackUpUnreadableSlot(SlotName).IsEmpty();
    if (IsLegacy(Kind)) return UGameplayStatics::SaveGameToSlot(Existing, FCorvaneDefaultSpace::MakeLegacyBackupSlotName(SlotName), UserIndex);
    return true;
}

UCorvaneSpaceSaveGame* ReadPackage(const FString& LevelName)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, FCorvaneDefaultSpace::GetPackagePath(), MaxPackageBytes)) return nullptr;
    UCorvaneSpaceSaveGame* Package = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromMemory(Bytes));
    if (FCorvaneDefaultSpace::IsInstallablePackage(Package, LevelName)) return Package;
    VASTREL_LOG(LogCorvaneDefaultSpaceInstall, Warning, "The default-space package %s is not a space of %s with frame photos",
                FCorvaneDefaultSpace::GetPackagePath(), LevelName);
    return nullptr;
}
} // namespace

bool ACorvanePlayerController::InstallDefaultSpaceIfNeeded(const FString& SlotName)
{
    if (SlotName.IsEmpty()) return false;
    const FString LevelName = UGameplayStatics::GetCurrentLevelName(this, true);
    if (!LevelName.Equals(FString(FCorvaneDefaultSpace::LevelName), ESearchCase::IgnoreCase)) return false;
    if (FFileManager::Get().FileSize(FCorvaneDefaultSpace::GetPackagePath()) < 1) return false;

    const bool bInstalledBefore = FCorvaneDefaultSpace::IsMarkerPresent(FCorvaneDefaultSpace::GetInstallMarkerPath());
    const bool bExists = UGameplayStatics::DoesSaveGameExist(SlotName, UserIndex);
    UCorvaneSpaceSaveGame* Existing = bExists ? Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, UserIndex)) : nullptr;
    const ECorvaneSpaceSlotKind Kind = FCorvaneDefaultSpace::ClassifySlot(bExists, Existing);

    const bool bInstall = Kind == ECorvaneSpaceSlotKind::Missing || Kind == ECorvaneSpaceSlotKind::Unreadable || (IsLegacy(Kind) && !bInstalledBefore);
    if (bInstall)
    {
        if (!BackUpBeforeInstall(Kind, Existing, SlotName))
        {
            VASTREL_LOG(LogCorvaneDefaultSpaceInstall, Warning, "The default space was not installed: slot \"%s\" could not be backed up", SlotName);
            return false;
        }
        UCorvaneSpaceSaveGame* Package = ReadPackage(LevelName);
        if (!Package || !UGameplayStatics::SaveGameToSlot(Package, SlotName, UserIndex)) return false;
    }
    // A newer space is kept as it is; its copy lets a later save replace the slot without losing it.
    else if (Kind == ECorvaneSpaceSlotKind::NewerVersion)
    {
        FCorvaneSpaceSlotBackups::KeepNewerVersionSlot(SlotName);
    }
    FCorvaneDefaultSpace::WriteMarker(FCorvaneDefaultSpace::GetInstallMarkerPath(), FCorvaneDefaultSpace::MakeInstallMarkerText(SlotName));
    return bInstall;
}
