// Saving the space: the slot name, the save gate, the level baseline taken at start-up, and the save itself, which
// records the difference between the level as loaded and as the user left it, everything made at run time and
// the settings, and writes it to the slot.
//
// Sections: slot and gate; baseline; saving.
#include "Core/Paths.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Persistence/CorvaneSpaceActors.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/ActorIterator.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
// SaveSpace looks for this tag on actors that are not static mesh actors, to pick out the ones
// made in creation mode.
const FName CreationObjectTag("Corvane.CreationObject");

FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// A material that is an asset of its own (a path under a package root), not an instance made at run time.
bool IsMaterialAsset(const UMaterialInterface* Material)
{
    // IsValid must stay first, because the tests after it dereference the pointer; a null material
    // simply answers false.
    return IsValid(Material) && !Material->IsA<UMaterialInstanceDynamic>() && Material->GetPathName().StartsWith(FString("/"));
}

// Fills only the state that every kind of saved actor shares. Callers add the class path, mesh,
// run-time id or other fields themselves, and must pass a valid actor because nothing is checked
// here.
FCorvaneSavedActorState MakeLiveRecord(const AActor* Actor)
{
    FCorvaneSavedActorState Record;
    Record.ActorName = Actor->GetName();
    Record.Transform = Actor->GetActorTransform();
    Record.bHidden = Actor->IsHidden();
    Record.bCollisionEnabled = Actor->GetActorEnableCollision();
    return Record;
}

// A copy of the baseline record with the live flags and transform when the actor changed, flagged deleted when it
// is gone; nothing for an unchanged actor.
void AppendChangedActor(const FCorvaneSavedActorState& Baseline, const AActor* Live, TArray<FCorvaneSavedActorState>& Out)
{
    // A null Live means the name lookup found no actor for this baseline entry. The whole baseline
    // record is kept, so the deletion still carries the actor's name.
    if (!Live)
    {
        // Add returns the new index, so this reference points into the array and holds only until
        // the next element is added.
        FCorvaneSavedActorState& Deleted = Out[Out.Add(Baseline)];
        Deleted.bDeleted = true;
        return;
    }
    const FTransform Transform = Live->GetActorTransform();
    const bool bHidden = Live->IsHidden();
    const bool bCollision = Live->GetActorEnableCollision();
    // All three values must match for the actor to be left out. One that was moved and then put
    // back, with its flags as they were, therefore produces no record.
    if (AreSpaceTransformsEqual(Transform, Baseline.Transform) && bHidden == Baseline.bHidden && bCollision == Baseline.bCollisionEnabled) return;
    // Starting from the baseline rather than from MakeLiveRecord keeps the mesh, material and
    // class paths captured there; only the transform and the two flags come from the live actor.
    FCorvaneSavedActorState& Changed = Out[Out.Add(Baseline)];
    Changed.Transform = Transform;
    Changed.bHidden = bHidden;
    Changed.bCollisionEnabled = bCollision;
}

// Decides whether a created prop belongs in the save. The placement preview and props deleted in
// creation mode are ruled out first, then the prop must have something to show.
bool IsSavedCreatedProp(const ACorvaneCreatedProp* Prop, const ACorvanePlayerController& Controller)
{
    if (Prop == Controller.UploadedGlbPreviewActor.Get() || IsDeletedByCreationMode(Prop)) return false;
    // A prop with a source file but no run-time mesh is not rejected here; it still passes below
    // if its component holds a valid static mesh.
    if (!Prop->SourceGlbFile.IsEmpty() && Prop->HasRuntimeGlbMesh()) return true;
    const UStaticMeshComponent* Component = Prop->GetStaticMeshComponent();
    return IsValid(Component) && IsValid(Component->GetStaticMesh());
}

