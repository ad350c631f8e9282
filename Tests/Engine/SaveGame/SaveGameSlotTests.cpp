/*
 * Save slots are tested through UGameplayStatics against real files on disk. The fixture sends the
 * saved directory to a temporary folder, and tests write saves that differ in MapName, so the name
 * read back tells which save the slot holds. The directory override and the before-rename hook are
 * state shared by the whole process, which is why TearDown resets both. Log captures are opened
 * around the calls whose messages matter.
 */
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Gameplay/GameplayStatics.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGameTestTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class SaveGameSlotTest : public testing::Test
{
protected:
    // The process id in the folder name keeps test processes that run at the same time apart. Ids
    // get reused, so a folder left by an earlier run that died before TearDown is deleted first.
    void SetUp() override
    {
        SavedDir = (std::filesystem::temp_directory_path() / ("vastrel-slots-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(SavedDir);
        FPaths::SetSavedDirOverride(FString(SavedDir));
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, before it clears its own hook. The hook may capture
        // that test's locals by reference, so it must not survive into the next test.
        FSaveGameSlots::SetBeforeRenameHook({});
        FPaths::SetSavedDirOverride(FString());
        std::filesystem::remove_all(SavedDir);
    }

    // Sets nothing but MapName; FormatVersion and CameraDistance keep their class defaults of 12
    // and 300.
    static UTestSaveThin* MakeSave(const char* MapName)
    {
        UTestSaveThin* Save = NewObject<UTestSaveThin>();
        Save->MapName = MapName;
        return Save;
    }
    static FString LoadedMapName(const FString& Slot)
    {
        const UTestSaveThin* Loaded = Cast<UTestSaveThin>(UGameplayStatics::LoadGameFromSlot(Slot, 0));
        return Loaded ? Loaded->MapName : FString("<none>");
    }

    std::string SavedDir;
};
} // namespace

TEST(SaveGameSlotNames, KeepEverySlotInsideItsFolder)
{
    struct FCase
    {
        FString Name;
        bool bValid;
    };
    // The limits come in pairs: 200 characters pass and 201 fail, and the single dot of "v1.2"
    // passes while the double dot of "a..b" fails even without a separator.
    const FCase Cases[] = {
        {"CorvaneSpace_ModernArtMuseum_v2", true},
        {"CorvaneSpace_ModernArtMuseum_v2_PreArtworkPreservedBackup", true},
        {"공간 저장", true},
        {"v1.2", true},
        {FString::ChrN(200, u'a'), true},
        {FString::ChrN(201, u'a'), false},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"../Config/GameUserSettings", false},
        {"Sub/Slot", false},
        {"Sub\\Slot", false},
        {"/etc/passwd", false},
        {FString("Line") + FString::Chr(u'\n'), false},
    };
    for (const FCase& Case : Cases)
    {
        // A new capture for each name keeps a "refused" line from an earlier case from satisfying
        // a later one.
        FScopedLogCapture Log;
        EXPECT_EQ(FSaveGameSlots::IsValidSlotName(Case.Name), Case.bValid) << Case.Name.ToUtf8();
        // Checks both directions: a refused name must be logged, and an accepted one must not
        // produce that line.
        EXPECT_EQ(Log.Contains("refused"), !Case.bValid) << Case.Name.ToUtf8();
    }
}

TEST_F(SaveGameSlotTest, SavesLoadsAndDeletesASlot)
{
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist("Space", 0));
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave("Museum"), "Space", 0));
    // Pins the place on disk, so moving the folder or changing the extension, which would orphan
    // existing saves, fails here.
    EXPECT_TRUE(FPaths::FileExists(FPaths::Combine(FString(SavedDir), "SaveGames", "Space.sav")));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist("Space", 0));
    EXPECT_EQ(LoadedMapName("Space"), "Museum");

    // A second save to an occupied slot must replace its content.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave("Demo"), "Space", 0));
    EXPECT_EQ(LoadedMapName("Space"), "Demo");

    EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot("Space", 0));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist("Space", 0));
    FScopedLogCapture Log;
    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot("Space", 0), nullptr);
    EXPECT_TRUE(Log.Contains("No save game in slot \"Space\""));
}

