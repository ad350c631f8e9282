// The inventory entries through the controller's operations: what storing takes from an object and what it
// refuses, the duplicate rule, the mesh states, spawning by class or mesh, drops onto the floor, a frame and a
// plaque that come back as they went in, and the restore from a save.
#include "../Frames/FramesTestWorld.h"
#include "InventoryTestScene.h"

#include "Creation/CorvaneInventoryMeshStates.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Object/Class.h"
#include "World/ActorIterator.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"
#include "UI/WidgetComponent.h"

#include <gtest/gtest.h>

using namespace InventoryTest;

namespace
{
// Stores objects through the controller, then looks at the entries in InventoryFiles and at what
// is spawned back from them. AddActorToInventory turns an actor into an entry of asset paths,
// texts and mesh states, and SpawnInventoryMapObject turns such an entry into an actor again.
// Outcomes that leave no actor behind are read from the quick-access bar's status text and its
// colour. Objects to be stored need a path under "/Game/", so the helpers build meshes, materials
// and a class with such paths.
const FName CreationObjectTag("Corvane.CreationObject");
const FLinearColor SuccessGreen(0.20f, 0.95f, 0.52f, 1.0f);
// Red does not always mean that nothing was stored: an entry that was added but could not be saved
// is reported in this colour too.
const FLinearColor FailureRed(1.0f, 0.40f, 0.36f, 1.0f);

// Returns the same material for the same name, so tests can compare pointers. The material lies
// inside a package of its own name, which gives M_Oak the path "/Game/InventoryTests/M_Oak.M_Oak".
UMaterialInterface* MakeAssetMaterial(const char* Name)
{
    const FString PackageName = FString("/Game/InventoryTests/") + FString(Name);
    // The package is looked up first because the search for an existing material needs it as the
    // outer.
    UObject* Package = StaticFindObject(nullptr, nullptr, PackageName);
    if (!Package) Package = NewObject<UObject>(nullptr, UObject::StaticClass(), FName(PackageName), RF_Public);
    if (UMaterialInterface* Existing = FindObject<UMaterialInterface>(Package, FString(Name))) return Existing;
    return NewObject<UMaterial>(Package, UMaterial::StaticClass(), FName(Name), RF_Public);
}

// A started world without an inventory panel, for tests that call the controller directly and read
// the answer from Toast.
class FEntryWorld : public FFrameWorld
{
public:
    FEntryWorld() { Start(); }
    ACorvanePlayerController& Pc() const { return *Controller; }
    const FString& Toast() const { return Controller->QuickAccessWidget->GetStatusText().ToString(); }

    AStaticMeshActor* AddMeshActor(const char* Name, UStaticMesh* Mesh, const FVector& Location = FVector(500.0, 0.0, 50.0))
    {
        AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(Name), FTransform(Location));
        Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
        return Actor;
    }
    // An actor of a content class under "/Game/" with one extra static mesh component.
    AActor* AddBlueprintActor()
    {
        UClass* Class = UClass::FindClass(FString("/Game/InventoryTests/BP_Lamp.BP_Lamp_C"));
        // Created only when the lookup finds nothing, so repeated calls share one class under this
        // path.
        if (!Class) Class = UClass::CreateContentClass(FString("/Game/InventoryTests/BP_Lamp.BP_Lamp_C"), AActor::StaticClass(), nullptr);
        AActor* Actor = World->SpawnActor(Class, FTransform(FVector(300.0, 0.0, 0.0)));
        UStaticMeshComponent* Shade = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName("Shade"));
        Actor->SetRootComponent(Shade);
        Shade->RegisterComponent();
        // The shade has an asset mesh, yet the stored entry must still be known by its class: the
        // first test expects a null mesh path for this actor.
        Shade->SetStaticMesh(MakeAssetMesh("SM_LampShade"));
        return Actor;
    }
    int32 CountTagged(const UClass* Class) const
    {
        int32 Count = 0;
        for (AActor* Actor : TActorRange<AActor>(World.Get())) Count += Actor->GetClass() == Class && Actor->ActorHasTag(CreationObjectTag) ? 1 : 0;
        return Count;
    }
};
} // namespace

