// Creation mode's gizmo drags, the copies they make, delete, and the undo and redo history, driven by presses
// and cursor moves on the gizmo's handles through the controller.
#include "CreationTestWorld.h"

#include "World/ActorIterator.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// The tests place their target so that its bounds centre starts here, and the expected positions
// are written as offsets from this point. A test that places its object elsewhere cannot reuse
// those expectations.
const FVector BoxCentre(800.0, 0.0, 100.0);

// The middle of an arrow's shaft, where a press grabs it.
FVector ArrowPoint(const FCreationWorld& World, ECorvaneGizmoAxis Axis)
{
    // The point is read from the live gizmo, so call this after a selection has placed it, and
    // again after the gizmo has moved. Pass Y or Z: anything other than Y takes the Z arrow.
    const ACorvaneRuntimeTransformGizmo* Gizmo = World.Gizmo();
    const UGizmoArrowComponent* Arrow = Axis == ECorvaneGizmoAxis::Y ? Gizmo->MoveY.Get() : Gizmo->MoveZ.Get();
    // Direction is in the gizmo's own space, hence the rotation. The shaft starts Gap away from
    // the pivot, so Gap plus half of Length lands midway along it.
    return Gizmo->GetActorLocation() + Gizmo->GetActorQuat().RotateVector(Arrow->Direction) * (Arrow->Gap + Arrow->Length * 0.5);
}

// The grab point of the Y scale handle, for an object that is not turned. Origin is added without
// the gizmo's rotation, so the test with a turned object works out its own point instead.
FVector ScaleBoxPoint(const FCreationWorld& World)
{
    const ACorvaneRuntimeTransformGizmo* Gizmo = World.Gizmo();
    return Gizmo->GetActorLocation() + Gizmo->ScaleY->Origin;
}

// A point on the Z circle (which lies flat around the pivot) at an angle from +X. Angles between -180 and -90
// keep the press clear of the other two circles, which cross the Z circle at multiples of 90 degrees.
FVector RimPoint(const FCreationWorld& World, double Degrees)
{
    // At -90 degrees the offset is (0, -Radius, 0), and at -120 it is half the radius on -X and
    // about 0.87 of it on -Y. Moving from -120 to -90 is therefore a turn of +30 degrees.
    const double Radians = FMath::DegreesToRadians(Degrees);
    return World.Gizmo()->GetActorLocation() + FVector(FMath::Cos(Radians), FMath::Sin(Radians), 0.0) * World.Gizmo()->RotateZ->Radius;
}

// Hidden props are counted too. A prop that was replaced or undone but still exists adds to the
// total, so a count of zero means that none is left in the world, not merely that none shows.
int32 CountProps(const FCreationWorld& World)
{
    int32 Count = 0;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld())) Count += Prop ? 1 : 0;
    return Count;
}

// Returns the first prop found, or null when there is none. It does not check that the prop is the
// only one, so use it where a single prop can exist. Level boxes are not of this class and are
// passed over.
ACorvaneCreatedProp* OnlyProp(const FCreationWorld& World)
{
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld())) return Prop;
    return nullptr;
}
} // namespace

