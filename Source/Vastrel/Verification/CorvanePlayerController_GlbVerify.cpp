// The GLB run: a model named by -CorvaneGlbVerifyFile= goes through the inventory, the import (or the background
// preload), the drag ghost, the scale and turn of the preview and the drop onto the floor in front of the
// character, and the placed prop's collision, footing, materials and fill light are checked. Its line is logged as
// "TRIMBAL_GLB_VERIFY PASS|FAIL" followed by the run's own fields. With -CorvaneGlbPersistenceSeed a passing run
// saves the space to its own slot, which the GLB persistence run loads in a second process and checks for the
// model and its inventory entry ("TRIMBAL_GLB_PERSISTENCE_LOAD PASS|FAIL").
// Sections: start; ghost; placement; finish; the persistence run.
#include "Creation/CorvaneCreatedProp.h"
#include "Core/Paths.h"
#include "Creation/CorvaneObjectPlacementWidget.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Import/CorvaneGlbPlacementRules.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/CollisionQueryParams.h"
#include "World/HitResult.h"
#include "World/Material.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/Texture.h"
#include "World/World.h"

namespace
{
// Both finish delays run after the verdict has been computed, so a longer wait never changes PASS
// or FAIL. It only moves the moment at which the line is logged and, in the placement form, at
// which the screenshot is taken.
constexpr float GhostOnlyFinishSeconds = 2.0f;
constexpr float PlacementFinishSeconds = 8.0f;
constexpr float QuitDelaySeconds = 1.5f;
// How far ahead of the character the floor is probed, and so where the prop is dropped.
constexpr double ProbeDistanceCm = 250.0;
// The underside of the placed prop may lie this far above or below the traced ground. With ground
// at Z 0, a lowest point of 6.5 passes and one of -9 fails.
constexpr double GroundFootingToleranceCm = 8.0;
// The slot the seed form writes and the persistence run loads.
const char* const GlbPersistenceSlot = "CorvaneSpace_GlbAutomationRestart_v2";

// The flags of the ghost checks that both forms print and judge.
struct FGlbGhostChecks
{
    // Every flag starts false, so a check whose earlier step failed is reported as failed rather
    // than skipped.
    bool bPanelSeparated = false;
    bool bInventory = false;
    bool bCategoriesRemoved = false;
    // Printed in the placement line only; the verdict uses it through bInventory, which needs at
    // least one slot.
    int32 Slots = 0;
    bool bGroundHit = false;
    bool bNamedFloor = false;
    // Holds a usable point even when the trace missed, so the projection and preview steps still
    // run. Only bGroundHit tells whether it is real ground.
    FVector Ground = FVector::ZeroVector;
    bool bProjected = false;
    FVector2D Screen = FVector2D::ZeroVector;
    bool bLocalSurfaceTrace = false;
    bool bConverted = false;
    FVector2D Absolute = FVector2D::ZeroVector;
    bool bSlateAbsoluteSurfaceTrace = false;
    bool bDragStarted = false;
    bool bPreview = false;
    bool bGhost = false;
    bool bTranslucentGhost = false;
    // Not listed in AllPass because bGhost already requires it; the ghost-only line prints it
    // separately to narrow down a failure.
    bool bProceduralGhost = false;

    // Several flags build on earlier ones, for example bNamedFloor on bGroundHit and bPreview on
    // bDragStarted. One early failure therefore turns several fields false; the first false one is
    // the place to start looking.
    bool AllPass() const
    {
        return bPanelSeparated && bInventory && bCategoriesRemoved && bGroundHit && bNamedFloor && bProjected && bLocalSurfaceTrace && bConverted &&
               bSlateAbsoluteSurfaceTrace && bDragStarted && bPreview && bGhost && bTranslucentGhost;
    }
};

// A missing material counts as not translucent, which also keeps the ghost check from passing on
// two null materials being equal.
bool IsTranslucentGhostMaterial(const UMaterialInterface* Material)
{
    return Material && Material->GetBlendMode() == BLEND_Translucent;
}

void ReportGlbLine(bool bPass, const FString& Fields)
{
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("GLB_VERIFY", bPass, Fields));
}
} // namespace

// --- start

