// Unit placement on the controller: the catalogue, formation geometry, ghosts under the cursor, the drag that
// sets the facing, the wheel, commit with and without Shift, card drops, group ids, undo and deletion.
#include "UnitPlacementTestWorld.h"

#include "Animation/SkeletalMeshComponent.h"
#include "Physics/CharacterMovementComponent.h"
#include "Units/CorvaneModelAvatars.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/MaterialInterface.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Ground at Z = 0, the catalogue capsule's half height 92 and the 2 cm gap.
constexpr double SpawnZ = 94.0;

// Reads the text the controller stores rather than what is painted, so hints can be compared
// without the panel widget. An empty result means that no hint is set.
FString HintOf(const ACorvanePlayerController* Controller)
{
    return Controller->UnitPlacementHint.ToString();
}

// Arming and a Shift release show this text as it stands. A wheel step that changes the spacing
// shows a longer variant with the current value in parentheses, so the wheel test spells that one
// out itself.
const FString ChoosePoint("배치 위치를 선택하세요 · 드래그: 방향 지정 · 휠: 간격 조절 · Esc: 취소");
const FString Completed("유닛이 배치되었습니다");
} // namespace

// The order matters beyond this test: others pick units by row number, so row 1 must stay the
// Model2 avatar and row 2 the Model3 avatar for the Shift and card drop tests to hold.
TEST(UnitPlacement, CatalogueHoldsTheThreeUnitsInOrder)
{
    FPlacementWorld World;
    const TArray<FCorvaneUnitCatalogEntry>& Catalog = World.Controller->UnitPlacementCatalog;
    ASSERT_EQ(Catalog.Num(), 3);
    EXPECT_EQ(Catalog[0].UnitId, FName("Tavinne"));
    EXPECT_EQ(Catalog[0].DisplayName.ToString(), FString("Tavinne NPC"));
    EXPECT_EQ(Catalog[0].UnitClass.Get(), ACorvaneWanderingAvatar::StaticClass());
    EXPECT_EQ(Catalog[1].DisplayName.ToString(), FString("모델2 NPC"));
    EXPECT_EQ(Catalog[1].UnitClass.Get(), ACorvaneModel2Avatar::StaticClass());
    EXPECT_EQ(Catalog[2].Description.ToString(), FString("걷기 · 달리기 · 자동 점프"));
    EXPECT_EQ(Catalog[2].UnitClass.Get(), ACorvaneModel3Avatar::StaticClass());
    for (int32 Index = 0; Index < 3; ++Index) EXPECT_TRUE(World.Controller->IsUsableUnitCatalogEntry(Index));
    // These two indices lie just outside the range 0 to 2. UnitPlacementIndex holds -1 while
    // nothing is armed, so that value must be refused as well.
    EXPECT_FALSE(World.Controller->IsUsableUnitCatalogEntry(3));
    EXPECT_FALSE(World.Controller->IsUsableUnitCatalogEntry(-1));
}

