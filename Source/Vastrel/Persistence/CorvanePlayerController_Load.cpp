// Loading a space: the slot is read and checked, the level goes back to its baseline, everything made at run time
// is removed and made again from the records, and the inventory, shortcuts, presets, skills, playlist, units,
// frame photos and the character's place follow. What a record cannot bring back is kept for the next save.
//
// Sections: loading; level actors and props; units; the parts of the space.
#include "Core/Math/MathUtility.h"
#include "Core/Paths.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Frames/CorvaneSavedFrameIndex.h"
#include "Gameplay/GameplayStatics.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Persistence/CorvaneLevelActorRestore.h"
#include "Persistence/CorvaneSavedSpaceChecks.h"
#include "Persistence/CorvaneSpaceActors.h"
#include "Persistence/CorvaneSpaceMigration.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/MaterialInterface.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
const FName CreationObjectTag("Corvane.CreationObject");
constexpr float MinCameraDistance = 300.0f;
constexpr float MaxCameraDistance = 25000.0f;

// The slot's space of any version and level; null (nothing reported) when there is none.
UCorvaneSpaceSaveGame* ReadSpace(const FString& SlotName)
{
    if (!UGameplayStatics::DoesSaveGameExist(SlotName, 0)) return nullptr;
    return Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, 0));
}

// A prop a load may update in place: a plain prop (no model, frame, photo or plaque, and no component added to
// it since it was made) with a mesh.
bool IsReusableProp(const ACorvaneCreatedProp& Prop)
{
    const UStaticMeshComponent* Component = Prop.GetStaticMeshComponent();
    const ACorvaneCreatedProp* Defaults = ACorvaneCreatedProp::StaticClass()->GetDefaultObject<ACorvaneCreatedProp>();
    return Prop.GetClass() == ACorvaneCreatedProp::StaticClass() && !Prop.IsActorBeingDestroyed() && IsValid(Component) &&
           IsValid(Component->GetStaticMesh()) && !Prop.bCustomFrame && !Prop.bPlaque && Prop.SourceGlbFile.IsEmpty() &&
           Prop.SourceImageFile.IsEmpty() && !Prop.HasRuntimeGlbMesh() &&
           Prop.GetComponents().Num() == Defaults->GetComponents().Num();
}

// Every run-time actor but the reusable props, which wait by name for the records; the first of a name wins.
void DestroyRuntimeActors(UWorld* World, TMap<FName, ACorvaneCreatedProp*>& OutReusableProps)
{
    // Collected first, destroyed after, so the walk over the world stays whole.
    TArray<AActor*> Doomed;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World))
    {
        if (IsReusableProp(*Prop) && !OutReusableProps.Contains(Prop->GetFName()))
            OutReusableProps.Add(Prop->GetFName(), Prop);
        else
            Doomed.Add(Prop);
    }
    for (AActor* Actor : TActorRange<AActor>(World))
        if (!Actor->IsA<AStaticMeshActor>() && Actor->ActorHasTag(CreationObjectTag)) Doomed.Add(Actor);
    for (AActor* Actor : Doomed) Actor->Destroy();
}

// The component settings a new prop has before a load sets it up, over what the user changed on a reused one.
void ResetPropToNew(ACorvaneCreatedProp& Prop)
{
    const ACorvaneCreatedProp* Defaults = ACorvaneCreatedProp::StaticClass()->GetDefaultObject<ACorvaneCreatedProp>();
    const UStaticMeshComponent* From = Defaults->GetStaticMeshComponent();
    UStaticMeshComponent* To = Prop.GetStaticMeshComponent();
    Prop.Tags = Defaults->Tags;
    To->EmptyOverrideMaterials();
    To->SetVisibility(From->IsVisible(), true);
    To->SetHiddenInGame(From->bHiddenInGame, true);
    To->bReceivesDecals = From->bReceivesDecals;
    To->bCastDynamicShadow = From->bCastDynamicShadow;
    To->SetLightingChannels(From->LightingChannels.bChannel0, From->LightingChannels.bChannel1, From->LightingChannels.bChannel2);
    To->SetRenderCustomDepth(From->bRenderCustomDepth);
    To->SetCustomDepthStencilValue(From->CustomDepthStencilValue);
}

bool IsGlbRecord(const FCorvaneSavedActorState& Record)
{
    return Record.bRuntimeCreated && Record.ActorClassPath.IsNull() && !Record.SourceGlbFile.IsEmpty();
}

