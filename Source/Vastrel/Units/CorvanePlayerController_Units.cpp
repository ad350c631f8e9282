// RTS selection and orders on the controller: the selection array, click, double-click and rectangle selection
// with the left button, move orders in a grid at the right-click point with a destination marker, and the love
// shot that makes every selected unit throw a heart toward the cursor.
//
// Sections: selection array; left button; selection rules; move orders; love shot.

#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvanePlayerController.h"
#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"
#include "Skills/CorvaneFireballProjectile.h"
#include "Units/CorvaneMoveDestinationMarker.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/CapsuleComponent.h"
#include "World/PointLightComponent.h"
#include "World/SphereComponent.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// Pointer travel, in pixels, at which a press stops being a click and becomes a selection
// rectangle.
constexpr double MarqueeStartPixels = 7.0;
constexpr double DoubleClickSeconds = 0.42;
// Squared so it can be compared with DistSquared without a root: 100 means the two clicks may lie
// 10 pixels apart.
constexpr double DoubleClickPixelsSquared = 100.0;
// Lies so far before any world time that the elapsed time always exceeds DoubleClickSeconds, so
// the next click cannot complete a double-click.
constexpr double NoClickTime = -1000.0;
constexpr double SelectionPointHeight = 80.0;
constexpr double CursorTraceLength = 500000.0;
constexpr double MoveGridSpacing = 180.0;
// The love shot: where the heart leaves the unit, the 30 m aim of a miss and the landing probe.
constexpr double ThrowHeight = 126.0;
constexpr double ThrowForwardOffset = 62.0;
constexpr double MissedAimDistance = 3000.0;
constexpr double LandingProbeAbove = 5000.0;
constexpr double LandingProbeBelow = 10000.0;
constexpr double LandingOverGround = 18.0;
constexpr double LandingOverFeet = 22.0;
const char* const LoveShotTag = "CorvaneRtsFireballTarget";

// Copies the units that pass IsLiveUnit into a plain array and keeps their order. The source array
// is left alone, so dead entries stay there until PruneSelectedNpcs runs.
TArray<ACorvaneWanderingAvatar*> LiveUnitsOf(const TArray<TObjectPtr<ACorvaneWanderingAvatar>>& Units)
{
    TArray<ACorvaneWanderingAvatar*> Live;
    for (ACorvaneWanderingAvatar* Unit : Units)
    {
        if (IsLiveUnit(Unit)) Live.Add(Unit);
    }
    return Live;
}

// Drops the height and normalizes the rest. A nearly vertical vector gives exactly zero, which
// callers test with IsZero to choose a fallback.
FVector FlatNormal(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    return Flat.SizeSquared() > 1e-8 ? Flat.GetSafeNormal() : FVector::ZeroVector;
}
} // namespace

// --- selection array

void ACorvanePlayerController::AddUnitToSelection(ACorvaneWanderingAvatar* Unit, bool bToggle)
{
    if (!IsLiveUnit(Unit)) return;
    const int32 Index = SelectedNpcs.Find(Unit);
    if (Index == INDEX_NONE)
    {
        SelectedNpcs.Add(Unit);
        Unit->SetUnitSelected(true);
        return;
    }
    // Without toggle a selected unit stays selected, so rectangle and group selection can add the
    // same unit twice without harm.
    if (!bToggle) return;
    SelectedNpcs.RemoveAt(Index);
    Unit->SetUnitSelected(false);
}

void ACorvanePlayerController::ClearUnitSelection()
{
    for (ACorvaneWanderingAvatar* Unit : SelectedNpcs)
    {
        // IsValid is deliberately wider than IsLiveUnit here: a unit that still exists but no
        // longer counts as live must lose its selected state too.
        if (IsValid(Unit)) Unit->SetUnitSelected(false);
    }
    SelectedNpcs.Empty();
}

