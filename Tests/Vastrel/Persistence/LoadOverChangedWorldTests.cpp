// A load over a world that has changed since the save: level actors end as the saved space has them whatever
// state the load finds them in, and a frame photo whose file is unchanged keeps its canvas while a changed file is
// read again.
#include "../Frames/FramesTestWorld.h"
#include "PersistenceTestWorld.h"

#include <filesystem>

using namespace PersistenceTest;

namespace
{
struct FLevelActorState
{
    FTransform Transform;
    bool bHidden = false;
    bool bCollision = true;
};

FLevelActorState StateOf(const AActor& Actor)
{
    return {Actor.GetActorTransform(), Actor.IsHidden(), Actor.GetActorEnableCollision()};
}

// Bit for bit: the load must not leave an actor a little off its saved place.
void ExpectSameState(const FLevelActorState& Actual, const FLevelActorState& Expected, const char* Name)
{
    SCOPED_TRACE(Name);
    const FTransform& A = Actual.Transform;
    const FTransform& E = Expected.Transform;
    EXPECT_EQ(A.GetLocation().X, E.GetLocation().X);
    EXPECT_EQ(A.GetLocation().Y, E.GetLocation().Y);
    EXPECT_EQ(A.GetLocation().Z, E.GetLocation().Z);
    EXPECT_EQ(A.GetRotation().X, E.GetRotation().X);
    EXPECT_EQ(A.GetRotation().Y, E.GetRotation().Y);
    EXPECT_EQ(A.GetRotation().Z, E.GetRotation().Z);
    EXPECT_EQ(A.GetRotation().W, E.GetRotation().W);
    EXPECT_EQ(A.GetScale3D().X, E.GetScale3D().X);
    EXPECT_EQ(A.GetScale3D().Y, E.GetScale3D().Y);
    EXPECT_EQ(A.GetScale3D().Z, E.GetScale3D().Z);
    EXPECT_EQ(Actual.bHidden, Expected.bHidden);
    EXPECT_EQ(Actual.bCollision, Expected.bCollision);
}
} // namespace

TEST(PersistenceLoadOverChangedWorld, LevelActorsEndAsSavedWhateverStateTheLoadFindsThemIn)
{
    FPersistenceWorld World;
    AStaticMeshActor* Moved = World.AddLevelActor("SM_Moved", FVector(0.0, 500.0, 0.0));
    AStaticMeshActor* Hidden = World.AddLevelActor("SM_Hidden", FVector(0.0, -500.0, 0.0));
    AStaticMeshActor* Unsaved = World.AddLevelActor("SM_Unsaved", FVector(500.0, 0.0, 0.0));
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    const FTransform MovedBaseline = Moved->GetActorTransform();
    const FTransform UnsavedBaseline = Unsaved->GetActorTransform();
    Moved->SetActorTransform(FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 520.0, 0.0), FVector(1.0, 2.0, 1.0)));
    Hidden->SetActorHiddenInGame(true);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    const FLevelActorState SavedMoved = StateOf(*Moved);
    const FLevelActorState SavedHidden = StateOf(*Hidden);
    const FLevelActorState UnsavedAsLoaded = StateOf(*Unsaved);

    const struct
    {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"as the last load left them", [] {}},
        {"back as the level has them",
         [&] {
             Moved->SetActorTransform(MovedBaseline);
             Hidden->SetActorHiddenInGame(false);
         }},
        {"moved far and flags flipped",
         [&] {
             Moved->SetActorLocation(FVector(999.0, 0.0, 0.0));
             Moved->SetActorEnableCollision(false);
             Hidden->SetActorHiddenInGame(false);
             Unsaved->SetActorLocation(FVector(-999.0, 0.0, 0.0));
             Unsaved->SetActorHiddenInGame(true);
         }},
        // Within the save's tolerance of its saved place but far from the level's: it goes back exactly.
        {"a saved actor a hair off its saved place", [&] { Moved->SetActorLocation(SavedMoved.Transform.GetLocation() + FVector(0.004, 0.0, 0.0)); }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Change();
        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        World.Tick(1);
        ExpectSameState(StateOf(*Moved), SavedMoved, "SM_Moved");
        ExpectSameState(StateOf(*Hidden), SavedHidden, "SM_Hidden");
        ExpectSameState(StateOf(*Unsaved), UnsavedAsLoaded, "SM_Unsaved");
    }

    // An unsaved actor within the tolerance of the level's place stays where it is, as a load always left it.
    const FTransform Nudged(UnsavedBaseline.GetRotation(), UnsavedBaseline.GetLocation() + FVector(0.0, 0.004, 0.0), UnsavedBaseline.GetScale3D());
    Unsaved->SetActorTransform(Nudged);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    ExpectSameState(StateOf(*Unsaved), {Nudged, false, true}, "SM_Unsaved nudged");
}

