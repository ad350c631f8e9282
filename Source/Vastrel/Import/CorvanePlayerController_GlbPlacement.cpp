// Placing a loaded model: the translucent preview that follows the floor under the cursor, the click that fixes
// its point, the drag that turns it, the wheel that scales it and the cancel. Sections: bounds and scale;
// preview; following the cursor; surface; placing input; cancel; inventory drag.
#include "Core/Math/MathUtility.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneGlbGhostMesh.h"
#include "Import/CorvaneGlbPlacementRules.h"
#include "Object/ObjectGlobals.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/ActorIterator.h"
#include "World/CollisionQueryParams.h"
#include "World/HitResult.h"
#include "World/MaterialInterface.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// The preview actor carries this tag from its creation on, next to whatever tags the class gives
// it.
const FName UploadedGlbTag("Corvane.UploadedGLB");
// In centimetres, so the ray under the cursor reaches 5 km.
constexpr double PlacementTraceLength = 500000.0;
// Lowest upward part of the unit normal for a surface whose name marks it as floor: about 87
// degrees of slope still pass.
constexpr double NamedFloorNormalZ = 0.05;
// The limit for other surfaces, about 69 degrees of slope.
constexpr double SurfaceNormalZ = 0.35;
constexpr double PreviewLiftCm = 1.0;

FText Hint(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

bool NameHasFloorWord(const FString& Name)
{
    return Name.Contains(FString("Floor"), ESearchCase::IgnoreCase) || Name.Contains(FString("Ground"), ESearchCase::IgnoreCase);
}

// Inert and translucent: no collision, overlaps, shadow or outline.
void MakeGhostComponent(UPrimitiveComponent& Component)
{
    Component.SetMobility(EComponentMobility::Movable);
    Component.SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Component.SetGenerateOverlapEvents(false);
    Component.SetCastShadow(false);
    Component.SetRenderCustomDepth(false);
}

// Without a material the component keeps the ones it has. A slot count of 0 still sets slot 0.
void SetEveryMaterial(UPrimitiveComponent& Component, UMaterialInterface* Material, int32 Slots)
{
    if (!Material) return;
    for (int32 Slot = 0; Slot < FMath::Max(Slots, 1); ++Slot) Component.SetMaterial(Slot, Material);
}
} // namespace

// --- bounds and scale

FBoxSphereBounds ACorvanePlayerController::GetGlbPreviewBounds() const
{
    // Unscaled bounds of the model: the static mesh goes first, the parsed data stands in while
    // there is no usable mesh, and with neither the bounds are default-constructed. Callers
    // multiply by the preview scale themselves.
    if (IsUsableStaticMesh(UploadedGlbMesh.Get())) return UploadedGlbMesh->GetBounds();
    if (IsGlbDataReady(UploadedGlbParsedData)) return CorvaneGlb::BoundsOfMeshData(*UploadedGlbParsedData);
    return FBoxSphereBounds();
}

float ACorvanePlayerController::GetDefaultGlbPreviewScale() const
{
    return HasLoadedGlbModel() ? CorvaneGlb::DefaultScaleFromBounds(GetGlbPreviewBounds()) : 1.0f;
}

// --- preview

UMaterialInterface* ACorvanePlayerController::GetGlbGhostMaterial() const
{
    // The result can be null when neither material is set; SetEveryMaterial then leaves the ghost
    // with the model's own materials.
    return UploadedGlbDragPreviewMaterial ? UploadedGlbDragPreviewMaterial.Get() : UnitPlacementPreviewMaterial.Get();
}

// With a valid mesh the question is whether the preview carries exactly that mesh; with null it is
// whether the preview was built from parsed data.
bool ACorvanePlayerController::IsGlbPreviewShowing(const UStaticMesh* Mesh) const
{
    ACorvaneCreatedProp* Preview = UploadedGlbPreviewActor.Get();
    if (!IsValid(Preview)) return false;
    if (IsValid(Mesh)) return Preview->GetStaticMeshComponent() && Preview->GetStaticMeshComponent()->GetStaticMesh() == Mesh;
    return Preview->HasRuntimeGlbMesh();
}

