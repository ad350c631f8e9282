// The creation-mode component's life cycle, tools, gizmo placement, hint and panel.
//
// Sections: construction and life cycle; enter, exit, suspend; tools; tick; gizmo; hint and panel.
#include "Creation/CorvaneCreationModeComponent.h"

#include "Creation/CorvaneCreationModeWidget.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "Framework/PlayerCameraManager.h"
#include "Framework/PlayerController.h"
#include "Object/Property.h"
#include "World/World.h"

// Both objects are made again on entering the mode, so neither pointer needs to outlast it in
// saved data.
VASTREL_PROPERTIES(UCorvaneCreationModeComponent, TransformGizmo, CreationWidget)
VASTREL_PROPERTY_FLAGS(UCorvaneCreationModeComponent, TransformGizmo, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(UCorvaneCreationModeComponent, CreationWidget, EPropertyFlags::Transient)

namespace
{
// Handles keep their size on screen: the factor grows with the camera's distance, 1 at 11 m.
constexpr float HandleScalePerCentimetre = 1.0f / 1100.0f;
// The limits take over at 385 cm (0.35 x 1100) and 5500 cm (5 x 1100); between them the factor
// follows the distance.
constexpr float MinHandleScale = 0.35f;
constexpr float MaxHandleScale = 5.0f;
constexpr float DefaultCameraDistance = 900.0f;
} // namespace

// --- construction and life cycle

UCorvaneCreationModeComponent::UCorvaneCreationModeComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UCorvaneCreationModeComponent::BeginPlay()
{
    Super::BeginPlay();
    SetComponentTickEnabled(false);
}

void UCorvaneCreationModeComponent::EndPlay(EEndPlayReason Reason)
{
    // The timer calls back into this component, so it must not outlive play.
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearTimer(HintTimer);
    ClearSelectionOutline();
    SelectedActor.Reset();
    if (CreationWidget) CreationWidget->RemoveFromParent();
    CreationWidget = nullptr;
    if (TransformGizmo) TransformGizmo->Destroy();
    TransformGizmo = nullptr;
    Super::EndPlay(Reason);
}

bool UCorvaneCreationModeComponent::HasValidSelection() const
{
    const AActor* Actor = SelectedActor.Get();
    // The weak pointer may still resolve while the actor is being torn down, so destruction is
    // tested as well.
    return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

APlayerController* UCorvaneCreationModeComponent::GetOwningPlayerController() const
{
    // Null when the owner is not a player controller; callers then go without a panel and use the
    // default camera distance.
    return Cast<APlayerController>(GetOwner());
}

// --- enter, exit, suspend

void UCorvaneCreationModeComponent::EnterCreationMode()
{
    // An active mode is only resumed: tool, selection and hint state stay as they were, and a call
    // while it is not suspended does nothing. Only a fresh entry goes back to Translate.
    if (bActive)
    {
        if (!bSuspended) return;
        bSuspended = false;
        if (CreationWidget) CreationWidget->SetVisibility(ESlateVisibility::Visible);
        ApplyGizmoVisibility();
        UpdateGizmoPlacement();
        RefreshCreationWidget();
        return;
    }
    bActive = true;
    bSuspended = false;
    CurrentTool = ECorvaneCreationTool::Translate;
    SetComponentTickEnabled(true);

    if (APlayerController* Controller = GetOwningPlayerController())
    {
        if (!CreationWidget) CreationWidget = CreateWidget<UCorvaneCreationModeWidget>(Controller, UCorvaneCreationModeWidget::StaticClass());
        if (CreationWidget && !CreationWidget->IsInViewport()) CreationWidget->AddToViewport(WidgetZOrder);
    }
    EnsureTransformGizmo();
    if (TransformGizmo)
    {
        // EnsureTransformGizmo returns early for a gizmo that already exists, so mode and
        // visibility are set here for that case too.
        TransformGizmo->SetMode(CurrentTool);
        TransformGizmo->SetActorHiddenInGame(!HasValidSelection());
    }
    // bHintShown outlives ExitCreationMode, which resets only bHintVisible, so leaving and
    // entering again does not bring the hint back.
    if (!bHintShown)
    {
        bHintShown = true;
        bHintVisible = true;
        if (UWorld* World = GetWorld()) World->GetTimerManager().SetTimer(HintTimer, this, &UCorvaneCreationModeComponent::OnHintTimerElapsed, HintSeconds, false);
    }
    else
    {
        bHintVisible = false;
    }
    RefreshCreationWidget();
}

void UCorvaneCreationModeComponent::ExitCreationMode()
{
    if (!bActive) return;
    // The drag is abandoned first, so the edited object is back in place before the selection,
    // panel and gizmo go.
    CancelDrag();
    SetSelectedActor(nullptr);
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearTimer(HintTimer);
    bHintVisible = false;
    if (CreationWidget) CreationWidget->RemoveFromParent();
    CreationWidget = nullptr;
    if (TransformGizmo) TransformGizmo->Destroy();
    TransformGizmo = nullptr;
    bActive = false;
    bSuspended = false;
    SetComponentTickEnabled(false);
}

void UCorvaneCreationModeComponent::SetModeSuspended(bool bSuspend)
{
    if (!bActive || bSuspend == bSuspended) return;
    // TickComponent returns early while suspended, so a drag left running would stall with its
    // object half moved.
    if (bSuspend) CancelDrag();
    // Set before ApplyGizmoVisibility, which reads it.
    bSuspended = bSuspend;
    if (CreationWidget) CreationWidget->SetVisibility(bSuspend ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
    ApplyGizmoVisibility();
    if (bSuspend) return;
    // Placement did not follow the camera or the selection during the suspension, so it is brought
    // up to date at once instead of on the next tick.
    UpdateGizmoPlacement();
    RefreshCreationWidget();
}

// --- tools

void UCorvaneCreationModeComponent::SetCreationTool(ECorvaneCreationTool Tool)
{
    // Comes before the tool changes, so the drag is abandoned under the tool it began with.
    CancelDrag();
    CurrentTool = Tool;
    if (TransformGizmo)
    {
        TransformGizmo->SetMode(Tool);
        ApplyGizmoVisibility();
    }
    UpdateGizmoPlacement();
    RefreshCreationWidget();
}

bool UCorvaneCreationModeComponent::CancelOrDeselect()
{
    // One call does one step: during a drag it returns here without going on to clear the
    // selection.
    if (bDragging)
    {
        CancelDrag();
        return true;
    }
    if (!SelectedActor.Get()) return false;
    SetSelectedActor(nullptr);
    return true;
}

// --- tick

void UCorvaneCreationModeComponent::TickComponent(float DeltaSeconds)
{
    Super::TickComponent(DeltaSeconds);
    if (!bActive || bSuspended) return;
    // A selection destroyed elsewhere (a space load, an undo that removed a copy) is let go.
    if (!SelectedActor.IsExplicitlyNull() && !HasValidSelection()) SetSelectedActor(nullptr);
    // Runs before the drag and hover updates so that they work with this frame's gizmo position
    // and HandleScale.
    UpdateGizmoPlacement();
    if (bDragging)
    {
        UpdateDrag();
        return;
    }
    UpdateHover();
}

// --- gizmo

void UCorvaneCreationModeComponent::EnsureTransformGizmo()
{
    UWorld* World = GetWorld();
    if (TransformGizmo || !World) return;
    FActorSpawnParameters Parameters;
    // The gizmo spawns at the world origin, where something may already stand; overlap must not
    // stop it. UpdateGizmoPlacement moves it to the selection later.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    TransformGizmo = World->SpawnActor<ACorvaneRuntimeTransformGizmo>(ACorvaneRuntimeTransformGizmo::StaticClass(), FTransform::Identity, Parameters);
    if (!TransformGizmo) return;
    TransformGizmo->SetMode(CurrentTool);
    ApplyGizmoVisibility();
}

void UCorvaneCreationModeComponent::ApplyGizmoVisibility()
{
    if (!TransformGizmo) return;
    // Derived afresh from the suspension, the selection and the tool, so callers change those
    // first and then call this.
    const bool bShown = !bSuspended && HasValidSelection() && CurrentTool != ECorvaneCreationTool::SaveToInventory;
    TransformGizmo->SetActorHiddenInGame(!bShown);
}

void UCorvaneCreationModeComponent::UpdateGizmoPlacement()
{
    // With nothing to place, the gizmo and HandleScale keep their last values.
    if (!TransformGizmo || !HasValidSelection() || CurrentTool == ECorvaneCreationTool::SaveToInventory) return;
    AActor* Selected = SelectedActor.Get();
    FVector Origin;
    FVector Extent;
    // The gizmo sits at the centre of the bounds, not at the actor's location, which may lie on an
    // edge or corner of the mesh.
    Selected->GetActorBounds(false, Origin, Extent);
    TransformGizmo->SetActorLocation(Origin, false, nullptr, ETeleportType::TeleportPhysics);
    // Scale works on the object's own axes (a scale is stored along them); moves and turns use the world's.
    const USceneComponent* Root = Selected->GetRootComponent();
    const bool bOwnAxes = CurrentTool == ECorvaneCreationTool::Scale && Root;
    TransformGizmo->SetActorRotation(bOwnAxes ? Root->GetComponentQuat() : FQuat::Identity);

    // Stays in use without a controller or camera manager and gives a factor of 900 / 1100, about
    // 0.82.
    float Distance = DefaultCameraDistance;
    if (APlayerController* Controller = GetOwningPlayerController())
    {
        if (APlayerCameraManager* Camera = Controller->GetPlayerCameraManager())
            Distance = static_cast<float>(FVector::Dist(Camera->GetCameraLocation(), Origin));
        TransformGizmo->SetView(Controller->GetViewportProjection());
    }
    // At 2200 cm the factor is 2; at 100 cm it would be 0.09 and is raised to 0.35; at 10000 cm it
    // would be 9.1 and is cut to 5.
    HandleScale = FMath::Clamp(Distance * HandleScalePerCentimetre, MinHandleScale, MaxHandleScale);
    // The actor's own scale is held at one, so the size comes from SetGizmoScale alone and is not
    // applied twice.
    TransformGizmo->SetActorScale3D(FVector::OneVector);
    TransformGizmo->SetGizmoScale(HandleScale);
}

// --- hint and panel

void UCorvaneCreationModeComponent::OnHintTimerElapsed()
{
    if (!bHintVisible) return;
    // Cleared before the refresh, which passes this flag on to the panel.
    bHintVisible = false;
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearTimer(HintTimer);
    RefreshCreationWidget();
}

void UCorvaneCreationModeComponent::RefreshCreationWidget()
{
    // Does nothing without a panel, so callers need no check of their own. Otherwise the whole
    // state is sent each time: the tool as its number, the selection's name or an empty string,
    // and the hint flag.
    if (!CreationWidget) return;
    const FString Label = HasValidSelection() ? GetActorDisplayName(SelectedActor.Get()) : FString();
    CreationWidget->SetToolState(static_cast<int32>(CurrentTool), Label, bHintVisible);
}