void ACorvanePlayerController::PruneSelectedNpcs()
{
    // Walks backwards so that the last entry, moved into a hole, has already been checked. With
    // [A, dead, C, D] the hole at 1 takes D and leaves [A, D, C], so the selection order is not
    // stable.
    for (int32 Index = SelectedNpcs.Num() - 1; Index >= 0; --Index)
    {
        if (IsLiveUnit(SelectedNpcs[Index].Get())) continue;
        SelectedNpcs[Index] = SelectedNpcs[SelectedNpcs.Num() - 1];
        SelectedNpcs.RemoveAt(SelectedNpcs.Num() - 1);
    }
}

// --- left button

bool ACorvanePlayerController::CanRunUnitSelection() const
{
    return ControlledCharacter && !bSystemMenuOpen && !IsCreationModeActive() && !bUnitCatalogDragActive && !bUnitPlacementArmed && !bGlbPlacing;
}

// Does nothing unless a press is in progress, selection is allowed and the mouse position is
// known; the last position and marquee state then stay as they were.
void ACorvanePlayerController::UpdateLeftMouseDrag()
{
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    if (!bLeftMouseSelecting || !CanRunUnitSelection() || !GetMousePosition(MouseX, MouseY)) return;
    SelectionCurrentPosition = FVector2D(MouseX, MouseY);
    // Recomputed on every update, so dragging back near the press point turns the rectangle into a
    // click again. An offset of (6, 3) is about 6.7 pixels and still a click; (6, 4) is about 7.2
    // and a rectangle.
    bSelectionMarqueeActive = FVector2D::Distance(SelectionCurrentPosition, SelectionPressPosition) >= MarqueeStartPixels;
}

// The corners come in press and current order, not as minimum and maximum, and are left unwritten
// when the result is false.
bool ACorvanePlayerController::GetSelectionMarquee(FVector2D& OutCornerA, FVector2D& OutCornerB) const
{
    if (!bLeftMouseSelecting || !bSelectionMarqueeActive || !CanRunUnitSelection()) return false;
    OutCornerA = SelectionPressPosition;
    OutCornerB = SelectionCurrentPosition;
    return true;
}

void ACorvanePlayerController::FinishLeftClickSelection()
{
    if (!bLeftMouseSelecting) return;
    // Must run before the flag below is cleared, because UpdateLeftMouseDrag returns early without
    // it and the release position would be lost.
    UpdateLeftMouseDrag();
    bLeftMouseSelecting = false;
    const bool bAdditive = IsShiftDown() || IsInputKeyDown(EKeys::LeftControl) || IsInputKeyDown(EKeys::RightControl);
    if (bSelectionMarqueeActive)
    {
        // Forgets the previous click, so a click before the rectangle and one after it never pair
        // up.
        LastUnitClickTime = NoClickTime;
        LastClickedUnit = nullptr;
        SelectUnitsInScreenRect(SelectionPressPosition, SelectionCurrentPosition, bAdditive);
    }
    else if (UWorld* World = GetWorld())
    {
        FHitResult Hit;
        GetHitResultUnderCursor(ECC_Visibility, true, Hit);
        float MouseX = 0.0f;
        float MouseY = 0.0f;
        GetMousePosition(MouseX, MouseY);
        const FVector2D MousePosition(MouseX, MouseY);
        const double WorldTime = World->GetTimeSeconds();
        // HandleFrameClick gets the click first; unit selection runs only when it returns false. A
        // hit without a unit passes null on, which a plain click treats as deselecting.
        if (!HandleFrameClick(Hit, MousePosition, WorldTime, true))
        {
            ClickSelectUnit(Cast<ACorvaneWanderingAvatar>(Hit.GetActor()), bAdditive, MousePosition, WorldTime);
        }
    }
    bSelectionMarqueeActive = false;
}

// --- selection rules

