// The controller side of placing units: the catalogue, ghost formations under the cursor, the press-drag-release
// placement, the setters the panel calls, card drags of a single unit, placement groups, undo and deletion, and
// the panel's hint.
//
// Sections: catalogue and spawning; traces and formations; preview; placement input; setters; card drag;
// groups, undo and deletion; hints.

#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Framework/PlayerCameraManager.h"
#include "Physics/CharacterMovementComponent.h"
#include "Units/CorvaneUnitPlacementHints.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/CapsuleComponent.h"
#include "World/MaterialInterface.h"
#include "World/World.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double PlacementTraceLength = 500000.0;
// Accepts slopes up to about 63 degrees from level; walls and steeper faces are no ground for
// units.
constexpr double PlacementGroundNormalZ = 0.45;
// Keeps the capsule's bottom 2 cm clear of the ground, so a unit does not start in contact with
// it.
constexpr double SpawnGap = 2.0;
constexpr double FallbackHalfHeight = 92.0;
// Each formation point is probed from 20 m above to 40 m below the centre's height, so a formation
// can spread over terraces and slopes.
constexpr double FormationProbeAbove = 2000.0;
constexpr double FormationProbeBelow = 4000.0;
// Compared with a squared length: the pointer must move 8 pixels before a press counts as a facing
// drag.
constexpr double FacingDragPixelsSquared = 64.0;
constexpr float MinSpacing = 100.0f;
constexpr float MaxSpacing = 5000.0f;
constexpr float SpacingPerWheelNotch = 20.0f;
constexpr float CompletedHintSeconds = 2.2f;
const char* const FormationSurfaceTag = "CorvaneUnitPlacementFormationSurface";

// Copies the units still alive into plain pointers, so callers can destroy them without walking
// the weak list at the same time.
TArray<ACorvaneWanderingAvatar*> LiveUnits(const TArray<TWeakObjectPtr<ACorvaneWanderingAvatar>>& Units)
{
    TArray<ACorvaneWanderingAvatar*> Live;
    for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit : Units)
    {
        if (IsLiveUnit(Unit.Get())) Live.Add(Unit.Get());
    }
    return Live;
}

// The ground plane's right of Forward: up x forward (+Y for +X).
FVector RightOf(const FVector& Forward)
{
    return FVector::CrossProduct(FVector::UpVector, Forward).GetSafeNormal();
}

void MakeGhost(ACorvaneWanderingAvatar* Unit, UMaterialInterface* GhostMaterial)
{
    Unit->SetActorEnableCollision(false);
    Unit->SetActorTickEnabled(false);
    Unit->GetCharacterMovement()->DisableMovement();
    Unit->SetUnitSelected(false);
    USkeletalMeshComponent* Mesh = Unit->GetMesh();
    if (GhostMaterial)
    {
        // Every slot is replaced, so no part of the mesh keeps its normal look; without a ghost
        // material the unit's own materials stay.
        for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot) Mesh->SetMaterial(Slot, GhostMaterial);
    }
    Mesh->SetCastShadow(false);
    Mesh->SetRenderCustomDepth(false);
}
} // namespace

// --- catalogue and spawning

bool ACorvanePlayerController::IsUsableUnitCatalogEntry(int32 Index) const
{
    // The index is checked first, because reading the entry is only valid for an index inside the
    // catalogue.
    return UnitPlacementCatalog.IsValidIndex(Index) && UnitPlacementCatalog[Index].UnitClass.Get() != nullptr;
}