// Calls the geometry directly, without arming or ghosts. Offsets are written in spacings along the
// two facing axes, and the 1000 cm spacing is the controller's starting value, which this test
// leaves alone.
TEST(UnitPlacement, FormationPointsFollowTheShapeCountAndSpacing)
{
    struct FCase
    {
        const char* Name;
        int32 Shape;
        int32 Count;
        int32 Rows;
        int32 Columns;
        // (along Right, along Forward) in spacings of 1000 cm, per unit.
        TArray<FVector2D> Offsets;
    };
    // Neighbours on a circle stand one spacing apart in a straight line, so the radius is 1 / (2
    // sin(180 degrees / count)): 0.5 for two units and 0.7071 for four. A circle reports one row
    // and as many columns as units. Five units in a grid take 3 columns, the square root of 5
    // rounded up, and 2 rows; the two left over stand at -0.5 and 0.5 to keep their row centred.
    const FCase Cases[] = {
        {"one unit in a circle stands at the centre", ECorvaneFormationShape::Circle, 1, 1, 1, {{0.0, 0.0}}},
        {"two in a circle stand one spacing apart", ECorvaneFormationShape::Circle, 2, 1, 2, {{0.5, 0.0}, {-0.5, 0.0}}},
        {"four in a circle start at +Right and turn toward +Forward", ECorvaneFormationShape::Circle, 4, 1, 4,
         {{0.70710678, 0.0}, {0.0, 0.70710678}, {-0.70710678, 0.0}, {0.0, -0.70710678}}},
        {"five in a grid: a centred short row in front", ECorvaneFormationShape::Grid, 5, 2, 3,
         {{-1.0, -0.5}, {0.0, -0.5}, {1.0, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}},
        {"three in a line", ECorvaneFormationShape::Line, 3, 1, 3, {{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}},
    };
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    // Forward +Y, so Right is -X.
    Controller->bUnitPlacementFacingSet = true;
    // A facing other than the view's own +X shows that the points turn with it. The first of two
    // units in a circle, offset 0.5 to the right, lands at X = 300 - 500 = -200.
    Controller->UnitPlacementFacing = FVector(0.0, 1.0, 0.0);
    const FVector Forward(0.0, 1.0, 0.0);
    const FVector Right(-1.0, 0.0, 0.0);
    const FVector Centre(300.0, 200.0, 0.0);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Controller->UnitPlacementFormation = Case.Shape;
        TArray<FVector> Points;
        int32 Rows = 0;
        int32 Columns = 0;
        Controller->ComputeFormationPositions(0, Case.Count, Centre, Points, Rows, Columns);
        EXPECT_EQ(Rows, Case.Rows);
        EXPECT_EQ(Columns, Case.Columns);
        // Stops the test on a mismatch, because the loop below indexes Case.Offsets by the number
        // of points returned.
        ASSERT_EQ(Points.Num(), Case.Offsets.Num());
        for (int32 Index = 0; Index < Points.Num(); ++Index)
        {
            // For the fourth unit of the grid, offset (-0.5, 0.5), this gives X = 300 + 500 = 800,
            // Y = 200 + 500 = 700 and Z = 94.
            const FVector Expected = Centre + Right * (Case.Offsets[Index].X * 1000.0) + Forward * (Case.Offsets[Index].Y * 1000.0) + FVector(0.0, 0.0, SpawnZ);
            EXPECT_TRUE(Points[Index].Equals(Expected, 1e-3)) << Index << ": " << Points[Index].ToString().ToUtf8();
        }
    }

    // One Points array goes through all four calls. It still holds 50 points when a count of 0 is
    // asked for, so the expected 0 also requires the call to clear what an earlier one left.
    Controller->UnitPlacementFormation = ECorvaneFormationShape::Grid;
    TArray<FVector> Points;
    int32 Rows = 0;
    int32 Columns = 0;
    Controller->ComputeFormationPositions(0, 12, Centre, Points, Rows, Columns);
    EXPECT_EQ(Columns, 4);
    EXPECT_EQ(Rows, 3);
    Controller->ComputeFormationPositions(0, 80, Centre, Points, Rows, Columns);
    EXPECT_EQ(Points.Num(), 50) << "at most 50 units";
    Controller->ComputeFormationPositions(0, 0, Centre, Points, Rows, Columns);
    EXPECT_EQ(Points.Num(), 0);
    Controller->ComputeFormationPositions(7, 4, Centre, Points, Rows, Columns);
    EXPECT_EQ(Points.Num(), 0) << "no such catalogue row";
}

// Follows one armed placement from ghosts on valid ground, through a smaller count and an invalid
// point, to the cancel. The world is ticked after arming and after the pointer moves so that the
// ghosts can follow the cursor.
TEST(UnitPlacement, GhostsShowTheWholeFormationUnderTheCursorAndGoWithTheCancel)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    World.Arm();
    EXPECT_EQ(HintOf(Controller), ChoosePoint);
    World.Units.Tick();
    // Twelve is the controller's starting batch count, as nothing has changed it yet.
    ASSERT_EQ(Controller->UnitPlacementFormationPreviews.Num(), 12);
    EXPECT_TRUE(Controller->bUnitPlacementPointValid);
    EXPECT_TRUE(Controller->bUnitPreviewShownOnce);
    EXPECT_TRUE(Controller->UnitPlacementHitPoint.Equals(FVector::ZeroVector, 1e-3));
    // The shipped ghost material must be there, or the comparison below would pass on two nulls.
    ASSERT_NE(Controller->UnitPlacementPreviewMaterial.Get(), nullptr);
    for (ACorvaneWanderingAvatar* Ghost : Controller->UnitPlacementFormationPreviews)
    {
        ASSERT_NE(Ghost, nullptr);
        EXPECT_FALSE(Ghost->IsHidden());
        // A ghost with collision could stop the cursor ray or block a unit, and one that ticked,
        // moved or wandered would leave its formation point.
        EXPECT_FALSE(Ghost->GetActorEnableCollision());
        EXPECT_FALSE(Ghost->PrimaryActorTick.IsTickFunctionEnabled());
        EXPECT_EQ(Ghost->GetCharacterMovement()->GetMovementMode(), MOVE_None);
        EXPECT_FALSE(Ghost->bWanderingEnabled);
        EXPECT_EQ(Ghost->GetMesh()->GetMaterial(0), Controller->UnitPlacementPreviewMaterial.Get());
    }

    // Fewer units: the extra ghosts go.
    Controller->SetUnitPlacementBatchCount(3);
    // There is no tick in between: the surplus ghosts must be gone when the call returns.
    EXPECT_EQ(Controller->UnitPlacementFormationPreviews.Num(), 3);

    // Near the top of the screen the ray meets a wall, which is no ground: the ghosts hide.
    World.Units.AddBox(FName("Wall"), FVector(2050.0, 0.0, 1500.0), FVector(50.0, 5000.0, 1500.0));
    // The wall's near face stands upright at X = 2000, so its normal has no upward part, and it
    // covers the floor that this ray would otherwise reach.
    World.Input->SetMousePosition(FVector2D(640.0, 5.0));
    World.Units.Tick();
    EXPECT_FALSE(Controller->bUnitPlacementPointValid);
    for (ACorvaneWanderingAvatar* Ghost : Controller->UnitPlacementFormationPreviews) EXPECT_TRUE(Ghost->IsHidden());
    // FPlacementWorld::Place() relies on this false to return before it makes the drag and release
    // calls.
    EXPECT_FALSE(Controller->BeginUnitPlacementPress(FVector2D(640.0, 5.0)));
    EXPECT_EQ(HintOf(Controller), FString("배치할 수 없는 지점입니다"));
    EXPECT_TRUE(Controller->bUnitPlacementArmed) << "a press on no ground stays armed";

    // The pointers are copied out because cancelling empties the controller's array, while the
    // loop below still has to ask whether each actor was destroyed.
    const TArray<ACorvaneWanderingAvatar*> Ghosts(Controller->UnitPlacementFormationPreviews.begin(), Controller->UnitPlacementFormationPreviews.end());
    Controller->CancelUnitPlacement(FString("Esc"));
    EXPECT_FALSE(Controller->bUnitPlacementArmed);
    EXPECT_EQ(Controller->UnitPlacementIndex, -1);
    EXPECT_EQ(Controller->UnitPlacementFormationPreviews.Num(), 0);
    for (ACorvaneWanderingAvatar* Ghost : Ghosts) EXPECT_FALSE(IsValid(Ghost));
    EXPECT_TRUE(HintOf(Controller).IsEmpty());
}

