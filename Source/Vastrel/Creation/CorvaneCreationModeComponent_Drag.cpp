// The creation-mode component's gizmo drag and the editable copies it makes.
//
// The drag is absolute: every frame the edited object's transform is computed again from its transform at the
// press and the current cursor ray, so no error builds up and moving the cursor back puts the object back
// exactly. The object to edit is chosen only at the first real movement, so a click on a handle changes nothing.
//
// Sections: start; each frame; the first movement; release and cancel; copies.
#include "Creation/CorvaneCreationModeComponent.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationMath.h"
#include "Creation/CorvanePrimitiveCopy.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "Framework/PlayerController.h"
#include "Input/Key.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <cmath>

namespace
{
const FName CreationObjectTag("Corvane.CreationObject");

// Movement below these does not count as the first movement of a drag (strictly greater counts).
constexpr float MinTranslate = 0.25f;
constexpr float MinRotateRadians = 0.00175f;
constexpr float MinScaleChange = 0.002f;
// Dragging this many centimetres (times the handle scale) along the axis doubles the object on it.
constexpr float ScaleDragUnit = 80.0f;
constexpr float MinScaleFactor = 0.05f;
constexpr float MaxScaleFactor = 20.0f;

FVector UnitAxis(ECorvaneGizmoAxis Axis)
{
    switch (Axis)
    {
    case ECorvaneGizmoAxis::X: return FVector(1.0, 0.0, 0.0);
    case ECorvaneGizmoAxis::Y: return FVector(0.0, 1.0, 0.0);
    case ECorvaneGizmoAxis::Z: return FVector(0.0, 0.0, 1.0);
    default: return FVector::ZeroVector;
    }
}

int32 AxisIndex(ECorvaneGizmoAxis Axis)
{
    return Axis == ECorvaneGizmoAxis::Y ? 1 : Axis == ECorvaneGizmoAxis::Z ? 2 : 0;
}

FTransform RootTransform(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentTransform() : FTransform::Identity;
}
} // namespace

// --- start

bool UCorvaneCreationModeComponent::BeginDrag(ECorvaneGizmoAxis Axis)
{
    FVector Origin;
    FVector Direction;
    AActor* Source = SelectedActor.Get();
    if (!Source || !GetCursorRay(Origin, Direction)) return false;
    DragSource = Source;
    DragStartTransform = RootTransform(*Source);
    FVector Extent;
    Source->GetActorBounds(false, DragPivot, Extent);
    DragAxis = Axis;
    // A scale handle is one of the object's own axes, as the gizmo shows it.
    const bool bOwnAxes = CurrentTool == ECorvaneCreationTool::Scale;
    DragAxisDirection = bOwnAxes ? CorvaneCreationMath::SafeNormal(DragStartTransform.GetRotation().RotateVector(UnitAxis(Axis))) : UnitAxis(Axis);
    DragPlaneNormal = FVector::ZeroVector;
    DragStartDirection = FVector::ZeroVector;
    DragAxisOffset = 0.0f;
    DragTarget.Reset();
    DragCopy.Reset();
    bTargetResolved = false;
    bDuplicated = false;

    FVector PlaneHit;
    if (CurrentTool == ECorvaneCreationTool::Rotate)
    {
        DragPlaneNormal = DragAxisDirection;
        if (!CorvaneCreationMath::IntersectRayWithPlane(Origin, Direction, DragPivot, DragPlaneNormal, PlaneHit)) return false;
        DragStartDirection = CorvaneCreationMath::SafeNormal(PlaneHit - DragPivot);
        if (!CorvaneCreationMath::IsUsableDirection(DragStartDirection)) return false;
    }
    else
    {
        // The plane holds the axis and faces the camera as much as it can; a ray along the axis takes a
        // fixed helper direction instead.
        FVector Normal = CorvaneCreationMath::SafeNormal(Direction - DragAxisDirection * (Direction | DragAxisDirection));
        if (!CorvaneCreationMath::IsUsableDirection(Normal))
        {
            const FVector Helper = FMath::Abs(DragAxisDirection.Z) >= 0.9 ? FVector(0.0, 1.0, 0.0) : FVector(0.0, 0.0, 1.0);
            Normal = CorvaneCreationMath::SafeNormal(Helper - DragAxisDirection * (Helper | DragAxisDirection));
        }
        DragPlaneNormal = Normal;
        if (!CorvaneCreationMath::IntersectRayWithPlane(Origin, Direction, DragPivot, DragPlaneNormal, PlaneHit)) return false;
        DragAxisOffset = static_cast<float>((PlaneHit - DragPivot) | DragAxisDirection);
    }

    const APlayerController* Controller = GetOwningPlayerController();
    bDuplicateArmed = Controller && (Controller->IsInputKeyDown(EKeys::LeftShift) || Controller->IsInputKeyDown(EKeys::RightShift));
    bDragging = true;
    if (TransformGizmo)
    {
        TransformGizmo->SetHoveredAxis(ECorvaneGizmoAxis::None);
        TransformGizmo->SetActiveAxis(Axis);
    }
    return true;
}

