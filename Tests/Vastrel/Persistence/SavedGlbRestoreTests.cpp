// A load brings the saved models back through the model import, one after another: each at its saved transform
// with its runtime id, the files listed in the inventory again; a missing or damaged file counts as failed and
// its record is kept for the next save; the inventory's map objects follow the model files.
#include "../Import/GlbPlaceTestWorld.h"
#include "PersistenceTestWorld.h"

#include "Persistence/CorvaneSpaceActors.h"
#include "World/ActorIterator.h"

#include <chrono>
#include <thread>

using namespace PersistenceTest;

namespace
{
UCorvaneSpaceSaveGame* NewSpace()
{
    UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    Save->MapName = "FrameTestMap";
    return Save;
}

FCorvaneSavedActorState ModelRecord(const FString& File, const FTransform& Transform)
{
    FCorvaneSavedActorState Record;
    Record.ActorName = "UploadedGLBPreview";
    Record.bRuntimeCreated = true;
    Record.SourceGlbFile = File;
    Record.Transform = Transform;
    Record.RuntimeId = FGuid::NewGuid();
    return Record;
}

// Frames until the load has taken its last model; the importer works on its own thread, so each frame also
// gives it a little real time.
bool TickUntilLoaded(FPersistenceWorld& World)
{
    for (int32 Frame = 0; Frame < 3000 && World.Pc().bSpaceLoadRunning; ++Frame)
    {
        World.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !World.Pc().bSpaceLoadRunning;
}

ACorvaneCreatedProp* FindModel(const FPersistenceWorld& World, const FGuid& RuntimeId)
{
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld()))
        if (Prop->RuntimeId == RuntimeId) return Prop;
    return nullptr;
}

// A file that passes the container checks but whose positions' accessor claims far more than its view holds:
// only the import finds out.
std::vector<uint8_t> BuildDamagedGlb()
{
    FGlbBuilder Broken;
    Broken.AddCubeMesh();
    Broken.Json["accessors"][0]["count"] = 100000;
    return Broken.Build();
}
} // namespace

TEST(PersistenceSavedModels, ComeBackOneAfterAnotherAndFailedOnesAreCountedAndKept)
{
    FGlbTestFolder Files;
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    const FString Chair = Files.Write("chair.glb", BuildCubeGlb());
    const FString Lamp = Files.Write("lamp.glb", BuildCubeGlb(1.0));
    const FString Damaged = Files.Write("damaged.glb", BuildDamagedGlb());
    const FString Missing = Files.PathOf("missing.glb");
    // Tilted and unevenly scaled: the commit stands a model upright, the saved transform must win.
    const FTransform Tilted(FQuat(FRotator(12.0, 35.0, -8.0)), FVector(300.0, -120.0, 40.0), FVector(1.5, 0.75, 2.0));
    const FTransform Plain(FQuat(FRotator(0.0, -90.0, 0.0)), FVector(-250.0, 80.0, 0.0));
    UCorvaneSpaceSaveGame* Save = NewSpace();
    Save->Actors = {ModelRecord(Chair, Tilted), ModelRecord(Missing, Plain), ModelRecord(Damaged, Plain), ModelRecord(Lamp, Plain)};
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, World.Slot(), 0));

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    // No save may write the space before its last model is back.
    EXPECT_TRUE(World.Pc().IsSpaceSaveBlocked());
    ASSERT_TRUE(TickUntilLoaded(World));
    EXPECT_FALSE(World.Pc().IsSpaceSaveBlocked());
    EXPECT_EQ(World.Pc().FailedSavedGlbCount, 2);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("GLB 2개를 찾지 못해 나머지 공간만 불러왔습니다."));

    for (const FCorvaneSavedActorState& Record : {Save->Actors[0], Save->Actors[3]})
    {
        const ACorvaneCreatedProp* Model = FindModel(World, Record.RuntimeId);
        ASSERT_NE(Model, nullptr) << Record.SourceGlbFile.ToUtf8();
        EXPECT_TRUE(AreSpaceTransformsEqual(Model->GetActorTransform(), Record.Transform)) << Record.SourceGlbFile.ToUtf8();
        EXPECT_EQ(Model->SourceGlbFile, Record.SourceGlbFile);
        EXPECT_TRUE(Model->ActorHasTag(FName("Corvane.UploadedGLB")));
        EXPECT_FALSE(Model->IsHidden());
        EXPECT_EQ(Model->GetStaticMeshComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    }
    EXPECT_EQ(World.Pc().UploadedGlbPreviewActor.Get(), nullptr);
    EXPECT_FALSE(World.Pc().bGlbPlacing);

    // Every file that still opens is listed again; the restored ones need no second import.
    ASSERT_NE(World.Pc().FindGlbInventoryEntry(Chair), nullptr);
    EXPECT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(World.Pc().FindGlbInventoryEntry(Chair)->CachedMesh.Get()));
    EXPECT_NE(World.Pc().FindGlbInventoryEntry(Lamp), nullptr);
    EXPECT_NE(World.Pc().FindGlbInventoryEntry(Damaged), nullptr);
    EXPECT_EQ(World.Pc().FindGlbInventoryEntry(Missing), nullptr);

    // The next save writes the two that came back as they stand and the two that did not as they were.
    const UCorvaneSpaceSaveGame* Again = World.SaveAndRead();
    ASSERT_NE(Again, nullptr);
    TArray<FString> SavedFiles;
    for (const FCorvaneSavedActorState& Record : Again->Actors)
        if (!Record.SourceGlbFile.IsEmpty()) SavedFiles.Add(Record.SourceGlbFile);
    EXPECT_EQ(SavedFiles.Num(), 4);
    for (const FString& File : {Chair, Missing, Damaged, Lamp}) EXPECT_TRUE(SavedFiles.Contains(File)) << File.ToUtf8();
    EXPECT_TRUE(Again->InventoryGlbFiles.Contains(Missing));
}