// A press on a handle starts a drag at once, but the edit waits for enough movement. Until then a
// level object must not be hidden or copied, and no undo record may appear, or a plain click on a
// handle would alter the level.
TEST(CreationDrag, APressWithoutMovementOrBelowTheThresholdChangesNothing)
{
    struct FCase
    {
        const char* Name;
        double Move;
    };
    // Zero covers a click in place. The 0.2 cm case covers a hand that shakes slightly, where the
    // cursor does move but the drag must still count as no edit.
    const FCase Cases[] = {{"released where pressed", 0.0}, {"moved 0.2 cm", 0.2}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCreationWorld World;
        AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", BoxCentre);
        World.Select(Bench);
        const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Y);
        World.AimAt(Grab);
        World.Press();
        EXPECT_TRUE(World.Mode().bDragging);
        EXPECT_EQ(World.Gizmo()->GetActiveAxis(), ECorvaneGizmoAxis::Y);
        // The drag gets a tick with the cursor unmoved before the small move, so both the still
        // and the moving update are covered while the button is down.
        World.Tick(1);
        World.AimAt(Grab + FVector(0, Case.Move, 0));
        World.Tick(1);
        World.Release();
        EXPECT_FALSE(World.Mode().bDragging);
        EXPECT_EQ(World.Gizmo()->GetActiveAxis(), ECorvaneGizmoAxis::None);
        EXPECT_TRUE(Bench->GetActorLocation().Equals(BoxCentre));
        EXPECT_FALSE(Bench->IsHidden());
        EXPECT_EQ(CountProps(World), 0) << "no copy";
        EXPECT_TRUE(World.Mode().UndoStack.IsEmpty());
        // The selection must stay on the level object itself, since no copy took its place.
        EXPECT_EQ(World.Mode().GetSelectedActor(), Bench);
    }
}

// An edit of a level object leaves that object where it is, hides it and moves a transient copy
// instead. Undo and redo then only swap which of the two is visible, collides and is selected.
TEST(CreationDrag, ALevelObjectIsReplacedByACopyThatUndoAndRedoSwapBack)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", BoxCentre);
    World.Select(Bench);
    const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Y);
    World.DragFromTo(Grab, Grab + FVector(0, 100, 0));

    // The bench is a plain static mesh actor, so the one created prop in the world has to be the
    // copy. The assert guards the dereferences that follow.
    ACorvaneCreatedProp* Copy = OnlyProp(World);
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(Copy->GetActorLocation().Equals(BoxCentre + FVector(0, 100, 0), 0.01));
    EXPECT_TRUE(Copy->HasAnyFlags(RF_Transient));
    EXPECT_EQ(Mode.GetSelectedActor(), Copy);
    EXPECT_TRUE(Bench->IsHidden());
    // Hiding alone would leave an unseen obstacle at the old place, so collision has to go off
    // together with visibility.
    EXPECT_FALSE(Bench->GetActorEnableCollision());
    EXPECT_TRUE(Bench->GetActorLocation().Equals(BoxCentre)) << "the level object itself never moves";
    ASSERT_EQ(Mode.UndoStack.Num(), 1);
    EXPECT_EQ(Mode.UndoStack[0].Kind, FCorvaneCreationUndoEntry::KindReplacement);
    EXPECT_EQ(Mode.UndoStack[0].Label, FString("SM_Bench"));

    // The chord's second flag is Ctrl, so this is Ctrl+Z sent through the input path rather than a
    // direct call to Undo.
    World.Input->TapChord(FInputChord(EKeys::Z, false, true, false));
    // Undo hides the copy and does not destroy it. Redo below needs the same actor, still at its
    // dragged position, because the test keeps using the Copy pointer.
    EXPECT_TRUE(Copy->IsHidden());
    EXPECT_FALSE(Copy->GetActorEnableCollision());
    EXPECT_FALSE(Bench->IsHidden());
    EXPECT_TRUE(Bench->GetActorEnableCollision());
    EXPECT_EQ(Mode.GetSelectedActor(), Bench);
    EXPECT_EQ(Mode.RedoStack.Num(), 1);

    World.Input->TapChord(FInputChord(EKeys::Y, false, true, false));
    EXPECT_FALSE(Copy->IsHidden());
    EXPECT_TRUE(Copy->GetActorEnableCollision());
    EXPECT_TRUE(Bench->IsHidden());
    EXPECT_EQ(Mode.GetSelectedActor(), Copy);
    EXPECT_TRUE(Copy->GetActorLocation().Equals(BoxCentre + FVector(0, 100, 0), 0.01));
}

