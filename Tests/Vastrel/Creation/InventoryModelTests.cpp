// Models through the inventory panel: the add button lists a picked file, its card drags the model onto the floor,
// a model ready to place follows the cursor and is placed by the panel's full-screen layer (press chooses the
// point, moving turns it, release places it, the wheel scales it, the right button cancels), and a placed model
// stored with the save tool goes back in as its file.
#include "../Import/GlbPlaceTestWorld.h"
#include "InventoryTestScene.h"

#include "World/ActorIterator.h"

#include <chrono>
#include <thread>

using namespace InventoryTest;

namespace
{
// A floor point on the right of the screen, clear of the panel on the left.
const FVector FloorPoint(900.0, 250.0, 0.0);

// Frames until Done holds; the importer works on its own thread, so each frame also gives it some real time.
bool TickUntil(FInventoryScene& Scene, const std::function<bool()>& Done)
{
    for (int32 Frame = 0; Frame < 3000 && !Done(); ++Frame)
    {
        Scene.TickSeconds(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Done();
}

TArray<ACorvaneCreatedProp*> PlacedModels(const FInventoryScene& Scene)
{
    TArray<ACorvaneCreatedProp*> Placed;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(Scene.Frame.GetWorld()))
        if (Prop != Scene.Controller().UploadedGlbPreviewActor.Get() && Prop->ActorHasTag(FName("Corvane.UploadedGLB"))) Placed.Add(Prop);
    return Placed;
}

// Opens the panel with its key and imports the file as a model to place (no preload: the import's end shows the
// preview under the cursor).
bool ImportForPlacing(FInventoryScene& Scene, const FString& Path)
{
    Scene.Driver.Key(EKeys::I);
    Scene.TickSeconds(0.05);
    ACorvanePlayerController& Controller = Scene.Controller();
    return Controller.bInventoryPanelOpen && Controller.StartGlbImport(Path) &&
           TickUntil(Scene, [&Controller] { return !Controller.bGlbImportInProgress; }) && Controller.bGlbPlacing;
}
} // namespace

TEST(InventoryModels, APickedFileGetsACardThatDragsTheModelOntoTheFloorAndStoresBackAsItsFile)
{
    FInventoryScene Scene;
    FGlbTestFolder Files;
    FGlbDialogStandIn Dialog;
    const FString Chair = Files.Write("chair.glb", BuildCubeGlb(1.0));
    Scene.Driver.Key(EKeys::I);
    Scene.TickSeconds(0.05);
    Dialog.Pick(Chair);
    Scene.Driver.Click(Scene.FindOnePainted("파일 추가"));
    ASSERT_TRUE(TickUntil(Scene, [&Scene] { return !Scene.Controller().bGlbImportInProgress && Scene.Controller().GlbPreloadQueue.IsEmpty(); }));
    Scene.TickSeconds(0.05);
    for (const char* Text : {"chair.glb", "GLB", "1개"}) EXPECT_NE(Scene.FindOnePainted(Text), nullptr) << Text;

    // Dragged onto the floor: the ghost follows, the drop places the model there.
    const FVector2D Target = Scene.PixelOf(FloorPoint);
    const FVector2D CardCentre = FWidgetDriver::CenterOf(Scene.FindCard("chair.glb"));
    Scene.Driver.Press(CardCentre);
    for (int32 Step = 1; Step <= 12; ++Step) Scene.Driver.MoveTo(FMath::Lerp(CardCentre, Target, Step / 12.0));
    ASSERT_TRUE(Scene.Controller().bGlbGhostShown);
    ACorvaneCreatedProp* Ghost = Scene.Controller().UploadedGlbPreviewActor.Get();
    ASSERT_NE(Ghost, nullptr);
    EXPECT_FALSE(Ghost->IsHidden());
    EXPECT_NEAR(Scene.Controller().GlbChosenPoint.X, FloorPoint.X, 2.0);
    Scene.Driver.Release(Target);
    Scene.TickSeconds(0.05);
    TArray<ACorvaneCreatedProp*> Placed = PlacedModels(Scene);
    ASSERT_EQ(Placed.Num(), 1);
    EXPECT_EQ(Placed[0], Ghost);
    EXPECT_NEAR(Placed[0]->GetActorLocation().X, FloorPoint.X, 2.0);
    EXPECT_NEAR(Placed[0]->GetComponentsBoundingBox().Min.Z, 1.0, 0.5);
    EXPECT_NE(Scene.FindOnePainted("드롭한 위치에 GLB를 배치했습니다."), nullptr);

    // Stored with the save tool while its file is listed: the list stays as it is and says so.
    Scene.StoreWithTheSaveTool(Placed[0]);
    EXPECT_EQ(Scene.Controller().InventoryFiles.Num(), 1);
    EXPECT_EQ(Scene.Controller().InventoryHint.ToString(), FString("이미 인벤토리에 등록된 GLB 파일입니다."));
    // Once the list no longer holds it, storing lists the file again, not a map object.
    Scene.Controller().RestoreInventoryGlbFiles({});
    EXPECT_TRUE(Scene.Controller().AddActorToInventory(Placed[0]));
    ASSERT_EQ(Scene.Controller().InventoryFiles.Num(), 1);
    EXPECT_EQ(Scene.Controller().InventoryFiles[0].SourceFile, Chair);
    EXPECT_TRUE(Scene.Controller().InventoryFiles[0].StaticMeshPath.IsNull());
    EXPECT_TRUE(IsValid(Placed[0]) && !Placed[0]->IsHidden()) << "storing leaves the model where it stands";
}

TEST(InventoryModels, TheFullScreenLayerPlacesAModelByPressTurnAndRelease)
{
    FInventoryScene Scene;
    FGlbTestFolder Files;
    ASSERT_TRUE(ImportForPlacing(Scene, Files.Write("table.glb", BuildCubeGlb(1.0))));
    ACorvanePlayerController& Controller = Scene.Controller();
    const FVector2D Target = Scene.PixelOf(FloorPoint);
    Scene.Driver.MoveTo(Target);
    Scene.TickSeconds(0.02);
    EXPECT_TRUE(Controller.bGlbPointChosen);

    // The wheel scales the preview, two notches of 15 %.
    EXPECT_TRUE(Scene.Driver.Wheel(Target, 2.0f));
    EXPECT_NEAR(Controller.GlbPreviewScale, 1.3225f, 1e-4);
    // A press over the panel's own card belongs to the panel: no point is chosen.
    Scene.Driver.Press(FWidgetDriver::CenterOf(Scene.FindOnePainted("오브젝트 슬롯")));
    Scene.Driver.Release(FWidgetDriver::CenterOf(Scene.FindOnePainted("오브젝트 슬롯")));
    EXPECT_FALSE(Controller.bGlbRotating);
    EXPECT_TRUE(Controller.bGlbPlacing);

    // Press on the floor, move 100 pixels right (35 degrees), release: placed there, turned and scaled.
    Scene.Driver.Press(Target);
    EXPECT_TRUE(Controller.bGlbRotating);
    Scene.Driver.MoveTo(Target + FVector2D(100.0, 0.0));
    EXPECT_NEAR(Controller.GlbPreviewYaw, 35.0f, 1e-3);
    Scene.Driver.Release(Target + FVector2D(100.0, 0.0));
    Scene.TickSeconds(0.02);
    const TArray<ACorvaneCreatedProp*> Placed = PlacedModels(Scene);
    ASSERT_EQ(Placed.Num(), 1);
    EXPECT_FALSE(Controller.bGlbPlacing);
    EXPECT_NEAR(Placed[0]->GetActorLocation().X, FloorPoint.X, 2.0);
    EXPECT_NEAR(Placed[0]->GetActorLocation().Y, FloorPoint.Y, 2.0);
    EXPECT_NEAR(Placed[0]->GetActorRotation().Yaw, 35.0, 1e-3);
    EXPECT_NEAR(Placed[0]->GetActorScale3D().X, 1.3225, 1e-4);
    EXPECT_NE(Scene.FindOnePainted("GLB 배치 완료 · 창조모드(C)에서 W/E/R로 더 세밀하게 편집할 수 있습니다."), nullptr);
    // With nothing to place the layer lets the wheel through to the camera again (a notch down draws it back).
    const float Arm = Controller.DesiredArmLength;
    Scene.Driver.Wheel(Target, -1.0f);
    EXPECT_GT(Controller.DesiredArmLength, Arm);
}

TEST(InventoryModels, TheRightButtonAndAPressOnNoSurfaceKeepTheWorldAsItWas)
{
    FInventoryScene Scene;
    FGlbTestFolder Files;
    ASSERT_TRUE(ImportForPlacing(Scene, Files.Write("vase.glb", BuildCubeGlb(0.5))));
    ACorvanePlayerController& Controller = Scene.Controller();
    // Into the sky: the press is used up, placing goes on and says why.
    Scene.Driver.Press(FVector2D(1500.0, 40.0));
    Scene.Driver.Release(FVector2D(1500.0, 40.0));
    EXPECT_TRUE(Controller.bGlbPlacing);
    EXPECT_FALSE(Controller.bGlbRotating);
    EXPECT_EQ(Controller.InventoryHint.ToString(), FString("바닥이나 평평한 공간 위에 모델을 배치해 주세요."));

    const FVector2D Target = Scene.PixelOf(FloorPoint);
    Scene.Driver.Press(Target, EKeys::RightMouseButton);
    Scene.Driver.Release(Target, EKeys::RightMouseButton);
    Scene.TickSeconds(0.02);
    EXPECT_FALSE(Controller.bGlbPlacing);
    EXPECT_EQ(Controller.UploadedGlbPreviewActor.Get(), nullptr);
    EXPECT_FALSE(Controller.bOrbitingCamera) << "the right press went to the placement, not the camera";
    EXPECT_TRUE(PlacedModels(Scene).IsEmpty());
}