// Replaces any earlier preview with a hidden ghost actor and enters placing mode. The ghost is
// drawn from a procedural copy of the static mesh, from the static mesh itself if the copy has no
// sections, or from the parsed data when there is no usable mesh. After a failed spawn or build
// the earlier preview is already gone, and the placing flags keep their values.
bool ACorvanePlayerController::CreateUploadedGlbPreview()
{
    UWorld* World = GetWorld();
    if (!World || !HasLoadedGlbModel()) return false;
    if (AActor* Old = UploadedGlbPreviewActor.Get(); IsValid(Old)) Old->Destroy();
    UploadedGlbPreviewActor = nullptr;
    UploadedGlbGhostProceduralMesh = nullptr;
    bGlbGhostShown = false;

    FActorSpawnParameters Parameters;
    Parameters.Name = FName("UploadedGLBPreview");
    // The actor is spawned at the world origin, where something may already stand; that must not
    // refuse the spawn.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    ACorvaneCreatedProp* Preview = World->SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), FTransform::Identity, Parameters);
    if (!Preview) return false;
    UStaticMeshComponent* MeshComponent = Preview->GetStaticMeshComponent();
    if (!MeshComponent)
    {
        Preview->Destroy();
        return false;
    }
    MakeGhostComponent(*MeshComponent);
    UMaterialInterface* Ghost = GetGlbGhostMaterial();

    UStaticMesh* Mesh = IsUsableStaticMesh(UploadedGlbMesh.Get()) ? UploadedGlbMesh.Get() : nullptr;
    if (!Mesh)
    {
        if (!Preview->BuildRuntimeGlbMesh(UploadedGlbParsedData, false))
        {
            Preview->Destroy();
            return false;
        }
        UProceduralMeshComponent* Runtime = Preview->RuntimeGlbMeshComponent.Get();
        MakeGhostComponent(*Runtime);
        SetEveryMaterial(*Runtime, Ghost, Runtime->GetNumSections());
        // This hiding also reaches attached components, so the runtime mesh is made visible after
        // it, not before.
        MeshComponent->SetVisibility(false, true);
        Runtime->SetVisibility(true, true);
        UploadedGlbGhostProceduralMesh = Runtime;
    }
    else
    {
        MeshComponent->SetStaticMesh(Mesh);
        SetEveryMaterial(*MeshComponent, Ghost, Mesh->GetStaticMaterials().Num());
        UProceduralMeshComponent* Copy = NewObject<UProceduralMeshComponent>(
            Preview, UProceduralMeshComponent::StaticClass(), MakeUniqueObjectName(Preview, UProceduralMeshComponent::StaticClass(), FName("UploadedGlbDragGhost")));
        // As a child with an identity transform, the copy follows the actor's position, yaw and
        // scale without further code.
        Copy->AttachToComponent(MeshComponent, FAttachmentTransformRules::KeepRelativeTransform);
        Copy->SetRelativeTransform(FTransform::Identity);
        MakeGhostComponent(*Copy);
        Copy->RegisterComponent();
        CorvaneGlb::CopyStaticMeshToProceduralMesh(*Mesh, *Copy);
        // Nothing could be copied: the static mesh component stays visible, and it already wears
        // the ghost material.
        if (Copy->GetNumSections() == 0)
        {
            Copy->DestroyComponent();
        }
        else
        {
            SetEveryMaterial(*Copy, Ghost, Copy->GetNumSections());
            // No propagation here, as the copy hangs under this component and has to stay visible.
            MeshComponent->SetVisibility(false, false);
            Copy->SetVisibility(true, true);
            UploadedGlbGhostProceduralMesh = Copy;
        }
    }

    Preview->Tags.AddUnique(UploadedGlbTag);
    Preview->SetActorEnableCollision(false);
    Preview->SetActorScale3D(FVector(GlbPreviewScale));
    // Hidden until a surface is found, so the ghost does not flash up at the origin.
    Preview->SetActorHiddenInGame(true);
    UploadedGlbPreviewActor = Preview;
    // Set before the update below, which returns at once outside placing mode. The camera orbit,
    // the left-button selection and the marquee end here, so a gesture begun earlier does not run
    // on into the placing.
    bGlbPlacing = true;
    bGlbPointChosen = false;
    bGlbRotating = false;
    bOrbitingCamera = false;
    bLeftMouseSelecting = false;
    bSelectionMarqueeActive = false;
    UpdateGlbPreviewUnderCursor();
    return true;
}