TEST(InventoryEntries, StoringRefusesWhatCannotComeBackAndKeepsOneEntryPerObject)
{
    FEntryWorld World;
    ACorvanePlayerController& Pc = World.Pc();
    // A null actor is refused with false, not a crash.
    EXPECT_FALSE(Pc.AddActorToInventory(nullptr));

    // A run-time mesh is no asset, even though the actor has one.
    AStaticMeshActor* Loose = World.AddMeshActor("Loose_01", MakeBoxMesh(FString("SM_Loose"), FVector(40.0)));
    EXPECT_FALSE(Pc.AddActorToInventory(Loose));
    EXPECT_EQ(World.Toast(), FString("이 오브젝트의 원본 메시를 찾을 수 없습니다."));
    EXPECT_TRUE(Pc.QuickAccessWidget->GetStatusColor().Equals(FailureRed, 1e-6));
    // A native class lives under "/Script/".
    AActor* Native = World.World.Spawn<AActor>(FName("NativeThing"));
    EXPECT_FALSE(Pc.AddActorToInventory(Native));
    EXPECT_EQ(World.Toast(), FString("이 오브젝트의 원본 블루프린트를 찾을 수 없습니다."));
    // Neither refusal may leave a half-filled entry behind.
    EXPECT_TRUE(Pc.InventoryFiles.IsEmpty());

    AStaticMeshActor* Bench = World.AddMeshActor("Bench_01", MakeAssetMesh("SM_Bench"));
    EXPECT_TRUE(Pc.AddActorToInventory(Bench));
    ASSERT_EQ(Pc.InventoryFiles.Num(), 1);
    // A reference into the array, good only until the next entry is added, as growing the array
    // can move its elements. The lamp's entry is therefore read through a fresh index further
    // down.
    const FCorvaneInventoryFileEntry& Entry = Pc.InventoryFiles[0];
    EXPECT_EQ(Entry.StaticMeshPath.ToString(), FString("/Game/InventoryTests/SM_Bench.SM_Bench"));
    EXPECT_EQ(Entry.DisplayName.ToString(), FString("SM_Bench"));
    EXPECT_EQ(Entry.SourceActorName, FString("Bench_01"));
    EXPECT_TRUE(Entry.SourceTransform.Equals(Bench->GetActorTransform()));
    EXPECT_EQ(Entry.MeshStates.Num(), 1);

    // Another object of the same name in another letter case is the same object.
    Bench->Destroy();
    AStaticMeshActor* Again = World.AddMeshActor("BENCH_01", MakeAssetMesh("SM_Bench"));
    // A duplicate returns true and shows green although nothing is added. The return value says
    // that the object is in the inventory, not that the list grew, so the count is checked as
    // well.
    EXPECT_TRUE(Pc.AddActorToInventory(Again));
    EXPECT_EQ(World.Toast(), FString("이미 인벤토리에 저장된 오브젝트입니다."));
    EXPECT_TRUE(Pc.QuickAccessWidget->GetStatusColor().Equals(SuccessGreen, 1e-6));
    EXPECT_EQ(Pc.InventoryFiles.Num(), 1);

    AActor* Lamp = World.AddBlueprintActor();
    EXPECT_TRUE(Pc.AddActorToInventory(Lamp));
    ASSERT_EQ(Pc.InventoryFiles.Num(), 2);
    EXPECT_EQ(Pc.InventoryFiles[1].ActorClassPath.ToString(), FString("/Game/InventoryTests/BP_Lamp.BP_Lamp_C"));
    // The display name is the class name without its "_C" ending: BP_Lamp_C becomes BP_Lamp.
    EXPECT_EQ(Pc.InventoryFiles[1].DisplayName.ToString(), FString("BP_Lamp"));
    EXPECT_TRUE(Pc.InventoryFiles[1].StaticMeshPath.IsNull());
}

TEST(InventoryEntries, AFailedQuietSaveKeepsTheEntryAndAsksForCtrlS)
{
    FEntryWorld World;
    // A slot name that cannot be a file name makes the save fail.
    World.Pc().CurrentSpaceSlotName = FString("bad/\\:*?slot");
    // Adding an entry also saves the space, so the bad slot name has to be set before this call.
    // The failed save takes nothing back: the result is true and the entry stays.
    EXPECT_TRUE(World.Pc().AddActorToInventory(World.AddMeshActor("Bench_01", MakeAssetMesh("SM_Bench"))));
    EXPECT_EQ(World.Pc().InventoryFiles.Num(), 1);
    EXPECT_EQ(World.Toast(), FString("인벤토리에 추가했습니다. Ctrl+S로 저장해 주세요."));
    EXPECT_TRUE(World.Pc().QuickAccessWidget->GetStatusColor().Equals(FailureRed, 1e-6));
}