TEST(PersistenceLoadOverChangedWorld, AnUnchangedPhotoKeepsItsCanvasAndAChangedFileIsReadAgain)
{
    FPersistenceWorld World;
    FramesTest::FPhotoFolder Photos;
    AStaticMeshActor* Frames[2];
    for (int32 Index = 0; Index < 2; ++Index)
    {
        Frames[Index] = World.World.Spawn<AStaticMeshActor>(FName(FString::Printf("SM_Frame2%d", Index)), FTransform(FVector(0.0, 300.0 * Index, 0.0)));
        Frames[Index]->GetStaticMeshComponent()->SetStaticMesh(FramesTest::MakeFrameMesh(FString("SM_Frame01"), {"M_Wood", "M_Canvas"}));
    }
    AStaticMeshActor* Kept = Frames[0];
    AStaticMeshActor* Changed = Frames[1];
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    const FString Photo = Photos.WriteSolidPng("photo.png", 200);
    const FString Other = Photos.WriteSolidPng("other.png", 50);
    for (AStaticMeshActor* Frame : Frames) ASSERT_TRUE(Pc.SetFrameImageFromFile(Frame, Photo, false));
    // The saved time preset relights every photo material, kept or made anew.
    Pc.SetTimePreset(3);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    Pc.SetTimePreset(1);

    UTexture2D* KeptTexture = FramesTest::CanvasPainting(Kept);
    UMaterialInstanceDynamic* KeptMaterial = FramesTest::CanvasMaterial(Kept);
    UTexture2D* ChangedTexture = FramesTest::CanvasPainting(Changed);
    // The user puts another photo in one frame before the load.
    ASSERT_TRUE(Pc.SetFrameImageFromFile(Changed, Other, false));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);

    EXPECT_EQ(FramesTest::CanvasPainting(Kept), KeptTexture);
    EXPECT_EQ(FramesTest::CanvasMaterial(Kept), KeptMaterial);
    UTexture2D* Reread = FramesTest::CanvasPainting(Changed);
    ASSERT_NE(Reread, nullptr);
    EXPECT_NE(Reread, ChangedTexture);
    // The kept canvas is what reading the file again gave the other frame.
    EXPECT_EQ(FramesTest::TexelOf(KeptTexture, 1, 1), FramesTest::TexelOf(Reread, 1, 1));
    EXPECT_EQ(FramesTest::TexelOf(Reread, 1, 1), FramesTest::Grey(200));
    for (const char* Parameter : {"Photo Exposure", "Gallery Ambient Fill", "UV Tile", "UV Rotation"})
        EXPECT_EQ(FramesTest::ScalarOf(KeptMaterial, Parameter), FramesTest::ScalarOf(FramesTest::CanvasMaterial(Changed), Parameter)) << Parameter;
    for (AStaticMeshActor* Frame : Frames) EXPECT_EQ(Pc.GetFrameImageSource(Frame), Photo);
    EXPECT_TRUE(Pc.RuntimeFrameTextures.Contains(KeptTexture));
    EXPECT_TRUE(Pc.UnrestoredSpace.FrameImages.IsEmpty());
    UCorvaneSpaceSaveGame* Saved = World.SaveAndRead();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->FrameImages.Num(), 2);

    // The file is written again with other pixels: both frames read it anew.
    const std::filesystem::file_time_type Written = std::filesystem::last_write_time(Photo.ToUtf8());
    Photos.WriteSolidPng("photo.png", 90);
    std::filesystem::last_write_time(Photo.ToUtf8(), Written + std::chrono::seconds(2));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);
    for (AStaticMeshActor* Frame : Frames)
    {
        UTexture2D* Texture = FramesTest::CanvasPainting(Frame);
        ASSERT_NE(Texture, nullptr);
        EXPECT_NE(Texture, KeptTexture);
        EXPECT_EQ(FramesTest::TexelOf(Texture, 1, 1), FramesTest::Grey(90));
    }
}