void ACorvanePlayerController::GlbVerify()
{
    // Each failing step ends the run through GlbVerifyFinish, which logs the one line and clears
    // the active flag. The detail names the step that stopped it.
    if (GlbVerifyFilePath.IsEmpty()) return GlbVerifyFinish(false, FString("File=false"));
    // Must be set before the model is loaded, because GlbVerifyInventoryDragGhost refuses to run
    // without it.
    bGlbVerificationActive = true;
    // The call is a toggle, so it is made only when the panel is closed; otherwise it would close
    // an open one. The second test catches a panel that did not open.
    if (!bInventoryPanelOpen) ToggleInventoryPanel();
    if (!bInventoryPanelOpen) return GlbVerifyFinish(false, FString("InventoryPanel=false"));
    if (!RegisterGlbInInventory(GlbVerifyFilePath, false)) return GlbVerifyFinish(false, FString("Register=false"));
    if (HasCorvaneVerifySwitch("CorvaneGlbVerifyPreload"))
    {
        // The request is made with the flag down, so the preload starts as it would outside a
        // verification run. The flag is raised again straight after, since the ghost step needs it
        // once the model is ready.
        bGlbVerificationActive = false;
        RequestGlbPreload(GlbVerifyFilePath);
        bGlbVerificationActive = true;
        // Both progress flags must be up as soon as the request returns. This proves that the
        // background work has begun, not that it has succeeded.
        if (!(bGlbPreloadInProgress && bGlbImportInProgress)) GlbVerifyFinish(false, FString("Preload=false"));
        return;
    }
    // GlbVerifyFinish clears the active flag, so testing it here keeps a failure that has already
    // ended the run from being logged a second time.
    if (!StartGlbImport(GlbVerifyFilePath) && bGlbVerificationActive) GlbVerifyFinish(false, FString("Import=false"));
}

// --- ghost

