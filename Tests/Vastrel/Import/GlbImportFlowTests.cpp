// A model from the open-file dialog to the inventory and through its background import: listing, duplicates,
// refusals, the queue, damaged and vanished files, and an import that never comes back.
#include "GlbPlaceTestWorld.h"

#include "Assets/GltfMeshData.h"
#include "World/StaticMesh.h"

#include <filesystem>
#include <future>

namespace
{
// Follows one file the whole way: the dialog returns it, the controller lists it and starts its
// import, and frames pass until the importer is idle. The checks then read the inventory entry and
// the controller's state.
TEST(GlbImportFlow, PickedFileIsListedAndPreloadedIntoItsEntry)
{
    FGlbPlaceWorld World;
    const FString Path = World.Write("chair.glb", BuildCubeGlb());
    ASSERT_TRUE(World.PickAndPreload(Path));

    ACorvanePlayerController* Controller = World.Controller();
    ASSERT_EQ(World.Dialog.Asked.size(), 1u);
    EXPECT_EQ(World.Dialog.Asked[0].Title, FString("공간에 배치할 GLB 모델 선택"));
    ASSERT_EQ(Controller->InventoryFiles.Num(), 1);
    const FCorvaneInventoryFileEntry& Entry = Controller->InventoryFiles[0];
    EXPECT_EQ(Entry.SourceFile, Path);
    EXPECT_EQ(Entry.DisplayName.ToString(), FString("chair.glb"));
    EXPECT_EQ(Entry.FileSizeBytes, int64(std::filesystem::file_size(Path.ToUtf8())));
    ASSERT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(Entry.CachedMesh.Get()));
    // The cube is 2 m across, which is 200 cm, and the extent is half of that.
    EXPECT_NEAR(Entry.CachedMesh->GetBounds().BoxExtent.X, 100.0, 0.01);
    EXPECT_EQ(Controller->LastGlbFolder, FString(std::filesystem::path(Path.ToUtf8()).parent_path().generic_string()));
    // A preload keeps the model in the entry only; nothing is being placed.
    EXPECT_FALSE(Controller->bGlbPlacing);
    EXPECT_EQ(Controller->UploadedGlbMesh.Get(), nullptr);
    EXPECT_EQ(World.Hint(), FString("GLB 미리보기 준비가 완료되었습니다. 인벤토리 슬롯을 드래그하면 반투명 모델이 표시됩니다."));
    EXPECT_TRUE(Controller->GetGlbImportStatus(Path).IsEmpty());
}

TEST(GlbImportFlow, TheSameFileIsListedOnceAndABadFileNever)
{
    FGlbPlaceWorld World;
    const FString Path = World.Write("lamp.glb", BuildCubeGlb());
    ASSERT_TRUE(World.PickAndPreload(Path));
    // Another name of the same file (through a link) is the same entry.
    const std::string Link = World.Files.PathOf("link-to-lamp.glb").ToUtf8();
    // The link has another path but leads to the same file, so comparing the path text alone would
    // list it twice.
    std::filesystem::create_symlink(Path.ToUtf8(), Link);
    ASSERT_TRUE(World.PickAndPreload(FString(Link.c_str())));
    EXPECT_EQ(World.Controller()->InventoryFiles.Num(), 1);
    EXPECT_EQ(World.Hint(), FString("이미 인벤토리에 등록된 GLB 파일입니다."));

    // On a file system that keeps case, a name in other letters is another (here: missing) file.
    FString Upper = Path;
    Upper.ReplaceInline(TEXT("lamp.glb"), TEXT("LAMP.glb"));
    // The count stays 1 for a duplicate as well; it is the hint that shows this name was treated
    // as a new file and refused for being missing.
    World.Dialog.Pick(Upper);
    World.Controller()->PickGlbFile();
    EXPECT_EQ(World.Controller()->InventoryFiles.Num(), 1);
    EXPECT_EQ(World.Hint(), FString("파일이 비어 있거나 올바른 GLB 파일이 아닙니다."));

    // The bytes are a valid GLB, so only the extension can be the reason for the refusal.
    World.Dialog.Pick(World.Write("notes.gltf", BuildCubeGlb()));
    World.Controller()->PickGlbFile();
    EXPECT_EQ(World.Hint(), FString("GLB 파일(.glb)만 선택할 수 있습니다."));
    EXPECT_EQ(World.Controller()->InventoryFiles.Num(), 1);
}

