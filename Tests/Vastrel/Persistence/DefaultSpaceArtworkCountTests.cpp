// The default-space package run's counts: the installed package's artwork on the museum's frames, and what
// makes the run fail.
#include "DefaultSpaceTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frames/CorvaneFrameImageFiles.h"
#include "Verification/CorvaneDefaultSpaceArtworkCount.h"

#include <gtest/gtest.h>

using namespace PersistenceTest;

namespace
{
// The museum level with the shipped package installed into its slot and its photos on the frames.
class FInstalledMuseum
{
public:
    // The members are built before this body runs, so FSpaceWorld has already emptied the save
    // folders and the install below finds no slot. The level is loaded before the photos are
    // restored, because they hang on its frame actors. Checks here are EXPECT, since a gtest
    // ASSERT can't be used in a constructor.
    FInstalledMuseum()
    {
        const FLevelLoadResult Loaded = FLevelLoader::Load(*World.Frame.GetWorld(), FString("ModernArtMuseum"));
        EXPECT_TRUE(Loaded.bSuccess) << Loaded.Error.ToUtf8();
        EXPECT_TRUE(World.Controller()->InstallDefaultSpaceIfNeeded(FString(MuseumSlot)));
        Space = ReadSpace(FString(MuseumSlot));
        // Space stays null when the slot can't be read back. The tests that use it therefore begin
        // with an ASSERT on it instead of crashing here.
        if (Space) World.Controller()->RestoreFrameImages(Space->FrameImages);
    }

    FCorvaneDefaultSpaceArtworkCount Count(bool bForceBundled) const
    {
        return FCorvaneDefaultSpaceArtworkCount::Count(*World.Controller(), Space, bForceBundled);
    }

    FSpaceWorld World;
    UCorvaneSpaceSaveGame* Space = nullptr;
};
} // namespace

TEST(DefaultSpaceArtworkCount, TheInstalledPackagePassesWithEveryPhotoPackaged)
{
    FInstalledMuseum Museum;
    ASSERT_NE(Museum.Space, nullptr);
    // The flag makes no difference while all 28 photos come from the packaged folder, so both runs
    // must pass with the same numbers.
    for (const bool bForceBundled : {false, true})
    {
        SCOPED_TRACE(bForceBundled);
        const FCorvaneDefaultSpaceArtworkCount Count = Museum.Count(bForceBundled);
        EXPECT_TRUE(Count.Passes());
        EXPECT_EQ(Count.RuntimeArtwork, 28);
        EXPECT_EQ(Count.BundledArtwork, 28);
        EXPECT_EQ(Count.MissingArtworkFiles, 0);
        EXPECT_GE(Count.GetBlankFrames(), 1);
        // A frame either shows artwork or is blank: with 28 photos and, say, 3 blank frames the
        // total must be 31.
        EXPECT_EQ(Count.Frames, Count.RuntimeArtwork + Count.GetBlankFrames());
    }
    const FCorvaneDefaultSpaceArtworkCount Count = Museum.Count(false);
    // The saved actor and blank frame numbers are read from the run, so only the text's layout and
    // the photo counts are fixed here.
    EXPECT_EQ(Count.MakeStateText(FString(MuseumSlot)),
              FString::Printf("Result=PASS\nSlot=CorvaneSpace_ModernArtMuseum_v2\nSavedActors=%d\nSavedFrameImages=28\nRuntimeArtwork=28\n"
                              "BundledArtwork=28\nBlankFrames=%d\nMissingArtworkFiles=0\nForceBundled=false\n",
                              Museum.Space->Actors.Num(), Count.GetBlankFrames()));
}

TEST(DefaultSpaceArtworkCount, AUserPhotoFailsOnlyWithForcedPackagedImagesAndAMissingFileAlways)
{
    FInstalledMuseum Museum;
    ASSERT_NE(Museum.Space, nullptr);
    // A copy of a packaged photo outside the packaged folder, hung in the first frame with artwork.
    const std::filesystem::path UserPhoto = std::filesystem::temp_directory_path() / ("VastrelUserPhoto_" + std::to_string(getpid()) + ".jpg");
    const FString Packaged = ACorvanePlayerController::ResolveFrameImagePath(Museum.Space->FrameImages[0].SourceImageFile);
    std::filesystem::copy_file(Packaged.ToUtf8(), UserPhoto, std::filesystem::copy_options::overwrite_existing);
    FCorvaneSavedFrameImageState Record = Museum.Space->FrameImages[0];
    Record.SourceImageFile = FString(UserPhoto.string().c_str());
    // Restoring a list of one record changes that one frame and leaves the others hung, which
    // gives 28 - 1 = 27 bundled photos below.
    Museum.World.Controller()->RestoreFrameImages({Record});

    FCorvaneDefaultSpaceArtworkCount Count = Museum.Count(false);
    EXPECT_TRUE(Count.Passes());
    EXPECT_EQ(Count.BundledArtwork, 27);
    Count = Museum.Count(true);
    EXPECT_FALSE(Count.Passes());
    EXPECT_TRUE(Count.MakeStateText(FString(MuseumSlot)).Contains(FString("\nBundledArtwork=27\n")));

    std::filesystem::remove(UserPhoto);
    // The frame still has its photo, but the file is looked for again at each count, so deleting
    // it fails the run even without forced packaged images.
    Count = Museum.Count(false);
    EXPECT_EQ(Count.MissingArtworkFiles, 1);
    EXPECT_FALSE(Count.Passes());
}

TEST(DefaultSpaceArtworkCount, WithoutASavedSpaceTheRunFailsWithZeroCounts)
{
    FInstalledMuseum Museum;
    // The museum is installed as usual and only the saved space is withheld. The saved counts are
    // then 0 while the frames still show 28 photos, and the run must fail all the same.
    const FCorvaneDefaultSpaceArtworkCount Count = FCorvaneDefaultSpaceArtworkCount::Count(*Museum.World.Controller(), nullptr, false);
    EXPECT_FALSE(Count.Passes());
    const FString Text = Count.MakeStateText(FString(MuseumSlot));
    EXPECT_TRUE(Text.StartsWith(FString("Result=FAIL\nSlot=CorvaneSpace_ModernArtMuseum_v2\nSavedActors=0\nSavedFrameImages=0\nRuntimeArtwork=28\n")))
        << Text.ToUtf8();
}
