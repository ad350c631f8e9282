// Installing the museum's default space: which slots it replaces, what it copies away first, when it stops, and
// the installation marker.
#include "DefaultSpaceTestWorld.h"

#include "Persistence/CorvaneSpaceSlotBackups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace PersistenceTest;

namespace
{
const FString Slot(MuseumSlot);
// Takes the copy of a readable early space before the package replaces it.
const FString LegacyBackup = Slot + FString("_PreArtworkPreservedBackup");
// Takes the raw bytes of a slot that can't be read as a space. When the name is in use, the copy
// goes to the same name with "_2" added.
const FString UnreadableBackup = Slot + FString("_UnreadableBackup");

bool IsShippedPackage(const UCorvaneSpaceSaveGame* Space)
{
    // Null gives false, so the result of ReadSpace can be passed in directly. The photo count
    // tells the package from the blank and one-photo spaces these tests put in the slot.
    return Space && Space->FrameImages.Num() == 28 && Space->MapName == FString("ModernArtMuseum");
}

bool HasInstallMarker()
{
    return FCorvaneDefaultSpace::IsMarkerPresent(FCorvaneDefaultSpace::GetInstallMarkerPath());
}

void WriteInstallMarker()
{
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(FCorvaneDefaultSpace::WriteMarker(FCorvaneDefaultSpace::GetInstallMarkerPath(), FString("Revision=x\n")));
}

UCorvaneSpaceSaveGame* MakeSpaceWithPhoto(const char* FrameName, const char* PhotoPath, const char* MapName = "ModernArtMuseum")
{
    UCorvaneSpaceSaveGame* Space = MakeSpace(MapName);
    FCorvaneSavedFrameImageState Image;
    Image.ActorName = FString(FrameName);
    Image.SourceImageFile = FString(PhotoPath);
    Space->FrameImages.Add(Image);
    return Space;
}

// A project folder of its own whose content holds Bytes as the package (none when Bytes is empty), while it
// lives. The project folder comes from VASTREL_PROJECT_DIR, which the test run sets.
class FPackageOverride
{
public:
    // PreviousProjectDir is filled before the body changes the variable, so it holds the real
    // folder. The process id in Dir keeps test processes running at the same time apart.
    explicit FPackageOverride(const TArray<uint8>& Bytes)
        : PreviousProjectDir(FPaths::ProjectDir()),
          Dir(std::filesystem::temp_directory_path() / ("VastrelPackageOverride_" + std::to_string(getpid())))
    {
        // Cases in one process share the same folder name, so anything left there by an earlier
        // one must go first; otherwise the "no package" case could find a package.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "Content");
        setenv("VASTREL_PROJECT_DIR", Dir.string().c_str(), 1);
        EXPECT_EQ(FPaths::ProjectDir(), FString(Dir.string().c_str())) << "the package would be written into the real content";
        // The EXPECT above records a failure but doesn't stop, so the comparison is repeated here.
        // If the project folder had not followed the variable, GetPackagePath would still point at
        // the real package and this write would replace it.
        if (Bytes.Num() > 0 && FPaths::ProjectDir() != PreviousProjectDir)
        {
            EXPECT_TRUE(FFileHelper::SaveArrayToFile(Bytes, FCorvaneDefaultSpace::GetPackagePath()));
        }
    }
    ~FPackageOverride()
    {
        // The variable is put back before the folder is deleted, so the project folder doesn't
        // point at a missing directory.
        setenv("VASTREL_PROJECT_DIR", PreviousProjectDir.ToUtf8().c_str(), 1);
        std::filesystem::remove_all(Dir);
    }

private:
    FString PreviousProjectDir;
    std::filesystem::path Dir;
};

TArray<uint8> SpaceBytes(UCorvaneSpaceSaveGame* Space)
{
    TArray<uint8> Bytes;
    // EXPECT rather than ASSERT, because gtest's ASSERT needs a function that returns void.
    EXPECT_TRUE(UGameplayStatics::SaveGameToMemory(Space, Bytes));
    return Bytes;
}
} // namespace