// --- each frame

bool UCorvaneCreationModeComponent::ComputeDragTransform(FTransform& OutTransform, bool& bOutMoved) const
{
    OutTransform = DragStartTransform;
    bOutMoved = false;
    FVector Origin;
    FVector Direction;
    FVector Hit;
    if (!GetCursorRay(Origin, Direction) || !CorvaneCreationMath::IntersectRayWithPlane(Origin, Direction, DragPivot, DragPlaneNormal, Hit)) return false;
    const FVector StartLocation = DragStartTransform.GetLocation();
    const FQuat StartRotation = DragStartTransform.GetRotation();
    const float Along = static_cast<float>((Hit - DragPivot) | DragAxisDirection);

    switch (CurrentTool)
    {
    case ECorvaneCreationTool::Translate:
    {
        const float Shift = Along - DragAxisOffset;
        OutTransform.SetLocation(StartLocation + DragAxisDirection * Shift);
        bOutMoved = FMath::Abs(Shift) > MinTranslate;
        return true;
    }
    case ECorvaneCreationTool::Rotate:
    {
        const FVector Now = CorvaneCreationMath::SafeNormal(Hit - DragPivot);
        if (!CorvaneCreationMath::IsUsableDirection(Now)) return false;
        const double Cosine = FMath::Clamp(DragStartDirection | Now, -1.0, 1.0);
        const float Angle = static_cast<float>(std::atan2((DragStartDirection ^ Now) | DragAxisDirection, Cosine));
        const FQuat Turn(DragAxisDirection, Angle);
        FQuat Rotation = Turn * StartRotation;
        Rotation = Rotation.SizeSquared() < 1e-8 ? FQuat::Identity : Rotation.GetNormalized();
        OutTransform.SetRotation(Rotation);
        // The object orbits the pivot.
        OutTransform.SetLocation(DragPivot + Turn.RotateVector(StartLocation - DragPivot));
        bOutMoved = FMath::Abs(Angle) > MinRotateRadians;
        return true;
    }
    case ECorvaneCreationTool::Scale:
    {
        const float Factor = FMath::Clamp((Along - DragAxisOffset) / FMath::Max(ScaleDragUnit * HandleScale, 1.0f) + 1.0f, MinScaleFactor, MaxScaleFactor);
        const FVector StartScale = DragStartTransform.GetScale3D();
        FVector Scale = StartScale;
        Scale[AxisIndex(DragAxis)] *= Factor;
        // The pivot stays put: its local position is scaled and turned back into the world.
        const FVector LocalRotated = StartRotation.UnrotateVector(DragPivot - StartLocation);
        FVector Local;
        for (int32 Index = 0; Index < 3; ++Index)
            Local[Index] = FMath::Abs(StartScale[Index]) <= 1e-8 ? 0.0 : LocalRotated[Index] / StartScale[Index];
        OutTransform.SetScale3D(Scale);
        OutTransform.SetLocation(DragPivot - StartRotation.RotateVector(Scale * Local));
        bOutMoved = FMath::Abs(Factor - 1.0f) > MinScaleChange;
        return true;
    }
    default: return false;
    }
}