// Each case presses at the centre and moves once, without a release. The drag must be at least 8
// pixels long to replace the view's forward direction. Screen Y grows downward, so (0, -8) points
// away from the camera and gives +X; that equals the starting facing, and only the flag tells the
// two apart.
TEST(UnitPlacement, DragOfEightPixelsSetsTheFacingSevenDoNot)
{
    struct FCase
    {
        FVector2D Drag;
        bool bSet;
        // For the drag (-30, 30), left is -Y and down is -X, which normalises to (-0.7071,
        // -0.7071, 0).
        FVector Facing;
    };
    // The view looks along +X: right on the screen is +Y, up on the screen is away from the camera.
    const FCase Cases[] = {
        {FVector2D(7.0, 0.0), false, FVector(1.0, 0.0, 0.0)},
        {FVector2D(8.0, 0.0), true, FVector(0.0, 1.0, 0.0)},
        {FVector2D(0.0, -8.0), true, FVector(1.0, 0.0, 0.0)},
        {FVector2D(-30.0, 30.0), true, FVector(-1.0, -1.0, 0.0).GetSafeNormal()},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Drag.ToString().ToUtf8());
        // A new world for each case keeps a facing set by one drag from carrying over into the
        // next.
        FPlacementWorld World;
        ACorvanePlayerController* Controller = World.Controller;
        World.Arm();
        ASSERT_TRUE(Controller->BeginUnitPlacementPress(FPlacementWorld::ScreenCentre));
        Controller->UpdateUnitPlacementDragFacing(FPlacementWorld::ScreenCentre + Case.Drag);
        EXPECT_EQ(Controller->bUnitPlacementFacingSet, Case.bSet);
        EXPECT_TRUE(Controller->UnitPlacementFacing.Equals(Case.Facing, 1e-6)) << Controller->UnitPlacementFacing.ToString().ToUtf8();
    }
}