// With Shift held, a drag leaves the picked prop alone and moves a new one, which becomes the
// selection. The second half follows that duplicate after undo, when it lives on hidden only for
// the sake of redo.
TEST(CreationDrag, ShiftMakesADuplicateAndANewEditDestroysAnUndoneOne)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    ACorvaneCreatedProp* Chair = World.AddProp("SM_Chair", BoxCentre);
    World.Select(Chair);
    const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Z);
    // The last argument holds Shift during the drag. The Z arrow is used, so the duplicate should
    // end 150 cm straight above the chair.
    World.DragFromTo(Grab, Grab + FVector(0, 0, 150), true);

    ASSERT_EQ(CountProps(World), 2);
    ACorvaneCreatedProp* Duplicate = Cast<ACorvaneCreatedProp>(Mode.GetSelectedActor());
    ASSERT_NE(Duplicate, nullptr);
    // If the selection were still the chair, the drag would have moved the original and the checks
    // below would compare the chair with itself.
    ASSERT_NE(Duplicate, Chair);
    EXPECT_TRUE(Duplicate->GetActorLocation().Equals(BoxCentre + FVector(0, 0, 150), 0.01));
    EXPECT_TRUE(Chair->GetActorLocation().Equals(BoxCentre));
    EXPECT_FALSE(Chair->IsHidden()) << "the picked object stays";
    ASSERT_EQ(Mode.UndoStack.Num(), 1);
    EXPECT_EQ(Mode.UndoStack[0].Kind, FCorvaneCreationUndoEntry::KindDuplicate);
    EXPECT_FALSE(Mode.bHintVisible) << "the first duplicate ends the hint";

    ASSERT_TRUE(Mode.Undo());
    EXPECT_TRUE(Duplicate->IsHidden());
    // Selection returns to the source of the duplicate, which also puts the gizmo back on the
    // chair for the next drag.
    EXPECT_EQ(Mode.GetSelectedActor(), Chair);
    // A raw pointer would dangle once the next edit destroys the duplicate. The weak pointer can
    // still be asked whether the actor exists.
    const TWeakObjectPtr<ACorvaneCreatedProp> UndoneDuplicate = Duplicate;

    // A new edit: the hidden duplicate can never come back, so it goes.
    const FVector GrabAgain = ArrowPoint(World, ECorvaneGizmoAxis::Y);
    // This drag is made without Shift on a movable created prop, so it takes the third route: no
    // copy and no duplicate, only a transform record for the chair itself.
    World.DragFromTo(GrabAgain, GrabAgain + FVector(0, 50, 0));
    EXPECT_FALSE(UndoneDuplicate.IsValid());
    EXPECT_TRUE(Mode.RedoStack.IsEmpty());
    EXPECT_TRUE(Chair->GetActorLocation().Equals(BoxCentre + FVector(0, 50, 0), 0.01)) << "a created prop moves in place";
    EXPECT_EQ(Mode.UndoStack.Last().Kind, FCorvaneCreationUndoEntry::KindTransform);
}

// The move tool is covered by the test before this one. Here a 30 degree turn and a 40 cm pull on
// the Y scale handle must each leave the original untouched and put the change on the duplicate.
TEST(CreationDrag, ShiftDuplicatesWithEveryTool)
{
    const ECorvaneCreationTool Tools[] = {ECorvaneCreationTool::Rotate, ECorvaneCreationTool::Scale};
    for (const ECorvaneCreationTool Tool : Tools)
    {
        SCOPED_TRACE(static_cast<int32>(Tool));
        FCreationWorld World;
        ACorvaneCreatedProp* Chair = World.AddProp("SM_Chair", BoxCentre);
        World.Select(Chair);
        World.Mode().SetCreationTool(Tool);
        const FTransform Before = Chair->GetActorTransform();
        if (Tool == ECorvaneCreationTool::Rotate) World.DragFromTo(RimPoint(World, -120.0), RimPoint(World, -90.0), true);
        else World.DragFromTo(ScaleBoxPoint(World), ScaleBoxPoint(World) + FVector(0, 40, 0), true);
        EXPECT_EQ(CountProps(World), 2);
        // The tolerances differ on purpose. The original may not drift at all, hence 1e-9, while
        // the duplicate has to differ by more than 1e-3, so rounding noise cannot pass for an
        // edit.
        EXPECT_TRUE(Chair->GetActorTransform().Equals(Before, 1e-9)) << "the picked object is unchanged";
        AActor* Duplicate = World.Mode().GetSelectedActor();
        ASSERT_NE(Duplicate, Chair);
        EXPECT_FALSE(Duplicate->GetActorTransform().Equals(Before, 1e-3));
    }
}

