// RTS selection on the controller: the marquee threshold, clicks, double clicks on groups, rectangle selection,
// the selection rectangle on the HUD, and the preconditions that keep selection out of other modes.
#include "SelectionTestWorld.h"

#include "UI/Canvas.h"
#include "UI/DrawList.h"
#include "Units/CorvaneSelectionHUD.h"

#include <gtest/gtest.h>

TEST(UnitSelection, MarqueeStartsAtSevenPixelsAndFollowsThePointerBack)
{
    struct FCase
    {
        const char* Name;
        TArray<double> Moves;
        bool bClick;
    };
    // The moves are distances from the press point, not from the previous move. The last row shows
    // that the threshold is checked anew each frame: the rectangle appears at 7 px and goes away
    // again at 6 px, so the release counts as a click.
    const FCase Cases[] = {
        {"a 6 px drag is a click", {6.0}, true},
        {"a 7 px drag draws the rectangle", {7.0}, false},
        {"back to 6 px before the release is a click again", {7.0, 6.0}, true},
    };
    FSelectionWorld World;
    ACorvaneWanderingAvatar* Unit = World.AddUnit(0.0, 0.0);
    // Pressing on the unit's own selection point means that a release treated as a click hits that
    // unit, which the LastClickedUnit check below depends on.
    const FVector2D Press = World.ScreenPointOf(Unit);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        World.Controller->ClearUnitSelection();
        // The cases share one world. Without this reset the unit remembered by the first click
        // would still be there after the rectangle case and fail its check.
        World.Controller->LastClickedUnit = nullptr;
        World.Input->SetMousePosition(Press);
        World.Input->Press(EKeys::LeftMouseButton);
        ASSERT_TRUE(World.Controller->bLeftMouseSelecting);
        for (double Move : Case.Moves)
        {
            World.Input->SetMousePosition(Press + FVector2D(Move, 0.0));
            World.Units.Tick();
            EXPECT_EQ(World.Controller->bSelectionMarqueeActive, Move >= 7.0);
        }
        FVector2D CornerA;
        FVector2D CornerB;
        // The rectangle has to be read before the release, which ends the drag and clears both
        // flags.
        EXPECT_EQ(World.Controller->GetSelectionMarquee(CornerA, CornerB), !Case.bClick);
        World.Input->Release(EKeys::LeftMouseButton);
        EXPECT_FALSE(World.Controller->bLeftMouseSelecting);
        EXPECT_FALSE(World.Controller->bSelectionMarqueeActive);
        // A click on the unit arms a double click; a rectangle never does.
        EXPECT_EQ(World.Controller->LastClickedUnit.Get() == Unit, Case.bClick);
    }
}

TEST(UnitSelection, ClicksSelectReplaceToggleAndClear)
{
    FSelectionWorld World;
    ACorvaneWanderingAvatar* Near = World.AddUnit(0.0, 0.0);
    ACorvaneWanderingAvatar* Side = World.AddUnit(0.0, 500.0);
    // A floor point away from both units, used for clicks that hit no one.
    const FVector2D Empty = World.ScreenPointOfFloor(600.0, -600.0);
    // Pressing and releasing at the same point is a drag of 0 px, so it goes through the real
    // mouse bindings and still ends as a click.
    auto Click = [&World](const FVector2D& At)
    {
        World.LeftDrag(At, At);
        // Past the double-click time, so every click here is a single one.
        World.Units.TickSeconds(0.5);
    };

    Click(World.ScreenPointOf(Near));
    EXPECT_EQ(World.Controller->SelectedNpcs.Num(), 1);
    EXPECT_TRUE(Near->IsUnitSelected());

    Click(World.ScreenPointOf(Side));
    ASSERT_EQ(World.Controller->SelectedNpcs.Num(), 1);
    EXPECT_EQ(World.Controller->SelectedNpcs[0].Get(), Side);
    EXPECT_FALSE(Near->IsUnitSelected());

    // With Shift held a click toggles: Near is added to the selected Side, making two, and
    // clicking Side again takes it out, leaving Near alone.
    World.Input->Press(EKeys::LeftShift);
    Click(World.ScreenPointOf(Near));
    EXPECT_EQ(World.Controller->SelectedNpcs.Num(), 2);
    Click(World.ScreenPointOf(Side));
    World.Input->Release(EKeys::LeftShift);
    ASSERT_EQ(World.Controller->SelectedNpcs.Num(), 1);
    EXPECT_EQ(World.Controller->SelectedNpcs[0].Get(), Near);
    EXPECT_FALSE(Side->IsUnitSelected());

    World.Input->Press(EKeys::LeftControl);
    Click(Empty);
    World.Input->Release(EKeys::LeftControl);
    EXPECT_EQ(World.Controller->SelectedNpcs.Num(), 1) << "a modified click on the ground keeps the selection";

    // Without a modifier the same click clears the selection and also forgets the last clicked
    // unit. The time goes back to -1000, so far in the past that no later click can pair with it.
    Click(Empty);
    EXPECT_EQ(World.Controller->SelectedNpcs.Num(), 0);
    EXPECT_FALSE(World.Controller->LastClickedUnit.IsValid());
    EXPECT_EQ(World.Controller->LastUnitClickTime, -1000.0);
}