// --- following the cursor

void ACorvanePlayerController::HideGlbPreview()
{
    // Placing mode goes on; the next usable surface shows the ghost again. Dropping the point
    // keeps the wheel from bringing the ghost back at a place the cursor has left.
    if (AActor* Preview = UploadedGlbPreviewActor.Get(); IsValid(Preview)) Preview->SetActorHiddenInGame(true);
    bGlbPointChosen = false;
}

void ACorvanePlayerController::UpdateGlbPreviewUnderCursor()
{
    if (!bGlbPlacing || bGlbVerificationActive) return;
    // The actor can be destroyed from elsewhere; placing without it makes no sense, so the whole
    // placement ends.
    if (!IsValid(UploadedGlbPreviewActor.Get())) return ClearGlbPlacementPreview(FString("PreviewMissing"));
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    const bool bHasMouse = GetMousePosition(MouseX, MouseY);
    // While the model is being turned its point stays fixed and the cursor drives the yaw alone.
    // With no mouse position the last yaw stays.
    if (bGlbRotating)
    {
        if (bHasMouse) RotateGlbPreviewByDrag(FVector2D(MouseX, MouseY));
        return;
    }
    // During an inventory drag the game sees no pointer moves: the drag-over events move the ghost.
    if (bInventoryDragActive) return;
    FVector Point;
    if (!bHasMouse || !TraceGlbPlacementSurface(FVector2D(MouseX, MouseY), Point)) return HideGlbPreview();
    PlaceGlbPreviewAt(Point);
}

// --- surface

bool ACorvanePlayerController::TraceGlbPlacementSurface(const FVector2D& ScreenPosition, FVector& OutPoint, FHitResult* OutHit) const
{
    // Finds the nearest surface under the screen position that can carry the model. On false,
    // OutPoint and OutHit are left unwritten.
    const UWorld* World = GetWorld();
    if (!World || !std::isfinite(ScreenPosition.X) || !std::isfinite(ScreenPosition.Y)) return false;
    FVector Origin;
    FVector Direction;
    if (!DeprojectScreenPositionToWorld(static_cast<float>(ScreenPosition.X), static_cast<float>(ScreenPosition.Y), Origin, Direction)) return false;

    FCollisionQueryParams Params(FName("CorvaneUploadedGlbPlacement"), true, GetPawn());
    // The ghost, the inventory's map preview and the wandering units are looked through, so the
    // floor behind them is found and the ghost cannot climb onto itself.
    Params.AddIgnoredActor(UploadedGlbPreviewActor.Get());
    Params.AddIgnoredActor(InventoryMapPreviewActor.Get());
    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(World)) Params.AddIgnoredActor(Unit);

    TArray<FHitResult> Hits;
    World->LineTraceMultiByChannel(Hits, Origin, Origin + Direction * PlacementTraceLength, ECC_Visibility, Params);
    // Sorted here so that the loop below can stop at the first acceptable hit. Hits at equal
    // distance keep their order.
    std::stable_sort(Hits.begin(), Hits.end(), [](const FHitResult& A, const FHitResult& B) { return A.Distance < B.Distance; });
    for (const FHitResult& Hit : Hits)
    {
        // A rejected hit does not end the search: with a wall at 300 and a floor at 800 among the
        // hits, the floor is taken.
        if (!IsAcceptablePlacementHit(Hit)) continue;
        OutPoint = Hit.ImpactPoint;
        if (OutHit) *OutHit = Hit;
        return true;
    }
    return false;
}