// Being a created prop is not enough to be moved in place: the mesh must also be movable. With
// static mobility the prop is handled like a level object, so it is hidden and a copy takes the
// drag.
TEST(CreationDrag, ACreatedPropWhoseMeshIsNotMovableIsCopied)
{
    FCreationWorld World;
    ACorvaneCreatedProp* Fixed = World.AddProp("SM_Fixed", BoxCentre);
    Fixed->GetStaticMeshComponent()->SetMobility(EComponentMobility::Static);
    World.Select(Fixed);
    const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Y);
    World.DragFromTo(Grab, Grab + FVector(0, 60, 0));
    // The hidden original still counts, so the total is two: the original and its copy.
    EXPECT_EQ(CountProps(World), 2);
    EXPECT_TRUE(Fixed->IsHidden());
    EXPECT_TRUE(Fixed->GetActorLocation().Equals(BoxCentre));
    EXPECT_EQ(World.Mode().UndoStack.Last().Kind, FCorvaneCreationUndoEntry::KindReplacement);
}

TEST(CreationDrag, ScalingStopsAtTwentyAndAtOneTwentiethAndKeepsTheBoundsCentre)
{
    FCreationWorld World;
    // The mesh sits off its actor's origin, so keeping the bounds centre means moving the actor.
    ACorvaneCreatedProp* Chair = World.Spawn<ACorvaneCreatedProp>("Chair", FTransform(FVector(800, -40, 100)));
    // The mesh is centred 40 cm on +Y of its actor, and the actor stands at Y = -40, so the bounds
    // centre falls on BoxCentre.
    Chair->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Chair"), FVector(50), FVector(0, 40, 0)));
    World.Select(Chair);
    World.Mode().SetCreationTool(ECorvaneCreationTool::Scale);
    const FVector Centre = World.Gizmo()->GetActorLocation();
    // Confirms that the gizmo sits on the bounds centre and not on the actor's origin at Y = -40.
    // The steps below compare against this centre.
    ASSERT_TRUE(Centre.Equals(BoxCentre, 1e-6));
    const FVector Grab = ScaleBoxPoint(World);

    struct FStep
    {
        const char* Name;
        double Along;
        double ExpectedScaleY;
    };
    // The cursor's position along Y from the grab point; 80 x the handle scale doubles.
    const double Unit = 80.0 * World.Mode().HandleScale;
    // The last two steps overshoot by a wide margin, so the limits decide the result and not the
    // exact cursor distance. Going back past the pivot must give the small positive limit, never a
    // zero or mirrored scale.
    const FStep Steps[] = {{"one unit out doubles", Unit, 2.0}, {"far out stops at 20", Unit * 100.0, 20.0}, {"back past the pivot stops at 0.05", -Unit * 5.0, 0.05}};
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Name);
        // The button stays down, so the scale is checked in the middle of the drag. Grab can be
        // reused in the next step because Esc returns the object, and the handle with it, to the
        // start.
        World.PressAndMove(Grab, Grab + FVector(0, Step.Along, 0));
        EXPECT_NEAR(Chair->GetActorScale3D().Y, Step.ExpectedScaleY, 1e-3);
        EXPECT_NEAR(Chair->GetActorScale3D().X, 1.0, 1e-9);
        FVector Origin, Extent;
        Chair->GetActorBounds(false, Origin, Extent);
        // Doubling Y stretches the 40 cm mesh offset to 80, so the actor has to move from Y = -40
        // to Y = -80 for the centre to stay at 0. At a scale of 20 the offset is 800, and at 0.05
        // it is 2.
        EXPECT_TRUE(Origin.Equals(Centre, 1e-3));
        // Esc puts it back for the next step.
        World.Input->Tap(EKeys::Escape);
        EXPECT_FALSE(World.Mode().bDragging);
        // The drag has already ended with Esc. This release only lets the button up for the next
        // press and must not commit anything.
        World.Release();
        EXPECT_NEAR(Chair->GetActorScale3D().Y, 1.0, 1e-9);
    }
    EXPECT_TRUE(World.Mode().UndoStack.IsEmpty());
}