bool ContainsSameFile(const TArray<FString>& Files, const FString& File)
{
    return Files.ContainsByPredicate([&File](const FString& Listed) { return FPaths::IsSameFile(Listed, File); });
}

// An object of a content class comes back through the inventory's spawn; one whose class no longer loads is
// kept as saved, so the next save does not lose it.
void RestoreRuntimeClassActor(ACorvanePlayerController& Controller, const FCorvaneSavedActorState& Record)
{
    FCorvaneInventoryFileEntry Entry;
    Entry.ActorClassPath = Record.ActorClassPath;
    Entry.MeshStates = Record.MeshStates;
    Entry.SourceTransform = Record.Transform;
    AActor* Actor = Controller.SpawnInventoryMapObject(Entry, false);
    if (!Actor)
    {
        Controller.UnrestoredSpace.Actors.Add(Record);
        return;
    }
    Actor->SetActorTransform(Record.Transform, false, nullptr, ETeleportType::TeleportPhysics);
    Actor->SetActorHiddenInGame(Record.bHidden);
    Actor->SetActorEnableCollision(Record.bCollisionEnabled);
}

// One record of the saved actors, by its kind; level actors are planned into LevelStates.
void RestoreSavedActor(ACorvanePlayerController& Controller, const FCorvaneLevelActorIndex& LevelActors, const FCorvaneSavedActorState& Record,
                       FCorvaneLevelActorRestore& LevelStates, TMap<FName, ACorvaneCreatedProp*>& ReusableProps)
{
    const FName Name(Record.ActorName);
    if (Record.bRuntimeCreated && !Record.ActorClassPath.IsNull())
    {
        if (!Record.bDeleted) RestoreRuntimeClassActor(Controller, Record);
        return;
    }
    if (!Record.ActorClassPath.IsNull())
    {
        AActor* Actor = LevelActors.FindBlueprintActor(Name);
        if (!Actor) return;
        // Set as saved, without the tolerance test.
        LevelStates.SetExactly(*Actor, Record.Transform, Record.bDeleted || Record.bHidden, !Record.bDeleted && Record.bCollisionEnabled);
        return;
    }
    if (IsGlbRecord(Record))
    {
        Controller.PendingSavedGlbStates.Add(Record);
        return;
    }
    if (Record.bRuntimeCreated)
    {
        if (!Record.bDeleted) Controller.RestoreCreatedProp(Record, ReusableProps);
        return;
    }
    AStaticMeshActor* Actor = LevelActors.FindStaticMeshActor(Name);
    if (!Actor) return;
    if (Record.bDeleted)
        LevelStates.HideAndDisableCollision(*Actor);
    else
        LevelStates.MoveWithinTolerance(*Actor, Record.Transform, Record.bHidden, Record.bCollisionEnabled);
}

// The level's actors as loaded, planned before the records go over them.
void PlanBaselineActorStates(const ACorvanePlayerController& Controller, const FCorvaneLevelActorIndex& LevelActors, FCorvaneLevelActorRestore& LevelStates)
{
    for (const auto& Entry : Controller.BaselineStaticMeshActorStates)
        if (AActor* Actor = LevelActors.FindStaticMeshActor(Entry.Key))
            LevelStates.MoveWithinTolerance(*Actor, Entry.Value.Transform, Entry.Value.bHidden, Entry.Value.bCollisionEnabled);
    for (const auto& Entry : Controller.BaselineBlueprintActorStates)
        if (AActor* Actor = LevelActors.FindBlueprintActor(Entry.Key))
            LevelStates.MoveWithinTolerance(*Actor, Entry.Value.Transform, Entry.Value.bHidden, Entry.Value.bCollisionEnabled);
}

// A placed unit a load may restart in place: alive and not a placement preview's ghost (those tick and collide
// no more).
bool IsReusableUnit(const ACorvaneWanderingAvatar& Unit)
{
    return IsLiveUnit(&Unit) && Unit.IsActorTickEnabled() && Unit.GetActorEnableCollision() && !Unit.IsHidden();
}

