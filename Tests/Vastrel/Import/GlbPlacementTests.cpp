// Placing a loaded model through the controller's input: the preview following the floor under the cursor, the
// wheel, the click and drag that turn it, the release that places it lit and solid, the cancels, and the
// inventory drag's ghost and drop.
#include "GlbPlaceTestWorld.h"

#include "Input/Key.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

namespace
{
// Imports the file for placing (not as a preload) and waits for its preview.
bool ImportForPlacing(FGlbPlaceWorld& World, const FString& Path)
{
    ACorvanePlayerController* Controller = World.Controller();
    if (!Controller->StartGlbImport(Path)) return false;
    // The progress flag also clears when an import fails or its result is dropped, so the end of
    // the import alone does not prove there is a preview; bGlbPlacing does.
    return World.TickUntil([Controller] { return !Controller->bGlbImportInProgress; }) && Controller->bGlbPlacing;
}

// Shared by the static mesh and the runtime mesh routes, so both must end in the same placed
// state. A failed ASSERT leaves only this function, and the calling test goes on.
void ExpectPlacedModel(const ACorvaneCreatedProp* Prop, const FString& SourceFile, double FloorZ)
{
    ASSERT_NE(Prop, nullptr);
    EXPECT_TRUE(Prop->ActorHasTag(FName("Corvane.UploadedGLB")));
    EXPECT_TRUE(Prop->ActorHasTag(FName("Corvane.CreationObject")));
    EXPECT_EQ(Prop->SourceGlbFile, SourceFile);
    EXPECT_FALSE(Prop->IsHidden());
    EXPECT_TRUE(Prop->GetActorEnableCollision());
    // A parsed model draws through its runtime mesh component, any other through the static mesh
    // component. The casts give both branches one common type.
    const UMeshComponent* Mesh = Prop->HasRuntimeGlbMesh() ? static_cast<const UMeshComponent*>(Prop->RuntimeGlbMeshComponent.Get())
                                                           : static_cast<const UMeshComponent*>(Prop->GetStaticMeshComponent());
    EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    EXPECT_EQ(Mesh->GetCollisionProfileName(), FName("BlockAllDynamic"));
    // Channel 2 is what the model shares with its fill light; channel 0 keeps it lit by the lights
    // on the default channel.
    EXPECT_TRUE(Mesh->LightingChannels.bChannel0 && !Mesh->LightingChannels.bChannel1 && Mesh->LightingChannels.bChannel2);
    // Every slot: a dynamic instance of a glTF parent asset, with the glTF factors.
    ASSERT_GE(Mesh->GetNumMaterials(), 1);
    const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(0));
    ASSERT_NE(Material, nullptr);
    ASSERT_NE(Material->GetParent(), nullptr);
    EXPECT_TRUE(Material->GetParent()->IsAsset());
    EXPECT_EQ(Material->GetParent()->GetPathName(), FString("/InterchangeAssets/gltf/MaterialInstances/MI_Default_Opaque.MI_Default_Opaque"));
    FLinearColor BaseColor;
    ASSERT_TRUE(Material->GetVectorParameterValue(FName("BaseColorFactor"), BaseColor));
    EXPECT_NEAR(BaseColor.R, 0.8f, 1e-5);
    // Starts away from the expected 0, so the comparison cannot pass on the initial value.
    float Metallic = 1.0f;
    ASSERT_TRUE(Material->GetScalarParameterValue(FName("MetallicFactor"), Metallic));
    EXPECT_FLOAT_EQ(Metallic, 0.0f);
    // The fill light lights channel 2 only and hangs over the model.
    const UPointLightComponent* Light = Prop->FindComponentByClass<UPointLightComponent>();
    ASSERT_NE(Light, nullptr);
    EXPECT_TRUE(Light->IsRegistered());
    EXPECT_FALSE(Light->CastShadows);
    EXPECT_TRUE(!Light->LightingChannels.bChannel0 && !Light->LightingChannels.bChannel1 && Light->LightingChannels.bChannel2);
    EXPECT_FLOAT_EQ(Light->Intensity, 900.0f);
    EXPECT_GT(Light->GetComponentLocation().Z, Prop->GetComponentsBoundingBox().Max.Z);
    // Standing on the floor, 1 cm above it.
    EXPECT_NEAR(Prop->GetComponentsBoundingBox().Min.Z, FloorZ + 1.0, 0.5);
}

