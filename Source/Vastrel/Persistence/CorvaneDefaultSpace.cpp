/*
 * Names the package and marker files, reads and writes the markers, and judges whether a slot or a
 * package is fit for the installation. Nothing is kept between calls; the controller's
 * InstallDefaultSpaceIfNeeded sets the order: classify the slot, back it up, check the package,
 * save it, write the marker. Each marker's revision is part of its file name, so after a change of
 * revision the old marker is no longer found.
 */
#include "Persistence/CorvaneDefaultSpace.h"

#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Persistence/CorvaneSpaceSaveGame.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneDefaultSpace);

namespace
{
FString MarkerPath(const char* Folder, const char* Revision)
{
    return FPaths::Combine(FPaths::ProjectSavedDir(), FString(Folder), FString::Printf("%s.installed", Revision));
}

// The single photo an early, broken install left in SM_Frame7.
bool IsIncompletePackagePhoto(const FCorvaneSavedFrameImageState& Image)
{
    // Runs on the space as read, before a load normalizes its paths, so a path with backslashes
    // has to be normalized here to give its bare file name.
    const FString FileName = FPaths::GetCleanFilename(FPaths::NormalizeFilename(Image.SourceImageFile));
    return Image.ActorName.Equals(FString("SM_Frame7"), ESearchCase::IgnoreCase) &&
           FileName.StartsWith(FString("2021954944_"), ESearchCase::IgnoreCase);
}
} // namespace

FString FCorvaneDefaultSpace::GetPackagePath()
{
    return FPaths::Combine(FPaths::ProjectContentDir(), FString("Corvane/DefaultSpace"), FString("CorvaneSpace_ModernArtMuseum_v2.sav"));
}

FString FCorvaneDefaultSpace::GetInstallMarkerPath()
{
    return MarkerPath("DefaultSpace", PackageRevision);
}

FString FCorvaneDefaultSpace::GetFirstRunMarkerPath()
{
    return MarkerPath("ClientExperience", FirstRunRevision);
}

FString FCorvaneDefaultSpace::MakeLegacyBackupSlotName(const FString& SlotName)
{
    return SlotName + FString("_PreArtworkPreservedBackup");
}

bool FCorvaneDefaultSpace::IsMarkerPresent(const FString& Path)
{
    return FFileManager::Get().FileSize(Path) >= 1;
}

bool FCorvaneDefaultSpace::WriteMarker(const FString& Path, const FString& Text)
{
    // The file helper makes the folder with its parents and logs the path when it fails.
    if (FFileHelper::SaveStringToFile(Text, Path)) return true;
    VASTREL_LOG(LogCorvaneDefaultSpace, Warning, "The marker %s was not written", Path);
    return false;
}

FString FCorvaneDefaultSpace::MakeInstallMarkerText(const FString& SlotName)
{
    return FString::Printf("Revision=%s\nSlot=%s\n", PackageRevision, SlotName);
}

FString FCorvaneDefaultSpace::MakeFirstRunMarkerText(const FString& PlayerStartName)
{
    return FString::Printf("Revision=%s\nPlayerStart=%s\nMusic=Default\n", FirstRunRevision, PlayerStartName);
}

ECorvaneSpaceSlotKind FCorvaneDefaultSpace::ClassifySlot(bool bSlotExists, const UCorvaneSpaceSaveGame* Space)
{
    if (!bSlotExists) return ECorvaneSpaceSlotKind::Missing;
    if (!Space) return ECorvaneSpaceSlotKind::Unreadable;
    // What a newer format means by an empty list is not known here, so it never counts as an early space.
    if (Space->FormatVersion > UCorvaneSpaceSaveGame::CurrentFormatVersion) return ECorvaneSpaceSlotKind::NewerVersion;
    // One actor or unit is enough to keep the slot, so both legacy kinds below imply that these
    // two lists are empty.
    if (Space->Actors.Num() > 0 || Space->PlacedUnits.Num() > 0) return ECorvaneSpaceSlotKind::UserSpace;
    // A space the user emptied after an installation lands here too; the installer leaves it alone
    // because the install marker is present.
    if (Space->FrameImages.Num() == 0) return ECorvaneSpaceSlotKind::LegacyBlank;
    // Two photos, even with the package's among them, fall through to UserSpace, as does a single
    // photo in another frame.
    if (Space->FrameImages.Num() == 1 && IsIncompletePackagePhoto(Space->FrameImages[0])) return ECorvaneSpaceSlotKind::LegacyIncompletePackage;
    return ECorvaneSpaceSlotKind::UserSpace;
}

bool FCorvaneDefaultSpace::IsInstallablePackage(const UCorvaneSpaceSaveGame* Package, const FString& CurrentLevelName)
{
    // Null is tested first, so the result of a failed cast can be passed straight in.
    return Package && Package->FormatVersion <= UCorvaneSpaceSaveGame::CurrentFormatVersion &&
           Package->MapName.Equals(CurrentLevelName, ESearchCase::IgnoreCase) && Package->FrameImages.Num() > 0;
}