ACorvaneWanderingAvatar* SpawnSavedUnit(UWorld& World, UClass& Class, const FCorvaneSavedUnitState& Record)
{
    ACorvaneWanderingAvatar* Unit = World.SpawnActorDeferred<ACorvaneWanderingAvatar>(&Class, Record.Transform);
    if (!Unit) return nullptr;
    // Set before BeginPlay, as placing a unit sets them: a standing unit starts standing, not on a wander step.
    Unit->bWanderingEnabled = Record.bWanderingEnabled;
    Unit->PlacementGroupId = Record.PlacementGroupId;
    World.FinishSpawning(Unit, Record.Transform);
    if (!IsLiveUnit(Unit)) return nullptr;
    Unit->SetActorTransform(Record.Transform, false, nullptr, ETeleportType::TeleportPhysics);
    return Unit;
}

// Saved paths may come from a system that separates with backslashes.
void NormalizeSavedPaths(UCorvaneSpaceSaveGame& Save)
{
    for (FString& File : Save.InventoryGlbFiles) File = FPaths::NormalizeFilename(File);
    for (FCorvaneSavedActorState& Record : Save.Actors) Record.SourceGlbFile = FPaths::NormalizeFilename(Record.SourceGlbFile);
    for (FCorvaneSavedFrameImageState& Record : Save.FrameImages) Record.SourceImageFile = FPaths::NormalizeFilename(Record.SourceImageFile);
    for (FString& File : Save.Settings.PlaylistMp3Files) File = FPaths::NormalizeFilename(File);
}
} // namespace

// --- loading

bool ACorvanePlayerController::LoadSpace(const FString& SlotName)
{
    UCorvaneSpaceSaveGame* Save = ReadSpace(SlotName);
    if (Save && Save->FormatVersion > UCorvaneSpaceSaveGame::CurrentFormatVersion)
    {
        KeepNewerVersionSpace(SlotName, Save->FormatVersion);
        Save = nullptr;
    }
    if (Save && !IsSpaceOfLevel(Save->MapName, UGameplayStatics::GetCurrentLevelName(this, true))) Save = nullptr;
    if (!Save)
    {
        // A start-up load that finds nothing to load leaves saves free at once.
        bStartupSpaceLoadPending = false;
        return false;
    }
    if (!bBaselineCaptured) CaptureBaselineActorStates();
    SkippedSavedRecordCount = RemoveUnsafeSavedRecords(*Save);
    NormalizeSavedPaths(*Save);

    bRestoringSpace = true;
    bSpaceLoadRunning = true;
    PendingSavedGlbStates.Empty();
    NextSavedGlbIndex = 0;
    FailedSavedGlbCount = 0;
    bWaitingForSavedGlb = false;
    UnrestoredSpace.Empty();

    RestoreSavedInventory(*Save);
    ClearCreationHistory();
    ClearGlbPlacementPreview(FString("SpaceLoad"));
    ClearUnitSelection();
    // Taken before the canvases are reset and the props made again.
    const TArray<FCorvaneKeptFramePhoto> KeptPhotos = FindUnchangedFramePhotos(Save->FrameImages);
    DeferFrameMaterialRelease();
    ResetFrameImages(KeptPhotos);
    // Run-time actors are neither plain level actors nor savable content-class actors: the index outlives them.
    const FCorvaneLevelActorIndex LevelActors(GetWorld());
    FCorvaneLevelActorRestore LevelStates;
    PlanBaselineActorStates(*this, LevelActors, LevelStates);
    TMap<FName, ACorvaneCreatedProp*> ReusableProps;
    DestroyRuntimeActors(GetWorld(), ReusableProps);
    for (const FCorvaneSavedActorState& Record : Save->Actors) RestoreSavedActor(*this, LevelActors, Record, LevelStates, ReusableProps);
    for (const auto& Entry : ReusableProps) Entry.Value->Destroy();
    LevelStates.Apply();
    RestoreSavedShortcuts(*Save);
    RestoreSavedSettings(*Save);
    RestorePlacedUnits(Save->PlacedUnits);
    RestoreSavedFrameImages(Save->FrameImages, KeptPhotos);
    ReleaseReplacedFrameMaterials();
    RestoreSavedPlayer(*Save);
    bRestoringSpace = false;

    if (PendingSavedGlbStates.IsEmpty())
        FinishSpaceLoad();
    else
        RestoreNextSavedGlb();
    return true;
}