TEST(CreationDrag, ATurnedObjectScalesAlongTheAxisOfTheDraggedHandle)
{
    FCreationWorld World;
    // Turned a quarter about Z: its own X axis points along the world's +Y, across the camera's view.
    ACorvaneCreatedProp* Bench = World.AddProp("SM_Bench", BoxCentre);
    Bench->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    World.Select(Bench);
    World.Mode().SetCreationTool(ECorvaneCreationTool::Scale);
    ACorvaneRuntimeTransformGizmo* Gizmo = World.Gizmo();
    // With the scale tool the gizmo takes the object's rotation. If it stayed on the world's axes,
    // the grab point below would miss the X handle.
    ASSERT_TRUE(Gizmo->GetActorQuat().Equals(Bench->GetActorQuat(), 1e-6));

    const FVector Grab = Gizmo->GetActorLocation() + Gizmo->GetActorQuat().RotateVector(Gizmo->ScaleX->Origin);
    const double Unit = 80.0 * World.Mode().HandleScale;
    // The cursor moves along world Y, yet the X scale must change, because the dragged handle
    // belongs to the object's own X axis. One unit out takes it from 1 to 2.
    World.DragFromTo(Grab, Grab + FVector(0.0, Unit, 0.0));
    EXPECT_NEAR(Bench->GetActorScale3D().X, 2.0, 1e-3);
    EXPECT_NEAR(Bench->GetActorScale3D().Y, 1.0, 1e-9);
    EXPECT_NEAR(Bench->GetActorScale3D().Z, 1.0, 1e-9);
    // The gizmo of the move tool goes back to the world's axes.
    World.Mode().SetCreationTool(ECorvaneCreationTool::Translate);
    EXPECT_TRUE(World.Gizmo()->GetActorQuat().Equals(FQuat::Identity, 1e-9));
}

TEST(CreationDrag, RotatingTurnsAboutTheBoundsCentreOnlyBeyondTheThreshold)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    ACorvaneCreatedProp* Chair = World.Spawn<ACorvaneCreatedProp>("Chair", FTransform(FVector(800, -40, 100)));
    Chair->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Chair"), FVector(50), FVector(0, 40, 0)));
    World.Select(Chair);
    Mode.SetCreationTool(ECorvaneCreationTool::Rotate);

    // 0.05 degrees is below 0.00175 radians: nothing is edited.
    World.DragFromTo(RimPoint(World, -120.0), RimPoint(World, -119.95));
    EXPECT_TRUE(Mode.UndoStack.IsEmpty());
    EXPECT_NEAR(Chair->GetActorRotation().Yaw, 0.0, 1e-9);

    // The same grab angle as before, now ending 30 degrees further round, so the yaw should be
    // +30.
    World.DragFromTo(RimPoint(World, -120.0), RimPoint(World, -90.0));
    EXPECT_NEAR(Chair->GetActorRotation().Yaw, 30.0, 0.01);
    // The root orbits the pivot: it was 40 cm on -Y of it and turns with the object.
    const FVector Expected = BoxCentre + FRotator(0, 30, 0).RotateVector(FVector(0, -40, 0));
    // Turning (0, -40, 0) by 30 degrees gives about (20, -34.64, 0), so the root should end near
    // (820, -34.64, 100).
    EXPECT_TRUE(Chair->GetActorLocation().Equals(Expected, 0.01));
    // One record, not two: the tiny turn before this one left nothing in the history.
    ASSERT_EQ(Mode.UndoStack.Num(), 1);
    ASSERT_TRUE(Mode.Undo());
    EXPECT_NEAR(Chair->GetActorRotation().Yaw, 0.0, 1e-6);
    // A single undo has to restore the location as well as the yaw, since turning about the pivot
    // changed both.
    EXPECT_TRUE(Chair->GetActorLocation().Equals(FVector(800, -40, 100), 1e-6));
    ASSERT_TRUE(Mode.Redo());
    EXPECT_NEAR(Chair->GetActorRotation().Yaw, 30.0, 0.01);
}