void UCorvaneCreationModeComponent::UpdateDrag()
{
    FTransform Transform;
    bool bMoved = false;
    // A frame where the cursor misses the plane leaves the object where the last good frame put it.
    if (!ComputeDragTransform(Transform, bMoved)) return;
    if (bMoved && !bTargetResolved && !BeginDragTarget())
    {
        CancelDrag();
        return;
    }
    if (!bTargetResolved) return;
    AActor* Target = DragTarget.Get();
    if (!IsValid(Target) || !CorvaneCreationMath::IsFinite(Transform) || !Target->SetActorTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics))
    {
        CancelDrag();
        return;
    }
    UpdateGizmoPlacement();
}

// --- the first movement

bool UCorvaneCreationModeComponent::BeginDragTarget()
{
    AActor* Source = DragSource.Get();
    if (!IsValid(Source)) return false;
    if (!bDuplicateArmed)
    {
        // Run-time objects are edited in place.
        const UStaticMeshComponent* Primary = FindPrimaryMeshComponent(Source);
        const bool bRuntimeObject = ACorvaneCreatedProp::IsCreatedProp(Source) || Source->ActorHasTag(CreationObjectTag);
        if (bRuntimeObject && Primary && Primary->IsMovable())
        {
            DragTarget = Source;
            bTargetResolved = true;
            return true;
        }
    }
    AActor* Copy = SpawnDuplicateActor(Source);
    if (!Copy) return false;
    if (bDuplicateArmed)
    {
        bDuplicated = true;
    }
    else
    {
        // A level object is never edited in place: the copy takes its place.
        bSourceWasHidden = Source->IsHidden();
        bSourceHadCollision = Source->GetActorEnableCollision();
        Source->SetActorHiddenInGame(true);
        Source->SetActorEnableCollision(false);
        bSourceReplaced = true;
    }
    DragCopy = Copy;
    DragTarget = Copy;
    SetSelectedActor(Copy);
    bTargetResolved = DragTarget.IsValid();
    return bTargetResolved;
}

// --- release and cancel

void UCorvaneCreationModeComponent::HandlePrimaryRelease()
{
    if (!bActive || !bDragging) return;
    const bool bMadeDuplicate = bTargetResolved && bDuplicated;
    // A copy whose drag ended where it began changed nothing: it goes, and the object it replaced comes back.
    if (!CommitDragUndo() && DragCopy.IsValid())
    {
        CancelDrag();
        return;
    }
    if (TransformGizmo) TransformGizmo->SetActiveAxis(ECorvaneGizmoAxis::None);
    ResetDragState();
    if (bMadeDuplicate) OnHintTimerElapsed();
}

bool UCorvaneCreationModeComponent::CommitDragUndo()
{
    AActor* Target = DragTarget.Get();
    if (!bTargetResolved || !IsValid(Target)) return false;
    FCorvaneCreationUndoEntry Entry;
    Entry.Kind = bDuplicated ? FCorvaneCreationUndoEntry::KindDuplicate
                 : bSourceReplaced ? FCorvaneCreationUndoEntry::KindReplacement
                                   : FCorvaneCreationUndoEntry::KindTransform;
    Entry.Source = DragSource;
    Entry.Target = Target;
    Entry.Before = DragStartTransform;
    Entry.After = RootTransform(*Target);
    Entry.SourceHidden = bSourceWasHidden;
    Entry.SourceCollision = bSourceHadCollision;
    Entry.TargetHidden = Target->IsHidden();
    Entry.TargetCollision = Target->GetActorEnableCollision();
    Entry.Label = GetActorDisplayName(Target);
    if (!CorvaneCreationMath::TransformsDiffer(Entry.Before, Entry.After)) return false;
    ClearRedoStack();
    PushUndo(Entry);
    return true;
}