// One release turns the armed formation into real units and resets the placement state. The 20
// pixel drag to the right passes the threshold and means +Y, hence the yaw of 90; the group id,
// undo entry and next id all follow from this being the first commit.
TEST(UnitPlacement, ReleaseWithoutShiftPlacesSelectsAndShowsTheHintFor2Point2Seconds)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->SetUnitPlacementBatchCount(4);
    World.Arm();
    World.Units.Tick();
    EXPECT_TRUE(World.Place(FVector2D(20.0, 0.0)));

    const TArray<ACorvaneWanderingAvatar*> Placed = World.PlacedUnits();
    ASSERT_EQ(Placed.Num(), 4);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 4);
    for (ACorvaneWanderingAvatar* Unit : Placed)
    {
        EXPECT_TRUE(Unit->IsUnitSelected());
        EXPECT_EQ(Unit->GetPlacementGroupId(), 1);
        EXPECT_FALSE(Unit->bWanderingEnabled) << "the Idle behaviour";
        EXPECT_TRUE(Unit->IsHoldingPlacementFacing());
        EXPECT_NEAR(Unit->GetActorRotation().Yaw, 90.0, 1e-6);
    }
    EXPECT_FALSE(Controller->bUnitPlacementArmed);
    EXPECT_EQ(Controller->UnitPlacementIndex, -1);
    EXPECT_FALSE(Controller->bUnitPlacementFacingSet);
    EXPECT_EQ(Controller->UnitPlacementFormationPreviews.Num(), 0);
    EXPECT_EQ(Controller->NextUnitGroupId, 2);
    EXPECT_EQ(Controller->UnitPlacementUndoStack.Num(), 1);
    ASSERT_NE(Controller->UnitGroups.Find(1), nullptr);
    EXPECT_EQ(Controller->UnitGroups.Find(1)->Units.Num(), 4);

    EXPECT_EQ(HintOf(Controller), Completed);
    // 2.1 s runs 126 frames and the next 0.2 s another 12, so the two checks fall a tenth of a
    // second before and after the 2.2 s limit.
    World.Units.TickSeconds(2.1);
    EXPECT_EQ(HintOf(Controller), Completed);
    World.Units.TickSeconds(0.2);
    EXPECT_TRUE(HintOf(Controller).IsEmpty());
}