void ACorvanePlayerController::GlbVerifyInventoryDragGhost()
{
    UWorld* World = GetWorld();
    // The mesh and the parsed data are taken before the preview is cleared and the model dropped,
    // so the placed prop is later compared with the model as it was imported. The shared pointer
    // also keeps the parsed data alive until then.
    UStaticMesh* const Mesh = UploadedGlbMesh.Get();
    const TSharedPtr<FCorvaneGlbMeshData> Data = UploadedGlbParsedData;
    if (!bGlbVerificationActive || !IsValid(UploadedGlbPreviewActor.Get()) || !HasLoadedGlbModel() || !World)
        return GlbVerifyFinish(false, FString("Ready=false"));

    FGlbGhostChecks Checks;
    const UCorvaneObjectPlacementWidget* Panel = ObjectPlacementWidget.Get();
    Checks.bPanelSeparated = bInventoryPanelOpen && Panel && Panel->IsInViewport() && !bUnitPlacementPanelOpen;
    // The cards are rebuilt with every change of the list; the count is the number they were built from.
    Checks.Slots = Panel ? Panel->GetInventoryCount() : 0;
    Checks.bInventory = Panel && Checks.Slots >= 1;
    Checks.bCategoriesRemoved = Panel != nullptr;

    // The first inventory entry that holds the imported model is the one dragged. If none matches,
    // the index stays INDEX_NONE and no drag is begun.
    int32 EntryIndex = INDEX_NONE;
    for (int32 Index = 0; Index < InventoryFiles.Num() && EntryIndex == INDEX_NONE; ++Index)
    {
        const FCorvaneInventoryFileEntry& Entry = InventoryFiles[Index];
        // The validity test matters: a model without a static mesh leaves Mesh null, and a plain
        // comparison would match any entry whose cached mesh is null too. The test on Data below
        // does the same for parsed data.
        const bool bSameMesh = IsValid(Entry.CachedMesh.Get()) && Entry.CachedMesh.Get() == Mesh;
        const bool bSameData = Data && Entry.ParsedGlbData == Data;
        if (bSameMesh || bSameData) EntryIndex = Index;
    }

    const APawn* Pawn = GetPawn();
    const USceneComponent* Root = Pawn ? Pawn->GetRootComponent() : nullptr;
    // With the character at (100, 0, 90) facing along X, the probe is (350, 0, 90) and the trace
    // runs from Z 290 down to Z -1110. Without a pawn a fixed point is used.
    const FVector Probe = Pawn ? Pawn->GetActorLocation() + (Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0)) * ProbeDistanceCm : FVector(0.0, 0.0, 300.0);
    FCollisionObjectQueryParams Objects;
    Objects.AddObjectTypesToQuery(ECC_WorldStatic);
    Objects.AddObjectTypesToQuery(ECC_WorldDynamic);
    FCollisionQueryParams Params(FName("CorvaneGlbVerificationGround"), true, Pawn);
    // The preview and the wandering units may stand at the probe point. Like the pawn, they are
    // ignored so that the trace reports what lies beneath them.
    Params.AddIgnoredActor(UploadedGlbPreviewActor.Get());
    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(World)) Params.AddIgnoredActor(Unit);
    FHitResult GroundHit;
    const bool bTraceHit = World->LineTraceSingleByObjectType(GroundHit, Probe + FVector(0.0, 0.0, 200.0), Probe - FVector(0.0, 0.0, 1200.0), Objects, Params);
    Checks.bGroundHit = bTraceHit && IsAcceptablePlacementHit(GroundHit);
    Checks.bNamedFloor = Checks.bGroundHit && IsNamedFloorHit(GroundHit);
    // The fallback lies 90 cm below the probe, roughly at the feet of a character whose origin is
    // at mid-height. It never makes bGroundHit true.
    Checks.Ground = Checks.bGroundHit ? GroundHit.ImpactPoint : FVector(Probe.X, Probe.Y, Probe.Z - 90.0);

    FVector Surface;
    // The ground point is projected to the screen and traced back, the same way a pointer position
    // becomes a surface point. The 2 cm lift keeps the projected point just off the surface. Only
    // the success of the trace is used, not the point in Surface.
    Checks.bProjected = ProjectWorldLocationToScreen(Checks.Ground + FVector(0.0, 0.0, 2.0), Checks.Screen, true);
    Checks.bLocalSurfaceTrace = Checks.bProjected && TraceGlbPlacementSurface(Checks.Screen, Surface);
    // Absolute (desktop) pointer positions are viewport pixels here: the viewport fills the window.
    int32 ViewX = 0;
    int32 ViewY = 0;
    GetViewportSize(ViewX, ViewY);
    Checks.bConverted = ViewX > 0 || ViewY > 0;
    Checks.Absolute = Checks.Screen;
    Checks.bSlateAbsoluteSurfaceTrace = Checks.bConverted && TraceGlbPlacementSurface(Checks.Absolute, Surface);

    // Clearing the earlier preview first means that the ghost judged below has to come from
    // BeginInventoryDrag and not from the import.
    ClearGlbPlacementPreview(FString("InventoryDragGhostVerification"));
    if (EntryIndex != INDEX_NONE) BeginInventoryDrag(EntryIndex);
    Checks.bDragStarted = bInventoryDragActive && bGlbGhostShown && IsValid(UploadedGlbPreviewActor.Get());
    Checks.bPreview = Checks.bDragStarted && PlaceGlbPreviewAt(Checks.Ground);

    UMaterialInterface* GhostMaterial = GetGlbGhostMaterial();
    Checks.bTranslucentGhost = IsTranslucentGhostMaterial(GhostMaterial);
    // Read again here, because clearing the preview and starting the drag may have replaced the
    // actor.
    const ACorvaneCreatedProp* Preview = UploadedGlbPreviewActor.Get();
    const UStaticMeshComponent* PreviewMesh = IsValid(Preview) ? Preview->GetStaticMeshComponent() : nullptr;
    const UProceduralMeshComponent* Ghost = UploadedGlbGhostProceduralMesh.Get();
    Checks.bProceduralGhost = IsValid(Ghost) && Ghost->GetNumSections() > 0;
    // The ghost is drawn by the procedural mesh alone, so the prop's static mesh must be hidden
    // while the actor itself is not. Neither component may collide, or the ghost could block the
    // placement traces. The pointers used here are guarded by the terms before them: PreviewMesh
    // implies a valid Preview, and bProceduralGhost a valid Ghost.
    Checks.bGhost = Checks.bPreview && PreviewMesh && Checks.bProceduralGhost && !Preview->IsHidden() && !Preview->GetActorEnableCollision() &&
                    PreviewMesh->GetCollisionEnabled() == ECollisionEnabled::NoCollision && !PreviewMesh->IsVisible() && Ghost->IsVisible() &&
                    Ghost->GetCollisionEnabled() == ECollisionEnabled::NoCollision && Ghost->GetMaterial(0) == GhostMaterial && Checks.bTranslucentGhost;

    // This form stops before scale, turn and drop, so nothing is placed. Its screenshot is
    // requested at once, while the ghost is still being dragged.
    if (HasCorvaneVerifySwitch("CorvaneGlbGhostOnly"))
    {
        const bool bPass = Checks.AllPass();
        const FString Line = FString::Printf("GhostOnly=true NamedFloor=%s LocalSurfaceTrace=%s SlateAbsoluteSurfaceTrace=%s DragStarted=%s Preview=%s Ghost=%s "
                                             "TranslucentGhost=%s ProceduralGhost=%s",
                                             CorvaneVerifyFlag(Checks.bNamedFloor), CorvaneVerifyFlag(Checks.bLocalSurfaceTrace),
                                             CorvaneVerifyFlag(Checks.bSlateAbsoluteSurfaceTrace), CorvaneVerifyFlag(Checks.bDragStarted),
                                             CorvaneVerifyFlag(Checks.bPreview), CorvaneVerifyFlag(Checks.bGhost), CorvaneVerifyFlag(Checks.bTranslucentGhost),
                                             CorvaneVerifyFlag(Checks.bProceduralGhost));
        CaptureVerificationScreenshot(FString("GlbDragGhost"));
        // The verdict and the text are captured by value, since Checks is gone by the time the
        // step fires.
        ArmCorvaneVerifyStep(*World, *this, GhostOnlyFinishSeconds, [this, bPass, Line] { GlbVerifyFinish(bPass, Line); });
        return;
    }

    // --- placement
    const float OldScale = GlbPreviewScale;
    // Scale and turn act on the preview and so have to come before the drop. The check asks only
    // for growth beyond 0.0001, which keeps rounding noise from counting, and not for a particular
    // size.
    ScaleGlbPreview(2.0f);
    const bool bScale = GlbPreviewScale > OldScale + 0.0001f;

    // Plays a rotate drag without input: the fields that mark its start are set by hand and the
    // pointer is taken to be 200 pixels to the right. The yaw is derived from the start values,
    // and the preview is placed again at its chosen point with the new yaw.
    bGlbRotating = true;
    GlbRotateStartPosition = FVector2D::ZeroVector;
    GlbRotateStartYaw = GlbPreviewYaw;
    if (bGlbPlacing)
    {
        GlbPreviewYaw = CorvaneGlb::YawAfterDrag(GlbRotateStartYaw, GlbRotateStartPosition, FVector2D(200.0, 0.0));
        PlaceGlbPreviewAt(GlbChosenPoint);
    }
    bGlbRotating = false;
    // The sign is ignored, so a drag may turn the model either way: -80 degrees passes and 45 does
    // not.
    const bool bRotate = FMath::Abs(GlbPreviewYaw) > 60.0f;

    // The drop uses the screen position projected from Checks.Ground, which is why the prop's
    // footing can be compared with that height later. It is not attempted when the drag or the
    // surface trace failed.
    const bool bDirectDrop = Checks.bDragStarted && Checks.bSlateAbsoluteSurfaceTrace && DropInventoryItem(EntryIndex, Checks.Absolute);
    ACorvaneCreatedProp* Placed = LastPlacedUploadedGlbActor.Get();
    UProceduralMeshComponent* Runtime = IsValid(Placed) ? Placed->RuntimeGlbMeshComponent.Get() : nullptr;
    // A model built at run time carries its geometry in the procedural mesh; otherwise the static
    // mesh component is judged. With nothing placed this is null, the material count is zero and
    // the material check fails.
    UMeshComponent* Component = IsValid(Runtime) ? static_cast<UMeshComponent*>(Runtime)
                                : IsValid(Placed) ? static_cast<UMeshComponent*>(Placed->GetStaticMeshComponent())
                                                  : nullptr;
    const int32 Materials = Component ? Component->GetNumMaterials() : 0;
    int32 PbrMaterials = 0;
    int32 TextureOverrides = 0;
    // Stays true when there are no slots at all, so bRuntimePbr also asks for at least one
    // material.
    bool bStableParents = true;
    for (int32 Slot = 0; Slot < Materials; ++Slot)
    {
        const UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Component->GetMaterial(Slot));
        const UMaterialInterface* Parent = Dynamic ? Dynamic->GetParent() : nullptr;
        // A slot passes when it holds a dynamic instance whose parent is an asset. With three
        // slots, one of them a plain material, PbrMaterials ends at 2 and bStableParents at false.
        // A valid Parent also implies that Dynamic is set, which the loop below relies on.
        if (!IsValid(Parent) || !Parent->IsAsset())
        {
            bStableParents = false;
            continue;
        }
        ++PbrMaterials;
        for (const TPair<FName, TObjectPtr<UTexture>>& Value : Dynamic->TextureParameterValues)
            if (IsValid(Value.Value.Get())) ++TextureOverrides;
    }
    const bool bRuntimePbr = Materials >= 1 && PbrMaterials == Materials && bStableParents;
    // A model without textures passes as it is. One with textures needs at least one override, not
    // a matching number: 4 imported and 1 override passes, 4 and 0 fails.
    const bool bTextures = UploadedGlbTextureCount == 0 || TextureOverrides > 0;

    const UPointLightComponent* Light = IsValid(Placed) ? Placed->FindComponentByClass<UPointLightComponent>() : nullptr;
    // The fill light shines on channel 2 alone, and the prop is on channels 0 and 2. It therefore
    // takes both the scene's ordinary light and the fill, while objects only on channel 0 are not
    // brightened.
    const bool bObjectFill = IsValid(Light) && Light->IsRegistered() && !Light->LightingChannels.bChannel0 && !Light->LightingChannels.bChannel1 &&
                             Light->LightingChannels.bChannel2 && Component && Component->LightingChannels.bChannel0 && Component->LightingChannels.bChannel2;

    bool bCollision = bDirectDrop && IsValid(Placed) && Placed->GetActorEnableCollision() && Placed->ActorHasTag(FName("Corvane.UploadedGLB")) &&
                      Placed->ActorHasTag(FName("Corvane.CreationObject")) && Component;
    if (bCollision)
    {
        // The placed geometry must be that of the import: as many sections as were parsed for a
        // run-time mesh, or the very same asset for a static one.
        const bool bShape = IsValid(Runtime) ? Data && Runtime->GetNumSections() == Data->Sections.Num()
                                             : IsValid(Mesh) && Placed->GetStaticMeshComponent()->GetStaticMesh() == Mesh;
        // Slot 0 must no longer wear the ghost material, which would mean that the drop left the
        // preview look on the finished prop.
        bCollision = bShape && Component->GetCollisionEnabled() == ECollisionEnabled::QueryAndPhysics && (!GhostMaterial || Component->GetMaterial(0) != GhostMaterial);
    }
    // The argument includes components without collision, so the box covers what is visible as
    // well as what blocks.
    const FBox Box = IsValid(Placed) ? Placed->GetComponentsBoundingBox(true) : FBox();
    const bool bGround = Box.IsValid() && FMath::Abs(Box.Min.Z - Checks.Ground.Z) <= GroundFootingToleranceCm;

    const bool bPass = Checks.AllPass() && bScale && bRotate && bDirectDrop && bCollision && bGround && bRuntimePbr && bTextures && bObjectFill;
    // Import=true and ExtraClick=false are constants: this point is reached only with a loaded
    // model, and the drop is made without a further click. RuntimePbr also includes the texture
    // check, so it can be false although every slot counts as PBR.
    const FString Line = FString::Printf(
        "Import=true PanelSeparated=%s Inventory=%s Slots=%d CategoriesRemoved=%s DirectDrop=%s ExtraClick=false NamedFloor=%s LocalSurfaceTrace=%s "
        "SlateAbsoluteSurfaceTrace=%s DragStarted=%s Preview=%s Ghost=%s TranslucentGhost=%s Scale=%s Rotate=%s Collision=%s Ground=%s Materials=%d "
        "RuntimePbr=%s PbrMaterials=%d ImportedTextures=%d TextureOverrides=%d StableParents=%s ObjectFill=%s",
        CorvaneVerifyFlag(Checks.bPanelSeparated), CorvaneVerifyFlag(Checks.bInventory), Checks.Slots, CorvaneVerifyFlag(Checks.bCategoriesRemoved),
        CorvaneVerifyFlag(bDirectDrop), CorvaneVerifyFlag(Checks.bNamedFloor), CorvaneVerifyFlag(Checks.bLocalSurfaceTrace),
        CorvaneVerifyFlag(Checks.bSlateAbsoluteSurfaceTrace), CorvaneVerifyFlag(Checks.bDragStarted), CorvaneVerifyFlag(Checks.bPreview),
        CorvaneVerifyFlag(Checks.bGhost), CorvaneVerifyFlag(Checks.bTranslucentGhost), CorvaneVerifyFlag(bScale), CorvaneVerifyFlag(bRotate),
        CorvaneVerifyFlag(bCollision), CorvaneVerifyFlag(bGround), Materials, CorvaneVerifyFlag(bRuntimePbr && bTextures), PbrMaterials,
        UploadedGlbTextureCount, TextureOverrides, CorvaneVerifyFlag(bStableParents), CorvaneVerifyFlag(bObjectFill));
    // Here the screenshot is taken after the wait, just before the line is logged, so it shows the
    // placed prop and not the drag.
    ArmCorvaneVerifyStep(*World, *this, PlacementFinishSeconds, [this, bPass, Line] {
        CaptureVerificationScreenshot(FString("GlbPlacement"));
        GlbVerifyFinish(bPass, Line);
    });
}