TEST(InventoryEntries, MeshStatesFindTheirComponentByNameThenByIndexAndSkipTheRest)
{
    FEntryWorld World;
    AStaticMeshActor* Source = World.AddMeshActor("Source", MakeAssetMesh("SM_Table", {"Top", "Legs"}));
    UStaticMeshComponent* Root = Source->GetStaticMeshComponent();
    Root->SetMaterial(0, MakeAssetMaterial("M_Oak"));
    // A run-time instance in slot 1 is kept as an empty path.
    Root->SetMaterial(1, UMaterialInstanceDynamic::Create(MakeAssetMaterial("M_Iron"), Source));
    UStaticMeshComponent* Loose = NewObject<UStaticMeshComponent>(Source, UStaticMeshComponent::StaticClass(), FName("LooseMesh"));
    Loose->SetupAttachment(Root);
    Loose->RegisterComponent();
    // This component is registered between the root and the lamp and takes index 1, which leaves
    // index 2 for the lamp. Its mesh is no asset, so it gets no record.
    Loose->SetStaticMesh(MakeBoxMesh(FString("SM_NotAnAsset"), FVector(10.0)));
    UStaticMeshComponent* Lamp = NewObject<UStaticMeshComponent>(Source, UStaticMeshComponent::StaticClass(), FName("Lamp"));
    Lamp->SetupAttachment(Root);
    Lamp->RegisterComponent();
    Lamp->SetStaticMesh(MakeAssetMesh("SM_LampShade"));
    Lamp->SetRelativeTransform(FTransform(FVector(0.0, 0.0, 80.0)));
    // Shadow and visibility are both switched off so that a capture which left the flags at true
    // would be noticed.
    Lamp->SetCastShadow(false);
    Lamp->SetVisibility(false);

    TArray<FCorvaneInventoryMeshState> States;
    CaptureInventoryMeshStates(Source, States);
    ASSERT_EQ(States.Num(), 2) << "the run-time mesh is skipped";
    EXPECT_EQ(States[0].ComponentIndex, 0);
    // There is one path per slot even where nothing can be stored, so slot 1 keeps its position
    // with a null path.
    ASSERT_EQ(States[0].MaterialPaths.Num(), 2);
    EXPECT_EQ(States[0].MaterialPaths[0].ToString(), FString("/Game/InventoryTests/M_Oak.M_Oak"));
    EXPECT_TRUE(States[0].MaterialPaths[1].IsNull());
    EXPECT_EQ(States[1].ComponentName, FName("Lamp"));
    EXPECT_EQ(States[1].ComponentIndex, 2) << "the skipped component still counts";
    EXPECT_FALSE(States[1].bVisible);
    EXPECT_FALSE(States[1].bCastShadow);

    // A target whose components are named otherwise: the records fall back to their index; one past the end skips.
    AStaticMeshActor* Target = World.AddMeshActor("Target", MakeAssetMesh("SM_Bench"));
    UStaticMeshComponent* Second = NewObject<UStaticMeshComponent>(Target, UStaticMeshComponent::StaticClass(), FName("Other"));
    Second->SetupAttachment(Target->GetStaticMeshComponent());
    Second->RegisterComponent();
    // The names are replaced by one that matches nothing, which forces the lookup by index. Record
    // 0 keeps index 0 and turns the root into the table, record 1 goes to index 1 and turns
    // "Other" into the lamp shade, and the added record with index 5 finds nothing.
    TArray<FCorvaneInventoryMeshState> Moved = States;
    Moved[0].ComponentName = FName("NoSuchComponent");
    Moved[1].ComponentName = FName("NoSuchComponent");
    // The captured index is 2, but the target has just two mesh components, at 0 and 1.
    Moved[1].ComponentIndex = 1;
    FCorvaneInventoryMeshState PastTheEnd = States[1];
    PastTheEnd.ComponentName = FName("NoSuchComponent");
    PastTheEnd.ComponentIndex = 5;
    Moved.Add(PastTheEnd);
    ApplyInventoryMeshStates(Target, Moved);
    EXPECT_EQ(Target->GetStaticMeshComponent()->GetStaticMesh()->GetName(), FString("SM_Table"));
    // Comparing pointers works here because MakeAssetMaterial hands back the material it made
    // earlier for this name.
    EXPECT_EQ(Target->GetStaticMeshComponent()->GetMaterial(0), MakeAssetMaterial("M_Oak"));
    EXPECT_EQ(Second->GetStaticMesh()->GetName(), FString("SM_LampShade"));
    EXPECT_TRUE(Second->GetRelativeTransform().Equals(FTransform(FVector(0.0, 0.0, 80.0))));
    EXPECT_FALSE(Second->IsVisible());
}

