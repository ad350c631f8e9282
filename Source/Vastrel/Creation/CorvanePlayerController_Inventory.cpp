// The controller's inventory: storing an object as an entry, spawning a stored map object, the slot drag onto
// the world (preview, drop, cancel) and rebuilding map-object entries from a save.
//
// Sections: storing; spawning; drag and drop; restore.

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneInventoryMeshStates.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
// Marks an actor as an object of the space. SpawnInventoryMapObject makes sure a placed object
// carries it and takes it off a preview.
const FName CreationObjectTag("Corvane.CreationObject");
const FName DropCollisionProfile("BlockAllDynamic");
// The bottom of a dropped object's bounds stands this far above the surface point.
constexpr double DropClearance = 1.0;

FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

bool IsLive(const AActor* Actor) { return IsValid(Actor) && !Actor->IsActorBeingDestroyed(); }

// Where the actor's root stands so that the bottom of its bounds is DropClearance above Point.
FVector StandOnPoint(const AActor& Actor, const FVector& Point)
{
    // Example: a root at Z 50 whose bounds are centred at Z 60 with half height 30 has its bottom
    // at 30, so the root stands 20 above the bottom. For a point at Z 100 the result is 100 + 1 +
    // 20 = 121. X and Y are taken from the point unchanged, so it is the root, not the centre of
    // the bounds, that stands over it.
    FVector Origin;
    FVector Extent;
    Actor.GetActorBounds(false, Origin, Extent);
    const USceneComponent* Root = Actor.GetRootComponent();
    const double RootZ = Root ? Root->GetComponentLocation().Z : 0.0;
    return FVector(Point.X, Point.Y, Point.Z + DropClearance + (RootZ - (Origin.Z - Extent.Z)));
}

// The transform has to be set first: StandOnPoint measures the bounds as the actor stands at that
// moment, so rotation and scale must be final before the height is worked out. Each call starts
// again from the stored transform, so repeated calls during a drag do not add up.
void PlaceOnSurface(AActor& Actor, const FCorvaneInventoryFileEntry& Entry, const FVector& Point)
{
    // Rotation and scale are always the stored object's.
    Actor.SetActorTransform(Entry.SourceTransform, false, nullptr, ETeleportType::TeleportPhysics);
    Actor.SetActorLocation(StandOnPoint(Actor, Point), false, nullptr, ETeleportType::TeleportPhysics);
}

// Only content classes under "/Game/" are spawned from a stored path.
UClass* LoadStoredActorClass(const FSoftObjectPath& Path)
{
    // An empty path fails this test as well, so nothing is loaded for it. AddActorToInventory asks
    // for the same prefix before it stores a class; the two tests must stay in step, or entries
    // could be stored that can never be spawned.
    if (!Path.ToString().StartsWith(FString("/Game/"), ESearchCase::IgnoreCase)) return nullptr;
    UClass* Class = StaticLoadClass(AActor::StaticClass(), nullptr, Path.ToString());
    return Class && Class->IsChildOf(AActor::StaticClass()) ? Class : nullptr;
}

FString StripClassSuffix(const FString& Name)
{
    // "Chair_C" is shown as "Chair"; a name without the suffix is returned as it is.
    return Name.EndsWith(FString("_C"), ESearchCase::IgnoreCase) ? Name.LeftChop(2) : Name;
}
} // namespace

// --- storing