void ACorvanePlayerController::ClickSelectUnit(ACorvaneWanderingAvatar* Unit, bool bAdditive, const FVector2D& MousePosition, double WorldTime)
{
    const bool bLive = IsLiveUnit(Unit);
    // bLive comes first because it guards the later use of Unit. Clicks at 10.0 s and 10.4 s that
    // lie 6 by 8 pixels apart still pass, since 36 + 64 is exactly 100. A unit without a group
    // (-1) never double-clicks.
    const bool bDoubleClick = bLive && LastClickedUnit.Get() == Unit && WorldTime - LastUnitClickTime <= DoubleClickSeconds &&
                              FVector2D::DistSquared(MousePosition, LastUnitClickPosition) <= DoubleClickPixelsSquared &&
                              Unit->GetPlacementGroupId() != -1;
    if (bDoubleClick)
    {
        SelectUnitGroup(Unit, bAdditive);
        // Clearing the memory makes a third quick click start a new pair instead of selecting the
        // group again.
        LastClickedUnit = nullptr;
        LastUnitClickTime = NoClickTime;
        return;
    }
    if (!bAdditive) ClearUnitSelection();
    // An additive click toggles the unit, while a plain one adds it to the selection just emptied.
    // A unit that is not live is rejected inside AddUnitToSelection.
    if (Unit) AddUnitToSelection(Unit, bAdditive);
    LastClickedUnit = Unit;
    LastUnitClickTime = bLive ? WorldTime : NoClickTime;
    LastUnitClickPosition = MousePosition;
}

int32 ACorvanePlayerController::SelectUnitGroup(ACorvaneWanderingAvatar* Unit, bool bAdditive)
{
    // Returns before anything is cleared, so a failed call leaves the current selection untouched.
    if (!IsLiveUnit(Unit) || Unit->GetPlacementGroupId() == -1) return 0;
    const int32 GroupId = Unit->GetPlacementGroupId();
    if (!bAdditive) ClearUnitSelection();
    // Comes before the lookup because Find returns a pointer into UnitGroups, which a change to
    // the map could invalidate.
    PruneUnitGroups();
    TArray<ACorvaneWanderingAvatar*> Members;
    if (const FCorvaneUnitGroup* Group = UnitGroups.Find(GroupId))
    {
        for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Member : Group->Units)
        {
            if (IsLiveUnit(Member.Get())) Members.Add(Member.Get());
        }
    }
    else if (const UWorld* World = GetWorld())
    {
        // A group whose entry is gone (undo, a restored space) is still found by its id.
        for (ACorvaneWanderingAvatar* Candidate : World->GetAllActorsOfClass<ACorvaneWanderingAvatar>())
        {
            if (IsLiveUnit(Candidate) && Candidate->GetPlacementGroupId() == GroupId) Members.Add(Candidate);
        }
    }
    // Toggle is off so members already selected stay in. The returned count covers all live
    // members found, not just the newly added ones.
    for (ACorvaneWanderingAvatar* Member : Members) AddUnitToSelection(Member, false);
    return Members.Num();
}

void ACorvanePlayerController::SelectUnitsInScreenRect(const FVector2D& CornerA, const FVector2D& CornerB, bool bAdditive)
{
    if (!bAdditive) ClearUnitSelection();
    const UWorld* World = GetWorld();
    if (!World) return;
    // The drag may run in any direction, so the corners are sorted per axis before the test.
    const FVector2D Min(std::min(CornerA.X, CornerB.X), std::min(CornerA.Y, CornerB.Y));
    const FVector2D Max(std::max(CornerA.X, CornerB.X), std::max(CornerA.Y, CornerB.Y));
    for (ACorvaneWanderingAvatar* Unit : World->GetAllActorsOfClass<ACorvaneWanderingAvatar>())
    {
        FVector2D Screen;
        // A unit is judged by one point above its location, not by its whole outline, and is
        // skipped when that point cannot be projected. Points exactly on the rectangle's edge
        // count as inside.
        if (!IsLiveUnit(Unit) || !ProjectWorldLocationToScreen(Unit->GetActorLocation() + FVector(0.0, 0.0, SelectionPointHeight), Screen, false)) continue;
        if (Screen.X >= Min.X && Screen.X <= Max.X && Screen.Y >= Min.Y && Screen.Y <= Max.Y) AddUnitToSelection(Unit, false);
    }
}