TEST(InventoryEntries, SpawningUsesTheClassOnlyUnderGameAndTheMeshOtherwise)
{
    FEntryWorld World;
    ACorvanePlayerController& Pc = World.Pc();
    FCorvaneInventoryFileEntry ByMesh;
    ByMesh.StaticMeshPath = FSoftObjectPath(MakeAssetMesh("SM_Bench"));
    // Rotation, location and scale all differ from the identity, so losing one of them on the way
    // fails the comparison.
    ByMesh.SourceTransform = FTransform(FRotator(0.0, 30.0, 0.0), FVector(100.0, 200.0, 50.0), FVector(2.0));
    // False asks for the real object: tagged as a creation object, at the stored transform and
    // with collision.
    AActor* Placed = Pc.SpawnInventoryMapObject(ByMesh, false);
    ASSERT_NE(Cast<ACorvaneCreatedProp>(Placed), nullptr);
    EXPECT_TRUE(Placed->ActorHasTag(CreationObjectTag));
    EXPECT_TRUE(Placed->GetActorTransform().Equals(ByMesh.SourceTransform, 1e-6));
    EXPECT_TRUE(Placed->HasAnyFlags(RF_Transient));
    EXPECT_EQ(Cast<ACorvaneCreatedProp>(Placed)->GetStaticMeshComponent()->GetCollisionProfileName(), FName("BlockAllDynamic"));

    // True asks for a drag preview. It starts hidden, carries no tag that would make it count as a
    // placed object, and has its collision off so that it cannot block a trace to the floor
    // beneath it.
    AActor* Preview = Pc.SpawnInventoryMapObject(ByMesh, true);
    ASSERT_NE(Preview, nullptr);
    EXPECT_TRUE(Preview->IsHidden());
    EXPECT_FALSE(Preview->ActorHasTag(CreationObjectTag));
    EXPECT_FALSE(Cast<ACorvaneCreatedProp>(Preview)->GetStaticMeshComponent()->IsCollisionEnabled());

    struct FCase
    {
        const char* Name;
        const char* ClassPath;
        bool bSpawns;
    };
    const FCase Cases[] = {
        {"a content class", "/Game/InventoryTests/BP_Lamp.BP_Lamp_C", true},
        {"a native class is never spawned from a path", "/Script/Engine.AActor", false},
        {"a class that does not load gives nothing, not the mesh", "/Game/InventoryTests/BP_Gone.BP_Gone_C", false},
    };
    // Called for its side effect: it makes sure that the BP_Lamp class exists before the first
    // case looks it up by path.
    World.AddBlueprintActor();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The copy keeps the bench's mesh path, so a usable mesh is at hand in each case. A null
        // result therefore shows that a class path, once set, decides alone.
        FCorvaneInventoryFileEntry Entry = ByMesh;
        Entry.ActorClassPath = FSoftObjectPath(Case.ClassPath);
        AActor* Spawned = Pc.SpawnInventoryMapObject(Entry, false);
        EXPECT_EQ(Spawned != nullptr, Case.bSpawns);
        if (Spawned) EXPECT_EQ(Spawned->GetClass()->GetPathName(), FString(Case.ClassPath));
    }
    FCorvaneInventoryFileEntry Model;
    // With a model file but neither a class nor a mesh path, this function has nothing to spawn
    // and returns null.
    Model.SourceFile = FString("/home/user/Chair.glb");
    EXPECT_EQ(Pc.SpawnInventoryMapObject(Model, false), nullptr);
}