void ACorvanePlayerController::FinishSpaceLoad()
{
    const FText Loaded = FailedSavedGlbCount > 0
                             ? FText::Format(FText::FromString(FString("GLB {0}개를 찾지 못해 나머지 공간만 불러왔습니다.")), FText::AsNumber(FailedSavedGlbCount))
                             : FText::FromString(FString("저장된 공간을 불러왔습니다."));
    SystemMenuMessage = SkippedSavedRecordCount > 0
                            ? FText::Format(FText::FromString(FString("{0} 값이 올바르지 않은 저장 항목 {1}개는 건너뛰었습니다.")), Loaded,
                                            FText::AsNumber(SkippedSavedRecordCount))
                            : Loaded;
    if (HasCorvaneVerifySwitch("CorvaneGlbPersistenceLoadVerify")) GlbPersistenceLoadCheck();
    PendingSavedGlbStates.Empty();
    NextSavedGlbIndex = 0;
    bWaitingForSavedGlb = false;
    bSpaceLoadRunning = false;
    bStartupSpaceLoadPending = false;
    // The saved files wait in the preload queue from the inventory's restore on.
    ProcessGlbPreloadQueue();
}

// --- level actors and props

void ACorvanePlayerController::RestoreBaselineActorStates()
{
    FCorvaneLevelActorRestore LevelStates;
    PlanBaselineActorStates(*this, FCorvaneLevelActorIndex(GetWorld()), LevelStates);
    LevelStates.Apply();
}

void ACorvanePlayerController::RestoreCreatedProp(const FCorvaneSavedActorState& Record, TMap<FName, ACorvaneCreatedProp*>& ReusableProps)
{
    UWorld* World = GetWorld();
    UStaticMesh* Mesh = Cast<UStaticMesh>(Record.StaticMeshPath.TryLoad());
    if (!World) return;
    if (!IsValid(Mesh))
    {
        // The mesh may come back with its content: the record waits in the file.
        UnrestoredSpace.Actors.Add(Record);
        return;
    }
    const bool bNamedUserFrame = Mesh->GetName().Equals(FString("SM_Frame04"), ESearchCase::IgnoreCase) &&
                                 Record.ActorName.StartsWith(FString("SM_Frame"), ESearchCase::IgnoreCase) &&
                                 Record.ActorName.Contains(FString("_User"), ESearchCase::IgnoreCase);
    const bool bPlainRecord = !Record.bCustomFrame && !bNamedUserFrame && !Record.bPlaque && Record.SourceGlbFile.IsEmpty();
    const FName Name(Record.ActorName.IsEmpty() ? FString("RestoredCreationProp") : Record.ActorName);
    ACorvaneCreatedProp* Prop = nullptr;
    if (ACorvaneCreatedProp* Reusable = Record.ActorName.IsEmpty() ? nullptr : ReusableProps.FindRef(Name))
    {
        ReusableProps.Remove(Name);
        // Another mesh or a frame, plaque or model record: made anew, under the name the old one gives up.
        if (bPlainRecord && Reusable->GetStaticMeshComponent()->GetStaticMesh() == Mesh)
        {
            Prop = Reusable;
            ResetPropToNew(*Prop);
        }
        else
        {
            Reusable->Destroy();
        }
    }
    if (!Prop)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = Name;
        Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
        Prop = World->SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Record.Transform, Parameters);
    }
    if (!Prop) return;
    UStaticMeshComponent* Component = Prop->GetStaticMeshComponent();
    if (!Component)
    {
        Prop->Destroy();
        return;
    }
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetStaticMesh(Mesh);
    for (int32 Slot = 0; Slot < Record.MaterialPaths.Num(); ++Slot)
        if (UMaterialInterface* Material = Cast<UMaterialInterface>(Record.MaterialPaths[Slot].TryLoad())) Component->SetMaterial(Slot, Material);
    Component->SetCollisionProfileName(FName("BlockAllDynamic"));
    Component->SetCollisionEnabled(Record.bCollisionEnabled ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision);
    Component->SetGenerateOverlapEvents(false);
    Component->SetCastShadow(true);

    Prop->SetActorTransform(Record.Transform, false, nullptr, ETeleportType::TeleportPhysics);
    Prop->SetActorEnableCollision(Record.bCollisionEnabled);
    Prop->SetActorHiddenInGame(Record.bHidden);
    Prop->RuntimeId = Record.RuntimeId;
    Prop->SourceGlbFile = Record.SourceGlbFile;
    if (Record.bCustomFrame || bNamedUserFrame)
    {
        Prop->bCustomFrame = true;
        ResetFrameToBlankImage(Prop);
    }
    if (Record.bPlaque) Prop->ConfigurePlaque(Record.PlaqueTitle, Record.PlaqueDescription);
}