void AppendSettings(const ACorvanePlayerController& Controller, FCorvaneSavedSettingsState& Settings)
{
    // The lighting fields stay at their defaults: the live lighting is never saved, only the presets.
    Settings = FCorvaneSavedSettingsState();
    Settings.TimePreset = Controller.TimePreset;
    Settings.SeasonPreset = Controller.SeasonPreset;
    Settings.MovementSpeedPercent = Controller.MovementSpeedPercent;
    Settings.JumpHeightMeters = Controller.JumpHeightMeters;
    Settings.FlashJumpDistanceMeters = Controller.FlashJumpDistanceMeters;
    Settings.FlashJumpMaxCharges = Controller.FlashJumpMaxCharges;
    Settings.FireballArcHeightMeters = Controller.FireballArcHeightMeters;
    Settings.FireballLandingDistanceMeters = Controller.FireballLandingDistanceMeters;
    Settings.FireballMovementSpeedMetersPerSecond = Controller.FireballMovementSpeedMetersPerSecond;
    Settings.FireballImpactHeartCount = Controller.FireballImpactHeartCount;
    Settings.FireballImpactSpreadPercent = Controller.FireballImpactSpreadPercent;
    // Read once, so the two fields derived from it are exact opposites: a paused playlist stores
    // music enabled as false and paused as true.
    const bool bPaused = Controller.IsPlaylistPaused();
    Settings.bBackgroundMusicEnabled = !bPaused;
    Settings.PlaylistMp3Files = Controller.PlaylistMp3Files;
    Settings.ActivePlaylistIndex = Controller.ActivePlaylistIndex;
    Settings.PlaylistPositionSeconds = Controller.GetPlaybackPosition();
    Settings.bPlaylistPaused = bPaused;
    Settings.PlaylistPlaybackMode = Controller.PlaylistPlaybackMode;
    Settings.PlaylistVolumePercent = Controller.GetPlaylistVolumePercent();
}

// One entry can feed both lists. With a source file and no paths it adds only to the file list;
// with a mesh path and no file it adds only a map object; with both it goes to each.
void AppendInventory(const TArray<FCorvaneInventoryFileEntry>& Entries, UCorvaneSpaceSaveGame& Save)
{
    for (const FCorvaneInventoryFileEntry& Entry : Entries)
    {
        if (!Entry.SourceFile.IsEmpty()) FPaths::AddUniqueFile(Save.InventoryGlbFiles, Entry.SourceFile);
        if (Entry.ActorClassPath.IsNull() && Entry.StaticMeshPath.IsNull()) continue;
        FCorvaneSavedInventoryActor& Object = Save.InventoryMapObjects.AddDefaulted_GetRef();
        Object.DisplayName = Entry.DisplayName.ToString();
        Object.SourceActorName = Entry.SourceActorName;
        Object.ActorClassPath = Entry.ActorClassPath;
        Object.StaticMeshPath = Entry.StaticMeshPath;
        Object.MaterialPaths = Entry.MaterialPaths;
        Object.MeshStates = Entry.MeshStates;
        Object.SourceTransform = Entry.SourceTransform;
        Object.bCustomFrame = Entry.bCustomFrame;
        Object.SourceImageFile = Entry.SourceImageFile;
        Object.bPlaque = Entry.bPlaque;
        Object.PlaqueTitle = Entry.PlaqueTitle;
        Object.PlaqueDescription = Entry.PlaqueDescription;
    }
}
} // namespace

// --- slot and gate

FString ACorvanePlayerController::GetCurrentSpaceSlotName() const
{
    // A slot chosen explicitly wins. Otherwise the name is derived from the current level, so each
    // level falls back to a slot of its own.
    if (!CurrentSpaceSlotName.IsEmpty()) return CurrentSpaceSlotName;
    return MakeSpaceSlotName(UGameplayStatics::GetCurrentLevelName(this, true));
}

bool ACorvanePlayerController::IsSpaceSaveBlocked() const
{
    // bWaitingForSavedGlb does not span a whole load by itself: OnSavedGlbRestored clears it
    // before scheduling the next model, so it is false between two imports. The other flags are
    // tested with it for that reason.
    return bStartupSpaceLoadPending || bSpaceLoadRunning || bRestoringSpace || bWaitingForSavedGlb;
}

// --- baseline