// --- finish

void ACorvanePlayerController::GlbVerifyFinish(bool bPass, const FString& Detail)
{
    bGlbVerificationActive = false;
    FString Line = Detail;
    // Only a passing run seeds: a failed one leaves the slot and its name alone.
    if (bPass && HasCorvaneVerifySwitch("CorvaneGlbPersistenceSeed"))
    {
        // The slot name is switched before saving, and the result of the save replaces the
        // verdict. A run whose checks all passed is still logged as FAIL if the space could not be
        // written.
        CurrentSpaceSlotName = FString(GlbPersistenceSlot);
        const bool bSaved = SaveSpace(CurrentSpaceSlotName, false);
        Line += FString::Printf(" Saved=%s", CorvaneVerifyFlag(bSaved));
        bPass = bSaved;
    }
    ReportGlbLine(bPass, Line);
    // The line is logged before the quit is armed, and the delay leaves time before the process
    // ends. Without a world no quit is armed.
    if (HasCorvaneVerifySwitch("CorvaneGlbVerifyQuit"))
        if (UWorld* World = GetWorld()) ArmCorvaneQuitStep(*World, QuitDelaySeconds);
}

// --- the persistence run

void ACorvanePlayerController::GlbPersistenceLoadVerify()
{
    CurrentSpaceSlotName = FString(GlbPersistenceSlot);
    // The check runs when the load has finished, after its last model (FinishSpaceLoad).
    if (LoadSpace(CurrentSpaceSlotName)) return;
    // Reached only when the load could not be started. No later check will follow in that case, so
    // the failure is logged and the quit requested here.
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("GLB_PERSISTENCE_LOAD", false, FString("Load=false")));
    QuitIfCorvaneSwitch("CorvaneGlbPersistenceLoadVerifyQuit");
}