// Walks one placement from import to release. The order matters: the cursor must have found a
// floor point before the wheel and the drag are checked, and the release acts on the point that
// the click fixed.
TEST(GlbPlacement, PreviewFollowsTheFloorScalesTurnsAndPlacesOnRelease)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    const FString Path = World.Write("table.glb", BuildCubeGlb());
    ASSERT_TRUE(ImportForPlacing(World, Path));
    EXPECT_EQ(World.Hint(), FString("불러오기 완료 · 클릭: 배치 · 드래그: 회전 · 휠: 크기 · 우클릭/Esc: 취소"));
    ACorvaneCreatedProp* Preview = Controller->UploadedGlbPreviewActor.Get();
    ASSERT_NE(Preview, nullptr);

    // The cursor over the floor's origin: the preview stands there, translucent and inert.
    World.Frame.Tick();
    EXPECT_TRUE(Controller->bGlbPointChosen);
    EXPECT_LT(Controller->GlbChosenPoint.Size(), 1.0);
    EXPECT_FALSE(Preview->IsHidden());
    EXPECT_FALSE(Preview->GetActorEnableCollision());
    // The static mesh route draws the translucent preview with a separate procedural mesh, so the
    // model's own component has to be invisible or both would show.
    const UProceduralMeshComponent* Ghost = Controller->UploadedGlbGhostProceduralMesh.Get();
    ASSERT_NE(Ghost, nullptr);
    EXPECT_EQ(Ghost->GetMaterial(0), Controller->UploadedGlbDragPreviewMaterial.Get());
    EXPECT_FALSE(Preview->GetStaticMeshComponent()->IsVisible());

    // A cursor over a wall hides it.
    World.SpawnWall();
    // The wall fills the view at the top of the screen, and its face is too steep to be accepted.
    // That clears the chosen point as well as hiding the preview.
    World.Input().SetMousePosition(FGlbPlaceWorld::ScreenTop);
    World.Frame.Tick();
    EXPECT_FALSE(Controller->bGlbPointChosen);
    EXPECT_TRUE(Preview->IsHidden());
    // Back to the floor, so the wheel and the click below start from a valid point again.
    World.Input().SetMousePosition(FGlbPlaceWorld::ScreenCentre);
    World.Frame.Tick();

    // Two wheel notches up through the controller's binding.
    World.Input().Wheel(2);
    // 1.15^2 = 1.3225, which the hint shows as 132 %.
    EXPECT_NEAR(Controller->GlbPreviewScale, 1.3225f, 1e-4);
    EXPECT_EQ(World.Hint(), FString("클릭: 배치 · 드래그: 회전 · 휠: 크기(132%) · 우클릭/Esc: 취소"));
    // Scaling must seat the model again: its bottom stays 1 cm above the floor instead of growing
    // through it. The argument includes components without collision, which the inert preview
    // needs.
    EXPECT_NEAR(Preview->GetComponentsBoundingBox(true).Min.Z, 1.0, 0.5);

    // Click, drag 100 pixels right (the frame's update follows the same viewport pixels), release.
    ASSERT_TRUE(Controller->ChooseGlbPlacementPoint(FGlbPlaceWorld::ScreenCentre));
    World.Input().SetMousePosition(FGlbPlaceWorld::ScreenCentre + FVector2D(100.0, 30.0));
    World.Frame.Tick();
    // 100 pixels * 0.35 = 35 degrees; the 30 vertical pixels have no effect.
    EXPECT_NEAR(Controller->GlbPreviewYaw, 35.0f, 1e-3);
    EXPECT_LT(Controller->GlbChosenPoint.Size(), 1.0);
    // The release gets the same position as the last frame, so the yaw stays at 35.
    ASSERT_TRUE(Controller->ConfirmGlbPlacement(FGlbPlaceWorld::ScreenCentre + FVector2D(100.0, 30.0)));

    EXPECT_FALSE(Controller->bGlbPlacing);
    EXPECT_EQ(Controller->UploadedGlbPreviewActor.Get(), nullptr);
    // The preview actor itself becomes the placed model rather than being replaced by a copy, so
    // the pointer taken before the release is still the one to check.
    EXPECT_EQ(Controller->LastPlacedUploadedGlbActor.Get(), Preview);
    EXPECT_NEAR(Preview->GetActorRotation().Yaw, 35.0, 1e-3);
    EXPECT_NEAR(Preview->GetActorScale3D().X, 1.3225, 1e-4);
    EXPECT_EQ(World.Hint(), FString("GLB 배치 완료 · 창조모드(C)에서 W/E/R로 더 세밀하게 편집할 수 있습니다."));
    ExpectPlacedModel(Preview, Path, 0.0);
    // The ghost has to go with the placement, or the translucent mesh would remain over the solid
    // one.
    EXPECT_EQ(Controller->UploadedGlbGhostProceduralMesh.Get(), nullptr);
}