TEST_F(SaveGameSlotTest, RefusesInvalidSlotNamesAndNullObjects)
{
    FScopedLogCapture Log;
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave("Museum"), "../Escape", 0));
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(nullptr, "Space", 0));
    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot("../Escape", 0), nullptr);
    // From inside SaveGames, "../Escape" would resolve to Escape.sav directly under SavedDir, so
    // that is where an escaped file would show up.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(SavedDir) / "Escape.sav"));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist("Space", 0));
}

TEST_F(SaveGameSlotTest, SaveInterruptedBeforeTheRenameKeepsTheOldFile)
{
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave("Old"), "Space", 0));

    FString SeenTemp;
    // Returning false makes the save stop after its bytes are written and before the rename, which
    // stands in for a crash at that moment.
    FSaveGameSlots::SetBeforeRenameHook([&SeenTemp](const FString& TempPath) {
        SeenTemp = TempPath;
        return false;
    });
    FScopedLogCapture Log;
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave("New"), "Space", 0));
    EXPECT_TRUE(Log.Contains("interrupted"));
    // The new bytes were complete in a temporary file beside the slot, and that file is gone again.
    EXPECT_EQ(FPaths::GetPath(SeenTemp), FSaveGameSlots::GetSaveGamesDir());
    EXPECT_FALSE(FPaths::FileExists(SeenTemp));
    // The exact listing also catches a leftover under a name other than the one the hook saw.
    EXPECT_EQ(FFileManager::Get().FindFiles(FSaveGameSlots::GetSaveGamesDir()), TArray<FString>{"Space.sav"});

    FSaveGameSlots::SetBeforeRenameHook({});
    EXPECT_EQ(LoadedMapName("Space"), "Old");
}

// The id of a process that has ended: a save killed mid-write leaves a temporary file named after such a one.
pid_t EndedProcessId()
{
    const pid_t Child = fork();
    // _exit skips the exit handlers and the flushing of output buffers that the child inherited
    // from the test process.
    if (Child == 0) _exit(0);
    // Until it is waited for, an ended child still occupies its id and would look like an existing
    // process.
    waitpid(Child, nullptr, 0);
    return Child;
}

TEST_F(SaveGameSlotTest, ASaveRemovesTheStaleTemporaryFilesOfItsOwnSlotOnly)
{
    const FString Folder = FSaveGameSlots::GetSaveGamesDir();
    const pid_t Ended = EndedProcessId();
    // With an ended id of 4242 the files are .Space.sav.tmp-4242-3 (stale), the same pattern with
    // this running process's id (live), .Other.sav.tmp-4242-3 (another slot) and
    // .Space.sav.tmp-4242x-3, whose id part is not a plain number. Just the first may be deleted.
    const FString Stale = Folder / FString::Printf(".Space.sav.tmp-%d-3", int(Ended));
    const FString Live = Folder / FString::Printf(".Space.sav.tmp-%d-9", int(getpid()));
    const FString OtherSlot = Folder / FString::Printf(".Other.sav.tmp-%d-3", int(Ended));
    const FString NotATemporary = Folder / FString::Printf(".Space.sav.tmp-%dx-3", int(Ended));
    const TArray<uint8> Partial = {1, 2, 3};
    for (const FString& Path : {Stale, Live, OtherSlot, NotATemporary}) ASSERT_TRUE(FFileHelper::SaveArrayToFile(Partial, Path));

    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave("New"), "Space", 0));
    EXPECT_FALSE(FPaths::FileExists(Stale));
    for (const FString& Kept : {Live, OtherSlot, NotATemporary}) EXPECT_TRUE(FPaths::FileExists(Kept)) << Kept.ToUtf8();
    EXPECT_EQ(LoadedMapName("Space"), "New");
}

TEST_F(SaveGameSlotTest, DamagedSlotFileFailsToLoadWithALogLine)
{
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave("Museum"), "Space", 0));
    const FString Path = FSaveGameSlots::GetSlotPath("Space");
    TArray<uint8> Bytes;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, Path));
    // Keeps the first half of a genuine save, so the reader starts on valid bytes and then runs
    // out of them.
    Bytes.SetNum(Bytes.Num() / 2);
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, Path));

    FScopedLogCapture Log;
    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot("Space", 0), nullptr);
    EXPECT_TRUE(Log.Contains("slot \"Space\"") && Log.Contains("truncated"));
}