bool ACorvanePlayerController::AddActorToInventory(AActor* Actor)
{
    // The one refusal without a toast: an actor that is gone or being destroyed just gives false.
    if (!IsLive(Actor)) return false;
    // A model made from a file is stored as its file.
    if (const ACorvaneCreatedProp* Model = Cast<ACorvaneCreatedProp>(Actor); Model && !Model->SourceGlbFile.IsEmpty())
        return RegisterGlbInInventory(Model->SourceGlbFile, true);
    FCorvaneInventoryFileEntry Entry;
    Entry.SourceActorName = Actor->GetName();
    // The world transform is kept because PlaceOnSurface takes rotation and scale from it later;
    // its location only serves as the first spawn place.
    Entry.SourceTransform = Actor->GetRootComponent() ? Actor->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
    CaptureInventoryMeshStates(Actor, Entry.MeshStates);

    if (const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor))
    {
        const UStaticMeshComponent* Component = MeshActor->GetStaticMeshComponent();
        const UStaticMesh* Mesh = IsValid(Component) ? Component->GetStaticMesh() : nullptr;
        // Spawning loads the mesh again from its path, so a mesh that does not count as an asset
        // is refused here instead of becoming an entry that cannot be placed.
        if (!IsCorvaneAssetObject(Mesh))
        {
            ShowToast(Text("이 오브젝트의 원본 메시를 찾을 수 없습니다."), false);
            return false;
        }
        Entry.StaticMeshPath = FSoftObjectPath(Mesh);
        Entry.DisplayName = FText::FromString(Mesh->GetName());
        // One path is added for every slot, in slot order, because SpawnInventoryMapObject puts
        // path N back on slot N. Skipping a slot would shift all later materials by one.
        for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot) Entry.MaterialPaths.Add(MakeCorvaneAssetPath(Component->GetMaterial(Slot)));
    }
    else
    {
        const UClass* Class = Actor->GetClass();
        if (!Class || !Class->GetPathName().StartsWith(FString("/Game/"), ESearchCase::IgnoreCase))
        {
            ShowToast(Text("이 오브젝트의 원본 블루프린트를 찾을 수 없습니다."), false);
            return false;
        }
        Entry.ActorClassPath = FSoftObjectPath(Class->GetPathName());
        Entry.DisplayName = FText::FromString(StripClassSuffix(Class->GetName()));
    }
    if (IsFrameActor(Actor)) Entry.SourceImageFile = GetFrameImageSource(Actor);
    // Only props without a model file get this far, as one with a file has already returned
    // through RegisterGlbInInventory.
    if (const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor))
    {
        Entry.bCustomFrame = Prop->bCustomFrame;
        Entry.bPlaque = Prop->bPlaque;
        Entry.PlaqueTitle = Prop->PlaqueTitle;
        Entry.PlaqueDescription = Prop->PlaqueDescription;
    }

    // The lookup takes the filled entry, so it has to come after everything above. A duplicate
    // counts as success: the object is in the inventory, and the list, the panel and the save are
    // left alone.
    if (FindMapInventoryEntryBySourceActor(InventoryFiles, Entry))
    {
        ShowToast(Text("이미 인벤토리에 저장된 오브젝트입니다."), true);
        return true;
    }
    InventoryFiles.Add(Entry);
    if (ObjectPlacementWidget) ObjectPlacementWidget->RefreshInventorySlots();
    // The entry stays whatever the save gives: a failed save only asks the user to save by hand.
    if (SaveSpaceToCurrentSlot(false))
    {
        const FText Key = GetShortcutKeyText(ECorvaneShortcutAction::Inventory);
        ShowToast(FText::Format(Text("오브젝트를 인벤토리에 저장했습니다. {0} 키로 열 수 있습니다."), Key), true);
    }
    else
    {
        ShowToast(Text("인벤토리에 추가했습니다. Ctrl+S로 저장해 주세요."), false);
    }
    return true;
}

// --- spawning