// --- move orders

bool ACorvanePlayerController::CanIssueUnitOrders() const
{
    // Num may still count units that are no longer live, so the order methods filter with
    // LiveUnitsOf before acting.
    return GetWorld() && CanRunUnitSelection() && SelectedNpcs.Num() > 0;
}

// Ignores the controlled character and the selected units, so the ray reaches what lies behind
// them. It uses GetWorld unchecked; callers must have passed CanIssueUnitOrders first.
bool ACorvanePlayerController::TracePastSelection(const char* Tag, const FVector& Start, const FVector& End, FHitResult& OutHit) const
{
    FCollisionQueryParams Params(FName(Tag), true, ControlledCharacter.Get());
    for (ACorvaneWanderingAvatar* Unit : LiveUnitsOf(SelectedNpcs)) Params.AddIgnoredActor(Unit);
    return GetWorld()->LineTraceSingleByChannel(OutHit, Start, End, ECC_Visibility, Params) && OutHit.bBlockingHit;
}

void ACorvanePlayerController::IssueMoveCommandAtCursor()
{
    FVector RayStart;
    FVector RayDirection;
    if (!CanIssueUnitOrders() || !DeprojectMousePositionToWorld(RayStart, RayDirection)) return;
    FHitResult Hit;
    // A ray that hits nothing within the trace length gives no order, and the old marker stays.
    if (TracePastSelection("CorvaneRtsDestination", RayStart, RayStart + RayDirection * CursorTraceLength, Hit)) IssueGroupMoveCommand(Hit.ImpactPoint);
}

void ACorvanePlayerController::IssueGroupMoveCommand(const FVector& Target)
{
    PruneSelectedNpcs();
    UWorld* World = GetWorld();
    TArray<ACorvaneWanderingAvatar*> Units = LiveUnitsOf(SelectedNpcs);
    if (!World || Units.Num() == 0) return;
    // Sorted by name, the same selection always takes the same cells.
    ACorvaneGameMode::SortActorsByName(Units);

    // Only one destination marker exists at a time, so the previous one goes before the new one is
    // spawned.
    if (IsValid(ActiveMoveDestinationMarker.Get()) && !ActiveMoveDestinationMarker->IsActorBeingDestroyed()) ActiveMoveDestinationMarker->Destroy();
    FActorSpawnParameters Parameters;
    Parameters.ObjectFlags = RF_Transient;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    ActiveMoveDestinationMarker = World->SpawnActor<ACorvaneMoveDestinationMarker>(Target, FRotator::ZeroRotator, Parameters);
    if (ActiveMoveDestinationMarker) ActiveMoveDestinationMarker->SetMarkerLocation(Target);

    // Looking straight down has no forward on the ground; +X keeps the cells apart rather than stacking them.
    const FVector Forward = GetPlacementViewForward();
    // Up cross forward points right in Unreal's left-handed axes: forward +X gives +Y.
    const FVector Right = FVector::CrossProduct(FVector::UpVector, Forward).GetSafeNormal();
    const int32 Count = Units.Num();
    // The grid is as close to square as the count allows. Five units give ceil(2.24) = 3 columns
    // and (5 + 2) / 3 = 2 rows.
    const int32 Columns = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Count))));
    const int32 Rows = (Count + Columns - 1) / Columns;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const int32 Column = Index % Columns;
        const int32 Row = Index / Columns;
        // Centres the full grid on the target. For five units the columns sit at -180, 0 and 180
        // and the rows 90 ahead and 90 behind; the short last row fills from the left.
        const FVector Cell = Target + Right * ((Column - (Columns - 1) * 0.5) * MoveGridSpacing) - Forward * ((Row - (Rows - 1) * 0.5) * MoveGridSpacing);
        Units[Index]->IssueMoveCommand(FVector(Cell.X, Cell.Y, Target.Z));
    }
}