TEST(DefaultSpaceInstall, MissingSlotGetsThePackageAndTheMarker)
{
    FSpaceWorld World;
    // FSpaceWorld has just cleared slots and markers, so this is a first run.
    EXPECT_TRUE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    EXPECT_TRUE(IsShippedPackage(ReadSpace(Slot)));
    EXPECT_EQ(ReadText(FCorvaneDefaultSpace::GetInstallMarkerPath()),
              FString("Revision=ModernArtMuseum_ArtworkPreserved_20260809_r2\nSlot=CorvaneSpace_ModernArtMuseum_v2\n"));
    // A missing slot is filled again even after an installation.
    ASSERT_TRUE(UGameplayStatics::DeleteGameInSlot(Slot, 0));
    // The marker from the first call is still there. It protects early spaces from being replaced,
    // but doesn't stop an empty slot from being filled.
    EXPECT_TRUE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    EXPECT_TRUE(IsShippedPackage(ReadSpace(Slot)));
}

TEST(DefaultSpaceInstall, UnreadableSlotIsCopiedByteForByteBeforeTheInstall)
{
    FSpaceWorld World;
    const TArray<uint8> Damaged = {'V', 'S', 'A', 'V', 0xFF, 0x00, 0x13, 0x37};
    ASSERT_TRUE(FSaveGameSlots::WriteSlot(Slot, Damaged));
    // With the marker in place an early space would be left alone; an unreadable slot must be
    // replaced regardless.
    WriteInstallMarker();
    // An older damaged file's copy is kept too: this one takes the next name.
    ASSERT_TRUE(FSaveGameSlots::WriteSlot(UnreadableBackup, TArray<uint8>{'o', 'l', 'd'}));

    EXPECT_TRUE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    EXPECT_TRUE(IsShippedPackage(ReadSpace(Slot)));
    // The plain backup name already holds "old", so the damaged bytes land under "_2" and neither
    // copy is lost.
    EXPECT_EQ(ReadSlotBytes(UnreadableBackup + FString("_2")), Damaged);
    EXPECT_EQ(ReadSlotBytes(UnreadableBackup), (TArray<uint8>{'o', 'l', 'd'}));
}

TEST(DefaultSpaceInstall, FailedBackupLeavesTheSlotAndWritesNoMarker)
{
    const struct
    {
        const char* Name;
        bool bUnreadable;
    } Cases[] = {{"unreadable", true}, {"legacy blank", false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSpaceWorld World;
        // The two cases reach the two different backups: three bytes that are no save game, and a
        // readable blank space.
        const TArray<uint8> Old = Case.bUnreadable ? TArray<uint8>{1, 2, 3} : SpaceBytes(MakeSpace());
        ASSERT_TRUE(FSaveGameSlots::WriteSlot(Slot, Old));
        {
            // "Backup" occurs in both backup names but not in the slot's own name, so the copy
            // fails while a write to the slot would still succeed. The inner scope ends the
            // failure before the results are checked.
            const FFailWritesContaining FailBackups("Backup");
            EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
        }
        // The slot may be overwritten only after its copy is on disk, since otherwise the old
        // bytes would be gone for good.
        EXPECT_EQ(ReadSlotBytes(Slot), Old);
        EXPECT_FALSE(HasInstallMarker());
    }
}

TEST(DefaultSpaceInstall, EarlySpacesAreBackedUpAndReplacedOnlyBeforeTheFirstInstallation)
{
    const struct
    {
        const char* Name;
        const char* Frame;
        const char* Photo;
    } Cases[] = {
        {"blank", nullptr, nullptr},
        {"incomplete package", "SM_Frame7", "C:/Users/Someone/Pictures/2021954944_gallery.jpg"},
        {"incomplete package, other case and backslashes", "sm_frame7", "C:\\Photos\\2021954944_A.JPG"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new world for each case removes the marker and backups of the case before, so each one
        // starts as a first installation.
        FSpaceWorld World;
        // An incomplete package has a single photo, in SM_Frame7, with 2021954944 in its file
        // name. The cases vary the letter case of the frame name and the slashes of the path, and
        // neither may matter.
        UCorvaneSpaceSaveGame* Early = Case.Frame ? MakeSpaceWithPhoto(Case.Frame, Case.Photo) : MakeSpace();
        // What else an early space holds survives in its backup.
        Early->Settings.PlaylistMp3Files.Add(FString("/home/u/Music/song.mp3"));
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Early, Slot, 0));

        // The playlist entry added above doesn't turn the space into a user's own, so it is still
        // replaced.
        EXPECT_TRUE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
        EXPECT_TRUE(IsShippedPackage(ReadSpace(Slot)));
        const UCorvaneSpaceSaveGame* Backup = ReadSpace(LegacyBackup);
        ASSERT_NE(Backup, nullptr);
        EXPECT_EQ(Backup->Settings.PlaylistMp3Files, Early->Settings.PlaylistMp3Files);
        EXPECT_EQ(Backup->FrameImages.Num(), Early->FrameImages.Num());

        // Once installed, the same early space is left alone.
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Early, Slot, 0));
        // The bytes are taken after the second save, so they show whether the next call rewrites
        // the slot, even with equal content.
        const TArray<uint8> Kept = ReadSlotBytes(Slot);
        EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
        EXPECT_EQ(ReadSlotBytes(Slot), Kept);
    }
}