TEST(UnitSelection, SecondClickOnAGroupedUnitSelectsItsGroup)
{
    struct FCase
    {
        const char* Name;
        double Seconds;
        double Pixels;
        bool bAdditive;
        bool bGrouped;
        // Units selected after the second click.
        int32 Selected;
    };
    // Both limits are inclusive: 0.42 s and 10 px together still make a double click, while 0.43 s
    // or 11 px alone breaks it. A broken pair is just two single clicks, so the unit stays
    // selected without Shift, and with Shift it is added and then removed, leaving 0.
    const FCase Cases[] = {
        {"within 0.42 s and 10 px", 0.42, 10.0, false, true, 3},
        {"after 0.43 s", 0.43, 0.0, false, true, 1},
        {"11 px away", 0.1, 11.0, false, true, 1},
        {"after 0.43 s with Shift: the toggle deselects", 0.43, 0.0, true, true, 0},
        {"a unit of no group: two single clicks", 0.1, 0.0, false, false, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSelectionWorld World;
        ACorvanePlayerController* Controller = World.Controller;
        TArray<ACorvaneWanderingAvatar*> Group = {World.AddUnit(0.0, 0.0), World.AddUnit(0.0, 300.0), World.AddUnit(0.0, 600.0)};
        // A fourth unit outside the group, so that a result of 3 proves the group was selected and
        // not every unit in the world.
        World.AddUnit(600.0, 0.0);
        if (Case.bGrouped) Controller->RegisterUnitGroup(4, Group);
        const FVector2D At(100.0, 100.0);
        // The click position and time are passed in directly, so the limits can be tested exactly
        // without depending on frame lengths. The first click at 10 s arms the pair, and the
        // second follows Seconds later.
        Controller->ClickSelectUnit(Group[0], Case.bAdditive, At, 10.0);
        Controller->ClickSelectUnit(Group[0], Case.bAdditive, At + FVector2D(0.0, Case.Pixels), 10.0 + Case.Seconds);
        EXPECT_EQ(Controller->SelectedNpcs.Num(), Case.Selected);
        // A group selection consumes the double click; a single click arms the next one.
        EXPECT_EQ(Controller->LastClickedUnit.IsValid(), Case.Selected != 3);
    }
}

TEST(UnitSelection, GroupSelectionFindsUnitsByIdWhenTheGroupEntryIsGone)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    TArray<ACorvaneWanderingAvatar*> Group = {World.AddUnit(0.0, 0.0), World.AddUnit(0.0, 300.0)};
    ACorvaneWanderingAvatar* Other = World.AddUnit(600.0, 0.0);
    Controller->RegisterUnitGroup(9, Group);
    // Only the controller's entry is dropped. The units keep the group id that registering gave
    // them, and the calls below have to find both members through it.
    Controller->UnitGroups.Remove(9);
    Controller->AddUnitToSelection(Other, false);

    // The return value counts the units of the group, not the whole selection: it is 2 here
    // although Other, selected beforehand, brings the selection to 3.
    EXPECT_EQ(Controller->SelectUnitGroup(Group[1], true), 2);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 3) << "Shift or Ctrl adds the group to the selection";
    EXPECT_EQ(Controller->SelectUnitGroup(Group[1], false), 2);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 2);
    EXPECT_FALSE(Other->IsUnitSelected());
    // An id of -1 means the unit belongs to no group, so there is nothing to select and the count
    // is 0.
    Other->SetPlacementGroupId(-1);
    EXPECT_EQ(Controller->SelectUnitGroup(Other, false), 0);
}

TEST(UnitSelection, RectangleSelectsUnitsWhosePointIsInsideInclusive)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    ACorvaneWanderingAvatar* Left = World.AddUnit(0.0, -400.0);
    ACorvaneWanderingAvatar* Right = World.AddUnit(0.0, 400.0);
    ACorvaneWanderingAvatar* Far = World.AddUnit(2000.0, 0.0);
    const FVector2D LeftPoint = World.ScreenPointOf(Left);
    const FVector2D RightPoint = World.ScreenPointOf(Right);

    // Corners given in either order; the units' own points lie on the edges.
    Controller->SelectUnitsInScreenRect(RightPoint, LeftPoint, false);
    EXPECT_TRUE(Left->IsUnitSelected());
    EXPECT_TRUE(Right->IsUnitSelected());
    EXPECT_FALSE(Far->IsUnitSelected());

    // A 4 x 4 px rectangle around Far's point catches it alone. With the additive flag it joins
    // the two already selected; the same rectangle without the flag replaces them.
    Controller->SelectUnitsInScreenRect(World.ScreenPointOf(Far) - FVector2D(2.0, 2.0), World.ScreenPointOf(Far) + FVector2D(2.0, 2.0), true);
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 3);
    Controller->SelectUnitsInScreenRect(World.ScreenPointOf(Far) - FVector2D(2.0, 2.0), World.ScreenPointOf(Far) + FVector2D(2.0, 2.0), false);
    ASSERT_EQ(Controller->SelectedNpcs.Num(), 1);
    EXPECT_EQ(Controller->SelectedNpcs[0].Get(), Far);

    // Through the mouse: a drag across both near units.
    World.LeftDrag(LeftPoint - FVector2D(20.0, 20.0), RightPoint + FVector2D(20.0, 20.0));
    EXPECT_EQ(Controller->SelectedNpcs.Num(), 2);
    EXPECT_FALSE(Far->IsUnitSelected());
}