AActor* ACorvanePlayerController::SpawnInventoryMapObject(const FCorvaneInventoryFileEntry& Entry, bool bPreview)
{
    // The drag preview and the placed object are both built here and differ only from the bPreview
    // test on. Null means that the world, the kind of entry, the asset or the spawn itself failed,
    // and the callers test the result with IsLive.
    UWorld* World = GetWorld();
    if (!World || !IsMapObjectInventoryEntry(Entry)) return nullptr;
    FActorSpawnParameters Parameters;
    // The actor is spawned at its stored place, where the original may still stand. A collision
    // there must not stop the spawn, since PlaceOnSurface moves the actor afterwards.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;

    AActor* Spawned = nullptr;
    // AddActorToInventory fills either the class or the mesh path, not both. Should an entry have
    // both, the class decides.
    if (!Entry.ActorClassPath.GetLongPackageName().IsEmpty())
    {
        // No fall-back to the mesh: a class that no longer loads gives nothing.
        UClass* Class = LoadStoredActorClass(Entry.ActorClassPath);
        if (!Class) return nullptr;
        Spawned = World->SpawnActor(Class, Entry.SourceTransform, Parameters);
    }
    else
    {
        UStaticMesh* Mesh = Cast<UStaticMesh>(Entry.StaticMeshPath.TryLoad());
        if (!IsValid(Mesh)) return nullptr;
        ACorvaneCreatedProp* Prop = World->SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Entry.SourceTransform, Parameters);
        if (Prop && IsValid(Prop->GetStaticMeshComponent()))
        {
            UStaticMeshComponent* Component = Prop->GetStaticMeshComponent();
            Component->SetMobility(EComponentMobility::Movable);
            Component->SetStaticMesh(Mesh);
            for (int32 Slot = 0; Slot < Entry.MaterialPaths.Num(); ++Slot)
            {
                // A material that no longer loads is passed over, and its slot keeps what the mesh
                // brings along.
                if (UMaterialInterface* Material = Cast<UMaterialInterface>(Entry.MaterialPaths[Slot].TryLoad())) Component->SetMaterial(Slot, Material);
            }
            Component->SetCollisionProfileName(DropCollisionProfile);
        }
        Spawned = Prop;
    }
    if (!IsLive(Spawned)) return nullptr;

    TArray<USceneComponent*> SceneComponents;
    Spawned->GetComponents(SceneComponents);
    // A spawned class can bring components that are not movable, so all of them are changed before
    // the actor is moved, here and again in PlaceOnSurface.
    for (USceneComponent* Component : SceneComponents) Component->SetMobility(EComponentMobility::Movable);
    Spawned->SetActorTransform(Entry.SourceTransform, false, nullptr, ETeleportType::TeleportPhysics);
    // Done for the preview too, and before the preview material is set below, so that the preview
    // material ends up on top.
    ApplyInventoryMeshStates(Spawned, Entry.MeshStates);
    if (!bPreview)
    {
        // A created prop already has the tag, and the test keeps it from being added twice.
        if (!Spawned->Tags.Contains(CreationObjectTag)) Spawned->Tags.Add(CreationObjectTag);
        RestoreStoredFrameAndPlaque(Spawned, Entry);
        return Spawned;
    }
    // A created prop is born tagged; the preview is no object of the space and must not be saved or counted.
    Spawned->Tags.Remove(CreationObjectTag);
    // With collision off, the surface trace under the cursor reaches what lies behind the preview
    // and not the preview itself.
    Spawned->SetActorEnableCollision(false);
    Spawned->SetActorTickEnabled(false);
    TArray<UStaticMeshComponent*> MeshComponents;
    Spawned->GetComponents(MeshComponents);
    for (UStaticMeshComponent* Component : MeshComponents)
    {
        Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        Component->SetCastShadow(false);
        // Without a preview material the object keeps its own look, but still has no collision or
        // shadow.
        if (!UploadedGlbDragPreviewMaterial) continue;
        for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot) Component->SetMaterial(Slot, UploadedGlbDragPreviewMaterial.Get());
    }
    // It still stands at the stored place, so it stays hidden until UpdateInventoryDragPreview has
    // found a surface for it.
    Spawned->SetActorHiddenInGame(true);
    return Spawned;
}

