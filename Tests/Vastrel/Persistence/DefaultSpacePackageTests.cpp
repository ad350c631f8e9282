// The default-space package the content builder writes: it reads back with the game's reader, passes the
// installation's checks, and everything it names exists in the museum level or in the packaged frame images.
#include "DefaultSpaceTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frames/CorvaneFrameImageFiles.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"

#include <gtest/gtest.h>

#include <set>

using namespace PersistenceTest;

namespace
{
UCorvaneSpaceSaveGame* ReadShippedPackage()
{
    TArray<uint8> Bytes;
    // A missing file and bytes that are no space both give null, so callers must check the result
    // before using it.
    if (!FFileHelper::LoadFileToArray(Bytes, FCorvaneDefaultSpace::GetPackagePath())) return nullptr;
    return Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromMemory(Bytes));
}

AStaticMeshActor* FindMeshActor(UWorld* World, const FString& Name)
{
    // Searches static mesh actors only and compares the whole name; null means that the level has
    // no such actor.
    for (AStaticMeshActor* Actor : World->GetAllActorsOfClass<AStaticMeshActor>())
        if (Actor->GetName() == Name) return Actor;
    return nullptr;
}
} // namespace

TEST(DefaultSpacePackage, ReadsBackAndPassesTheInstallationChecks)
{
    FrameTestSavedDir();
    const UCorvaneSpaceSaveGame* Package = ReadShippedPackage();
    ASSERT_NE(Package, nullptr) << FCorvaneDefaultSpace::GetPackagePath().ToUtf8();
    EXPECT_TRUE(FCorvaneDefaultSpace::IsInstallablePackage(Package, FString("ModernArtMuseum")));
    // The tests treat 13 as a newer version, which the installation refuses, so the package has to
    // be written as 12.
    EXPECT_EQ(Package->FormatVersion, 12);
    EXPECT_GE(Package->Actors.Num(), 31);
    EXPECT_EQ(Package->FrameImages.Num(), 28);
    // The early-space rules must never take the package itself for an early space.
    EXPECT_EQ(FCorvaneDefaultSpace::ClassifySlot(true, Package), ECorvaneSpaceSlotKind::UserSpace);
}

TEST(DefaultSpacePackage, NamesOnlyWhatTheMuseumAndThePackagedImagesHold)
{
    FSpaceWorld World;
    const FLevelLoadResult Loaded = FLevelLoader::Load(*World.Frame.GetWorld(), FString("ModernArtMuseum"));
    ASSERT_TRUE(Loaded.bSuccess) << Loaded.Error.ToUtf8();
    const UCorvaneSpaceSaveGame* Package = ReadShippedPackage();
    ASSERT_NE(Package, nullptr);

    // Filled while the photos are checked and used again below to find the blank frames. Inserting
    // a name a second time returns false, which reveals two records for one frame.
    std::set<std::string> FramesWithArtwork;
    for (const FCorvaneSavedFrameImageState& Image : Package->FrameImages)
    {
        SCOPED_TRACE(Image.ActorName.ToUtf8());
        AStaticMeshActor* Frame = FindMeshActor(World.Frame.GetWorld(), Image.ActorName);
        // ASSERT ends the test here, so the null actor isn't passed on to the frame check.
        ASSERT_NE(Frame, nullptr);
        EXPECT_TRUE(World.Controller()->IsFrameActor(Frame));
        EXPECT_TRUE(FramesWithArtwork.insert(Image.ActorName.ToUtf8()).second) << "two photos for one frame";
        // The photo comes from the packaged folder through the manifest, whatever folder the user runs from.
        const FString Resolved = ACorvanePlayerController::ResolveFrameImagePath(Image.SourceImageFile);
        EXPECT_TRUE(Resolved.StartsWith(FCorvaneFrameImageFiles::MakeFullPath(FCorvaneFrameImageFiles::GetPackagedFolder())));
        // At least one byte, so an empty photo file fails as well.
        EXPECT_GE(FFileManager::Get().FileSize(Resolved), 1) << Resolved.ToUtf8();
    }
    int32 BlankFrames = 0;
    // Goes over the level's actors rather than the package's records, because a blank frame has no
    // record with a photo. A frame counts when its name isn't in the set.
    for (AStaticMeshActor* Actor : World.Frame.GetWorld()->GetAllActorsOfClass<AStaticMeshActor>())
        if (World.Controller()->IsFrameActor(Actor) && !FramesWithArtwork.count(Actor->GetName().ToUtf8())) ++BlankFrames;
    EXPECT_GE(BlankFrames, 1);

    for (const FCorvaneSavedActorState& Record : Package->Actors)
    {
        SCOPED_TRACE(Record.ActorName.ToUtf8());
        // A record is one of two kinds. An actor created at run time isn't in the level, so the
        // record itself must supply a mesh that loads, a valid id and, as these are all plaques, a
        // title.
        if (Record.bRuntimeCreated)
        {
            EXPECT_NE(LoadObject<UStaticMesh>(nullptr, Record.StaticMeshPath.ToString()), nullptr);
            EXPECT_TRUE(Record.RuntimeId.IsValid());
            EXPECT_TRUE(Record.bPlaque);
            EXPECT_FALSE(Record.PlaqueTitle.IsEmpty());
            // Looking up a created actor in the freshly loaded level would find nothing and fail
            // the check below.
            continue;
        }
        const AStaticMeshActor* Actor = FindMeshActor(World.Frame.GetWorld(), Record.ActorName);
        ASSERT_NE(Actor, nullptr);
        // Compared with a tolerance of 0.01, so small rounding in the saved transform doesn't fail
        // the test.
        EXPECT_TRUE(Actor->GetActorTransform().Equals(Record.Transform, 0.01)) << "a level actor's record starts from where the level puts it";
    }
}