// A Shift release commits the group but leaves the row, the armed flag and the facing as they
// were, so the second placement needs no Arm() in between. The first drag goes 30 pixels down the
// screen, toward the camera, which makes the facing -X.
TEST(UnitPlacement, ReleaseWithShiftStaysArmedWithTheLastFacing)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->SetUnitPlacementBatchCount(2);
    Controller->SetUnitPlacementBehavior(ECorvaneUnitBehavior::Patrol);
    World.Arm(1);
    EXPECT_TRUE(World.Place(FVector2D(0.0, 30.0), true));
    EXPECT_TRUE(Controller->bUnitPlacementArmed);
    EXPECT_EQ(Controller->UnitPlacementIndex, 1);
    EXPECT_TRUE(Controller->bUnitPlacementFacingSet);
    EXPECT_TRUE(Controller->UnitPlacementFacing.Equals(FVector(-1.0, 0.0, 0.0), 1e-6));
    EXPECT_EQ(HintOf(Controller), ChoosePoint);
    for (ACorvaneWanderingAvatar* Unit : World.PlacedUnits())
    {
        EXPECT_TRUE(Unit->IsA<ACorvaneModel2Avatar>());
        EXPECT_TRUE(Unit->bWanderingEnabled) << "the Patrol behaviour";
    }

    // The next press without a drag keeps that facing for the next group.
    EXPECT_TRUE(World.Place(FVector2D::ZeroVector, true));
    EXPECT_EQ(World.PlacedUnits().Num(), 4);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 2) << "only the newest group is selected";
    for (ACorvaneWanderingAvatar* Unit : Controller->SelectedNpcs)
    {
        EXPECT_EQ(Unit->GetPlacementGroupId(), 2);
        // For -X the yaw may come back as 180 or as -180, which are the same direction, so the
        // sign is dropped.
        EXPECT_NEAR(FMath::Abs(Unit->GetActorRotation().Yaw), 180.0, 1e-6);
    }
}

// A delta is rounded to whole notches, but a small one still counts as one: 2.6 becomes three,
// 1000 + 60 = 1060, and 0.2 becomes one, 1040 + 20 = 1060. The result is clamped to 100 to 5000,
// and a step that changes nothing leaves the hint alone. The rows depend on their order, since
// each starts from the spacing the row before it left.
TEST(UnitPlacement, WheelStepsTheSpacingBy20CmANotchWithinItsRange)
{
    struct FStep
    {
        float Delta;
        float Spacing;
        bool bNewHint;
    };
    // A table of steps from 1000 cm; each reads the spacing and whether the hint was renewed.
    const FStep Steps[] = {{2.6f, 1060.0f, true}, {-1.0f, 1040.0f, true}, {0.2f, 1060.0f, true}, {0.0f, 1060.0f, false},
                           {-500.0f, 100.0f, true}, {-1.0f, 100.0f, false}, {1000.0f, 5000.0f, true}, {1.0f, 5000.0f, false}};
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    World.Arm();
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Delta);
        // A marker text: if it is still there after the wheel call, the hint was not renewed.
        Controller->SetUnitPlacementHint(FText::FromString(FString("before")), 0.0f);
        Controller->AdjustUnitPlacementSpacingByWheel(Step.Delta);
        EXPECT_FLOAT_EQ(Controller->UnitPlacementSpacing, Step.Spacing);
        EXPECT_EQ(HintOf(Controller) != FString("before"), Step.bNewHint);
    }
    Controller->AdjustUnitPlacementSpacingByWheel(-3.0f);
    EXPECT_EQ(HintOf(Controller), FString("배치 위치를 선택하세요 · 드래그: 방향 지정 · 휠: 간격 조절 (현재 4,940cm) · Esc: 취소"));

    Controller->CancelUnitPlacement(FString("Esc"));
    Controller->AdjustUnitPlacementSpacingByWheel(1.0f);
    EXPECT_FLOAT_EQ(Controller->UnitPlacementSpacing, 4940.0f) << "the wheel only works while armed";
}