// Unlike a press that stays below the threshold, this drag did make a copy before the cursor came
// back. Letting go at the start must remove the copy, show the original again and leave no record
// of an edit that changed nothing.
TEST(CreationDrag, ADragThatMadeACopyAndEndedAtItsStartLeavesNothingBehind)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", BoxCentre);
    World.Select(Bench);
    const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Y);
    World.PressAndMove(Grab, Grab + FVector(0, 80, 0));
    ASSERT_EQ(CountProps(World), 1) << "the copy exists while dragging";
    World.AimAt(Grab);
    // The tick lets the drag follow the cursor back to its start before the button is released.
    World.Tick(1);
    World.Release();
    World.Tick(1);
    EXPECT_EQ(CountProps(World), 0);
    EXPECT_FALSE(Bench->IsHidden());
    EXPECT_TRUE(Bench->GetActorEnableCollision());
    EXPECT_EQ(Mode.GetSelectedActor(), Bench);
    EXPECT_TRUE(Mode.UndoStack.IsEmpty());
}

// The three ways of breaking off a drag must end alike, whether the drag was moving a copy or the
// object itself. The button is still down when the cancel arrives, so the later release must not
// revive or commit the drag.
TEST(CreationDrag, CancellingADragPutsEverythingBack)
{
    struct FCase
    {
        const char* Name;
        bool bLevelObject;
        int32 How;
    };
    // 0: Esc, 1: a tool key, 2: suspension (the system menu).
    const FCase Cases[] = {{"Esc on a copy", true, 0}, {"tool change on a prop", false, 1}, {"suspension on a copy", true, 2}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCreationWorld World;
        UCorvaneCreationModeComponent& Mode = World.Mode();
        // The cast gives both branches the common type AActor*, so the rest of the loop treats a
        // level object and a prop alike.
        AActor* Target = Case.bLevelObject ? static_cast<AActor*>(World.AddLevelBox("SM_Bench", BoxCentre)) : World.AddProp("SM_Chair", BoxCentre);
        World.Select(Target);
        const FVector Grab = ArrowPoint(World, ECorvaneGizmoAxis::Y);
        World.PressAndMove(Grab, Grab + FVector(0, 90, 0));
        if (Case.How == 0) World.Input->Tap(EKeys::Escape);
        else if (Case.How == 1) World.Input->Tap(EKeys::E);
        else Mode.SetModeSuspended(true);
        EXPECT_FALSE(Mode.bDragging);
        World.Release();
        World.Tick(1);
        EXPECT_TRUE(Target->GetActorLocation().Equals(BoxCentre, 1e-9));
        EXPECT_FALSE(Target->IsHidden());
        // For a level object the temporary copy must be gone, which leaves zero. In the other case
        // the one prop counted is the target itself.
        EXPECT_EQ(CountProps(World), Case.bLevelObject ? 0 : 1);
        EXPECT_TRUE(Mode.UndoStack.IsEmpty());
    }
}