TEST(DefaultSpaceInstall, UserSpacesAreKeptUnbackedUpAndStillMarked)
{
    const struct
    {
        const char* Name;
        // The lambdas capture nothing and so convert to this plain function pointer. Each one
        // makes a single kind of change to a blank space.
        void (*Fill)(UCorvaneSpaceSaveGame&);
    } Cases[] = {
        {"a changed actor", [](UCorvaneSpaceSaveGame& S) { S.Actors.AddDefaulted(); }},
        {"a placed unit", [](UCorvaneSpaceSaveGame& S) { S.PlacedUnits.AddDefaulted(); }},
        {"another photo in SM_Frame7",
         [](UCorvaneSpaceSaveGame& S) {
             S.FrameImages.AddDefaulted();
             S.FrameImages[0].ActorName = FString("SM_Frame7");
             // Right frame, but the number ends in 5 instead of 4, so this is some other photo.
             S.FrameImages[0].SourceImageFile = FString("/home/u/2021954945_me.jpg");
         }},
        {"the early photo in another frame",
         [](UCorvaneSpaceSaveGame& S) {
             S.FrameImages.AddDefaulted();
             // The photo's number matches here and the frame doesn't; both are needed for an early
             // space.
             S.FrameImages[0].ActorName = FString("SM_Frame8");
             S.FrameImages[0].SourceImageFile = FString("/home/u/2021954944_me.jpg");
         }},
        {"two photos",
         [](UCorvaneSpaceSaveGame& S) {
             // This first record alone would count as an incomplete package, so it is the second
             // photo that makes the space a user's own.
             S.FrameImages.AddDefaulted();
             S.FrameImages[0].ActorName = FString("SM_Frame7");
             S.FrameImages[0].SourceImageFile = FString("/home/u/2021954944_me.jpg");
             S.FrameImages.Add(S.FrameImages[0]);
             S.FrameImages[1].ActorName = FString("SM_Frame8");
         }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSpaceWorld World;
        UCorvaneSpaceSaveGame* Space = MakeSpace();
        Case.Fill(*Space);
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Space, Slot, 0));
        const TArray<uint8> Before = ReadSlotBytes(Slot);

        // False means that nothing was installed, not that something failed: the marker is written
        // all the same. A user who later empties the museum then keeps the blank space, as early
        // spaces are replaced only while there is no marker.
        EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
        EXPECT_EQ(ReadSlotBytes(Slot), Before);
        EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(LegacyBackup, 0));
        EXPECT_TRUE(HasInstallMarker());
    }
}

TEST(DefaultSpaceInstall, NewerSpaceIsKeptAndCopiedOnce)
{
    FSpaceWorld World;
    // Empty, so it would count as an early blank space were its version not newer.
    UCorvaneSpaceSaveGame* Newer = MakeSpace();
    // One above 12, the version the shipped package carries.
    Newer->FormatVersion = 13;
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Newer, Slot, 0));
    const TArray<uint8> Before = ReadSlotBytes(Slot);

    EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    // The second call finds the same bytes already copied and must not add a "_2" backup, or every
    // start of the game would leave another copy.
    EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    EXPECT_EQ(ReadSlotBytes(Slot), Before);
    EXPECT_EQ(ReadSlotBytes(Slot + FString("_NewerVersionBackup")), Before);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Slot + FString("_NewerVersionBackup_2"), 0));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(LegacyBackup, 0));
    EXPECT_TRUE(HasInstallMarker());
}