TEST(GlbImportFlow, CancelledDialogSaysNothingAndAFailedOneSaysSo)
{
    FGlbPlaceWorld World;
    // Gives the dialog something to overwrite: an unchanged hint is how silence shows.
    World.Controller()->SetInventoryHint(FText::FromString(FString("before")), 0.0f);
    World.Dialog.Answer(EFileDialogOutcome::Cancelled);
    World.Controller()->PickGlbFile();
    EXPECT_EQ(World.Hint(), FString("before"));
    World.Dialog.Answer(EFileDialogOutcome::Failed);
    World.Controller()->PickGlbFile();
    EXPECT_EQ(World.Hint(), FString("파일 선택 창을 열지 못했습니다. 다시 시도해 주세요."));
    EXPECT_TRUE(World.Controller()->InventoryFiles.IsEmpty());
}

TEST(GlbImportFlow, QueuedFilesImportOneAfterAnotherInOrder)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    // Sizes of 1, 2 and 3 m tell the meshes apart at the end.
    const FString A = World.Write("a.glb", BuildCubeGlb(1.0));
    const FString B = World.Write("b.glb", BuildCubeGlb(2.0));
    const FString C = World.Write("c.glb", BuildCubeGlb(3.0));
    // The first call starts its import at once, without waiting for a frame; the next two find the
    // importer busy and queue up. No frame may pass before the checks below, or A could already be
    // done.
    ASSERT_TRUE(Controller->RegisterGlbInInventory(A, true));
    ASSERT_TRUE(Controller->RegisterGlbInInventory(B, true));
    ASSERT_TRUE(Controller->RegisterGlbInInventory(C, true));
    // Asking again for a queued or running file changes nothing.
    Controller->RequestGlbPreload(B);
    Controller->RequestGlbPreload(A);
    EXPECT_EQ(Controller->CurrentGlbPath, A);
    EXPECT_EQ(Controller->GlbPreloadQueue.Num(), 2);
    EXPECT_EQ(Controller->GetGlbImportStatus(A).ToString(), FString("불러오는 중…"));
    EXPECT_EQ(Controller->GetGlbImportStatus(C).ToString(), FString("불러오기 대기 중…"));

    TArray<FString> Order;
    // The condition is asked before each frame and notes a path only when it differs from the last
    // one, so a file that takes many frames is entered once.
    ASSERT_TRUE(World.TickUntil([&] {
        if (Controller->bGlbImportInProgress && (Order.IsEmpty() || Order.Last() != Controller->CurrentGlbPath)) Order.Add(Controller->CurrentGlbPath);
        return !Controller->bGlbImportInProgress && Controller->GlbPreloadQueue.IsEmpty();
    }));
    EXPECT_EQ(Order, (TArray<FString>{A, B, C}));
    // Half extents are 50, 100 and 150 cm for a, b and c, so each mesh has reached the entry of
    // its own file.
    for (int32 Index = 0; Index < 3; ++Index)
        EXPECT_NEAR(Controller->InventoryFiles[Index].CachedMesh->GetBounds().BoxExtent.Z, 50.0 * (Index + 1), 0.01) << Index;
}

TEST(GlbImportFlow, DamagedFileFailsWithItsReasonAndTheQueueGoesOn)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    // Container and JSON stay well formed, so registering accepts the file and only the import
    // finds the damage. Accessor 0 is the positions' because the cube is the first thing added.
    FGlbBuilder Broken;
    Broken.AddCubeMesh();
    // The positions' accessor claims far more vertices than its view holds.
    Broken.Json["accessors"][0]["count"] = 100000;
    const FString Damaged = World.Write("damaged.glb", Broken.Build());
    const FString Good = World.Write("good.glb", BuildCubeGlb());
    ASSERT_TRUE(Controller->RegisterGlbInInventory(Damaged, false));
    ASSERT_TRUE(Controller->RegisterGlbInInventory(Good, false));
    ASSERT_TRUE(World.TickUntilIdle());
    // The failed file keeps its place in the list, without a mesh, so Good is still entry 1.
    EXPECT_EQ(Controller->InventoryFiles[0].CachedMesh.Get(), nullptr);
    EXPECT_EQ(Controller->GetGlbImportStatus(Damaged).ToString(), FString("배치할 정적 메시를 찾지 못했습니다. 현재는 리깅 캐릭터가 아닌 정적 GLB를 지원합니다."));
    EXPECT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(Controller->InventoryFiles[1].CachedMesh.Get()));
    EXPECT_FALSE(Controller->bGlbPreloadInProgress);
}