bool ACorvanePlayerController::IsNamedFloorHit(const FHitResult& Hit)
{
    // One matching name among actor, component and static mesh is enough. The "None" used for a
    // missing object contains neither word, so it cannot match.
    const AActor* Actor = Hit.GetActor();
    const UPrimitiveComponent* Component = Hit.GetComponent();
    const FString ActorName = Actor ? Actor->GetName() : FString("None");
    const FString ComponentName = Component ? Component->GetName() : FString("None");
    const UStaticMeshComponent* MeshComponent = Cast<UStaticMeshComponent>(const_cast<UPrimitiveComponent*>(Component));
    const UStaticMesh* Mesh = MeshComponent ? MeshComponent->GetStaticMesh() : nullptr;
    return NameHasFloorWord(ActorName) || NameHasFloorWord(ComponentName) || (Mesh && NameHasFloorWord(Mesh->GetName()));
}

bool ACorvanePlayerController::IsAcceptablePlacementHit(const FHitResult& Hit)
{
    // A ray that starts inside a body gives no usable surface point.
    if (!Hit.bBlockingHit || Hit.bStartPenetrating) return false;
    // A vanishing normal counts as 0 and so fails both limits, as do ceilings, whose Z is
    // negative. A normal Z of 0.2 passes on an actor named "Floor_2" but fails on one named
    // "Table".
    const double NormalZ = Hit.ImpactNormal.Size() < 0.0001 ? 0.0 : Hit.ImpactNormal.GetSafeNormal().Z;
    return NormalZ >= (IsNamedFloorHit(Hit) ? NamedFloorNormalZ : SurfaceNormalZ);
}

// Stands the ghost on Point with the current scale and yaw, and shows it. Moving, turning and
// scaling all end here, so a change to how the model stands belongs in this method.
bool ACorvanePlayerController::PlaceGlbPreviewAt(const FVector& Point)
{
    ACorvaneCreatedProp* Preview = UploadedGlbPreviewActor.Get();
    if (!bGlbPlacing || !HasLoadedGlbModel() || !IsValid(Preview)) return false;
    const FBoxSphereBounds Bounds = GetGlbPreviewBounds();
    const double Scale = GlbPreviewScale;
    Preview->SetActorScale3D(FVector(Scale));
    // Puts the model's lowest point one centimetre above the surface. With a bounds origin Z of
    // 50, an extent of 60 and scale 2, the bottom lies at -10 x 2 = -20 from the pivot, so the
    // actor goes to Point.Z + 21.
    const FVector Location(Point.X, Point.Y, Point.Z - (Bounds.Origin.Z - Bounds.BoxExtent.Z) * Scale + PreviewLiftCm);
    Preview->SetActorLocationAndRotation(Location, FRotator(0.0, GlbPreviewYaw, 0.0), false, nullptr, ETeleportType::TeleportPhysics);
    Preview->SetActorHiddenInGame(false);
    // The surface point is kept, not the lifted location; otherwise each turn or wheel step would
    // add the offset again.
    GlbChosenPoint = Point;
    bGlbPointChosen = true;
    return true;
}

// --- placing input

