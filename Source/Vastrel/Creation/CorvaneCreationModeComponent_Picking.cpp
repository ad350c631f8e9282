// The creation-mode component's press, picking, what is selectable, the selection outline and the hover.
//
// A mesh counts as shown when it is a static mesh with a mesh asset or a procedural mesh with sections (a model
// the fallback GLB parser built), visible and not hidden in game.
//
// Sections: press; picking; what is selectable; selection and outline; hover.
#include "Creation/CorvaneCreationModeComponent.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationMath.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "Frame/CorvanePlayerController.h"
#include "Framework/Pawn.h"
#include "World/ActorIterator.h"
#include "World/HitResult.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
// A box entry this close to the ray's start is the ray starting inside; it never counts.
constexpr float MinBoxEntry = 0.1f;
// A box entry must be this much nearer to replace a candidate, or may be this much farther than a blocker
// when nothing was found yet.
constexpr float BoxEntrySlack = 0.5f;

bool IsShownMesh(const UMeshComponent* Component)
{
    if (!IsValid(Component) || !Component->IsVisible() || Component->bHiddenInGame) return false;
    if (const UStaticMeshComponent* Static = Cast<UStaticMeshComponent>(Component)) return IsValid(Static->GetStaticMesh());
    if (const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(Component)) return Procedural->GetNumSections() > 0;
    return false;
}

FBox BoundsBox(const FBoxSphereBounds& Bounds)
{
    return FBox(Bounds.Origin - Bounds.BoxExtent, Bounds.Origin + Bounds.BoxExtent);
}
} // namespace

// --- press

bool UCorvaneCreationModeComponent::GetCursorRay(FVector& OutOrigin, FVector& OutDirection) const
{
    OutOrigin = FVector::ZeroVector;
    OutDirection = FVector::ZeroVector;
    const APlayerController* Controller = GetOwningPlayerController();
    if (!Controller || !Controller->DeprojectMousePositionToWorld(OutOrigin, OutDirection)) return false;
    OutDirection = CorvaneCreationMath::SafeNormal(OutDirection);
    return CorvaneCreationMath::IsUsableDirection(OutDirection);
}

void UCorvaneCreationModeComponent::HandlePrimaryPress()
{
    if (!bActive || bSuspended || bDragging) return;
    FVector Origin;
    FVector Direction;
    if (!GetCursorRay(Origin, Direction)) return;

    // A handle of the gizmo takes the press before anything behind it.
    if (HasValidSelection() && TransformGizmo && CurrentTool != ECorvaneCreationTool::SaveToInventory)
    {
        ECorvaneGizmoAxis Axis = ECorvaneGizmoAxis::None;
        float Distance = 0.0f;
        if (TransformGizmo->HitTest(Origin, Origin + Direction * TraceLength, Axis, Distance) && Axis != ECorvaneGizmoAxis::None)
        {
            if (BeginDrag(Axis)) return;
            ResetDragState();
        }
    }

    AActor* Picked = TraceSelectableActor(Origin, Direction);
    if (!IsSelectableActor(Picked))
    {
        SetSelectedActor(nullptr);
        return;
    }
    SetSelectedActor(Picked);
    ACorvanePlayerController* Controller = Cast<ACorvanePlayerController>(GetOwner());
    if (CurrentTool != ECorvaneCreationTool::SaveToInventory || !Controller) return;
    // The object stays where it is and stays selected; the inventory's hints tell how the store went.
    if (Controller->AddActorToInventory(Picked) && !Controller->bInventoryPanelOpen) Controller->ToggleInventoryPanel();
}

// --- picking

AActor* UCorvaneCreationModeComponent::TraceSelectableActor(const FVector& Origin, const FVector& Direction) const
{
    UWorld* World = GetWorld();
    if (!World) return nullptr;
    const FVector End = Origin + Direction * TraceLength;
    FCollisionQueryParams Params(FName("CorvaneCreationSelection"), true);
    if (const APlayerController* Controller = GetOwningPlayerController()) Params.AddIgnoredActor(Controller->GetPawn());

    // What blocks the ray first limits how far the box tests look, selectable or not.
    AActor* Candidate = nullptr;
    float Best = static_cast<float>(TraceLength);
    FHitResult Blocker;
    if (World->LineTraceSingleByChannel(Blocker, Origin, End, ECC_Visibility, Params))
    {
        Best = Blocker.Distance;
        if (IsSelectableActor(Blocker.GetActor())) Candidate = Blocker.GetActor();
    }

    // Meshes without collision are found by their bounds, then confirmed by their own trace where they collide.
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        if (Actor == Candidate || !IsSelectableActor(Actor)) continue;
        FVector ActorOrigin;
        FVector ActorExtent;
        Actor->GetActorBounds(false, ActorOrigin, ActorExtent);
        float Entry = 0.0f;
        if (!CorvaneCreationMath::RayIntersectsBox(Origin, Direction, FBox(ActorOrigin - ActorExtent, ActorOrigin + ActorExtent), Best + 1.0f, Entry)) continue;
        for (UMeshComponent* Mesh : Actor->GetComponentsByClass<UMeshComponent>())
        {
            if (!IsShownMesh(Mesh)) continue;
            float MeshEntry = 0.0f;
            if (!CorvaneCreationMath::RayIntersectsBox(Origin, Direction, BoundsBox(Mesh->GetBounds()), Best + 1.0f, MeshEntry)) continue;
            FHitResult Hit;
            if (Mesh->LineTraceComponent(Hit, Origin, End, Params))
            {
                if (Hit.Distance < Best)
                {
                    Candidate = Actor;
                    Best = Hit.Distance;
                }
                continue;
            }
            if (MeshEntry > MinBoxEntry && (MeshEntry < Best - BoxEntrySlack || (!Candidate && MeshEntry <= Best + BoxEntrySlack)))
            {
                Candidate = Actor;
                Best = MeshEntry;
            }
        }
    }
    return Candidate;
}