// --- units

void ACorvanePlayerController::RestorePlacedUnits(const TArray<FCorvaneSavedUnitState>& Records)
{
    UWorld* World = GetWorld();
    TMap<UClass*, TArray<ACorvaneWanderingAvatar*>> Reusable;
    TArray<ACorvaneWanderingAvatar*> Doomed;
    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(World))
    {
        if (Unit->PlacementGroupId == -1) continue;
        if (IsReusableUnit(*Unit))
            Reusable.FindOrAdd(Unit->GetClass()).Add(Unit);
        else
            Doomed.Add(Unit);
    }
    UnitGroups.Empty();
    UnitPlacementUndoStack.Empty();
    NextUnitGroupId = 1;

    // A record takes a live unit of its class where one is left; only the difference is destroyed or spawned.
    TArray<UClass*> Classes;
    TArray<ACorvaneWanderingAvatar*> Reused;
    for (const FCorvaneSavedUnitState& Record : Records)
    {
        UClass* Class = World ? ResolveSavedClass(Record.UnitClassPath, ACorvaneWanderingAvatar::StaticClass()) : nullptr;
        TArray<ACorvaneWanderingAvatar*>* Pool = Class ? Reusable.Find(Class) : nullptr;
        Classes.Add(Class);
        Reused.Add(Pool && !Pool->IsEmpty() ? Pool->Pop() : nullptr);
    }
    for (const auto& Entry : Reusable) Doomed.Append(Entry.Value);
    for (ACorvaneWanderingAvatar* Unit : Doomed) Unit->Destroy();
    if (!World) return;

    for (int32 Index = 0; Index < Records.Num(); ++Index)
    {
        const FCorvaneSavedUnitState& Record = Records[Index];
        if (!Classes[Index])
        {
            UnrestoredSpace.PlacedUnits.Add(Record);
            continue;
        }
        ACorvaneWanderingAvatar* Unit = Reused[Index];
        if (Unit)
            Unit->RestartAsPlaced(Record.Transform, Record.bWanderingEnabled, Record.PlacementGroupId);
        else
            Unit = SpawnSavedUnit(*World, *Classes[Index], Record);
        if (!Unit) continue;
        UnitGroups.FindOrAdd(Record.PlacementGroupId).Units.Add(Unit);
        NextUnitGroupId = FMath::Max(NextUnitGroupId, Record.PlacementGroupId + 1);
    }
}

// --- the parts of the space

void ACorvanePlayerController::RestoreSavedInventory(const UCorvaneSpaceSaveGame& Save)
{
    TArray<FString> GlbFiles = Save.InventoryGlbFiles;
    for (const FCorvaneSavedActorState& Record : Save.Actors)
        if (!Record.SourceGlbFile.IsEmpty()) FPaths::AddUniqueFile(GlbFiles, Record.SourceGlbFile);
    RestoreInventoryGlbFiles(GlbFiles);
    // A model file that is gone or damaged today stays in the file for a start that finds it again.
    for (const FString& File : GlbFiles)
        if (!FindGlbInventoryEntry(File)) UnrestoredSpace.InventoryGlbFiles.Add(File);
    RestoreInventoryMapObjects(Save.InventoryMapObjects);
}

void ACorvanePlayerController::ClearCreationHistory()
{
    if (!CreationMode) return;
    if (CreationMode->bDragging) CreationMode->CancelOrDeselect();
    // Edits made before the load name actors that are gone or back at their saved state.
    CreationMode->SetSelectedActor(nullptr);
    CreationMode->UndoStack.Empty();
    CreationMode->RedoStack.Empty();
}

void ACorvanePlayerController::RestoreSavedShortcuts(const UCorvaneSpaceSaveGame& Save)
{
    ResetShortcutsToDefault();
    TSet<FName> UsedKeys;
    for (const FCorvaneMigratedShortcut& Migrated : GetMigratedShortcuts(Save.FormatVersion))
    {
        ShortcutBindings.Add(Migrated.Action, FKey(Migrated.KeyName));
        UsedKeys.Add(FName(Migrated.KeyName));
    }
    for (const FCorvaneSavedShortcutState& Record : Save.Shortcuts)
    {
        const FKey Key(Record.KeyName);
        if (Record.Action >= CorvaneShortcutActionCount || IsShortcutMigrated(Save.FormatVersion, Record.Action)) continue;
        // A key stays with the first action that claims it.
        if (!Key.IsValid() || IsReservedShortcutKey(Key) || UsedKeys.Contains(Record.KeyName)) continue;
        ShortcutBindings.Add(Record.Action, Key);
        UsedKeys.Add(Record.KeyName);
    }
}