// Spawns a real unit or a ghost from one catalogue entry. Null comes back for an unusable entry, a
// missing world, a refused spawn or a unit that died while spawning, so callers must check the
// result.
ACorvaneWanderingAvatar* ACorvanePlayerController::SpawnUnitFromCatalog(int32 Index, const FVector& Location, bool bPreview)
{
    UWorld* World = GetWorld();
    if (!World || !IsUsableUnitCatalogEntry(Index)) return nullptr;
    const FCorvaneUnitCatalogEntry& Entry = UnitPlacementCatalog[Index];
    const FTransform Transform(FRotator::ZeroRotator, Location, Entry.SpawnScale);
    // Spawning is deferred so that the wandering flag can be set before BeginPlay runs.
    // AlwaysSpawn keeps a tight formation from losing or shifting units that overlap something.
    ACorvaneWanderingAvatar* Unit = World->SpawnActorDeferred<ACorvaneWanderingAvatar>(Entry.UnitClass.Get(), Transform, nullptr, nullptr,
                                                                                      ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    if (!Unit) return nullptr;
    // Must come before FinishSpawning. Ghosts never wander, and among real units only those placed
    // with Patrol do.
    Unit->bWanderingEnabled = !bPreview && UnitPlacementBehavior == ECorvaneUnitBehavior::Patrol;
    World->FinishSpawning(Unit, Transform);
    // A unit that did not survive its own spawn (gone in its BeginPlay) is a failed spawn.
    if (!IsLiveUnit(Unit)) return nullptr;
    // Comes after FinishSpawning, so nothing the unit sets up in its BeginPlay can undo the ghost
    // state.
    if (bPreview) MakeGhost(Unit, UnitPlacementPreviewMaterial.Get());
    return Unit;
}

double ACorvanePlayerController::GetCatalogSpawnHalfHeight(int32 Index) const
{
    // Reads the half height from the class defaults, so no unit has to be spawned to learn it. The
    // entry's Z scale is applied here because the capsule value is unscaled: 92 at a scale of 1.5
    // gives 138. An invalid index gives the plain 92.
    if (!UnitPlacementCatalog.IsValidIndex(Index)) return FallbackHalfHeight;
    const FCorvaneUnitCatalogEntry& Entry = UnitPlacementCatalog[Index];
    const ACorvaneWanderingAvatar* Defaults = Entry.UnitClass.Get() ? Entry.UnitClass.GetDefaultObject() : nullptr;
    const UCapsuleComponent* Capsule = Defaults ? Defaults->GetCapsuleComponent() : nullptr;
    return (Capsule ? Capsule->GetUnscaledCapsuleHalfHeight() : FallbackHalfHeight) * Entry.SpawnScale.Z;
}

// --- traces and formations

FCollisionQueryParams ACorvanePlayerController::MakeUnitPlacementQueryParams(const char* Tag) const
{
    // Units and ghosts never stand in the way of the ground they are placed on.
    FCollisionQueryParams Params(FName(Tag), true, ControlledCharacter.Get());
    if (const UWorld* World = GetWorld())
    {
        // This walks every unit in the world, so code that traces many points should build the
        // parameters once and pass them on.
        for (ACorvaneWanderingAvatar* Unit : World->GetAllActorsOfClass<ACorvaneWanderingAvatar>()) Params.AddIgnoredActor(Unit);
    }
    return Params;
}

// Finds the ground under the pointer and the spawn height above it for the current
// UnitPlacementIndex. On failure it returns false and leaves both output points untouched.
bool ACorvanePlayerController::TraceUnitPlacementPoint(const FVector2D& PointerPosition, FVector& OutGroundPoint, FVector& OutSpawnPoint)
{
    const UWorld* World = GetWorld();
    if (!World || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex)) return false;
    FVector2D Position = PointerPosition;
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    // The live mouse position wins; PointerPosition is only the fallback for when the controller
    // reports no mouse.
    if (GetMousePosition(MouseX, MouseY)) Position = FVector2D(MouseX, MouseY);
    FVector RayStart;
    FVector RayDirection;
    if (!DeprojectScreenPositionToWorld(static_cast<float>(Position.X), static_cast<float>(Position.Y), RayStart, RayDirection)) return false;

    FHitResult Hit;
    const bool bHit = World->LineTraceSingleByChannel(Hit, RayStart, RayStart + RayDirection * PlacementTraceLength, ECC_Visibility,
                                                      MakeUnitPlacementQueryParams("CorvaneUnitPlacement"));
    if (!bHit || !Hit.bBlockingHit || Hit.ImpactNormal.Z < PlacementGroundNormalZ) return false;
    OutGroundPoint = Hit.ImpactPoint;
    // Units are positioned by their capsule centre, hence the half height: 92 + 2 puts an unscaled
    // default unit 94 cm above the ground.
    OutSpawnPoint = Hit.ImpactPoint + FVector(0.0, 0.0, GetCatalogSpawnHalfHeight(UnitPlacementIndex) + SpawnGap);
    return true;
}

FVector ACorvanePlayerController::ProjectFormationPointToGround(int32 Index, const FVector& Point) const
{
    // For a single point; it builds its own list of ignored units on every call.
    return ProjectFormationPointToGround(Index, Point, MakeUnitPlacementQueryParams(FormationSurfaceTag));
}

FVector ACorvanePlayerController::ProjectFormationPointToGround(int32 Index, const FVector& Point, const FCollisionQueryParams& Params) const
{
    // When the probe misses or hits a face that is too steep, the point keeps its own height.
    // Every formation point thus yields a position, and the number of points always matches the
    // number of units.
    FVector Ground = Point;
    if (const UWorld* World = GetWorld())
    {
        FHitResult Hit;
        const bool bHit = World->LineTraceSingleByChannel(Hit, Point + FVector(0.0, 0.0, FormationProbeAbove), Point - FVector(0.0, 0.0, FormationProbeBelow),
                                                          ECC_Visibility, Params);
        if (bHit && Hit.bBlockingHit && Hit.ImpactNormal.Z >= PlacementGroundNormalZ) Ground = Hit.ImpactPoint;
    }
    return Ground + FVector(0.0, 0.0, GetCatalogSpawnHalfHeight(Index) + SpawnGap);
}

FVector ACorvanePlayerController::GetPlacementViewForward() const
{
    const APlayerCameraManager* Camera = GetPlayerCameraManager();
    // Without a camera manager the control rotation stands in for the view.
    const FRotator View = Camera ? Camera->GetCameraRotation() : GetControlRotation();
    const FVector Forward = View.Vector();
    const FVector Flat(Forward.X, Forward.Y, 0.0);
    // A view straight up or down has no horizontal part to normalise, so +X is used.
    return Flat.SizeSquared() > 1e-8 ? Flat.GetSafeNormal() : FVector(1.0, 0.0, 0.0);
}