TEST(PersistenceSavedModels, AModelTheUserIsImportingComesInFirst)
{
    FGlbTestFolder Files;
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    const FString Saved = Files.Write("saved.glb", BuildCubeGlb());
    UCorvaneSpaceSaveGame* Save = NewSpace();
    Save->Actors = {ModelRecord(Saved, FTransform(FVector(100.0, 0.0, 0.0)))};
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, World.Slot(), 0));

    ASSERT_TRUE(World.Pc().StartGlbImport(Files.Write("picked.glb", BuildCubeGlb(0.5))));
    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    ASSERT_TRUE(TickUntilLoaded(World));
    EXPECT_EQ(World.Pc().FailedSavedGlbCount, 0);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("저장된 공간을 불러왔습니다."));
    EXPECT_NE(FindModel(World, Save->Actors[0].RuntimeId), nullptr);
}

TEST(PersistenceSavedModels, TheInventoryComesBackAsModelFilesThenStoredObjects)
{
    FGlbTestFolder Files;
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ASSERT_TRUE(World.Pc().RegisterGlbInInventory(Files.Write("before.glb", BuildCubeGlb()), false));
    const FString Listed = Files.Write("listed.glb", BuildCubeGlb());
    const FString Placed = Files.Write("placed.glb", BuildCubeGlb());
    UCorvaneSpaceSaveGame* Save = NewSpace();
    Save->InventoryGlbFiles = {Listed};
    Save->Actors = {ModelRecord(Placed, FTransform(FVector(0.0, 200.0, 0.0)))};
    FCorvaneSavedInventoryActor Bench;
    Bench.DisplayName = "SM_Bench";
    Bench.SourceActorName = "Bench_01";
    Bench.StaticMeshPath = FSoftObjectPath(CubePath);
    Bench.SourceTransform = FTransform(FVector(50.0, 0.0, 0.0));
    FCorvaneSavedInventoryActor Pathless;
    Pathless.DisplayName = "Nothing";
    Save->InventoryMapObjects = {Bench, Pathless};
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, World.Slot(), 0));

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    ASSERT_TRUE(TickUntilLoaded(World));
    const TArray<FCorvaneInventoryFileEntry>& Entries = World.Pc().InventoryFiles;
    ASSERT_EQ(Entries.Num(), 3);
    EXPECT_EQ(Entries[0].SourceFile, Listed);
    EXPECT_EQ(Entries[1].SourceFile, Placed);
    EXPECT_EQ(Entries[2].StaticMeshPath.ToString(), FString(CubePath));
    EXPECT_EQ(Entries[2].SourceActorName, FString("Bench_01"));
    EXPECT_EQ(Entries[2].DisplayName.ToString(), FString("SM_Bench"));
    EXPECT_TRUE(Entries[2].SourceTransform.Equals(Bench.SourceTransform));

    // The preload that waited for the load brings the listed file in afterwards.
    for (int32 Frame = 0; Frame < 3000 && !ACorvanePlayerController::IsUsableStaticMesh(Entries[0].CachedMesh.Get()); ++Frame)
    {
        World.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(Entries[0].CachedMesh.Get()));
}
