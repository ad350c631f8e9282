// The model half of dragging a GLB slot out of the inventory: the translucent ghost under the pointer, the drop
// that places the model at once (or after its import) and the end of the ghost. The inventory's drag operations
// hand GLB entries to these.
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "World/StaticMesh.h"
#include "World/Texture.h"

namespace
{
FText Hint(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

constexpr float DragHintSeconds = 5.0f;
} // namespace

// Works from a model already in memory: an entry with neither a usable mesh nor parsed data is
// sent to the preload queue and the user is asked to drag again. Returns true only once the ghost
// exists.
bool ACorvanePlayerController::BeginGlbInventoryDrag(int32 Index)
{
    if (!bInventoryPanelOpen || !InventoryFiles.IsValidIndex(Index) || InventoryFiles[Index].SourceFile.IsEmpty() || bGlbImportInProgress)
    {
        CancelGlbDragGhost();
        return false;
    }
    const FCorvaneInventoryFileEntry Entry = InventoryFiles[Index];
    if (!IsUsableStaticMesh(Entry.CachedMesh.Get()) && !IsGlbDataReady(Entry.ParsedGlbData))
    {
        RequestGlbPreload(Entry.SourceFile);
        // Set after RequestGlbPreload, because that call can start the import at once and
        // StartGlbImport writes a loading hint of its own.
        SetInventoryHint(Hint("GLB 드래그 미리보기를 준비하고 있습니다. 준비 완료 후 다시 드래그해 주세요."), DragHintSeconds);
        CancelGlbDragGhost();
        return false;
    }
    ClearGlbPlacementPreview(FString("InventoryDrag"));
    DraggedInventorySlot = Index;
    bInventoryDragActive = true;
    CurrentGlbPath = Entry.SourceFile;
    UploadedGlbMesh = Entry.CachedMesh;
    UploadedGlbParsedData = Entry.ParsedGlbData;
    UploadedGlbImportedTextures = Entry.CachedTextures;
    UploadedGlbTextureCount = 0;
    // CachedTextures can hold null entries, so three entries with one null give a count of 2.
    for (const TObjectPtr<UTexture>& Texture : UploadedGlbImportedTextures)
        if (IsValid(Texture.Get())) ++UploadedGlbTextureCount;
    GlbPreviewScale = GetDefaultGlbPreviewScale();
    GlbPreviewYaw = 0.0f;
    if (CreateUploadedGlbPreview())
    {
        bGlbGhostShown = true;
        SetInventoryHint(Hint("GLB를 드래그 중입니다. 반투명 모델을 바닥이나 평평한 표면 위에 놓으세요."), 0.0f);
        return true;
    }
    // ProcessGlbPreloadQueue starts nothing while this flag is set, so a drag without a ghost must
    // not leave it on.
    bInventoryDragActive = false;
    DraggedInventorySlot = -1;
    SetInventoryHint(Hint("GLB 드래그 미리보기를 만들지 못했습니다."), DragHintSeconds);
    return false;
}

void ACorvanePlayerController::UpdateGlbDragGhost(const FVector2D& ScreenPosition)
{
    if (!bInventoryDragActive || !bGlbGhostShown || !IsValid(UploadedGlbPreviewActor.Get())) return;
    FVector Point;
    if (TraceGlbPlacementSurface(ScreenPosition, Point))
        PlaceGlbPreviewAt(Point);
    else
        HideGlbPreview();
}

bool ACorvanePlayerController::DropGlbInventoryItem(int32 Index, const FVector2D& ScreenPosition)
{
    // CancelGlbDragGhost resets DraggedInventorySlot to -1, which no valid index equals, so a drop
    // that arrives after a cancel ends here.
    if (!bInventoryPanelOpen || !InventoryFiles.IsValidIndex(Index) || Index != DraggedInventorySlot)
    {
        CancelGlbDragGhost();
        return false;
    }
    FVector Point;
    if (!TraceGlbPlacementSurface(ScreenPosition, Point))
    {
        // If the pointer misses a surface at release, the drop still counts when the ghost had a
        // chosen point; that point is used instead.
        if (!(bGlbGhostShown && bGlbPointChosen))
        {
            CancelGlbDragGhost();
            SetInventoryHint(Hint("바닥이나 평평한 표면 위에 파일을 놓아 주세요."), DragHintSeconds);
            return false;
        }
        Point = GlbChosenPoint;
    }
    const FCorvaneInventoryFileEntry Entry = InventoryFiles[Index];
    // The pending state is set before either path below: CompletePendingGlbDrop refuses to run
    // without bGlbDropPending, and an import that finishes later takes the path and point from
    // these members.
    PendingGlbDropPath = Entry.SourceFile;
    PendingGlbDropPoint = Point;
    bInventoryDragActive = false;
    bGlbDropPending = true;
    DraggedInventorySlot = -1;
    const bool bReady = IsUsableStaticMesh(Entry.CachedMesh.Get()) || IsGlbDataReady(Entry.ParsedGlbData);
    if (bReady)
    {
        UploadedGlbParsedData = Entry.ParsedGlbData;
        return CompletePendingGlbDrop(IsUsableStaticMesh(Entry.CachedMesh.Get()) ? Entry.CachedMesh.Get() : nullptr);
    }
    if (StartGlbImport(Entry.SourceFile))
    {
        SetInventoryHint(Hint("GLB를 불러오는 중입니다. 완료되면 드롭한 위치에 바로 배치됩니다."), 0.0f);
        return true;
    }
    // No import was started for this drop, so nothing would clear the pending state later, and
    // left set it would hold the preload queue.
    bGlbDropPending = false;
    PendingGlbDropPath.Empty();
    PendingGlbDropPoint = FVector::ZeroVector;
    ResumeGlbPreloadQueue();
    return false;
}

void ACorvanePlayerController::CancelGlbDragGhost()
{
    // Remembered before the reset: the queue is resumed only if a drag was holding it, and it can
    // move on only with the flag off.
    const bool bWasDragging = bInventoryDragActive;
    bInventoryDragActive = false;
    DraggedInventorySlot = -1;
    if (bWasDragging) ResumeGlbPreloadQueue();
    if (!bGlbGhostShown) return;
    // Read before ForgetGlbPreview, so it describes the state that is being ended.
    const bool bWasActive = bGlbPlacing || IsValid(UploadedGlbPreviewActor.Get());
    ForgetGlbPreview();
    if (!bWasActive) return;
    ClearInventoryHint();
    RefreshInputModeForPanels();
}