// Lays out Count units around Centre, with one ground-projected spawn point per unit, row by row.
// Preview and commit both call it with the same inputs, which is why units land where their ghosts
// stood. An invalid index or a count below 1 leaves no points and zero rows and columns.
void ACorvanePlayerController::ComputeFormationPositions(int32 Index, int32 Count, const FVector& Centre, TArray<FVector>& OutPoints, int32& OutRows,
                                                         int32& OutColumns) const
{
    OutPoints.Reset();
    OutRows = 0;
    OutColumns = 0;
    if (!UnitPlacementCatalog.IsValidIndex(Index) || Count < 1) return;
    const int32 UnitCount = FMath::Clamp(Count, 1, MaxUnitsPerPlacement);
    const bool bGrid = UnitPlacementFormation == ECorvaneFormationShape::Grid;
    // The grid is as square as possible: 7 units give ceil(2.65) = 3 columns and (7 + 2) / 3 = 3
    // rows. The other shapes report one row.
    OutColumns = bGrid ? static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(UnitCount)))) : UnitCount;
    OutRows = bGrid ? (UnitCount + OutColumns - 1) / OutColumns : 1;

    // A facing dragged by the user turns the whole formation; until then it lines up with the
    // view.
    FVector Forward = bUnitPlacementFacingSet ? UnitPlacementFacing : GetPlacementViewForward();
    Forward = FVector(Forward.X, Forward.Y, 0.0);
    Forward = Forward.SizeSquared() > 1e-8 ? Forward.GetSafeNormal() : FVector(1.0, 0.0, 0.0);
    const FVector Right = RightOf(Forward);
    const double Spacing = UnitPlacementSpacing;
    // One list of ignored units for every point of the formation.
    const FCollisionQueryParams Params = MakeUnitPlacementQueryParams(FormationSurfaceTag);

    for (int32 Unit = 0; Unit < UnitCount; ++Unit)
    {
        FVector Point;
        if (UnitPlacementFormation == ECorvaneFormationShape::Circle && UnitCount > 1)
        {
            // Makes the straight distance between neighbours equal Spacing: 4 units at 200 need a
            // radius of 100 / sin(45 degrees), about 141. A single unit must not come here, as
            // sin(PI) is practically zero and the radius would explode.
            const double Radius = 0.5 * Spacing / std::sin(PI / UnitCount);
            const double Angle = 2.0 * PI * Unit / UnitCount;
            Point = Centre + Right * (Radius * std::cos(Angle)) + Forward * (Radius * std::sin(Angle));
        }
        else
        {
            const int32 Column = Unit % OutColumns;
            const int32 Row = Unit / OutColumns;
            // A short last row is centred on its own size: with 7 units in 3 columns, row 2 holds
            // one unit and its side offset is 0.
            const int32 InRow = FMath::Min(OutColumns, UnitCount - OutColumns * Row);
            // Row 0 stands at the back and later rows follow along Forward; with 3 rows they lie
            // at -1, 0 and +1 times the spacing.
            Point = Centre + Right * ((Column - (InRow - 1) * 0.5) * Spacing) + Forward * ((Row - (OutRows - 1) * 0.5) * Spacing);
        }
        OutPoints.Add(ProjectFormationPointToGround(Index, Point, Params));
    }
}

// --- preview

void ACorvanePlayerController::ClearFormationPreviews()
{
    for (ACorvaneWanderingAvatar* Ghost : UnitPlacementFormationPreviews)
    {
        // Entries may be null after a failed spawn, or their ghost may be gone already.
        if (IsLiveUnit(Ghost)) Ghost->Destroy();
    }
    UnitPlacementFormationPreviews.Empty();
}