void ACorvanePlayerController::RestoreStoredFrameAndPlaque(AActor* Spawned, const FCorvaneInventoryFileEntry& Entry)
{
    // Other actors have no frame or plaque fields to restore, so a spawned class that is not a
    // created prop is left as it is.
    ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Spawned);
    if (!Prop) return;
    Prop->bCustomFrame = Entry.bCustomFrame;
    if (IsFrameActor(Prop))
    {
        // A photo that no longer opens leaves the blank canvas, as a restored frame does.
        if (Entry.SourceImageFile.IsEmpty() || !SetFrameImageFromFile(Prop, ResolveFrameImagePath(Entry.SourceImageFile), false))
            ResetFrameImage(Prop, Entry.bCustomFrame);
    }
    if (Entry.bPlaque) Prop->ConfigurePlaque(Entry.PlaqueTitle, Entry.PlaqueDescription);
}

// --- drag and drop

void ACorvanePlayerController::BeginInventoryDrag(int32 SlotIndex)
{
    // Each refusal in this method goes through CancelInventoryDrag, so no preview or slot number
    // of an earlier drag is left behind.
    if (!bInventoryPanelOpen || !InventoryFiles.IsValidIndex(SlotIndex)) return CancelInventoryDrag();
    // A running import blocks map objects too, not just model slots.
    if (bGlbImportInProgress)
    {
        CancelInventoryDrag();
        return SetInventoryHint(Text("현재 GLB 모델을 불러오는 중입니다. 잠시만 기다려 주세요."), 5.0f);
    }
    const FCorvaneInventoryFileEntry& Entry = InventoryFiles[SlotIndex];
    if (!IsMapObjectInventoryEntry(Entry))
    {
        // Model slots: the model placement shows the ghost (or asks for the model and says so).
        if (!BeginGlbInventoryDrag(SlotIndex)) CancelInventoryDrag();
        return;
    }
    ClearGlbPlacementPreview(FString("InventoryDrag"));
    // Slot and flag are set before the preview exists, because UpdateInventoryDragPreview does
    // nothing without the flag and reads the entry through the slot. If the spawn fails,
    // CancelInventoryDrag resets both.
    DraggedInventorySlot = SlotIndex;
    bInventoryDragActive = true;
    InventoryMapPreviewActor = SpawnInventoryMapObject(Entry, true);
    if (!IsLive(InventoryMapPreviewActor.Get()))
    {
        CancelInventoryDrag();
        return SetInventoryHint(Text("맵 오브젝트를 불러오지 못했습니다."), 5.0f);
    }
    // The panel's first drag-over puts the preview under the cursor.
    UpdateInventoryDragPreview(FVector2D::ZeroVector);
}

void ACorvanePlayerController::UpdateInventoryDragPreview(const FVector2D& ScreenPosition)
{
    AActor* Preview = InventoryMapPreviewActor.Get();
    if (!bInventoryDragActive) return;
    // An active drag without a live map preview is taken as the drag of a model slot, whose ghost
    // is moved instead.
    if (!IsLive(Preview)) return UpdateGlbDragGhost(ScreenPosition);
    FVector Point;
    // Off a surface the preview is only hidden and the drag goes on; the next position with a
    // surface shows it again.
    if (!TraceGlbPlacementSurface(ScreenPosition, Point)) return Preview->SetActorHiddenInGame(true);
    if (!InventoryFiles.IsValidIndex(DraggedInventorySlot)) return;
    PlaceOnSurface(*Preview, InventoryFiles[DraggedInventorySlot], Point);
    Preview->SetActorHiddenInGame(false);
}