// --- love shot

void ACorvanePlayerController::CommandLoveShotAtCursor()
{
    FVector RayStart;
    FVector RayDirection;
    if (!CanIssueUnitOrders() || !DeprojectMousePositionToWorld(RayStart, RayDirection)) return;
    const TArray<ACorvaneWanderingAvatar*> Units = LiveUnitsOf(SelectedNpcs);
    if (Units.Num() == 0) return;
    FHitResult Hit;
    // A miss still needs a point to aim at, so it takes one along the cursor ray.
    const FVector Aim = TracePastSelection(LoveShotTag, RayStart, RayStart + RayDirection * CursorTraceLength, Hit) ? Hit.ImpactPoint
                                                                                                                 : RayStart + RayDirection * MissedAimDistance;
    // One direction is taken from the middle of the group and shared, so the hearts fly parallel
    // instead of converging on the cursor.
    FVector Centroid = FVector::ZeroVector;
    for (const ACorvaneWanderingAvatar* Unit : Units) Centroid += Unit->GetActorLocation();
    Centroid /= static_cast<double>(Units.Num());

    FVector Direction = FlatNormal(Aim - Centroid);
    // Aiming right above or below the centroid leaves no flat direction, so the view ray is tried
    // next, then +X for a ray that is vertical too.
    if (Direction.IsZero()) Direction = FlatNormal(RayDirection);
    if (Direction.IsZero()) Direction = FVector(1.0, 0.0, 0.0);
    for (ACorvaneWanderingAvatar* Unit : Units) LaunchLoveShot(Unit, Direction);
}

// Expects a live unit and a flat, unit-length Direction, since the offsets below scale it
// directly.
void ACorvanePlayerController::LaunchLoveShot(ACorvaneWanderingAvatar* Unit, const FVector& Direction)
{
    UWorld* World = GetWorld();
    const FVector Location = Unit->GetActorLocation();
    const FTransform Spawn(Direction.Rotation(), Location + FVector(0.0, 0.0, ThrowHeight) + Direction * ThrowForwardOffset, FVector(1.0, 1.0, 1.0));

    // The distance comes from the landing setting, converted from metres to centimetres; the
    // cursor only decides the direction.
    const FVector Landing = Location + Direction * (FireballLandingDistanceMeters * 100.0);
    FHitResult Ground;
    FVector Target(Landing.X, Landing.Y, 0.0);
    // Probes straight down from high above the landing point, so the heart meets ground that is
    // higher or lower than the unit.
    if (TracePastSelection(LoveShotTag, Landing + FVector(0.0, 0.0, LandingProbeAbove), Landing - FVector(0.0, 0.0, LandingProbeBelow), Ground))
    {
        Target.Z = Ground.ImpactPoint.Z + LandingOverGround;
    }
    else
    {
        const UCapsuleComponent* Capsule = Unit->GetCapsuleComponent();
        // With no ground found, the unit's own feet set the height. The location is the capsule's
        // centre, so a Z of 100 with a half-height of 88 gives 12 + 22 = 34.
        Target.Z = Location.Z - (Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0) + LandingOverFeet;
    }

    // Spawning is deferred so the burst settings are in place before FinishSpawning completes the
    // actor; Launch follows once it is fully spawned.
    ACorvaneFireballProjectile* Heart = World->SpawnActorDeferred<ACorvaneFireballProjectile>(ACorvaneFireballProjectile::StaticClass(), Spawn, Unit, nullptr,
                                                                                             ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    if (!Heart) return;
    Heart->SetImpactBurst(FireballImpactHeartCount, FireballImpactSpreadPercent * 0.01f);
    World->FinishSpawning(Heart, Spawn);
    Heart->Launch(Target, Unit, FireballArcHeightMeters * 100.0f, FireballMovementSpeedMetersPerSecond * 100.0f);
}