// Fits the ghosts to the formation around GroundPoint and records whether that point is usable.
// Existing ghosts are moved, and only a change of count spawns or destroys any, so this can run
// every frame. Returns true when each unit has a living ghost in place.
bool ACorvanePlayerController::UpdateFormationPreview(const FVector& GroundPoint)
{
    if (!bUnitPlacementArmed || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex)) return false;
    const int32 UnitCount = FMath::Clamp(UnitPlacementBatchCount, 1, MaxUnitsPerPlacement);
    TArray<FVector> Points;
    int32 Rows = 0;
    int32 Columns = 0;
    ComputeFormationPositions(UnitPlacementIndex, UnitCount, GroundPoint, Points, Rows, Columns);

    while (UnitPlacementFormationPreviews.Num() > UnitCount)
    {
        // Trimmed from the end, so the remaining ghosts keep their indices and with them their
        // formation points.
        ACorvaneWanderingAvatar* Extra = UnitPlacementFormationPreviews[UnitPlacementFormationPreviews.Num() - 1].Get();
        UnitPlacementFormationPreviews.RemoveAt(UnitPlacementFormationPreviews.Num() - 1);
        if (IsLiveUnit(Extra)) Extra->Destroy();
    }
    while (UnitPlacementFormationPreviews.Num() < UnitCount)
    {
        const int32 Next = UnitPlacementFormationPreviews.Num();
        // A failed spawn stays as a null entry, so the formation reads as incomplete.
        UnitPlacementFormationPreviews.Add(SpawnUnitFromCatalog(UnitPlacementIndex, Points.IsValidIndex(Next) ? Points[Next] : GroundPoint, true));
    }

    bool bComplete = Points.Num() == UnitCount;
    for (int32 Index = 0; Index < UnitPlacementFormationPreviews.Num(); ++Index)
    {
        ACorvaneWanderingAvatar* Ghost = UnitPlacementFormationPreviews[Index].Get();
        if (!IsLiveUnit(Ghost) || !Points.IsValidIndex(Index))
        {
            bComplete = false;
            continue;
        }
        // Moved without a sweep, so nothing in between can stop the ghost.
        Ghost->SetActorLocation(Points[Index], false, nullptr, ETeleportType::TeleportPhysics);
        // The same facing rule as in CommitUnitPlacement; the two must agree or units would turn
        // when placed.
        if (bUnitPlacementFacingSet) Ghost->SetPlacementFacingDirection(UnitPlacementFacing);
        else Ghost->SetActorRotation(FRotator::ZeroRotator, ETeleportType::TeleportPhysics);
        // Brings back ghosts that were hidden while the pointer was off the ground.
        Ghost->SetActorHiddenInGame(false);
    }
    // Keeps the formation's centre on the ground, so RefreshFormationPreview can rebuild it there
    // without a new trace.
    UnitPlacementHitPoint = GroundPoint;
    UnitPlacementSpawnPoint = Points.Num() > 0 ? Points[0] : FVector::ZeroVector;
    bUnitPreviewShownOnce |= bComplete;
    bUnitPlacementPointValid = bComplete;
    return bComplete;
}

// Brings the ghosts in line with the current state. The order of the checks matters: a held
// preview is left alone, a disarmed or disabled one is removed, a drag only turns the formation,
// and otherwise it follows the mouse.
void ACorvanePlayerController::UpdateUnitPlacementPreview()
{
    if (bHoldUnitPreview) return;
    if (!bUnitPlacementArmed || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex)) return ClearFormationPreviews();
    if (!bUnitPlacementPreviewEnabled)
    {
        ClearFormationPreviews();
        bUnitPlacementPointValid = false;
        return;
    }
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    const bool bHasMouse = GetMousePosition(MouseX, MouseY);
    const FVector2D Mouse(MouseX, MouseY);
    if (bUnitPlacementDragging)
    {
        // While dragging, the centre stays at the press point; the mouse only sets the direction.
        if (bHasMouse) UpdateUnitPlacementDragFacing(Mouse);
        return;
    }
    FVector Ground;
    FVector Spawn;
    if (bHasMouse && TraceUnitPlacementPoint(Mouse, Ground, Spawn))
    {
        UpdateFormationPreview(Ground);
        return;
    }
    for (ACorvaneWanderingAvatar* Ghost : UnitPlacementFormationPreviews)
    {
        // Hidden rather than destroyed, so the same ghosts return once the pointer is over ground
        // again.
        if (IsLiveUnit(Ghost)) Ghost->SetActorHiddenInGame(true);
    }
    bUnitPlacementPointValid = false;
}

// --- placement input

void ACorvanePlayerController::BeginUnitPlacement()
{
    // Arms placement of the selected catalogue entry, only while the panel is open.
    if (!bUnitPlacementPanelOpen || !IsUsableUnitCatalogEntry(SelectedUnitCatalogIndex)) return;
    ClearGlbPlacementPreview(FString("NpcPlacement"));
    // Must run before the index is set, because it resets UnitPlacementIndex to -1.
    CancelCatalogDrag();
    UnitPlacementIndex = SelectedUnitCatalogIndex;
    bUnitPlacementArmed = true;
    bUnitPlacementDragging = false;
    bUnitPlacementFacingSet = false;
    UnitPlacementFacing = FVector(1.0, 0.0, 0.0);
    // Ends a selection, marquee or camera orbit under way, so the mouse serves placement alone.
    bLeftMouseSelecting = false;
    bSelectionMarqueeActive = false;
    bOrbitingCamera = false;
    SetUnitPlacementHint(CorvaneUnitHints::ChoosePoint(), 0.0f);
    UpdateUnitPlacementPreview();
}

// Fixes the formation's centre at the pressed ground point and starts the facing drag. A press on
// unusable ground returns false and shows a hint, but placement stays armed for another try.
bool ACorvanePlayerController::BeginUnitPlacementPress(const FVector2D& PointerPosition)
{
    if (!bUnitPlacementArmed || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex)) return false;
    FVector Ground;
    FVector Spawn;
    if (!TraceUnitPlacementPoint(PointerPosition, Ground, Spawn))
    {
        SetUnitPlacementHint(CorvaneUnitHints::InvalidPoint(), 0.0f);
        return false;
    }
    bUnitPlacementDragging = true;
    UnitPlacementPressScreenPosition = PointerPosition;
    UnitPlacementPressPoint = Ground;
    if (bUnitPlacementPreviewEnabled) UpdateFormationPreview(UnitPlacementPressPoint);
    return true;
}