TEST(UnitPlacement, GroupIdsCountUpAndWrapToOneAfterTheLargestInt32)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->SetUnitPlacementBatchCount(1);
    const int32 Ids[] = {1, 2, 3};
    for (int32 Id : Ids)
    {
        World.Arm();
        ASSERT_TRUE(World.Place());
        ASSERT_EQ(Controller->SelectedNpcs.Num(), 1);
        EXPECT_EQ(Controller->SelectedNpcs[0]->GetPlacementGroupId(), Id);
    }
    // Writing the counter reaches the limit without two billion placements. A plain increment from
    // this value would overflow a signed integer, so the counter has to restart, and it does so at
    // the first id instead of 0 or a negative number.
    Controller->NextUnitGroupId = std::numeric_limits<int32>::max();
    World.Arm();
    ASSERT_TRUE(World.Place());
    EXPECT_EQ(Controller->SelectedNpcs[0]->GetPlacementGroupId(), std::numeric_limits<int32>::max());
    EXPECT_EQ(Controller->NextUnitGroupId, 1);
}

// Eleven one-unit placements create groups 1 to 11. The stack keeps ten entries, oldest first, so
// entry i holds group i + 2: entry 0 is group 2, entry 8 is group 10 and entry 9 is group 11.
TEST(UnitPlacement, UndoTakesBackTheNewestTenAndSkipsEntriesWhoseUnitsAreGone)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->SetUnitPlacementBatchCount(1);
    for (int32 Placement = 0; Placement < 11; ++Placement)
    {
        World.Arm();
        ASSERT_TRUE(World.Place());
    }
    EXPECT_EQ(Controller->UnitPlacementUndoStack.Num(), 10);
    EXPECT_EQ(Controller->UnitPlacementUndoStack[0].GroupId, 2) << "the oldest went";

    // The newest group's unit dies by other means: its entry is dropped and the one before is undone.
    ACorvaneWanderingAvatar* Newest = Controller->SelectedNpcs[0].Get();
    // Fetched before the undo, which removes the entry that holds it.
    ACorvaneWanderingAvatar* Previous = Controller->UnitPlacementUndoStack[8].Units[0].Get();
    Newest->Destroy();
    // This one call drops the entry of group 11, which has no unit left, and goes on to destroy
    // group 10, so ten entries become eight.
    EXPECT_TRUE(Controller->UndoLastUnitPlacement());
    EXPECT_FALSE(IsValid(Previous));
    EXPECT_EQ(Controller->UnitGroups.Find(10), nullptr);
    EXPECT_EQ(Controller->UnitPlacementUndoStack.Num(), 8);

    for (int32 Undo = 0; Undo < 8; ++Undo) EXPECT_TRUE(Controller->UndoLastUnitPlacement());
    EXPECT_FALSE(Controller->UndoLastUnitPlacement());
    EXPECT_EQ(World.PlacedUnits().Num(), 1) << "the first placement left the undo stack";
}