TEST(GlbImportFlow, FileDeletedAfterListingFailsItsImportWithTheCheckText)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    // The first file keeps the importer busy, so the second waits in the queue while it is deleted.
    const FString First = World.Write("first.glb", BuildCubeGlb());
    const FString Gone = World.Write("gone.glb", BuildCubeGlb());
    ASSERT_TRUE(Controller->RegisterGlbInInventory(First, false));
    ASSERT_TRUE(Controller->RegisterGlbInInventory(Gone, false));
    // Has to come before the first tick. The file was sound when it was listed, so it is the check
    // made when its turn comes that fails.
    std::filesystem::remove(Gone.ToUtf8());
    ASSERT_TRUE(World.TickUntilIdle());
    EXPECT_EQ(Controller->InventoryFiles.Num(), 2);
    EXPECT_EQ(Controller->GetGlbImportStatus(Gone).ToString(), FString("파일이 비어 있거나 올바른 GLB 파일이 아닙니다."));
    // A direct start is refused too, and must not leave the importer marked as busy.
    EXPECT_FALSE(Controller->StartGlbImport(Gone));
    EXPECT_FALSE(Controller->bGlbImportInProgress);
}

TEST(GlbImportFlow, ImportThatNeverReturnsEndsWithAFailureAfterItsTime)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    // Declared after World and so destroyed before it: if an assertion ends the test early, the
    // broken promise also ends the loader's wait.
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    Controller->GlbImporter = MakeUnique<FGltfImporter>([Released](const FString&, FString& OutError) -> TSharedPtr<FGltfMeshData> {
        Released.wait();
        OutError = FString("released");
        return nullptr;
    });
    const FString Path = World.Write("stuck.glb", BuildCubeGlb());
    ASSERT_TRUE(Controller->RegisterGlbInInventory(Path, false));
    ASSERT_TRUE(Controller->bGlbImportInProgress);
    // Frames of a full second let the limit pass in game time without a real wait. With a limit of
    // T seconds the first checks come at about T - 2 and the next at about T + 2.
    World.Frame.Tick(int32(ACorvanePlayerController::GlbImportTimeoutSeconds) - 2, 1.0f);
    EXPECT_TRUE(Controller->bGlbImportInProgress);
    EXPECT_EQ(Controller->GetGlbImportStatus(Path).ToString(), FString("불러오는 중…"));
    World.Frame.Tick(4, 1.0f);
    EXPECT_FALSE(Controller->bGlbImportInProgress);
    EXPECT_FALSE(Controller->bGlbPreloadInProgress);
    EXPECT_EQ(Controller->GetGlbImportStatus(Path).ToString(), FString("GLB 모델을 불러오는 데 너무 오래 걸려 중단했습니다. 파일을 확인하고 다시 시도해 주세요."));
    // Lets the loader return, after its import was given up and before its importer is replaced.
    Release.set_value();
    // The next import starts again.
    Controller->GlbImporter = MakeUnique<FGltfImporter>();
    EXPECT_TRUE(Controller->StartGlbImport(Path));
}

TEST(GlbImportFlow, RestoreReplacesTheInventoryAndPreloadsSilently)
{
    FGlbPlaceWorld World;
    ACorvanePlayerController* Controller = World.Controller();
    const FString Old = World.Write("old.glb", BuildCubeGlb());
    ASSERT_TRUE(World.PickAndPreload(Old));
    const FString A = World.Write("saved-a.glb", BuildCubeGlb());
    const FString B = World.Write("saved-b.glb", BuildCubeGlb());
    // The missing file in the middle is left out and the others keep their order, so B becomes
    // entry 1.
    Controller->RestoreInventoryGlbFiles({A, World.Files.PathOf("missing.glb"), B});
    ASSERT_EQ(Controller->InventoryFiles.Num(), 2);
    EXPECT_EQ(Controller->InventoryFiles[0].SourceFile, A);
    EXPECT_EQ(Controller->InventoryFiles[1].SourceFile, B);
    ASSERT_TRUE(World.TickUntilIdle());
    // B is the last to be imported, so its mesh shows that the queue ran to the end.
    EXPECT_TRUE(ACorvanePlayerController::IsUsableStaticMesh(Controller->InventoryFiles[1].CachedMesh.Get()));
}
} // namespace