void ACorvanePlayerController::UpdateUnitPlacementDragFacing(const FVector2D& PointerPosition)
{
    if (!bUnitPlacementDragging || !bUnitPlacementArmed) return;
    const FVector2D Drag = PointerPosition - UnitPlacementPressScreenPosition;
    // A drag of (6, 6) pixels counts with 72, one of (5, 5) with 50 does not. Below the limit the
    // last facing is kept, so a plain click leaves it as it was.
    if (Drag.SizeSquared() >= FacingDragPixelsSquared)
    {
        const FVector Forward = GetPlacementViewForward();
        // Screen Y grows downward: dragging up faces away from the camera.
        const FVector Facing = RightOf(Forward) * Drag.X - Forward * Drag.Y;
        const FVector Unit = Facing.GetSafeNormal();
        if (!Unit.IsZero())
        {
            UnitPlacementFacing = Unit;
            bUnitPlacementFacingSet = true;
        }
    }
    // Refreshed below the limit too, so a changed spacing or count shows during the drag.
    if (bUnitPlacementPreviewEnabled) UpdateFormationPreview(UnitPlacementPressPoint);
}

bool ACorvanePlayerController::EndUnitPlacementDrag(const FVector2D& PointerPosition, bool bKeepPlacing)
{
    if (!bUnitPlacementDragging || !bUnitPlacementArmed) return false;
    // Takes the facing from the release position. It must run before the dragging flag is cleared,
    // since it returns at once when no drag is active.
    UpdateUnitPlacementDragFacing(PointerPosition);
    bUnitPlacementDragging = false;
    return CommitUnitPlacement(UnitPlacementPressPoint, bKeepPlacing);
}

int32 ACorvanePlayerController::TakeNextUnitGroupId()
{
    const int32 GroupId = NextUnitGroupId;
    // Wraps to 1 instead of overflowing into negative numbers, where -1 stands for no group.
    NextUnitGroupId = NextUnitGroupId == std::numeric_limits<int32>::max() ? 1 : NextUnitGroupId + 1;
    return GroupId;
}

void ACorvanePlayerController::SelectPlacedUnits(const TArray<ACorvaneWanderingAvatar*>& Units)
{
    // The new units replace the earlier selection instead of joining it.
    ClearUnitSelection();
    for (ACorvaneWanderingAvatar* Unit : Units) AddUnitToSelection(Unit, false);
}

// Spawns the real units at freshly computed positions rather than at the ghosts, so it also works
// with the preview switched off. Returns true only when the whole formation was placed; false can
// still mean that part of it stands.
bool ACorvanePlayerController::CommitUnitPlacement(const FVector& Centre, bool bKeepPlacing)
{
    if (!bUnitPlacementArmed || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex)) return false;
    const int32 UnitCount = FMath::Clamp(UnitPlacementBatchCount, 1, MaxUnitsPerPlacement);
    TArray<FVector> Points;
    int32 Rows = 0;
    int32 Columns = 0;
    ComputeFormationPositions(UnitPlacementIndex, UnitCount, Centre, Points, Rows, Columns);
    // Taken before any unit is spawned, so a failed placement uses up an id and group ids may have
    // gaps.
    const int32 GroupId = TakeNextUnitGroupId();

    TArray<ACorvaneWanderingAvatar*> Placed;
    for (const FVector& Point : Points)
    {
        ACorvaneWanderingAvatar* Unit = SpawnUnitFromCatalog(UnitPlacementIndex, Point, false);
        if (!Unit) continue;
        if (bUnitPlacementFacingSet) Unit->SetPlacementFacingDirection(UnitPlacementFacing);
        else Unit->SetActorRotation(FRotator::ZeroRotator, ETeleportType::TeleportPhysics);
        Placed.Add(Unit);
    }
    // Nothing was placed: the mode stays armed and keeps its ghosts, so the user can try another
    // point.
    if (Placed.Num() == 0)
    {
        SetUnitPlacementHint(CorvaneUnitHints::Failed(), 0.0f);
        return false;
    }
    // Must come before the undo entry, which reads the group id back from the first unit.
    RegisterUnitGroup(GroupId, Placed);
    PushUnitPlacementUndo(Placed);
    SelectPlacedUnits(Placed);

    // Ghosts left at the old place would overlap the units just spawned.
    ClearFormationPreviews();
    bUnitPlacementDragging = false;
    UnitPlacementPressPoint = FVector::ZeroVector;
    // Continued placing keeps the entry and the dragged facing for the next formation; otherwise
    // the mode is disarmed and both are reset.
    if (bKeepPlacing)
    {
        SetUnitPlacementHint(CorvaneUnitHints::ChoosePoint(), 0.0f);
        UpdateUnitPlacementPreview();
    }
    else
    {
        bUnitPlacementArmed = false;
        UnitPlacementIndex = -1;
        bUnitPlacementFacingSet = false;
        SetUnitPlacementHint(CorvaneUnitHints::Completed(), CompletedHintSeconds);
    }
    // Part of the formation stands, grouped and undoable, but the user is told it is not all there.
    if (Placed.Num() < UnitCount) SetUnitPlacementHint(CorvaneUnitHints::Failed(), 0.0f);
    return Placed.Num() == UnitCount;
}