// An undo entry and a group both list the same units, so deletion has to keep them in step: a
// deleted unit leaves both lists, and the last one takes the entry and the group with it.
TEST(UnitPlacement, DeletingEveryUnitOfAGroupDropsItsUndoEntryAndGroup)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->SetUnitPlacementBatchCount(3);
    World.Arm();
    ASSERT_TRUE(World.Place());
    World.Arm();
    ASSERT_TRUE(World.Place());
    ASSERT_EQ(Controller->UnitGroups.Num(), 2);
    // A commit selects just its own units, so the selection is group 2 here. It is copied because
    // the selection changes below.
    const TArray<ACorvaneWanderingAvatar*> Second(Controller->SelectedNpcs.begin(), Controller->SelectedNpcs.end());

    // One unit of the second group only: the entry and group stay with the other two.
    Controller->ClearUnitSelection();
    // The selection had to be cleared first: with all three units still selected, the delete would
    // take the whole group at once.
    Controller->AddUnitToSelection(Second[0], false);
    Controller->DeleteSelectedUnits();
    EXPECT_FALSE(IsValid(Second[0]));
    ASSERT_EQ(Controller->UnitPlacementUndoStack.Num(), 2);
    EXPECT_EQ(Controller->UnitPlacementUndoStack[1].Units.Num(), 2);
    EXPECT_EQ(Controller->UnitGroups.Find(2)->Units.Num(), 2);

    Controller->AddUnitToSelection(Second[1], false);
    Controller->AddUnitToSelection(Second[2], false);
    Controller->DeleteSelectedUnits();
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 0);
    ASSERT_EQ(Controller->UnitPlacementUndoStack.Num(), 1);
    EXPECT_EQ(Controller->UnitPlacementUndoStack[0].GroupId, 1);
    EXPECT_EQ(Controller->UnitGroups.Find(2), nullptr);
    EXPECT_NE(Controller->UnitGroups.Find(1), nullptr);
    EXPECT_EQ(World.PlacedUnits().Num(), 3);
}

// A card drag shows the single UnitPlacementPreview instead of formation ghosts and runs as begin,
// update, drop, here without a tick. The batch count is left at its starting value of 12, yet a
// successful drop places one unit.
TEST(UnitPlacement, CardDropPlacesOneUnitOnGroundAndNothingElsewhere)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FUnitsWorld&)> Build;
        bool bPlaced;
    };
    // The slope is a box rolled by 70 degrees, so its normal has Z = cos 70 = 0.342, below 0.45;
    // the flat floor has 1.
    const FCase Cases[] = {
        {"on the floor", [](FUnitsWorld&) {}, true},
        {"on a slope steeper than normal Z 0.45",
         [](FUnitsWorld& W) { W.AddBox(FName("Slope"), FVector(0.0, 0.0, 0.0), FVector(400.0, 400.0, 10.0), FRotator(0.0, 0.0, 70.0)); }, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPlacementWorld World;
        ACorvanePlayerController* Controller = World.Controller;
        Case.Build(World.Units);
        World.Input->SetMousePosition(FPlacementWorld::ScreenCentre);
        Controller->BeginCatalogDrag(2);
        ASSERT_TRUE(Controller->bUnitCatalogDragActive);
        ASSERT_NE(Controller->UnitPlacementPreview, nullptr);
        // The preview exists from the start of the drag but has no ground point yet, so it stays
        // hidden until an update finds one.
        EXPECT_TRUE(Controller->UnitPlacementPreview->IsHidden());
        Controller->UpdateCatalogDragPreview(FPlacementWorld::ScreenCentre, 2);
        EXPECT_EQ(Controller->bUnitPlacementPointValid, Case.bPlaced);
        EXPECT_EQ(Controller->UnitPlacementPreview->IsHidden(), !Case.bPlaced);
        ACorvaneWanderingAvatar* Ghost = Controller->UnitPlacementPreview.Get();

        EXPECT_EQ(Controller->DropCatalogUnit(FPlacementWorld::ScreenCentre, 2), Case.bPlaced);
        EXPECT_FALSE(Controller->bUnitCatalogDragActive);
        EXPECT_FALSE(IsValid(Ghost));
        const TArray<ACorvaneWanderingAvatar*> Placed = World.PlacedUnits();
        ASSERT_EQ(Placed.Num(), Case.bPlaced ? 1 : 0);
        EXPECT_EQ(HintOf(Controller), Case.bPlaced ? Completed : FString());
        if (!Case.bPlaced) continue;
        EXPECT_TRUE(Placed[0]->IsA<ACorvaneModel3Avatar>());
        EXPECT_TRUE(Placed[0]->GetActorLocation().Equals(FVector(0.0, 0.0, SpawnZ), 2.0));
        EXPECT_TRUE(Placed[0]->IsUnitSelected());
        EXPECT_EQ(Placed[0]->GetPlacementGroupId(), 1);
        EXPECT_EQ(Controller->UnitPlacementUndoStack.Num(), 1);
    }
}