bool ACorvanePlayerController::DropInventoryItem(int32 SlotIndex, const FVector2D& ScreenPosition)
{
    // A drop counts only for the slot the drag began with: if slot 2 is dragged and slot 3 is
    // reported, the drag is cancelled and false returned. After a cancel DraggedInventorySlot is
    // -1, which no valid index equals, so a late drop places nothing. Model slots that pass the
    // same tests go to the model placement.
    if (bInventoryPanelOpen && InventoryFiles.IsValidIndex(SlotIndex) && SlotIndex == DraggedInventorySlot && !IsMapObjectInventoryEntry(InventoryFiles[SlotIndex]))
        return DropGlbInventoryItem(SlotIndex, ScreenPosition);
    if (!bInventoryPanelOpen || !InventoryFiles.IsValidIndex(SlotIndex) || SlotIndex != DraggedInventorySlot)
    {
        CancelInventoryDrag();
        return false;
    }
    FVector Point;
    if (!TraceGlbPlacementSurface(ScreenPosition, Point))
    {
        CancelInventoryDrag();
        SetInventoryHint(Text("바닥이나 평평한 표면 위에 놓아 주세요."), 4.0f);
        return false;
    }
    // A copy: the spawn may refresh the list under us.
    const FCorvaneInventoryFileEntry Entry = InventoryFiles[SlotIndex];
    // The placed object is a new actor and not the preview made visible for good, as the preview
    // has lost its tag, collision, tick and possibly its materials.
    AActor* Placed = SpawnInventoryMapObject(Entry, false);
    if (!IsLive(Placed))
    {
        CancelInventoryDrag();
        SetInventoryHint(Text("맵 오브젝트를 배치하지 못했습니다."), 5.0f);
        return false;
    }
    PlaceOnSurface(*Placed, Entry, Point);
    // A successful drop ends the same way as a cancelled one, which removes the preview. The entry
    // stays in InventoryFiles, so the object can be placed again.
    CancelInventoryDrag();
    SetInventoryHint(Text("맵 오브젝트를 배치했습니다. Ctrl+S로 공간을 저장하세요."), 5.0f);
    return true;
}

void ACorvanePlayerController::CancelInventoryDrag()
{
    // Without a preview the Destroy is skipped and the fields just get their idle values again, so
    // the refusals above can call this before a drag has begun.
    if (IsValid(InventoryMapPreviewActor.Get())) InventoryMapPreviewActor->Destroy();
    InventoryMapPreviewActor = nullptr;
    bInventoryDragActive = false;
    DraggedInventorySlot = -1;
    CancelGlbDragGhost();
}

// --- restore

void ACorvanePlayerController::RestoreInventoryMapObjects(const TArray<FCorvaneSavedInventoryActor>& Records)
{
    // Entries are appended without clearing the list or looking for duplicates, so the caller has
    // to begin with a list that does not hold these records yet.
    for (const FCorvaneSavedInventoryActor& Record : Records)
    {
        // A record with neither path could never be spawned. Nothing is loaded here, so an entry
        // whose asset is gone still gets a card and fails only when it is dragged.
        if (Record.ActorClassPath.GetLongPackageName().IsEmpty() && Record.StaticMeshPath.GetLongPackageName().IsEmpty()) continue;
        FCorvaneInventoryFileEntry& Entry = InventoryFiles.AddDefaulted_GetRef();
        Entry.SourceActorName = Record.SourceActorName;
        Entry.ActorClassPath = Record.ActorClassPath;
        Entry.StaticMeshPath = Record.StaticMeshPath;
        Entry.MaterialPaths = Record.MaterialPaths;
        Entry.MeshStates = Record.MeshStates;
        Entry.SourceTransform = Record.SourceTransform;
        Entry.DisplayName = FText::FromString(Record.DisplayName);
        Entry.bCustomFrame = Record.bCustomFrame;
        Entry.SourceImageFile = Record.SourceImageFile;
        Entry.bPlaque = Record.bPlaque;
        Entry.PlaqueTitle = Record.PlaqueTitle;
        Entry.PlaqueDescription = Record.PlaqueDescription;
    }
    // One refresh after the loop is enough, as each refresh rebuilds all cards.
    if (ObjectPlacementWidget) ObjectPlacementWidget->RefreshInventorySlots();
}
