// The saved models of a load, imported again one after another through the model import: each import starts
// from the previous one's end (on the next tick, never inside its completion), and the load finishes after the
// last. The import's completion hands each model to OnSavedGlbRestored, or counts a failed import.
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "World/StaticMesh.h"
#include "World/World.h"

void ACorvanePlayerController::RestoreNextSavedGlb()
{
    bWaitingForSavedGlb = false;
    // One import at a time: a model the user asked for before the load comes in first.
    if (bGlbImportInProgress) return ScheduleNextSavedGlb();
    while (PendingSavedGlbStates.IsValidIndex(NextSavedGlbIndex))
    {
        CurrentSavedGlbState = PendingSavedGlbStates[NextSavedGlbIndex++];
        bWaitingForSavedGlb = true;
        if (StartGlbImport(CurrentSavedGlbState.SourceGlbFile)) return;
        FailCurrentSavedGlb();
    }
    FinishSpaceLoad();
}

void ACorvanePlayerController::ScheduleNextSavedGlb()
{
    if (UWorld* World = GetWorld()) World->GetTimerManager().SetTimerForNextTick(this, &ACorvanePlayerController::RestoreNextSavedGlb);
}

void ACorvanePlayerController::OnSavedGlbRestored(UStaticMesh* Mesh)
{
    if (!PlaceSavedGlb(Mesh))
    {
        FailCurrentSavedGlb();
        ClearGlbPlacementPreview(FString("SavedGlbRestoreFailed"));
    }
    bWaitingForSavedGlb = false;
    ScheduleNextSavedGlb();
}

bool ACorvanePlayerController::PlaceSavedGlb(UStaticMesh* Mesh)
{
    UploadedGlbMesh = Mesh;
    if (!HasLoadedGlbModel() || !CreateUploadedGlbPreview()) return false;
    ACorvaneCreatedProp* Preview = UploadedGlbPreviewActor.Get();
    if (!IsValid(Preview)) return false;
    const FTransform& Saved = CurrentSavedGlbState.Transform;
    Preview->SetActorTransform(Saved, false, nullptr, ETeleportType::TeleportPhysics);
    Preview->SetActorHiddenInGame(false);
    GlbChosenPoint = Saved.GetLocation();
    bGlbPointChosen = true;
    GlbPreviewScale = static_cast<float>(Saved.GetScale3D().GetAbsMax());
    GlbPreviewYaw = static_cast<float>(Saved.Rotator().Yaw);
    if (!CommitGlbPlacement()) return false;
    ACorvaneCreatedProp* Placed = LastPlacedUploadedGlbActor.Get();
    if (!IsValid(Placed)) return false;
    Placed->RuntimeId = CurrentSavedGlbState.RuntimeId;
    // The commit stood the model upright; the saved transform brings back any tilt and uneven scale exactly.
    Placed->SetActorTransform(Saved, false, nullptr, ETeleportType::TeleportPhysics);
    return true;
}

void ACorvanePlayerController::FailCurrentSavedGlb()
{
    ++FailedSavedGlbCount;
    UnrestoredSpace.Actors.Add(CurrentSavedGlbState);
    bWaitingForSavedGlb = false;
}