TEST(GlbPlacement, ClickAwayFromAnySurfaceKeepsPlacingAndSaysWhy)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    ASSERT_TRUE(ImportForPlacing(World, World.Write("vase.glb", BuildCubeGlb())));
    World.SpawnWall();
    // A refused click must not start a turn or end the placement, so the player can try another
    // spot with the same preview.
    EXPECT_FALSE(Controller->ChooseGlbPlacementPoint(FGlbPlaceWorld::ScreenTop));
    EXPECT_TRUE(Controller->bGlbPlacing);
    EXPECT_FALSE(Controller->bGlbRotating);
    EXPECT_EQ(World.Hint(), FString("바닥이나 평평한 공간 위에 모델을 배치해 주세요."));
    EXPECT_TRUE(World.PlacedModels().IsEmpty());
}

TEST(GlbPlacement, RightButtonAndEscapeCancelAndTheQueueResumes)
{
    const FKey CancelKeys[] = {EKeys::RightMouseButton, EKeys::Escape};
    for (const FKey& Key : CancelKeys)
    {
        // A fresh world for each key, so the second cancel does not depend on what the first one
        // left behind.
        FGlbPlaceWorld World;
        ACorvanePlayerController* Controller = World.Controller();
        ASSERT_TRUE(ImportForPlacing(World, World.Write("bench.glb", BuildCubeGlb())));
        // A file listed while placing waits for the placement to end.
        ASSERT_TRUE(Controller->RegisterGlbInInventory(World.Write("later.glb", BuildCubeGlb()), false));
        // Three frames give the queue a chance to start; it must stay idle while the first model
        // is still being placed.
        World.Frame.Tick(3);
        EXPECT_FALSE(Controller->bGlbImportInProgress) << Key.ToString().ToUtf8();
        World.Input().Tap(Key);
        EXPECT_FALSE(Controller->bGlbPlacing) << Key.ToString().ToUtf8();
        EXPECT_EQ(Controller->UploadedGlbPreviewActor.Get(), nullptr);
        EXPECT_FLOAT_EQ(Controller->GlbPreviewScale, 1.0f);
        EXPECT_TRUE(World.PlacedModels().IsEmpty());
        // With the placement cancelled, the waiting file loads without another request. It was
        // registered last, so its mesh is found in the last inventory entry.
        ASSERT_TRUE(World.TickUntilIdle());
        EXPECT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(Controller->InventoryFiles.Last().CachedMesh.Get())) << Key.ToString().ToUtf8();
    }
}

TEST(GlbPlacement, ClosedInventoryDropsAPickedImportsResult)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    ASSERT_TRUE(Controller->StartGlbImport(World.Write("late.glb", BuildCubeGlb())));
    // Closed after the import has started but before it ends. The result then arrives with nobody
    // waiting for it, so neither a preview nor a held mesh may remain. ImportForPlacing does not
    // fit here, because it demands a placement.
    Controller->bInventoryPanelOpen = false;
    ASSERT_TRUE(World.TickUntil([Controller] { return !Controller->bGlbImportInProgress; }));
    EXPECT_FALSE(Controller->bGlbPlacing);
    EXPECT_EQ(Controller->UploadedGlbMesh.Get(), nullptr);
}

TEST(GlbPlacement, InventoryDragShowsTheGhostAndTheDropPlacesTheModel)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    const FString Path = World.Write("statue.glb", BuildCubeGlb(120.0));
    // The model has to be loaded before the drag begins; a drag of an unloaded entry is refused.
    ASSERT_TRUE(World.PickAndPreload(Path));
    ASSERT_TRUE(Controller->BeginGlbInventoryDrag(0));
    EXPECT_TRUE(Controller->bInventoryDragActive);
    EXPECT_TRUE(Controller->bGlbGhostShown);
    // 120 m across starts 3 m across.
    EXPECT_NEAR(Controller->GlbPreviewScale, 0.025f, 1e-5);
    EXPECT_EQ(World.Hint(), FString("GLB를 드래그 중입니다. 반투명 모델을 바닥이나 평평한 표면 위에 놓으세요."));

    // While the drag runs, the drag-over moves the ghost, not the controller's stale cursor.
    World.SpawnWall();
    World.Input().SetMousePosition(FGlbPlaceWorld::ScreenTop);
    Controller->UpdateGlbDragGhost(FGlbPlaceWorld::ScreenCentre);
    World.Frame.Tick();
    EXPECT_TRUE(Controller->bGlbPointChosen);
    EXPECT_FALSE(Controller->UploadedGlbPreviewActor->IsHidden());

    // A drop chooses the point and confirms it in one call, without a separate click and release.
    // The model is already loaded, so the drop completes at once and leaves nothing pending.
    ASSERT_TRUE(Controller->DropGlbInventoryItem(0, FGlbPlaceWorld::ScreenCentre));
    EXPECT_EQ(World.Hint(), FString("드롭한 위치에 GLB를 배치했습니다."));
    EXPECT_FALSE(Controller->bInventoryDragActive);
    EXPECT_FALSE(Controller->bGlbDropPending);
    const TArray<ACorvaneCreatedProp*> Placed = World.PlacedModels();
    ASSERT_EQ(Placed.Num(), 1);
    ExpectPlacedModel(Placed[0], Path, 0.0);
    EXPECT_NEAR(Placed[0]->GetActorScale3D().X, 0.025, 1e-5);
    // The entry keeps its model: a second drag needs no import.
    ASSERT_TRUE(Controller->BeginGlbInventoryDrag(0));
    EXPECT_FALSE(Controller->bGlbImportInProgress);
    // Cancelling removes only the ghost of the second drag; the model from the first drop stays.
    Controller->CancelGlbDragGhost();
    EXPECT_EQ(Controller->UploadedGlbPreviewActor.Get(), nullptr);
    EXPECT_EQ(World.PlacedModels().Num(), 1);
}