// Leaves placement mode and forgets its points and facing. The selected card, batch count, shape
// and spacing survive, so BeginUnitPlacement can start again with the same settings.
void ACorvanePlayerController::CancelUnitPlacement(const FString& Reason)
{
    ClearFormationPreviews();
    bUnitPlacementArmed = false;
    bUnitPlacementPointValid = false;
    bUnitPlacementDragging = false;
    bUnitPlacementFacingSet = false;
    UnitPlacementIndex = -1;
    UnitPlacementPressPoint = FVector::ZeroVector;
    UnitPlacementHitPoint = FVector::ZeroVector;
    UnitPlacementSpawnPoint = FVector::ZeroVector;
    ClearUnitPlacementHint();
}

// --- setters

void ACorvanePlayerController::RefreshFormationPreview(bool bNeedPreview)
{
    // bNeedPreview makes the call do nothing while the preview is switched off.
    if (!bUnitPlacementArmed || (bNeedPreview && !bUnitPlacementPreviewEnabled)) return;
    // A valid point is reused, so a changed setting reshapes the formation where it stands instead
    // of moving it to the mouse.
    if (bUnitPlacementPointValid && UnitPlacementFormationPreviews.Num() > 0) UpdateFormationPreview(UnitPlacementHitPoint);
    else UpdateUnitPlacementPreview();
}

void ACorvanePlayerController::SetUnitPlacementBatchCount(int32 Count)
{
    UnitPlacementBatchCount = FMath::Clamp(Count, 1, MaxUnitsPerPlacement);
    if (bUnitPlacementArmed) UpdateUnitPlacementPreview();
}

void ACorvanePlayerController::SetUnitPlacementBehavior(int32 Behavior)
{
    // Read when a unit is spawned, so units already placed are not affected. The clamp relies on
    // Idle being the lowest value and Follow the highest.
    UnitPlacementBehavior = FMath::Clamp(Behavior, ECorvaneUnitBehavior::Idle, ECorvaneUnitBehavior::Follow);
}

void ACorvanePlayerController::SetFormationShape(int32 Shape)
{
    // The clamp relies on Grid being the lowest shape value and Circle the highest.
    UnitPlacementFormation = FMath::Clamp(Shape, ECorvaneFormationShape::Grid, ECorvaneFormationShape::Circle);
    RefreshFormationPreview(true);
}

void ACorvanePlayerController::SetUnitPlacementSpacing(float Spacing)
{
    const float Previous = UnitPlacementSpacing;
    UnitPlacementSpacing = FMath::Clamp(Spacing, MinSpacing, MaxSpacing);
    // During a drag only the value is stored; the next drag update lays out the formation with it.
    if (FMath::Abs(UnitPlacementSpacing - Previous) > 1e-8f && !bUnitPlacementDragging) RefreshFormationPreview(false);
}

void ACorvanePlayerController::SetUnitPlacementPreviewEnabled(bool bEnabled)
{
    bUnitPlacementPreviewEnabled = bEnabled;
    if (bEnabled)
    {
        if (bUnitPlacementArmed) UpdateUnitPlacementPreview();
        return;
    }
    // Placement stays armed without ghosts, and a press still finds its own ground point.
    ClearFormationPreviews();
    bUnitPlacementPointValid = false;
}

void ACorvanePlayerController::AdjustUnitPlacementSpacing(float Delta)
{
    // Unlike SetUnitPlacementSpacing, a change during a drag is dropped, not stored.
    if (!bUnitPlacementArmed || bUnitPlacementDragging) return;
    const float Previous = UnitPlacementSpacing;
    UnitPlacementSpacing = FMath::Clamp(UnitPlacementSpacing + Delta, MinSpacing, MaxSpacing);
    // At a limit nothing changes: 5000 + 20 is clamped back to 5000, and neither the preview nor
    // the hint is touched.
    if (FMath::Abs(UnitPlacementSpacing - Previous) <= 1e-8f) return;
    RefreshFormationPreview(false);
    SetUnitPlacementHint(CorvaneUnitHints::ChoosePointWithSpacing(UnitPlacementSpacing), 0.0f);
}

void ACorvanePlayerController::AdjustUnitPlacementSpacingByWheel(float WheelDelta)
{
    if (!bUnitPlacementArmed || FMath::Abs(WheelDelta) <= 1e-8f) return;
    const float Step = WheelDelta > 0.0f ? SpacingPerWheelNotch : -SpacingPerWheelNotch;
    // Rounds to whole notches but counts at least one: -2.4 gives 2 notches and -40 cm, while 0.3
    // from a fine-grained wheel still gives +20 cm.
    const float Notches = FMath::Max(1.0f, std::floor(FMath::Abs(WheelDelta) + 0.5f));
    AdjustUnitPlacementSpacing(Notches * Step);
}

// --- card drag

void ACorvanePlayerController::SelectUnitCatalogEntry(int32 Index)
{
    if (!IsUsableUnitCatalogEntry(Index)) return;
    SelectedUnitCatalogIndex = Index;
    // The armed formation belongs to the previous choice, so it is cancelled; CancelUnitPlacement
    // does not touch the selected index set above.
    if (bUnitPlacementArmed) CancelUnitPlacement(FString("CatalogChange"));
}