void UCorvaneCreationModeComponent::CancelDrag()
{
    if (!bDragging) return;
    AActor* Copy = DragCopy.Get();
    AActor* Source = DragSource.Get();
    if (IsValid(Copy))
    {
        SetSelectedActor(nullptr);
        Copy->Destroy();
        if (IsValid(Source))
        {
            if (bSourceReplaced)
            {
                Source->SetActorHiddenInGame(bSourceWasHidden);
                Source->SetActorEnableCollision(bSourceHadCollision);
            }
            SetSelectedActor(Source);
        }
    }
    else if (AActor* Target = DragTarget.Get(); bTargetResolved && IsValid(Target))
    {
        Target->SetActorTransform(DragStartTransform, false, nullptr, ETeleportType::TeleportPhysics);
    }
    if (TransformGizmo) TransformGizmo->SetActiveAxis(ECorvaneGizmoAxis::None);
    ResetDragState();
    UpdateGizmoPlacement();
}

void UCorvaneCreationModeComponent::ResetDragState()
{
    bDragging = false;
    bDuplicateArmed = false;
    bTargetResolved = false;
    bSourceReplaced = false;
    bDuplicated = false;
    bSourceWasHidden = false;
    bSourceHadCollision = false;
    DragAxis = ECorvaneGizmoAxis::None;
    DragAxisDirection = FVector::ZeroVector;
    DragPlaneNormal = FVector::ZeroVector;
    DragStartDirection = FVector::ZeroVector;
    DragAxisOffset = 0.0f;
    DragSource.Reset();
    DragTarget.Reset();
    DragCopy.Reset();
}

// --- copies

AActor* UCorvaneCreationModeComponent::SpawnDuplicateActor(AActor* Source)
{
    UWorld* World = GetWorld();
    if (!World || !IsValid(Source) || Source->IsActorBeingDestroyed()) return nullptr;
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    const FTransform Transform = RootTransform(*Source);

    if (AStaticMeshActor* MeshSource = Cast<AStaticMeshActor>(Source))
    {
        ACorvaneCreatedProp* Prop = World->SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Transform, Parameters);
        if (!Prop) return nullptr;
        if (!Prop->CopyFromActor(MeshSource))
        {
            Prop->Destroy();
            return nullptr;
        }
        Prop->SetActorHiddenInGame(false);
        Prop->Tags.AddUnique(CreationObjectTag);
        return Prop;
    }

    // Any other actor: one of its own class, with its static meshes set up like the source's, pair by pair.
    AActor* Copy = World->SpawnActor<AActor>(Source->GetClass(), Transform, Parameters);
    if (!Copy) return nullptr;
    for (USceneComponent* Component : Copy->GetComponentsByClass<USceneComponent>()) Component->SetMobility(EComponentMobility::Movable);
    const TArray<UStaticMeshComponent*> From = Source->GetComponentsByClass<UStaticMeshComponent>();
    const TArray<UStaticMeshComponent*> To = Copy->GetComponentsByClass<UStaticMeshComponent>();
    for (int32 Index = 0; Index < FMath::Min(From.Num(), To.Num()); ++Index)
    {
        if (!IsValid(From[Index]) || !IsValid(To[Index])) continue;
        To[Index]->SetStaticMesh(From[Index]->GetStaticMesh());
        To[Index]->SetRelativeTransform(From[Index]->GetRelativeTransform());
        To[Index]->SetVisibility(From[Index]->IsVisible());
        CorvanePrimitiveCopy::CopyCollision(*From[Index], *To[Index]);
        To[Index]->SetCastShadow(From[Index]->CastShadow);
        CorvanePrimitiveCopy::CopyMaterials(*From[Index], *To[Index]);
    }
    Copy->SetActorTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
    Copy->SetActorEnableCollision(Source->GetActorEnableCollision());
    Copy->SetActorHiddenInGame(false);
    Copy->Tags.AddUnique(CreationObjectTag);
    return Copy;
}