void ACorvanePlayerController::CaptureBaselineActorStates()
{
    // Both maps are cleared first, so a repeated capture replaces the old baseline instead of
    // mixing with it.
    BaselineStaticMeshActorStates.Empty();
    BaselineBlueprintActorStates.Empty();
    UWorld* World = GetWorld();
    if (!World) return;
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        if (IsPlainLevelStaticMeshActor(Actor))
        {
            FCorvaneSavedActorState Record = MakeLiveRecord(Actor);
            CaptureActorMeshState(Actor, Record);
            // The name is the key that SaveSpace later uses to find the same actor in the live
            // level.
            BaselineStaticMeshActorStates.Add(Actor->GetFName(), Record);
        }
    }
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        if (!IsSavableBlueprintActor(Actor)) continue;
        FCorvaneSavedActorState Record = MakeLiveRecord(Actor);
        // Blueprint actors are described by their class, where the static mesh actors above are
        // described by mesh and materials.
        Record.ActorClassPath = FSoftObjectPath(Actor->GetClass()->GetPathName());
        BaselineBlueprintActorStates.Add(Actor->GetFName(), Record);
    }
    // An empty result counts as not captured, so in a level without savable actors each save that
    // passes the gate tries the capture again.
    bBaselineCaptured = !BaselineStaticMeshActorStates.IsEmpty() || !BaselineBlueprintActorStates.IsEmpty();
}

// Serves both the baseline and the created props. An actor that is null, of another type or
// without a valid component leaves the record untouched.
void ACorvanePlayerController::CaptureActorMeshState(const AActor* Actor, FCorvaneSavedActorState& Record) const
{
    const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor);
    const UStaticMeshComponent* Component = IsValid(MeshActor) ? MeshActor->GetStaticMeshComponent() : nullptr;
    if (!IsValid(Component)) return;
    if (const UStaticMesh* Mesh = Component->GetStaticMesh()) Record.StaticMeshPath = FSoftObjectPath(Mesh);
    Record.MaterialPaths.Empty();
    for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot)
    {
        const UMaterialInterface* Material = Component->GetMaterial(Slot);
        // A slot without a material asset still gets an empty path, so that array positions match
        // slot numbers. With assets in slots 0 and 2 and a run-time instance in slot 1, the result
        // has three entries and the middle one is empty.
        Record.MaterialPaths.Add(IsMaterialAsset(Material) ? FSoftObjectPath(Material) : FSoftObjectPath());
    }
}

// --- saving

bool ACorvanePlayerController::SaveSpaceToCurrentSlot(bool bShowToast)
{
    return SaveSpace(GetCurrentSpaceSlotName(), bShowToast);
}