// Starts dragging one unit from its card. UpdateCatalogDragPreview then moves its ghost, and
// DropCatalogUnit or CancelCatalogDrag ends the drag.
void ACorvanePlayerController::BeginCatalogDrag(int32 Index)
{
    if (!bUnitPlacementPanelOpen || !IsUsableUnitCatalogEntry(Index)) return;
    // Cleans up an earlier drag first, since it also resets the index and flags set below.
    CancelCatalogDrag();
    // A card drag and an armed formation exclude each other; BeginUnitPlacement cancels the drag
    // in turn.
    bUnitPlacementArmed = false;
    ClearUnitPlacementHint();
    SelectedUnitCatalogIndex = Index;
    UnitPlacementIndex = Index;
    bUnitCatalogDragActive = true;
    bUnitPlacementPointValid = false;
    bLeftMouseSelecting = false;
    bSelectionMarqueeActive = false;
    bOrbitingCamera = false;
    // Spawned at the origin and hidden at once, until the pointer is first over usable ground.
    UnitPlacementPreview = SpawnUnitFromCatalog(Index, FVector::ZeroVector, true);
    if (UnitPlacementPreview) UnitPlacementPreview->SetActorHiddenInGame(true);
}

void ACorvanePlayerController::UpdateCatalogDragPreview(const FVector2D& PointerPosition, int32 Index)
{
    // Updates for any card other than the one being dragged are ignored.
    if (!bUnitCatalogDragActive || Index != UnitPlacementIndex) return;
    FVector Ground;
    FVector Spawn;
    bUnitPlacementPointValid = TraceUnitPlacementPoint(PointerPosition, Ground, Spawn);
    if (!bUnitPlacementPointValid)
    {
        if (IsLiveUnit(UnitPlacementPreview.Get())) UnitPlacementPreview->SetActorHiddenInGame(true);
        return;
    }
    UnitPlacementHitPoint = Ground;
    UnitPlacementSpawnPoint = Spawn;
    // Replaces a ghost that failed to spawn or was destroyed during the drag.
    if (!IsLiveUnit(UnitPlacementPreview.Get())) UnitPlacementPreview = SpawnUnitFromCatalog(Index, Spawn, true);
    if (!UnitPlacementPreview) return;
    UnitPlacementPreview->SetActorLocation(Spawn, false, nullptr, ETeleportType::TeleportPhysics);
    UnitPlacementPreview->SetActorHiddenInGame(false);
}

bool ACorvanePlayerController::DropCatalogUnit(const FVector2D& PointerPosition, int32 Index)
{
    // Traces once more, so the unit lands at the release position and not at that of the last
    // move.
    UpdateCatalogDragPreview(PointerPosition, Index);
    if (!bUnitCatalogDragActive || !bUnitPlacementPointValid || !UnitPlacementCatalog.IsValidIndex(UnitPlacementIndex))
    {
        CancelCatalogDrag();
        return false;
    }
    // Must come before CancelCatalogDrag, which resets the index and spawn point used here.
    ACorvaneWanderingAvatar* Unit = SpawnUnitFromCatalog(UnitPlacementIndex, UnitPlacementSpawnPoint, false);
    CancelCatalogDrag();
    if (!Unit) return false;
    Unit->SetActorRotation(FRotator::ZeroRotator, ETeleportType::TeleportPhysics);
    const TArray<ACorvaneWanderingAvatar*> Placed{Unit};
    // A single unit gets a group of its own, so undo and group clean-up treat it like a formation
    // of one.
    RegisterUnitGroup(TakeNextUnitGroupId(), Placed);
    PushUnitPlacementUndo(Placed);
    SelectPlacedUnits(Placed);
    SetUnitPlacementHint(CorvaneUnitHints::Completed(), CompletedHintSeconds);
    return true;
}

// Removes every ghost, formation ones included, and resets the drag state. It leaves
// bUnitPlacementArmed alone, so a caller that switches modes must set that itself.
void ACorvanePlayerController::CancelCatalogDrag()
{
    ClearFormationPreviews();
    if (IsLiveUnit(UnitPlacementPreview.Get())) UnitPlacementPreview->Destroy();
    UnitPlacementPreview = nullptr;
    bUnitCatalogDragActive = false;
    bUnitPlacementDragging = false;
    bUnitPlacementFacingSet = false;
    bUnitPlacementPointValid = false;
    UnitPlacementIndex = -1;
    UnitPlacementHitPoint = FVector::ZeroVector;
    UnitPlacementSpawnPoint = FVector::ZeroVector;
}

// --- groups, undo and deletion

void ACorvanePlayerController::RegisterUnitGroup(int32 GroupId, const TArray<ACorvaneWanderingAvatar*>& Units)
{
    if (GroupId == -1) return;
    FCorvaneUnitGroup& Group = UnitGroups.FindOrAdd(GroupId);
    // An id that comes round again after the counter wraps starts with an empty group and does not
    // inherit old members.
    Group.Units.Empty();
    for (ACorvaneWanderingAvatar* Unit : Units)
    {
        if (!IsLiveUnit(Unit)) continue;
        Unit->SetPlacementGroupId(GroupId);
        Group.Units.Add(Unit);
    }
}