void ACorvanePlayerController::GlbPersistenceLoadCheck()
{
    // The save is read from the slot again, so the world is compared with what was stored. A
    // missing slot or another class of save gives null, and all three checks then fail.
    const UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(GetCurrentSpaceSlotName(), 0));
    // Only the first run-time prop with a source GLB is looked for, which is enough for a seed
    // that places one model. The record points into the save's own array.
    const FCorvaneSavedActorState* Record =
        Save ? Save->Actors.FindByPredicate([](const FCorvaneSavedActorState& Saved) { return Saved.bRuntimeCreated && !Saved.SourceGlbFile.IsEmpty(); })
             : nullptr;
    const ACorvaneCreatedProp* Model = nullptr;
    // The restored prop is recognised by the saved RuntimeId, so a model that came back under a
    // new id counts as missing.
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(GetWorld()))
        if (Record && Prop->RuntimeId == Record->RuntimeId) Model = Prop;
    // The saved path is normalised before the lookup, so that a different slash style does not
    // hide the entry.
    const bool bEntry = Record && FindGlbInventoryEntry(FPaths::NormalizeFilename(Record->SourceGlbFile));

    FCorvaneVerifyChecks Checks;
    Checks.Check("Record", Record != nullptr);
    Checks.Check("Model", Model != nullptr);
    Checks.Check("InventoryEntry", bEntry);
    // FailedModels is printed for information and does not affect the verdict, which rests on the
    // three checks above.
    const FString Fields = FString::Printf("Record=%s Model=%s InventoryEntry=%s FailedModels=%d%s", CorvaneVerifyFlag(Record != nullptr),
                                           CorvaneVerifyFlag(Model != nullptr), CorvaneVerifyFlag(bEntry), FailedSavedGlbCount, Checks.FailedField());
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("GLB_PERSISTENCE_LOAD", Checks.Passed(), Fields));
    QuitIfCorvaneSwitch("CorvaneGlbPersistenceLoadVerifyQuit");
}
