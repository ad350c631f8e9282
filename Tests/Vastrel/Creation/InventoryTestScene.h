// The inventory's test scene: the game frame on a headless 1920x1080 viewport (keys and clicks reach the widgets
// first, then the key hook), seen through a fixed camera 400 cm over the floor looking 20 degrees down along +X (the sky at the top), with
// objects whose meshes are assets (inside a package, as loaded content is), so that they can be stored by path.
#pragma once

#include "../Menus/MenusTestScene.h"
#include "CreationTestMeshes.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Object/ObjectGlobals.h"
#include "World/CameraComponent.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace InventoryTest
{
// A box mesh at "/Game/InventoryTests/<Name>.<Name>" with the given material slots; the same object on every
// call with that name.
inline UStaticMesh* MakeAssetMesh(const char* Name, std::initializer_list<const char*> SlotNames = {"Box"}, const FVector& Extent = FVector(50.0))
{
    const FString PackageName = FString("/Game/InventoryTests/") + FString(Name);
    UObject* Package = StaticFindObject(nullptr, nullptr, PackageName);
    if (!Package) Package = NewObject<UObject>(nullptr, UObject::StaticClass(), FName(PackageName), RF_Public);
    if (UStaticMesh* Existing = FindObject<UStaticMesh>(Package, FString(Name))) return Existing;
    const UStaticMesh* Box = MakeBoxMesh(FString("InventoryTestBox"), Extent);
    UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, UStaticMesh::StaticClass(), FName(Name), RF_Public);
    Mesh->Vertices = Box->Vertices;
    Mesh->Indices = Box->Indices;
    Mesh->Sections = Box->Sections;
    for (const char* SlotName : SlotNames)
    {
        FStaticMaterial Slot;
        Slot.MaterialSlotName = FName(SlotName);
        Mesh->StaticMaterials.Add(Slot);
    }
    Mesh->MarkGeometryChanged();
    return Mesh;
}

class FInventoryScene : public FMenusScene
{
public:
    FInventoryScene()
    {
        Start();
        Camera = Frame.World.Spawn<AActor>(FName("TestCamera"), FTransform(Eye));
        UCameraComponent* Lens = NewObject<UCameraComponent>(Camera, UCameraComponent::StaticClass(), FName("Lens"));
        Camera->SetRootComponent(Lens);
        Lens->RegisterComponent();
        Lens->SetWorldLocationAndRotation(Eye, FRotator(-20.0, 0.0, 0.0));
        Controller().SetViewTarget(Camera);
        TickSeconds(0.05);
    }

    UCorvaneObjectPlacementWidget* Panel() const { return Controller().ObjectPlacementWidget.Get(); }
    UCorvaneCreationModeComponent& Mode() const { return *Controller().CreationMode; }

    // A level bench standing on the floor at Location (its box centre 50 cm up).
    AStaticMeshActor* AddBench(const char* ActorName, const FVector& Location)
    {
        AStaticMeshActor* Bench = Frame.World.Spawn<AStaticMeshActor>(FName(ActorName), FTransform(Location + FVector(0.0, 0.0, 50.0)));
        Bench->GetStaticMeshComponent()->SetStaticMesh(MakeAssetMesh("SM_Bench"));
        Bench->GetStaticMeshComponent()->SetCollisionProfileName(FName("BlockAll"));
        return Bench;
    }

    FVector2D PixelOf(const FVector& Point) const
    {
        FVector2D Pixel;
        EXPECT_TRUE(Controller().ProjectWorldLocationToScreen(Point, Pixel)) << "the point is behind the camera";
        return Pixel;
    }

    // Stores Actor through the save tool of creation mode: C, the tool panel's save button, a click on it.
    void StoreWithTheSaveTool(AActor* Actor)
    {
        if (!Controller().IsCreationModeActive()) Driver.Key(EKeys::C);
        TickSeconds(0.05);
        if (Mode().CurrentTool != ECorvaneCreationTool::SaveToInventory) Driver.Click(FindOnePainted("인벤토리에 저장"));
        FVector Origin;
        FVector Extent;
        Actor->GetActorBounds(false, Origin, Extent);
        Driver.Click(PixelOf(Origin));
        TickSeconds(0.05);
    }

    TSharedPtr<SWidget> FindCard(const char* Title) const { return FindOnePainted(Title); }

    // Presses on the card, drags to To and releases there.
    void DragCardTo(const char* Title, const FVector2D& To)
    {
        const TSharedPtr<SWidget> Card = FindCard(Title);
        ASSERT_NE(Card, nullptr) << Title;
        Driver.Drag(FWidgetDriver::CenterOf(Card), To, 12);
        TickSeconds(0.05);
    }

    FVector Eye = FVector(-200.0, 0.0, 400.0);
    AActor* Camera = nullptr;
};
} // namespace InventoryTest