// Records one placement as one undo step. The units must already be registered, or the entry would
// carry the wrong group id. Once the stack exceeds MaxUnitPlacementUndo, the oldest steps are
// dropped.
void ACorvanePlayerController::PushUnitPlacementUndo(const TArray<ACorvaneWanderingAvatar*>& Units)
{
    FCorvaneUnitPlacementUndoEntry Entry;
    for (ACorvaneWanderingAvatar* Unit : Units)
    {
        if (IsLiveUnit(Unit)) Entry.Units.Add(Unit);
    }
    if (Entry.Units.Num() == 0) return;
    Entry.GroupId = Entry.Units[0].Get()->GetPlacementGroupId();
    UnitPlacementUndoStack.Add(Entry);
    while (UnitPlacementUndoStack.Num() > MaxUnitPlacementUndo) UnitPlacementUndoStack.RemoveAt(0);
}

bool ACorvanePlayerController::UndoLastUnitPlacement()
{
    while (UnitPlacementUndoStack.Num() > 0)
    {
        // A copy, because the stack's own element is removed on the next line while the entry is
        // still needed.
        const FCorvaneUnitPlacementUndoEntry Entry = UnitPlacementUndoStack[UnitPlacementUndoStack.Num() - 1];
        UnitPlacementUndoStack.RemoveAt(UnitPlacementUndoStack.Num() - 1);
        // Cleared before the units are destroyed, so the selection does not keep pointing at them.
        ClearUnitSelection();
        const TArray<ACorvaneWanderingAvatar*> Live = LiveUnits(Entry.Units);
        for (ACorvaneWanderingAvatar* Unit : Live) Unit->Destroy();
        // An entry whose units are all gone already is dropped; the next older one is undone instead.
        if (Live.Num() == 0) continue;
        if (Entry.GroupId != -1) UnitGroups.Remove(Entry.GroupId);
        return true;
    }
    return false;
}

void ACorvanePlayerController::DeleteSelectedUnits()
{
    // Collected before the selection is cleared, as the selection is what says which units to
    // delete. The weak pointers let LiveUnits skip a unit that has gone by the time of the loop
    // below.
    TArray<TWeakObjectPtr<ACorvaneWanderingAvatar>> Deleted;
    for (ACorvaneWanderingAvatar* Unit : SelectedNpcs)
    {
        if (IsLiveUnit(Unit)) Deleted.Add(Unit);
    }
    ClearUnitSelection();
    for (ACorvaneWanderingAvatar* Unit : LiveUnits(Deleted)) Unit->Destroy();
    // Destroyed units read null, so every deleted one drops out with the other dead ones.
    for (FCorvaneUnitPlacementUndoEntry& Entry : UnitPlacementUndoStack)
    {
        // Survivors of a partly deleted formation stay in their entry, so undo can still remove
        // them.
        Entry.Units.RemoveAll([](const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit) { return !IsLiveUnit(Unit.Get()); });
    }
    // Empty entries would otherwise take up places in the limited undo stack.
    UnitPlacementUndoStack.RemoveAll([](const FCorvaneUnitPlacementUndoEntry& Entry) { return Entry.Units.Num() == 0; });
    PruneUnitGroups();
}

void ACorvanePlayerController::PruneUnitGroups()
{
    // Keys are gathered first, since removing from the map while looping over it would upset the
    // iteration.
    TArray<int32> Empty;
    for (TPair<int32, FCorvaneUnitGroup>& Pair : UnitGroups)
    {
        Pair.Value.Units.RemoveAll([](const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit) { return !Unit.IsValid(); });
        if (Pair.Value.Units.Num() == 0) Empty.Add(Pair.Key);
    }
    for (int32 GroupId : Empty) UnitGroups.Remove(GroupId);
}

// --- hints

void ACorvanePlayerController::SetUnitPlacementHint(const FText& Hint, float Seconds)
{
    UWorld* World = GetWorld();
    // A timer still running for the previous hint would otherwise wipe the new one early.
    if (World) World->GetTimerManager().ClearTimer(UnitPlacementHintTimer);
    UnitPlacementHint = Hint;
    // The text is also kept in UnitPlacementHint, so it is not lost while there is no panel
    // widget.
    if (UnitPlacementWidget) UnitPlacementWidget->SetPlacementStatus(Hint);
    // Zero seconds means no timer: the hint stays until it is replaced or cleared.
    if (World && Seconds > 0.0f)
    {
        World->GetTimerManager().SetTimer(UnitPlacementHintTimer, this, &ACorvanePlayerController::ClearUnitPlacementHint, Seconds, false);
    }
}

void ACorvanePlayerController::ClearUnitPlacementHint()
{
    // Also stops the timer when the hint is cleared by hand, so it cannot fire later into a newer
    // hint.
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearTimer(UnitPlacementHintTimer);
    UnitPlacementHint = FText();
    if (UnitPlacementWidget) UnitPlacementWidget->ClearPlacementStatus();
}