TEST(InventoryEntries, DropsCheckThePanelAndTheDraggedSlot)
{
    FInventoryScene Scene;
    ACorvanePlayerController& Pc = Scene.Controller();
    Pc.AddActorToInventory(Scene.AddBench("Bench_01", FVector(700.0, -250.0, 0.0)));
    // The second bench needs its own name. As another Bench_01 it would be taken for a duplicate
    // and there would be no slot 1 to test with.
    Pc.AddActorToInventory(Scene.AddBench("Bench_02", FVector(700.0, -400.0, 0.0)));
    // A point at height zero, turned into the pixel where the cursor would be over it.
    const FVector2D Floor = Scene.PixelOf(FVector(900.0, 250.0, 0.0));

    // The panel is closed: nothing starts.
    Pc.BeginInventoryDrag(0);
    EXPECT_FALSE(Pc.bInventoryDragActive);
    Pc.ToggleInventoryPanel();
    Pc.BeginInventoryDrag(0);
    ASSERT_TRUE(Pc.bInventoryDragActive);
    // A drop of another slot cancels silently.
    Pc.SetInventoryHint(FText(), 0.0f);
    // The drag holds slot 0 and the drop names slot 1. The mismatch places nothing, returns false
    // and still ends the drag, so the next step has to begin a new one.
    EXPECT_FALSE(Pc.DropInventoryItem(1, Floor));
    EXPECT_FALSE(Pc.bInventoryDragActive);
    EXPECT_TRUE(Pc.InventoryHint.IsEmpty());
    // Out of range.
    Pc.BeginInventoryDrag(7);
    EXPECT_FALSE(Pc.bInventoryDragActive);
    // Closing the panel ends a drag.
    Pc.BeginInventoryDrag(1);
    // Taken before the panel closes, so that the check afterwards is about this very actor.
    AActor* Preview = Pc.InventoryMapPreviewActor.Get();
    Pc.CloseInventoryPanel();
    EXPECT_FALSE(Pc.bInventoryDragActive);
    EXPECT_FALSE(IsValid(Preview));

    // Over the floor the preview shows; over the sky it hides and shows again on the next hit.
    Pc.ToggleInventoryPanel();
    Pc.BeginInventoryDrag(0);
    // Fetched again because the earlier preview went away with its drag and a new drag has its
    // own.
    Preview = Pc.InventoryMapPreviewActor.Get();
    Pc.UpdateInventoryDragPreview(Floor);
    EXPECT_FALSE(Preview->IsHidden());
    // A pixel near the top edge, above the floor. The same preview actor is hidden here and shown
    // again afterwards, not replaced.
    Pc.UpdateInventoryDragPreview(FVector2D(1500.0, 20.0));
    EXPECT_TRUE(Preview->IsHidden());
    Pc.UpdateInventoryDragPreview(Floor);
    EXPECT_FALSE(Preview->IsHidden());
    // Slot and drag agree this time and the pixel lies over the floor, so the drop succeeds.
    EXPECT_TRUE(Pc.DropInventoryItem(0, Floor));
}