TEST(DefaultSpaceInstall, NothingHappensOutsideTheMuseumOrWithoutASlotName)
{
    const struct
    {
        const char* Map;
        const char* SlotName;
    } Cases[] = {{"Modular_Pellory_Map", MuseumSlot}, {"Demo_Voziruzadovar", MuseumSlot}, {"ModernArtMuseum", ""}};
    // Each case breaks one condition only: the first two have a valid slot name on another level,
    // the last has the right level and no slot name.
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        FSpaceWorld World(Case.Map);
        EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(FString(Case.SlotName)));
        // Looks at the museum's slot even in the case with the empty name, so an install under the
        // default name would be noticed too.
        EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Slot, 0));
        EXPECT_FALSE(HasInstallMarker());
    }
    // The level name is compared without regard to case.
    FSpaceWorld Lower("modernartmuseum");
    EXPECT_TRUE(Lower.Controller()->InstallDefaultSpaceIfNeeded(Slot));
}

TEST(DefaultSpaceInstall, UnusablePackagesInstallNothing)
{
    const struct
    {
        const char* Name;
        // A function rather than ready bytes, so the package is built inside the loop, once the
        // case's world exists.
        TArray<uint8> (*Package)();
    } Cases[] = {
        {"no package", [] { return TArray<uint8>(); }},
        {"not a save game", [] { return TArray<uint8>{'n', 'o', 'p', 'e'}; }},
        {"another level", [] { return SpaceBytes(MakeSpaceWithPhoto("SM_Frame1", "a.jpg", "Modular_Pellory_Map")); }},
        {"no frame photos", [] { return SpaceBytes(MakeSpace()); }},
        {"newer version",
         [] {
             // The level is right and there is a photo, so neither of the two cases before can
             // account for the refusal; version 13 is what differs.
             UCorvaneSpaceSaveGame* Space = MakeSpaceWithPhoto("SM_Frame1", "a.jpg");
             Space->FormatVersion = 13;
             return SpaceBytes(Space);
         }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSpaceWorld World;
        const TArray<uint8> Bytes = Case.Package();
        // An early space is backed up before the package is read; it stays in its slot.
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSpace(), Slot, 0));
        const TArray<uint8> Before = ReadSlotBytes(Slot);
        // Comes after the slot is written and lives to the end of the case, so the install reads
        // this package instead of the shipped one. Empty bytes leave the content folder without a
        // package.
        const FPackageOverride Override(Bytes);

        EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
        EXPECT_EQ(ReadSlotBytes(Slot), Before);
        EXPECT_FALSE(HasInstallMarker());
    }
}

TEST(DefaultSpaceInstall, FailedSlotWriteWritesNoMarker)
{
    FSpaceWorld World;
    {
        // The slot is missing, so there is nothing to back up and the write that fails is the
        // package going into the slot.
        const FFailWritesContaining FailSlot(MuseumSlot);
        EXPECT_FALSE(World.Controller()->InstallDefaultSpaceIfNeeded(Slot));
    }
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Slot, 0));
    // A marker here would record an installation that never took place.
    EXPECT_FALSE(HasInstallMarker());
}

TEST(DefaultSpaceMarkers, EmptyOrMissingMarkersCountAsAbsent)
{
    // Markers are plain files, so clean folders are enough and no world is created.
    const FCleanSavedFolder Clean;
    const FString Path = FCorvaneDefaultSpace::GetFirstRunMarkerPath();
    EXPECT_FALSE(FCorvaneDefaultSpace::IsMarkerPresent(Path));
    // Writing empty text succeeds and leaves a file, yet it must not count as a marker: content
    // decides, not existence.
    ASSERT_TRUE(FCorvaneDefaultSpace::WriteMarker(Path, FString()));
    EXPECT_FALSE(FCorvaneDefaultSpace::IsMarkerPresent(Path));
    ASSERT_TRUE(FCorvaneDefaultSpace::WriteMarker(Path, FCorvaneDefaultSpace::MakeFirstRunMarkerText(FString("PlayerStart_0"))));
    EXPECT_TRUE(FCorvaneDefaultSpace::IsMarkerPresent(Path));
    TArray<uint8> Bytes;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, Path));
    // Built from the raw bytes, so the line ends and the final newline are compared exactly.
    const std::string Text(Bytes.GetData(), Bytes.GetData() + Bytes.Num());
    EXPECT_EQ(Text, "Revision=Ardevin_StartAndMusic_20260812_r1\nPlayerStart=PlayerStart_0\nMusic=Default\n");
    EXPECT_EQ(Path, FPaths::Combine(FPaths::ProjectSavedDir(), FString("ClientExperience/Ardevin_StartAndMusic_20260812_r1.installed")));
}