// Everything is gathered into one save object and written by a single call near the end, so every
// earlier return leaves the slot as it was. The order matters: gate, baseline, end of drag, then
// reading the world.
bool ACorvanePlayerController::SaveSpace(const FString& SlotName, bool bShowToast)
{
    UWorld* World = GetWorld();
    if (!World || SlotName.IsEmpty()) return false;
    // Returns false so that callers can return its result directly. The menu line is set even for
    // a quiet save; the toast appears only on request.
    const auto Refuse = [this, bShowToast](const FText& Refusal)
    {
        SystemMenuMessage = Refusal;
        if (bShowToast) ShowToast(Refusal, false);
        return false;
    };
    // Writing now would replace the saved space with one that is not yet restored.
    if (IsSpaceSaveBlocked()) return Refuse(Text("공간을 불러오는 중이라 아직 저장할 수 없습니다."));
    // Writing would destroy the only copy of a space from a newer version.
    if (IsNewerVersionSpaceUnkept(SlotName)) return Refuse(Text("더 새로운 버전의 공간을 보관하지 못해 이 슬롯에 저장하지 않았습니다."));
    // A baseline taken this late describes the level as it stands now, so changes made before this
    // point do not count as differences.
    if (!bBaselineCaptured) CaptureBaselineActorStates();
    // The release handler runs before live transforms are compared, so the save sees the state it
    // leaves. It comes after the refusals, so a refused save does not interrupt a drag.
    if (CreationMode && CreationMode->bDragging) CreationMode->HandlePrimaryRelease();

    UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    if (!Save) return false;
    Save->FormatVersion = UCorvaneSpaceSaveGame::CurrentFormatVersion;
    Save->MapName = UGameplayStatics::GetCurrentLevelName(this, true);
    Save->SavedAtUtc = FDateTime::UtcNow();

    const FCorvaneLevelActorIndex LevelActors(World);
    for (const auto& Entry : BaselineStaticMeshActorStates) AppendChangedActor(Entry.Value, LevelActors.FindStaticMeshActor(Entry.Key), Save->Actors);
    for (const auto& Entry : BaselineBlueprintActorStates) AppendChangedActor(Entry.Value, LevelActors.FindBlueprintActor(Entry.Key), Save->Actors);
    // Created props are recorded whole, not as differences from the baseline.
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World))
    {
        if (!IsSavedCreatedProp(Prop, *this)) continue;
        FCorvaneSavedActorState& Record = Save->Actors[Save->Actors.Add(MakeLiveRecord(Prop))];
        // PlaceSavedGlb gives this id back to the model it places, and the frame images below
        // refer to created props by the same id.
        Record.RuntimeId = Prop->GetRuntimeId();
        Record.bRuntimeCreated = true;
        // Loading imports the model again from this path, through StartGlbImport.
        Record.SourceGlbFile = Prop->SourceGlbFile;
        Record.bCustomFrame = Prop->bCustomFrame;
        Record.bPlaque = Prop->bPlaque;
        Record.PlaqueTitle = Prop->PlaqueTitle;
        Record.PlaqueDescription = Prop->PlaqueDescription;
        CaptureActorMeshState(Prop, Record);
    }
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        // Static mesh actors are skipped because created props are of that type and the loop above
        // has handled them; a tagged prop would otherwise be recorded twice.
        if (Actor->IsA<AStaticMeshActor>() || !Actor->ActorHasTag(CreationObjectTag) || IsDeletedByCreationMode(Actor)) continue;
        FCorvaneSavedActorState& Record = Save->Actors[Save->Actors.Add(MakeLiveRecord(Actor))];
        Record.ActorClassPath = FSoftObjectPath(Actor->GetClass()->GetPathName());
        Record.bRuntimeCreated = true;
    }

    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(World))
    {
        // A group id of -1 keeps a unit out of the save; any other value, 0 included, is recorded.
        if (Unit->PlacementGroupId == -1) continue;
        FCorvaneSavedUnitState& Record = Save->PlacedUnits.AddDefaulted_GetRef();
        Record.UnitClassPath = Unit->GetClass()->GetPathName();
        Record.Transform = Unit->GetActorTransform();
        Record.PlacementGroupId = Unit->PlacementGroupId;
        Record.bWanderingEnabled = Unit->bWanderingEnabled;
    }

    // Every action is written, whether or not its key was changed. The counter is a uint8, so the
    // count must not exceed 255 or the loop would never end.
    for (uint8 Action = 0; Action < CorvaneShortcutActionCount; ++Action)
    {
        FCorvaneSavedShortcutState& Record = Save->Shortcuts.AddDefaulted_GetRef();
        Record.Action = Action;
        Record.KeyName = GetShortcutKey(static_cast<ECorvaneShortcutAction>(Action)).GetFName();
    }

    AppendInventory(InventoryFiles, *Save);

    for (AStaticMeshActor* Frame : TActorRange<AStaticMeshActor>(World))
    {
        if (!IsFrameActor(Frame) || Frame->IsHidden()) continue;
        const FString Source = GetFrameImageSource(Frame);
        if (Source.IsEmpty()) continue;
        FCorvaneSavedFrameImageState& Record = Save->FrameImages.AddDefaulted_GetRef();
        Record.ActorName = Frame->GetName();
        // Created frames also carry their run-time id, which a load restores; level frames are
        // identified by name alone.
        if (ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Frame)) Record.RuntimeId = Prop->GetRuntimeId();
        Record.SourceImageFile = Source;
    }

    AppendSettings(*this, Save->Settings);
    // Models that failed to import were put here by FailCurrentSavedGlb. Appending them keeps this
    // save from dropping them: if one of five models failed, four come from the world and the
    // fifth from here.
    UnrestoredSpace.AppendTo(*Save);

    // Without a character the flag is not set, and the position, rotation and camera distance are
    // left unassigned.
    if (ControlledCharacter)
    {
        Save->bHasPlayerTransform = true;
        Save->PlayerTransform = ControlledCharacter->GetActorTransform();
        Save->ControlRotation = GetControlRotation();
        Save->CameraDistance = DesiredArmLength;
    }

    const bool bSaved = UGameplayStatics::SaveGameToSlot(Save, SlotName, 0);
    // A quiet save that worked leaves the line to what caused it (a rebinding's confirmation).
    if (!bSaved || bShowToast) SystemMenuMessage = Text(bSaved ? "공간을 저장했습니다." : "공간을 저장하지 못했습니다.");
    // A quiet save that fails shows no toast and reports only through the menu line and the return
    // value.
    if (bShowToast) ShowToast(Text(bSaved ? "공간이 저장되었습니다  ·  Ctrl+S" : "저장에 실패했습니다"), bSaved);
    return bSaved;
}
