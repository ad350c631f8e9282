// From a GLB file on disk to a model held in memory and ready to place: the open-file dialog, the inventory entry,
// one import at a time (the engine's importer, or the game's own parser), the background preload queue and the
// completion that continues with whoever asked for the import. Sections: helpers; picking and registering;
// preload queue; starting; completion; pending drop; status.
#include "Core/CommandLine.h"
#include "Core/FileManager.h"
#include "Core/Parse.h"
#include "Core/Paths.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneGlbMeshParser.h"
#include "Import/CorvaneGlbPlacementRules.h"
#include "Import/CorvaneGlbTextures.h"
#include "Import/CorvaneGlbValidation.h"
#include "Platform/DesktopPlatform.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/StaticMesh.h"
#include "World/Texture2D.h"
#include "World/World.h"

#include <cmath>

namespace
{
FText Hint(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

constexpr float ValidationHintSeconds = 5.0f;
constexpr float DuplicateHintSeconds = 4.0f;
constexpr float AddedHintSeconds = 6.0f;
constexpr float PreloadReadyHintSeconds = 5.0f;
constexpr float ParseFailedHintSeconds = 7.0f;
constexpr float ParsedPreviewFailedHintSeconds = 6.0f;
constexpr float DropHintSeconds = 5.0f;

const char* const NoStaticMeshText = "배치할 정적 메시를 찾지 못했습니다. 현재는 리깅 캐릭터가 아닌 정적 GLB를 지원합니다.";
const char* const TimedOutText = "GLB 모델을 불러오는 데 너무 오래 걸려 중단했습니다. 파일을 확인하고 다시 시도해 주세요.";
const char* const ReadyToPlaceText = "불러오기 완료 · 클릭: 배치 · 드래그: 회전 · 휠: 크기 · 우클릭/Esc: 취소";

bool IsLoadedEntry(const FCorvaneInventoryFileEntry& Entry)
{
    return ACorvanePlayerController::IsUsableStaticMesh(Entry.CachedMesh.Get()) || IsGlbDataReady(Entry.ParsedGlbData);
}

// The GLB run without its preload form keeps the background preload off for the whole process.
bool IsGlbRunWithoutPreload()
{
    FString Value;
    return FParse::Value(FCommandLine::Get(), FString("CorvaneGlbVerifyFile="), Value) && !HasCorvaneVerifySwitch("CorvaneGlbVerifyPreload");
}
} // namespace

// --- helpers

bool ACorvanePlayerController::IsUsableStaticMesh(const UStaticMesh* Mesh)
{
    if (!IsValid(Mesh) || Mesh->Vertices.IsEmpty() || Mesh->Sections.IsEmpty() || Mesh->Indices.IsEmpty()) return false;
    const FBoxSphereBounds& Bounds = Mesh->GetBounds();
    const FVector& Origin = Bounds.Origin;
    const FVector& Extent = Bounds.BoxExtent;
    const bool bFinite = std::isfinite(Origin.X) && std::isfinite(Origin.Y) && std::isfinite(Origin.Z) && std::isfinite(Extent.X) &&
                         std::isfinite(Extent.Y) && std::isfinite(Extent.Z) && std::isfinite(Bounds.SphereRadius);
    // One axis with size is enough, so a flat panel with extents 50, 50, 0 passes while 0, 0, 0
    // fails. The finite test is separate because an infinite extent would pass this comparison.
    const bool bHasSize = FMath::Abs(Extent.X) > 0.0001 || FMath::Abs(Extent.Y) > 0.0001 || FMath::Abs(Extent.Z) > 0.0001;
    return bFinite && bHasSize && Bounds.SphereRadius > 0.0001;
}

bool ACorvanePlayerController::HasLoadedGlbModel() const
{
    return IsUsableStaticMesh(UploadedGlbMesh.Get()) || IsGlbDataReady(UploadedGlbParsedData);
}

// The pointer aims into InventoryFiles, so adding to or resetting that array can make it stale;
// use it at once and don't keep it. Empty slots are skipped, and null means that no entry has this
// file.
FCorvaneInventoryFileEntry* ACorvanePlayerController::FindGlbInventoryEntry(const FString& Path)
{
    for (FCorvaneInventoryFileEntry& Entry : InventoryFiles)
        if (!Entry.SourceFile.IsEmpty() && FPaths::IsSameFile(Entry.SourceFile, Path)) return &Entry;
    return nullptr;
}

// --- picking and registering

void ACorvanePlayerController::PickGlbFile()
{
    if (!bInventoryPanelOpen) ToggleInventoryPanel();
    // The toggle may leave the panel closed, so the state is tested again before the dialog opens.
    if (!bInventoryPanelOpen) return;
    if (bGlbImportInProgress) return SetInventoryHint(Hint("현재 GLB 모델을 불러오는 중입니다. 잠시만 기다려 주세요."), 0.0f);

    FOpenFileDialogParams Params;
    Params.Title = FString("공간에 배치할 GLB 모델 선택");
    Params.InitialFolder = LastGlbFolder;
    Params.Filters.Add({FString("glTF 2.0 Binary (*.glb)"), {FString("*.glb")}});
    Params.Filters.Add({FString("All Files (*.*)"), {FString("*")}});
    const FOpenFileDialogResult Picked = FDesktopPlatform::OpenFileDialog(Params);
    if (Picked.Outcome == EFileDialogOutcome::Failed) return SetInventoryHint(Hint("파일 선택 창을 열지 못했습니다. 다시 시도해 주세요."), 0.0f);
    if (Picked.Outcome != EFileDialogOutcome::Picked || Picked.Files.IsEmpty()) return;
    const FString Path = FPaths::ConvertRelativePathToFull(Picked.Files[0]);
    LastGlbFolder = FPaths::GetPath(Path);
    RegisterGlbInInventory(Path, true);
}

// Returns false only when validation rejects the file. A file already listed gets no second entry
// but still returns true and goes through the refresh and the preload request, so picking it again
// can retry a model that failed to load.
bool ACorvanePlayerController::RegisterGlbInInventory(const FString& Path, bool bShowHints)
{
    const FString FullPath = FPaths::ConvertRelativePathToFull(Path);
    FText Failure;
    if (!CorvaneGlb::ValidateGlbFile(FullPath, Failure))
    {
        if (bShowHints) SetInventoryHint(Failure, ValidationHintSeconds);
        return false;
    }
    if (FindGlbInventoryEntry(FullPath))
    {
        if (bShowHints) SetInventoryHint(Hint("이미 인벤토리에 등록된 GLB 파일입니다."), DuplicateHintSeconds);
    }
    else
    {
        FCorvaneInventoryFileEntry Entry;
        Entry.SourceFile = FullPath;
        Entry.DisplayName = FText::FromString(FPaths::GetCleanFilename(FullPath));
        Entry.FileSizeBytes = FFileManager::Get().FileSize(FullPath);
        InventoryFiles.Add(Entry);
        if (bShowHints) SetInventoryHint(Hint("GLB를 인벤토리에 추가했습니다. 반투명 드래그 미리보기를 준비하고 있습니다."), AddedHintSeconds);
    }
    if (ObjectPlacementWidget) ObjectPlacementWidget->RefreshInventorySlots();
    if (!bGlbVerificationActive) RequestGlbPreload(FullPath);
    return true;
}

void ACorvanePlayerController::RestoreInventoryGlbFiles(const TArray<FString>& Paths)
{
    InventoryFiles.Reset();
    GlbPreloadQueue.Reset();
    GlbImportFailures.Reset();
    // A call can request a preload, so the first file may begin loading while the others are still
    // being registered. Files that fail validation are left out without a hint.
    for (const FString& Path : Paths) RegisterGlbInInventory(Path, false);
    // RegisterGlbInInventory refreshes the slots only after a file passes validation; with an
    // empty list, or one where none passes, this call is what tells the widget that the old
    // entries are gone.
    if (ObjectPlacementWidget) ObjectPlacementWidget->RefreshInventorySlots();
}

// --- preload queue

void ACorvanePlayerController::RequestGlbPreload(const FString& Path)
{
    if (Path.IsEmpty() || bGlbVerificationActive) return;
    const FString FullPath = FPaths::ConvertRelativePathToFull(Path);
    if (IsGlbRunWithoutPreload()) return;
    const FCorvaneInventoryFileEntry* Entry = FindGlbInventoryEntry(FullPath);
    // Loaded entries, the file being imported right now and files already queued are filtered out,
    // so a repeated request doesn't load a model twice.
    if (!Entry || IsValid(Entry->CachedMesh.Get()) || IsGlbDataReady(Entry->ParsedGlbData)) return;
    if (bGlbImportInProgress && FPaths::IsSameFile(CurrentGlbPath, FullPath)) return;
    for (const FString& Queued : GlbPreloadQueue)
        if (FPaths::IsSameFile(Queued, FullPath)) return;
    GlbPreloadQueue.Add(FullPath);
    ProcessGlbPreloadQueue();
}

void ACorvanePlayerController::ProcessGlbPreloadQueue()
{
    // A load holds the queue from its first record to its last saved model; its end runs the queue again.
    if (bGlbImportInProgress || bGlbPreloadInProgress || bGlbDropPending || bWaitingForSavedGlb || bGlbVerificationActive || bRestoringSpace ||
        bSpaceLoadRunning || bInventoryDragActive || bGlbPlacing)
        return;
    while (!GlbPreloadQueue.IsEmpty())
    {
        // Taken off the queue before it is tried, so a file that cannot start is not retried here.
        // With A removed from the inventory, B already loaded and C and D waiting, the loop skips
        // A and B, starts C and leaves D for a later run.
        const FString Path = GlbPreloadQueue[0];
        GlbPreloadQueue.RemoveAt(0);
        const FCorvaneInventoryFileEntry* Entry = FindGlbInventoryEntry(Path);
        if (!Entry || IsLoadedEntry(*Entry)) continue;
        // Set before the start so that the completion can tell a preload, which normally just
        // fills the inventory entry, from an import that is to be placed. A failed start brings no
        // completion, so the flag is taken back below and the loop tries the next file.
        bGlbPreloadInProgress = true;
        if (StartGlbImport(Path)) return;
        bGlbPreloadInProgress = false;
    }
}

// --- starting

bool ACorvanePlayerController::StartGlbImport(const FString& Path)
{
    // CurrentGlbPath can describe just one import, so a second start is refused. True means the
    // result will arrive later through OnGlbImportDone or OnRuntimeGlbParsed; false means this
    // call started nothing, and callers must undo the state they set for it.
    if (bGlbImportInProgress) return false;
    const FString FullPath = FPaths::ConvertRelativePathToFull(Path);
    FText Failure;
    if (!CorvaneGlb::ValidateGlbFile(FullPath, Failure))
    {
        SetInventoryHint(Failure, 0.0f);
        GlbImportFailures.Add(FullPath, Failure);
        if (bGlbVerificationActive) GlbVerifyFinish(false, FString("Validation=false"));
        return false;
    }

    // This cleanup waits until validation has passed, so a rejected file leaves the current
    // placement and selection untouched.
    if (bUnitPlacementArmed) CancelUnitPlacement(FString("NewImport"));
    CancelCatalogDrag();
    ClearGlbPlacementPreview(FString("NewImport"));
    ClearUnitSelection();
    GlbImportFailures.Remove(FullPath);

    if (bParseGlbWithFallbackReader)
    {
        CurrentGlbPath = FullPath;
        UploadedGlbMesh = nullptr;
        UploadedGlbParsedData = nullptr;
        bGlbImportInProgress = true;
        SetInventoryHint(Hint("GLB 모델과 텍스처를 불러오는 중입니다."), 0.0f);
        // The parse is put off to the next tick, so callers such as DropGlbInventoryItem finish
        // setting their hint and state before the result changes them.
        GetWorld()->GetTimerManager().SetTimerForNextTick(this, &ACorvanePlayerController::RunRuntimeGlbParse);
        return true;
    }

    if (!GlbImporter) GlbImporter = MakeUnique<FGltfImporter>();
    FString Error;
    // The import can outlive the controller, so the callback holds a weak pointer and does nothing
    // once the controller is gone.
    const TWeakObjectPtr<ACorvanePlayerController> WeakThis(this);
    const bool bStarted = GlbImporter->StartImport(
        FullPath,
        [WeakThis](const FGltfImportResult& Result) {
            if (ACorvanePlayerController* Controller = WeakThis.Get()) Controller->OnGlbImportDone(Result);
        },
        &Error, GlbImportTimeoutSeconds);
    if (!bStarted)
    {
        const FText Text = Hint("GLB 불러오기를 시작하지 못했습니다.");
        SetInventoryHint(Text, 0.0f);
        GlbImportFailures.Add(FullPath, Text);
        if (bGlbVerificationActive) GlbVerifyFinish(false, FString("ImportStart=false"));
        return false;
    }
    // Recorded after a successful start: the completion uses this path to read the textures and to
    // find the inventory entry that the result belongs to.
    CurrentGlbPath = FullPath;
    bGlbImportInProgress = true;
    SetInventoryHint(Hint("GLB 모델과 재질을 불러오는 중입니다…"), 0.0f);
    return true;
}

void ACorvanePlayerController::PumpGlbImports(float DeltaSeconds)
{
    if (GlbImporter) GlbImporter->PumpCompletions(DeltaSeconds);
}

void ACorvanePlayerController::RunRuntimeGlbParse()
{
    // A tick has passed since StartGlbImport, so the import must still be current. The parse
    // itself runs to its end inside this call.
    if (!bGlbImportInProgress || CurrentGlbPath.IsEmpty()) return;
    TSharedPtr<FCorvaneGlbMeshData> Data;
    FString Error;
    CorvaneGlb::ParseGlbFile(CurrentGlbPath, Data, Error);
    OnRuntimeGlbParsed(Data, Error);
}

// --- completion

// The part both import paths share; false when nobody waits for the result any more (it is then dropped).
bool ACorvanePlayerController::BeginGlbImportCompletion()
{
    ActiveGlbSourceData = nullptr;
    ActiveGlbImportPipeline = nullptr;
    bGlbImportInProgress = false;
    UploadedGlbTextureCount = 0;
    UploadedGlbImportedTextures.Reset();

    TArray<FCorvaneGlbMaterialInfo> Materials;
    TArray<UTexture2D*> Textures;
    // Read from the file itself, so both import paths fill the same texture list. Null textures
    // keep their place in the list but are not counted: four images with one null give a list of 4
    // and a count of 3.
    if (CorvaneGlb::LoadGlbMaterialsAndImages(CurrentGlbPath, Materials, &Textures))
    {
        for (UTexture2D* Texture : Textures)
        {
            UploadedGlbImportedTextures.Add(Texture);
            if (!IsValid(Texture)) continue;
            ++UploadedGlbTextureCount;
            RuntimeGlbImportedObjects.AddUnique(Texture);
        }
    }
    // Every completion lets the queue go on, whatever happens next.
    ResumeGlbPreloadQueue();
    // None of these holds when, for example, the inventory was closed during a plain import; the
    // model is then let go here and never reaches an entry.
    if (bInventoryPanelOpen || bGlbVerificationActive || bWaitingForSavedGlb || bGlbDropPending || bGlbPreloadInProgress) return true;
    UploadedGlbMesh = nullptr;
    UploadedGlbParsedData = nullptr;
    return false;
}

void ACorvanePlayerController::OnGlbImportDone(const FGltfImportResult& Result)
{
    UStaticMesh* Mesh = IsUsableStaticMesh(Result.Mesh) ? Result.Mesh : nullptr;
    if (Mesh) RuntimeGlbImportedObjects.AddUnique(Mesh);
    if (!BeginGlbImportCompletion()) return;
    if (!Mesh)
    {
        FailGlbImport(Hint(Result.bTimedOut ? TimedOutText : NoStaticMeshText), 0.0f, FString("StaticMesh=false"));
        return;
    }
    // Caching must come before continuing: CompletePendingGlbDrop looks for an entry whose
    // CachedMesh is this mesh, and a normal preload clears the Uploaded fields, leaving the entry
    // as the place where the model is kept.
    CacheGlbInInventoryEntry(Mesh);
    ContinueGlbImport(Mesh);
}

void ACorvanePlayerController::OnRuntimeGlbParsed(const TSharedPtr<FCorvaneGlbMeshData>& Data, const FString& Error)
{
    UploadedGlbMesh = nullptr;
    // Stored before BeginGlbImportCompletion, which clears it again if nobody waits. The null mesh
    // passed on below tells the later steps to use this data.
    UploadedGlbParsedData = Data;
    if (!BeginGlbImportCompletion()) return;
    if (!IsGlbDataReady(UploadedGlbParsedData))
    {
        UploadedGlbParsedData = nullptr;
        const FText Text = Error.IsEmpty() ? Hint("GLB 메시를 불러오지 못했습니다. 지원되는 삼각형 데이터를 찾지 못했습니다.")
                                           : FText::FromString(FString::Printf("GLB 메시를 불러오지 못했습니다. %s", Error));
        FailGlbImport(Text, ParseFailedHintSeconds, FString::Printf("RuntimeDirect=false Error=%s", Error));
        return;
    }
    CacheGlbInInventoryEntry(nullptr);
    ContinueGlbImport(nullptr);
}

// Ends a pending drop and a preload alike, so neither flag goes on blocking the queue, and records
// the reason under CurrentGlbPath for GetGlbImportStatus. During a saved load it also marks the
// current model as failed and schedules the next, so one bad file doesn't stall the rest.
void ACorvanePlayerController::FailGlbImport(const FText& Text, float Seconds, const FString& VerifyLabel)
{
    bGlbDropPending = false;
    bGlbPreloadInProgress = false;
    UploadedGlbMesh = nullptr;
    PendingGlbDropPath.Empty();
    PendingGlbDropPoint = FVector::ZeroVector;
    GlbImportFailures.Add(CurrentGlbPath, Text);
    SetInventoryHint(Text, Seconds);
    if (bGlbVerificationActive) GlbVerifyFinish(false, VerifyLabel);
    if (!bWaitingForSavedGlb) return;
    FailCurrentSavedGlb();
    ScheduleNextSavedGlb();
}

// Hands a loaded model (Mesh, or the parsed data when Mesh is null) to whoever asked for the import.
void ACorvanePlayerController::ContinueGlbImport(UStaticMesh* Mesh)
{
    const bool bParsed = Mesh == nullptr;
    // The order of these tests decides who gets the model: the saved load first, then a preload,
    // then a pending drop. An import with none of these becomes a preview to place by hand.
    if (bWaitingForSavedGlb) return OnSavedGlbRestored(Mesh);
    if (bGlbPreloadInProgress)
    {
        bGlbPreloadInProgress = false;
        if (!bParsed && bInventoryPanelOpen)
            SetInventoryHint(Hint("GLB 미리보기 준비가 완료되었습니다. 인벤토리 슬롯을 드래그하면 반투명 모델이 표시됩니다."), PreloadReadyHintSeconds);
        // Only a verification run with the preload switch goes on to build a preview; a normal
        // preload ends here with its model cached.
        if (!(bGlbVerificationActive && HasCorvaneVerifySwitch("CorvaneGlbVerifyPreload")))
        {
            // The model stays in its inventory entry.
            UploadedGlbMesh = nullptr;
            UploadedGlbParsedData = nullptr;
            return;
        }
        UploadedGlbMesh = Mesh;
        GlbPreviewScale = GetDefaultGlbPreviewScale();
        GlbPreviewYaw = 0.0f;
        if (CreateUploadedGlbPreview()) return GlbVerifyInventoryDragGhost();
        return GlbVerifyFinish(false, FString(bParsed ? "RuntimePreloadPreview=false" : "PreloadPreview=false"));
    }
    if (bGlbDropPending)
    {
        CompletePendingGlbDrop(Mesh);
        return;
    }
    UploadedGlbMesh = Mesh;
    GlbPreviewScale = GetDefaultGlbPreviewScale();
    GlbPreviewYaw = 0.0f;
    if (IsCreationModeActive()) ToggleCreationMode();
    if (CreateUploadedGlbPreview())
    {
        SetInventoryHint(Hint(ReadyToPlaceText), 0.0f);
        RefreshInputModeForPanels();
        if (bGlbVerificationActive) GlbVerifyInventoryDragGhost();
        return;
    }
    if (bParsed)
        SetInventoryHint(Hint("GLB 배치 미리보기를 만들지 못했습니다."), ParsedPreviewFailedHintSeconds);
    else
        SetInventoryHint(Hint("모델은 불러왔지만 배치 미리보기를 만들지 못했습니다."), 0.0f);
    if (bGlbVerificationActive) GlbVerifyFinish(false, FString(bParsed ? "RuntimePreview=false" : "Preview=false"));
}

void ACorvanePlayerController::CacheGlbInInventoryEntry(UStaticMesh* Mesh)
{
    if (!IsValid(Mesh) && !IsGlbDataReady(UploadedGlbParsedData)) return;
    FCorvaneInventoryFileEntry* Entry = FindGlbInventoryEntry(CurrentGlbPath);
    if (!Entry) return;
    // The three fields are replaced together, so a parsed import, which passes a null Mesh, also
    // removes an earlier cached mesh.
    Entry->CachedMesh = Mesh;
    Entry->ParsedGlbData = UploadedGlbParsedData;
    Entry->CachedTextures = UploadedGlbImportedTextures;
}

// --- pending drop

bool ACorvanePlayerController::CompletePendingGlbDrop(UStaticMesh* Mesh)
{
    const bool bMeshLive = IsValid(Mesh);
    // Needs a drop recorded by DropGlbInventoryItem and a model in one of its two forms; with
    // either missing it returns and leaves the pending state as it is.
    if (!bGlbDropPending || (!bMeshLive && !IsGlbDataReady(UploadedGlbParsedData))) return false;
    for (const FCorvaneInventoryFileEntry& Entry : InventoryFiles)
    {
        if (Entry.SourceFile.IsEmpty() || !FPaths::IsSameFile(Entry.SourceFile, PendingGlbDropPath)) continue;
        // With a mesh the entry must hold that same mesh; without one its parsed data must be
        // ready. The textures come from the entry because a drop of an already loaded model runs
        // no import completion to fill them.
        if (bMeshLive ? Entry.CachedMesh.Get() != Mesh : !IsGlbDataReady(Entry.ParsedGlbData)) continue;
        if (!bMeshLive) UploadedGlbParsedData = Entry.ParsedGlbData;
        UploadedGlbImportedTextures = Entry.CachedTextures;
        UploadedGlbTextureCount = 0;
        for (const TObjectPtr<UTexture>& Texture : UploadedGlbImportedTextures)
            if (IsValid(Texture.Get())) ++UploadedGlbTextureCount;
        break;
    }
    CurrentGlbPath = PendingGlbDropPath;
    UploadedGlbMesh = Mesh;
    GlbPreviewScale = GetDefaultGlbPreviewScale();
    GlbPreviewYaw = 0.0f;
    if (IsCreationModeActive()) ToggleCreationMode();

    // A ghost that already shows this model is moved to the drop point instead of being built
    // again.
    const bool bReuse = bGlbGhostShown && IsGlbPreviewShowing(Mesh);
    const bool bHasPreview = bReuse || CreateUploadedGlbPreview();
    const FVector DropPoint = PendingGlbDropPoint;
    // Each step runs only if the one before succeeded, so nothing is committed unless the preview
    // exists and could be put at the drop point.
    const bool bPlaced = bHasPreview && PlaceGlbPreviewAt(DropPoint) && CommitGlbPlacement();
    // Cleared on success and failure alike, because a pending drop holds the preload queue.
    bGlbDropPending = false;
    PendingGlbDropPath.Empty();
    PendingGlbDropPoint = FVector::ZeroVector;
    if (bPlaced)
    {
        SetInventoryHint(Hint("드롭한 위치에 GLB를 배치했습니다."), DropHintSeconds);
        return true;
    }
    ClearGlbPlacementPreview(FString("InventoryDropFailed"));
    SetInventoryHint(Hint("GLB를 해당 위치에 배치하지 못했습니다."), DropHintSeconds);
    return false;
}

// --- status

FText ACorvanePlayerController::GetGlbImportStatus(const FString& SourceFile) const
{
    // The first match wins: loaded, importing, queued, then failed. A loaded entry therefore shows
    // no text even if a failure is still recorded for its file, and a file with no match gets an
    // empty text as well.
    if (SourceFile.IsEmpty()) return FText();
    for (const FCorvaneInventoryFileEntry& Entry : InventoryFiles)
        if (!Entry.SourceFile.IsEmpty() && FPaths::IsSameFile(Entry.SourceFile, SourceFile) && IsLoadedEntry(Entry)) return FText();
    if (bGlbImportInProgress && FPaths::IsSameFile(CurrentGlbPath, SourceFile)) return Hint("불러오는 중…");
    for (const FString& Queued : GlbPreloadQueue)
        if (FPaths::IsSameFile(Queued, SourceFile)) return Hint("불러오기 대기 중…");
    // A failure stays listed until StartGlbImport accepts the file for a new attempt or
    // RestoreInventoryGlbFiles empties the map.
    for (const TPair<FString, FText>& Failure : GlbImportFailures)
        if (FPaths::IsSameFile(Failure.Key, SourceFile)) return Failure.Value;
    return FText();
}