bool ACorvanePlayerController::ChooseGlbPlacementPoint(const FVector2D& ScreenPosition)
{
    // The press of the button: fixes the point and starts the turning. Failure leaves the rotation
    // off, so the release that follows commits nothing.
    FVector Point;
    if (bGlbPlacing && TraceGlbPlacementSurface(ScreenPosition, Point) && PlaceGlbPreviewAt(Point))
    {
        // Position and yaw at the press are the base from which the whole drag is measured.
        GlbRotateStartPosition = ScreenPosition;
        GlbRotateStartYaw = GlbPreviewYaw;
        bGlbRotating = true;
        return true;
    }
    SetInventoryHint(Hint("바닥이나 평평한 공간 위에 모델을 배치해 주세요."), 0.0f);
    return false;
}

void ACorvanePlayerController::RotateGlbPreviewByDrag(const FVector2D& ScreenPosition)
{
    if (!bGlbPlacing || !bGlbRotating) return;
    // Computed from the start of the drag, not from the previous yaw, so the number of move events
    // in between does not matter.
    GlbPreviewYaw = CorvaneGlb::YawAfterDrag(GlbRotateStartYaw, GlbRotateStartPosition, ScreenPosition);
    PlaceGlbPreviewAt(GlbChosenPoint);
}

bool ACorvanePlayerController::ConfirmGlbPlacement(const FVector2D& ScreenPosition)
{
    // A release without a successful press is not a placement.
    if (!bGlbPlacing || !bGlbRotating) return false;
    // Takes in the release position, which may be newer than the last drag update. The rotation
    // ends before the commit, whatever the commit returns.
    RotateGlbPreviewByDrag(ScreenPosition);
    bGlbRotating = false;
    return CommitGlbPlacement();
}

void ACorvanePlayerController::ScaleGlbPreview(float Steps)
{
    if (!bGlbPlacing || FMath::Abs(Steps) <= 1e-8f) return;
    GlbPreviewScale = CorvaneGlb::ScaleByNotches(GlbPreviewScale, Steps);
    // With no point under the cursor the new scale is just stored and shows at the next surface.
    if (bGlbPointChosen) PlaceGlbPreviewAt(GlbChosenPoint);
    // Rounded for display alone: a scale of 1.256 reads 126%.
    const int32 Percent = static_cast<int32>(std::lround(GlbPreviewScale * 100.0f));
    SetInventoryHint(FText::FromString(FString::Printf("클릭: 배치 · 드래그: 회전 · 휠: 크기(%d%%) · 우클릭/Esc: 취소", Percent)), 0.0f);
}

// --- cancel

void ACorvanePlayerController::ForgetGlbPreview()
{
    // Drops the actor, the model and the placing state together, back to scale 1 and yaw 0. Hints
    // and input mode are left to the caller.
    if (AActor* Preview = UploadedGlbPreviewActor.Get(); IsValid(Preview)) Preview->Destroy();
    UploadedGlbPreviewActor = nullptr;
    UploadedGlbGhostProceduralMesh = nullptr;
    UploadedGlbMesh = nullptr;
    UploadedGlbParsedData = nullptr;
    bGlbPlacing = false;
    bGlbPointChosen = false;
    bGlbRotating = false;
    bGlbGhostShown = false;
    GlbChosenPoint = FVector::ZeroVector;
    GlbPreviewScale = 1.0f;
    GlbPreviewYaw = 0.0f;
}

void ACorvanePlayerController::ClearGlbPlacementPreview(const FString&)
{
    // Read before the state is wiped. If nothing was active, the model is still forgotten, but the
    // hint and the input mode stay untouched, since they may belong to something else.
    const bool bWasActive = bGlbPlacing || IsValid(UploadedGlbPreviewActor.Get());
    ForgetGlbPreview();
    if (!bWasActive) return;
    ClearInventoryHint();
    RefreshInputModeForPanels();
    ResumeGlbPreloadQueue();
}

void ACorvanePlayerController::ResumeGlbPreloadQueue()
{
    // The queue runs on the next tick, not inside the call that ends the placement.
    if (UWorld* World = GetWorld()) World->GetTimerManager().SetTimerForNextTick(this, &ACorvanePlayerController::ProcessGlbPreloadQueue);
}