void ACorvanePlayerController::RestoreSavedSettings(const UCorvaneSpaceSaveGame& Save)
{
    const FCorvaneSavedSettingsState& S = Save.Settings;
    // The lighting fields are not applied; the presets are.
    if (S.TimePreset >= 0 && S.TimePreset <= 3) SetTimePreset(S.TimePreset);
    if (S.SeasonPreset >= 0 && S.SeasonPreset <= 3) SetSeasonPreset(S.SeasonPreset);
    SetMovementSpeedPercent(S.MovementSpeedPercent);
    SetJumpHeightMeters(S.JumpHeightMeters);
    SetFlashJumpDistanceMeters(S.FlashJumpDistanceMeters);
    SetFlashJumpMaxCharges(S.FlashJumpMaxCharges);
    SetLoveShotArcHeightMeters(S.FireballArcHeightMeters);
    SetLoveShotLandingDistanceMeters(S.FireballLandingDistanceMeters);
    SetLoveShotSpeedMetersPerSecond(S.FireballMovementSpeedMetersPerSecond);
    SetLoveShotImpactHeartCount(S.FireballImpactHeartCount);
    SetLoveShotImpactSpreadPercent(S.FireballImpactSpreadPercent);

    const int32 ActiveIndex = MigratePlaylistIndex(Save.FormatVersion, S.ActivePlaylistIndex, PackagedPlaylistFiles.Num());
    const int32 Mode = MigratePlaybackMode(Save.FormatVersion, S.PlaylistPlaybackMode);
    RestorePlaylistState(S.PlaylistMp3Files, ActiveIndex, S.PlaylistPositionSeconds, S.bPlaylistPaused || !S.bBackgroundMusicEnabled, Mode,
                         S.PlaylistVolumePercent);
    for (const FString& File : S.PlaylistMp3Files)
        if (!ContainsSameFile(PlaylistMp3Files, File)) UnrestoredSpace.PlaylistMp3Files.Add(File);
}

void ACorvanePlayerController::RestoreSavedFrameImages(const TArray<FCorvaneSavedFrameImageState>& Records, const TArray<FCorvaneKeptFramePhoto>& Kept)
{
    TSet<const AActor*> KeptFrames;
    for (const FCorvaneKeptFramePhoto& Photo : Kept)
    {
        KeptFrames.Add(Photo.Frame);
        // As a photo put on the canvas now would be lit.
        ApplySceneLightingToFrameMaterial(Photo.Material);
    }
    if (KeptFrames.Num() == Records.Num()) return;
    // Found as the frame restore finds them.
    const FCorvaneSavedFrameIndex Frames(GetWorld());
    TArray<FCorvaneSavedFrameImageState> ToShow;
    for (const FCorvaneSavedFrameImageState& Record : Records)
        if (!KeptFrames.Contains(Frames.Find(Record))) ToShow.Add(Record);
    if (ToShow.IsEmpty()) return;
    RestoreFrameImages(ToShow);
    for (const FCorvaneSavedFrameImageState& Record : ToShow)
    {
        const AStaticMeshActor* Frame = Frames.Find(Record);
        if (!Frame || GetFrameImageSource(Frame).IsEmpty()) UnrestoredSpace.FrameImages.Add(Record);
    }
}

void ACorvanePlayerController::RestoreSavedPlayer(const UCorvaneSpaceSaveGame& Save)
{
    BindControlledCharacter();
    if (!Save.bHasPlayerTransform || !ControlledCharacter) return;
    ControlledCharacter->SetActorTransform(Save.PlayerTransform, false, nullptr, ETeleportType::TeleportPhysics);
    SetControlRotation(Save.ControlRotation);
    DesiredArmLength = FMath::Max(FMath::Min(Save.CameraDistance, MaxCameraDistance), MinCameraDistance);
    if (CharacterCameraBoom) CharacterCameraBoom->TargetArmLength = DesiredArmLength;
}