// A usable row cancels the armed placement and is selected without being armed itself, so placing
// it takes another BeginUnitPlacement().
TEST(UnitPlacement, ChoosingAnotherEntryCancelsTheArmedPlacement)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    World.Arm(0);
    World.Units.Tick();
    ASSERT_GT(Controller->UnitPlacementFormationPreviews.Num(), 0);
    Controller->SelectUnitCatalogEntry(5);
    EXPECT_TRUE(Controller->bUnitPlacementArmed) << "an unusable entry changes nothing";
    Controller->SelectUnitCatalogEntry(2);
    EXPECT_EQ(Controller->SelectedUnitCatalogIndex, 2);
    EXPECT_FALSE(Controller->bUnitPlacementArmed);
    EXPECT_EQ(Controller->UnitPlacementFormationPreviews.Num(), 0);

    // Row 2 is still selected and usable, so this flag alone is what stops the placement.
    Controller->bUnitPlacementPanelOpen = false;
    Controller->BeginUnitPlacement();
    EXPECT_FALSE(Controller->bUnitPlacementArmed) << "only with the panel open";
}

namespace
{
// A unit that leaves the world in its own BeginPlay on every second spawn: a formation spawns only in part.
class ACorvaneEveryOtherUnit : public ACorvaneWanderingAvatar
{
    VASTREL_CLASS(ACorvaneEveryOtherUnit, ACorvaneWanderingAvatar)

public:
    // Shared by all instances and kept from one world to the next, so it must be set to zero
    // before a test can know which spawns leave.
    static inline int32 Spawned = 0;

    // For four spawns the counter reads 0, 1, 2 and 3; the units that see 1 and 3 destroy
    // themselves, which leaves two. The base BeginPlay runs first, so the unit goes through its
    // normal start before it leaves.
    void BeginPlay() override
    {
        Super::BeginPlay();
        if (Spawned++ % 2 == 1) Destroy();
    }
};
} // namespace

TEST(UnitPlacement, PartlySpawnedFormationStandsGroupedAndSelectedButReportsTheFailure)
{
    FPlacementWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->UnitPlacementCatalog[0].UnitClass = ACorvaneEveryOtherUnit::StaticClass();
    ACorvaneEveryOtherUnit::Spawned = 0;
    // A ghost spawned from the same class would raise the counter too and shift which units
    // survive.
    Controller->SetUnitPlacementPreviewEnabled(false);
    Controller->SetUnitPlacementBatchCount(4);
    World.Arm();
    EXPECT_FALSE(World.Place());

    const TArray<ACorvaneWanderingAvatar*> Placed = World.PlacedUnits();
    ASSERT_EQ(Placed.Num(), 2);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 2);
    ASSERT_EQ(Controller->UnitPlacementUndoStack.Num(), 1);
    EXPECT_EQ(Controller->UnitPlacementUndoStack[0].Units.Num(), 2);
    ASSERT_NE(Controller->UnitGroups.Find(1), nullptr);
    EXPECT_EQ(Controller->UnitGroups.Find(1)->Units.Num(), 2);
    EXPECT_FALSE(Controller->bUnitPlacementArmed);
    EXPECT_EQ(HintOf(Controller), FString("유닛을 배치하지 못했습니다"));
    // The failure stays until something replaces it.
    World.Units.TickSeconds(3.0);
    // 3 s is longer than the 2.2 s after which the success hint disappears.
    EXPECT_EQ(HintOf(Controller), FString("유닛을 배치하지 못했습니다"));
}