TEST(InventoryEntries, AStoredFrameComesBackWithItsPhotoAndAStoredPlaqueWithItsTexts)
{
    FEntryWorld World;
    FramesTest::FPhotoFolder Photos;
    ACorvanePlayerController& Pc = World.Pc();
    ACorvaneCreatedProp* Frame = World.World.Spawn<ACorvaneCreatedProp>(FName("SM_Frame900001_User"));
    Frame->GetStaticMeshComponent()->SetStaticMesh(MakeAssetMesh("SM_Frame04", {"M_Wood", "M_Canvas"}, FVector(50.0, 2.5, 50.0)));
    Frame->bCustomFrame = true;
    const FString Photo = Photos.WriteSolidPng("Cat.png", 180);
    // The photo must be on the frame before it is stored, as the entry takes its image path from
    // the frame at that moment. The test stops here if it cannot be set.
    ASSERT_TRUE(Pc.SetFrameImageFromFile(Frame, Photo, false));
    ACorvaneCreatedProp* Plaque = World.World.Spawn<ACorvaneCreatedProp>(FName("SM_Lable910001_User"));
    Plaque->GetStaticMeshComponent()->SetStaticMesh(MakeAssetMesh("SM_Lable01", {"M_Plaque"}, FVector(20.0, 1.0, 10.0)));
    Plaque->ConfigurePlaque(FString("고양이"), FString("창가의 고양이"));

    ASSERT_TRUE(Pc.AddActorToInventory(Frame));
    ASSERT_TRUE(Pc.AddActorToInventory(Plaque));
    ASSERT_EQ(Pc.InventoryFiles.Num(), 2);
    EXPECT_EQ(Pc.InventoryFiles[0].SourceImageFile, Photo);

    ACorvaneCreatedProp* FrameBack = Cast<ACorvaneCreatedProp>(Pc.SpawnInventoryMapObject(Pc.InventoryFiles[0], false));
    ASSERT_NE(FrameBack, nullptr);
    EXPECT_TRUE(FrameBack->bCustomFrame);
    EXPECT_EQ(FrameBack->SourceImageFile, Photo);
    // The path is checked twice: as a field on the prop and through the controller, which answers
    // with an empty text when no photo is shown.
    EXPECT_EQ(Pc.GetFrameImageSource(FrameBack), Photo);
    ACorvaneCreatedProp* PlaqueBack = Cast<ACorvaneCreatedProp>(Pc.SpawnInventoryMapObject(Pc.InventoryFiles[1], false));
    ASSERT_NE(PlaqueBack, nullptr);
    EXPECT_TRUE(PlaqueBack->bPlaque);
    EXPECT_EQ(PlaqueBack->PlaqueTitle, FString("고양이"));
    EXPECT_EQ(PlaqueBack->PlaqueDescription, FString("창가의 고양이"));
    // The texts alone are not enough, since the plaque that comes back also needs the widget
    // component that shows them.
    EXPECT_NE(PlaqueBack->PlaqueWidgetComponent.Get(), nullptr);

    // A photo that is gone leaves the blank canvas, still a user-made frame.
    Pc.InventoryFiles[0].SourceImageFile = Photos.File("Gone.png");
    ACorvaneCreatedProp* Blank = Cast<ACorvaneCreatedProp>(Pc.SpawnInventoryMapObject(Pc.InventoryFiles[0], false));
    ASSERT_NE(Blank, nullptr);
    EXPECT_TRUE(Blank->bCustomFrame);
    EXPECT_TRUE(Pc.GetFrameImageSource(Blank).IsEmpty());
}

TEST(InventoryEntries, RestoreAppendsTheRecordsWithAPathAndRefreshesThePanel)
{
    FInventoryScene Scene;
    ACorvanePlayerController& Pc = Scene.Controller();
    // The panel is opened before the restore, so the painted texts show whether a list that is
    // already on screen gets refreshed.
    Pc.ToggleInventoryPanel();
    FCorvaneSavedInventoryActor Bench;
    Bench.DisplayName = FString("SM_Bench");
    Bench.SourceActorName = FString("Bench_01");
    Bench.StaticMeshPath = FSoftObjectPath("/Game/InventoryTests/SM_Bench.SM_Bench");
    // This record has a name but no class or mesh path. Nothing could be spawned from it, so the
    // restore passes over it.
    FCorvaneSavedInventoryActor Empty;
    Empty.DisplayName = FString("Nothing");
    Pc.RestoreInventoryMapObjects({Empty});
    Scene.TickSeconds(0.05);
    EXPECT_TRUE(Pc.InventoryFiles.IsEmpty());
    EXPECT_NE(Scene.FindOnePainted("아직 인벤토리에 파일이 없습니다."), nullptr);
    // Three records give two entries: the empty one is dropped and both benches stay, although
    // AddActorToInventory would have kept just one of them.
    Pc.RestoreInventoryMapObjects({Bench, Empty, Bench});
    Scene.TickSeconds(0.05);
    ASSERT_EQ(Pc.InventoryFiles.Num(), 2) << "no duplicate check on restore";
    EXPECT_EQ(Pc.InventoryFiles[0].DisplayName.ToString(), FString("SM_Bench"));
    EXPECT_NE(Scene.FindOnePainted("2개"), nullptr);
    // Both rows must be painted, not just counted in the label.
    EXPECT_EQ(Scene.FindPainted(FString("SM_Bench")).Num(), 2);
}