TEST(UnitSelection, NoSelectionWhilePlacingOrWithoutTheCharacter)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    World.Arm();
    World.Input->SetMousePosition(FVector2D(200.0, 200.0));
    World.Input->Press(EKeys::LeftMouseButton);
    EXPECT_FALSE(Controller->bLeftMouseSelecting) << "a press while placement is armed starts no selection";
    // Placement is cancelled while the button is still down, and the release that follows lets the
    // next press count as a new one. That press must start a selection, which shows that the armed
    // placement was what blocked the first.
    Controller->CancelUnitPlacement(FString("Test"));
    World.Input->Release(EKeys::LeftMouseButton);

    World.Input->Press(EKeys::LeftMouseButton);
    ASSERT_TRUE(Controller->bLeftMouseSelecting);
    World.Input->SetMousePosition(FVector2D(300.0, 300.0));
    World.Units.Tick();
    FVector2D CornerA;
    FVector2D CornerB;
    EXPECT_TRUE(Controller->GetSelectionMarquee(CornerA, CornerB));
    // The flag is set with no tick in between, so the rectangle has to be hidden by a check made
    // when it is asked for, not by the next frame's update.
    Controller->bSystemMenuOpen = true;
    EXPECT_FALSE(Controller->GetSelectionMarquee(CornerA, CornerB)) << "the system menu hides the rectangle";
}

TEST(UnitSelection, HudDrawsTheRectangleOnlyDuringAMarquee)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    ACorvaneSelectionHUD* Hud = World.Units.World.Spawn<ACorvaneSelectionHUD>(FName("Hud"));
    // The HUD reaches the selection state through its owner, so without this it would have no
    // rectangle to draw.
    Hud->SetOwner(Controller);
    FDrawList DrawList;
    FCanvas Canvas(DrawList, FVector2D(1280.0, 720.0));

    // This first pass also matters for the count below: the draw list is not cleared between the
    // two passes, so the five elements are only right if this one adds nothing.
    Hud->PostRender(Canvas);
    EXPECT_EQ(DrawList.GetElements().Num(), 0);

    World.Input->SetMousePosition(FVector2D(300.0, 200.0));
    World.Input->Press(EKeys::LeftMouseButton);
    // The pointer goes left and down from the press, so the press point is not the top left
    // corner. The box must still start at the smaller coordinates, (100, 200), with a positive
    // size of 300 - 100 = 200 by 260 - 200 = 60.
    World.Input->SetMousePosition(FVector2D(100.0, 260.0));
    World.Units.Tick();
    Hud->PostRender(Canvas);
    const TArray<FDrawElement>& Elements = DrawList.GetElements();
    // One filled box followed by four border lines. The box comes first so that the lines are
    // drawn over it.
    ASSERT_EQ(Elements.Num(), 5);
    EXPECT_EQ(Elements[0].Kind, EDrawElementKind::RoundedBox);
    EXPECT_EQ(Elements[0].Position, FVector2D(100.0, 200.0));
    EXPECT_EQ(Elements[0].Size, FVector2D(200.0, 60.0));
    EXPECT_NEAR(Elements[0].Color.A, 0.1f, 1e-6f);
    // The corners go round the rectangle in order, so line Side runs from corner Side to the next.
    // The % 4 closes the outline: the last line goes from (100, 260) back to (100, 200).
    const FVector2D Corners[] = {{100.0, 200.0}, {300.0, 200.0}, {300.0, 260.0}, {100.0, 260.0}};
    for (int32 Side = 0; Side < 4; ++Side)
    {
        SCOPED_TRACE(Side);
        const FDrawElement& Line = Elements[Side + 1];
        ASSERT_EQ(Line.Kind, EDrawElementKind::Line);
        EXPECT_EQ(Line.Thickness, 2.0f);
        ASSERT_EQ(Line.NumPoints, 2);
        // Line points live in one array shared by the whole draw list, and an element only holds
        // the index of its first point, so both ends are looked up from FirstPoint.
        EXPECT_EQ(DrawList.GetLinePoints()[Line.FirstPoint], Corners[Side]);
        EXPECT_EQ(DrawList.GetLinePoints()[Line.FirstPoint + 1], Corners[(Side + 1) % 4]);
    }
}