// --- what is selectable

bool UCorvaneCreationModeComponent::IsSelectableActor(const AActor* Actor) const
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || Actor->IsHidden()) return false;
    if (Actor->IsA<APawn>() || Actor->IsA<ACorvaneRuntimeTransformGizmo>()) return false;
    // Sky domes and the terrain sphere surround the level; clicking them must not pick them.
    const FString ClassName = Actor->GetClass()->GetName();
    if (ClassName.Contains(FString("Sky_Sphere")) || ClassName.Contains(FString("terrain_sphere"))) return false;
    for (const UMeshComponent* Mesh : Actor->GetComponentsByClass<UMeshComponent>())
        if (IsShownMesh(Mesh)) return true;
    return false;
}

bool UCorvaneCreationModeComponent::IsPictureFrameActor(const AActor* Actor) const
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) return false;
    if (const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor); Prop && Prop->bCustomFrame) return true;
    const UStaticMeshComponent* Primary = FindPrimaryMeshComponent(Actor);
    const UStaticMesh* Mesh = Primary ? Primary->GetStaticMesh() : nullptr;
    if (!IsValid(Mesh)) return false;
    const FString MeshName = Mesh->GetName();
    return MeshName.StartsWith(FString("SM_Frame")) && !MeshName.Contains(FString("Spotlight"));
}

FString UCorvaneCreationModeComponent::GetActorDisplayName(const AActor* Actor) const
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) return FString();
    if (const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor))
    {
        const UStaticMeshComponent* Component = MeshActor->GetStaticMeshComponent();
        if (Component && IsValid(Component->GetStaticMesh())) return Component->GetStaticMesh()->GetName();
    }
    return Actor->GetName();
}

UStaticMeshComponent* UCorvaneCreationModeComponent::FindPrimaryMeshComponent(const AActor* Actor)
{
    if (!IsValid(Actor)) return nullptr;
    if (const AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor)) return MeshActor->GetStaticMeshComponent();
    for (UStaticMeshComponent* Component : Actor->GetComponentsByClass<UStaticMeshComponent>())
        if (IsValid(Component->GetStaticMesh())) return Component;
    return nullptr;
}

// --- selection and outline

void UCorvaneCreationModeComponent::SetSelectedActor(AActor* Actor)
{
    if (!(SelectedActor == Actor))
    {
        ClearSelectionOutline();
        SelectedActor = Actor;
        if (Actor)
        {
            ApplySelectionOutline(Actor);
            EnsureTransformGizmo();
        }
        ApplyGizmoVisibility();
    }
    UpdateGizmoPlacement();
    RefreshCreationWidget();
}

void UCorvaneCreationModeComponent::ApplySelectionOutline(AActor* Actor)
{
    for (UMeshComponent* Mesh : Actor->GetComponentsByClass<UMeshComponent>())
    {
        if (!Mesh->IsVisible()) continue;
        OutlinedComponents.Add(Mesh);
        SavedCustomDepthFlags.Add(Mesh->bRenderCustomDepth);
        SavedStencilValues.Add(Mesh->CustomDepthStencilValue);
        Mesh->SetCustomDepthStencilValue(SelectionStencil);
        Mesh->SetRenderCustomDepth(true);
    }
}

void UCorvaneCreationModeComponent::ClearSelectionOutline()
{
    for (int32 Index = 0; Index < OutlinedComponents.Num(); ++Index)
    {
        UMeshComponent* Mesh = OutlinedComponents[Index].Get();
        if (!Mesh) continue;
        Mesh->SetCustomDepthStencilValue(SavedStencilValues[Index]);
        Mesh->SetRenderCustomDepth(SavedCustomDepthFlags[Index]);
    }
    OutlinedComponents.Reset();
    SavedCustomDepthFlags.Reset();
    SavedStencilValues.Reset();
}

// --- hover

void UCorvaneCreationModeComponent::UpdateHover()
{
    if (!TransformGizmo || !HasValidSelection() || CurrentTool == ECorvaneCreationTool::SaveToInventory) return;
    ECorvaneGizmoAxis Axis = ECorvaneGizmoAxis::None;
    FVector Origin;
    FVector Direction;
    if (GetCursorRay(Origin, Direction))
    {
        float Distance = 0.0f;
        TransformGizmo->HitTest(Origin, Origin + Direction * TraceLength, Axis, Distance);
    }
    TransformGizmo->SetHoveredAxis(Axis);
}