// Deleting only hides, so the actor remains for undo. Undo has to put back the state recorded at
// the delete, not a default of visible and colliding.
TEST(CreationDrag, DeleteHidesAndUndoBringsBackTheOldFlags)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", BoxCentre);
    // Collision is turned off first, so that an undo which simply switched it on would be caught.
    Bench->SetActorEnableCollision(false);
    World.Select(Bench);
    World.Input->Tap(EKeys::Delete);
    const TWeakObjectPtr<AStaticMeshActor> Kept = Bench;
    // The world runs one tick before the weak pointer is tested, so that a destroy spread over a
    // frame would show up too.
    World.Tick(1);
    ASSERT_TRUE(Kept.IsValid()) << "never destroyed";
    EXPECT_TRUE(Bench->IsHidden());
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
    ASSERT_EQ(Mode.UndoStack.Num(), 1);
    EXPECT_EQ(Mode.UndoStack[0].Kind, FCorvaneCreationUndoEntry::KindDelete);
    EXPECT_FALSE(Mode.DeleteSelected()) << "nothing selected";

    // The hidden actor is moved far away so that the location check after undo proves the recorded
    // position is written back.
    Bench->SetActorLocation(FVector(0, 0, -5000));
    ASSERT_TRUE(Mode.Undo());
    EXPECT_FALSE(Bench->IsHidden());
    EXPECT_FALSE(Bench->GetActorEnableCollision()) << "its collision was off before";
    EXPECT_TRUE(Bench->GetActorLocation().Equals(BoxCentre));
    EXPECT_EQ(Mode.GetSelectedActor(), Bench);
    ASSERT_TRUE(Mode.Redo());
    EXPECT_TRUE(Bench->IsHidden());
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
}

TEST(CreationDrag, TheHistoryKeepsAHundredEditsAndStopsAtARecordItCannotApply)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    EXPECT_FALSE(Mode.Undo()) << "an empty history";
    EXPECT_FALSE(Mode.Redo());
    TArray<AStaticMeshActor*> Boxes;
    for (int32 Index = 0; Index < 101; ++Index)
    {
        // The boxes stand 10 cm apart and are 8 cm wide, so neighbours do not overlap.
        Boxes.Add(World.AddLevelBox("SM_Box", FVector(800, Index * 10.0, 100), FVector(4)));
        World.Select(Boxes.Last());
        ASSERT_TRUE(Mode.DeleteSelected());
    }
    // 101 deletes were made but 100 records remain, so the delete of box 0 has fallen off the far
    // end.
    EXPECT_EQ(Mode.UndoStack.Num(), 100);
    // The steps run from the newest record to the oldest: the first brings back box 100 and the
    // last brings back box 1. Box 1 is therefore next in line for redo.
    for (int32 Step = 0; Step < 100; ++Step) ASSERT_TRUE(Mode.Undo());
    EXPECT_FALSE(Mode.Undo());
    EXPECT_TRUE(Boxes[0]->IsHidden()) << "the oldest record was dropped";
    EXPECT_FALSE(Boxes[1]->IsHidden());

    // A record whose object is gone stays on top and stops redo there.
    Boxes[1]->Destroy();
    EXPECT_FALSE(Mode.Redo());
    EXPECT_EQ(Mode.RedoStack.Num(), 100);
    // Asking again gives the same refusal. The record is not skipped or dropped, so later edits
    // are never replayed out of order.
    EXPECT_FALSE(Mode.Redo());
}

// Suspension blocks picking and deleting but leaves the history usable. Leaving the mode blocks
// undo as well, without discarding the records.
TEST(CreationDrag, UndoAndRedoWorkWhileSuspendedButNotAfterLeaving)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", BoxCentre);
    World.Select(Bench);
    ASSERT_TRUE(Mode.DeleteSelected());
    Mode.SetModeSuspended(true);
    EXPECT_TRUE(Mode.Undo());
    EXPECT_FALSE(Bench->IsHidden());
    Mode.SetModeSuspended(false);

    // Leaving keeps the history for the next entry.
    World.Select(Bench);
    ASSERT_TRUE(Mode.DeleteSelected());
    // C leaves the mode, so the undo that follows is refused although a delete is still on the
    // stack. The second C enters again, and the same record can then be undone.
    World.Input->Tap(EKeys::C);
    EXPECT_FALSE(Mode.Undo());
    World.Input->Tap(EKeys::C);
    EXPECT_TRUE(Mode.Undo());
    EXPECT_FALSE(Bench->IsHidden());
}