TEST(GlbPlacement, DragOfAModelNotLoadedYetAsksForItInstead)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    ASSERT_TRUE(Controller->RegisterGlbInInventory(World.Write("slow.glb", BuildCubeGlb()), false));
    // With no placement or other import in the way, registering starts the load at once. The drag
    // below therefore meets an entry whose mesh is not there yet.
    ASSERT_TRUE(Controller->bGlbImportInProgress);
    EXPECT_FALSE(Controller->BeginGlbInventoryDrag(0));
    EXPECT_FALSE(Controller->bInventoryDragActive);
    ASSERT_TRUE(World.TickUntilIdle());
    // The same call succeeds once the load is done, so the earlier refusal leaves nothing that
    // blocks a later drag.
    EXPECT_TRUE(Controller->BeginGlbInventoryDrag(0));
}

TEST(GlbPlacement, ParsedModelPlacesAsARuntimeMeshWithItsMaterials)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    // Must be set before the import starts, since it decides which reader the import uses.
    Controller->bParseGlbWithFallbackReader = true;
    const FString Path = World.Write("parsed.glb", BuildCubeGlb());
    ASSERT_TRUE(ImportForPlacing(World, Path));
    ASSERT_TRUE(IsGlbDataReady(Controller->UploadedGlbParsedData));
    ACorvaneCreatedProp* Preview = Controller->UploadedGlbPreviewActor.Get();
    ASSERT_TRUE(Preview->HasRuntimeGlbMesh());
    // Unlike the static mesh route, the ghost here is the model's own runtime mesh wearing the
    // preview material, not a second component.
    EXPECT_EQ(Controller->UploadedGlbGhostProceduralMesh.Get(), Preview->RuntimeGlbMeshComponent.Get());
    World.Frame.Tick();
    ASSERT_TRUE(Controller->ChooseGlbPlacementPoint(FGlbPlaceWorld::ScreenCentre));
    ASSERT_TRUE(Controller->ConfirmGlbPlacement(FGlbPlaceWorld::ScreenCentre));
    ExpectPlacedModel(Preview, Path, 0.0);
    // Because ghost and model share a component, placing has to swap the preview material for the
    // real one; otherwise the placed model would stay translucent.
    EXPECT_NE(Preview->RuntimeGlbMeshComponent->GetMaterial(0), Controller->UploadedGlbDragPreviewMaterial.Get());
}

TEST(GlbPlacement, ParserFailureNamesItsReason)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    Controller->bParseGlbWithFallbackReader = true;
    FGlbBuilder SecondBuffer;
    SecondBuffer.AddCubeMesh();
    SecondBuffer.Json["buffers"].push_back({{"byteLength", 4}, {"uri", "data:application/octet-stream;base64,AAAAAA=="}});
    // Moves the first view's data to the added buffer, which the fallback reader does not accept
    // as geometry. The view is shortened along with it to fit the 4 bytes declared there.
    SecondBuffer.Json["bufferViews"][0]["buffer"] = 1;
    SecondBuffer.Json["bufferViews"][0]["byteLength"] = 4;
    const FString Path = World.Write("second-buffer.glb", SecondBuffer.Build());
    ASSERT_TRUE(Controller->StartGlbImport(Path));
    ASSERT_TRUE(World.TickUntil([Controller] { return !Controller->bGlbImportInProgress; }));
    EXPECT_FALSE(Controller->bGlbPlacing);
    // The hint joins a fixed sentence with the reader's own reason, so a change to either text
    // breaks this comparison.
    EXPECT_EQ(World.Hint(), FString("GLB 메시를 불러오지 못했습니다. The PIE fallback requires geometry in GLB buffer 0."));
}
} // namespace
