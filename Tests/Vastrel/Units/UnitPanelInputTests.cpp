// The unit panel's cards and its root over the world, driven through a headless viewport: card presses and
// drags, the armed placement's press, drag and release, the right button, the wheel, and what input over the
// panel itself does while a placement is armed or a card is dragged.
#include "../Menus/MenusTestScene.h"

#include "UI/SSlider.h"
#include "Units/CorvaneUnitCards.h"
#include "Units/CorvaneUnitPlacementHints.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "Units/CorvaneWanderingAvatar.h"

#include <gtest/gtest.h>

namespace
{
// Right of the panel, low on the screen: the floor in front of the character. High up: the sky.
const FVector2D FloorPoint(1700.0, 950.0);
const FVector2D SkyPoint(1700.0, 40.0);

// Puts a test into its starting state: the scene started, the unit panel open and no placement
// armed. The helpers find widgets by their painted text and send input at the resulting screen
// points, so a test acts through the same widgets a player would.
class FUnitPanelScene : public FMenusScene
{
public:
    FUnitPanelScene()
    {
        Start();
        Controller().ToggleUnitPlacementPanel();
        // The panel has to be laid out and painted before the helpers below can look up its texts
        // and positions.
        TickSeconds(0.1);
    }

    FVector2D CentreOfCardNamed(const char* Name) const
    {
        const TSharedPtr<SWidget> Text = FindOnePainted(Name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns one. A missing card therefore fails the test
        // but lets it run on with the zero point.
        EXPECT_TRUE(Text) << Name;
        return Text ? FWidgetDriver::CenterOf(Text) : FVector2D::ZeroVector;
    }

    // The panel's title (the quick-access bar at the bottom names the panel too).
    FVector2D TitleCentre() const
    {
        const TArray<TSharedPtr<SWidget>> Found = FindPainted(FString("유닛 배치"));
        EXPECT_FALSE(Found.IsEmpty());
        // Screen Y grows downward, so the topmost match has the smallest Y. The start value lies
        // below any real widget, so the first match replaces it; with no match it is returned as
        // it is, after the failure above.
        FVector2D Topmost(0.0, 1e9);
        for (const TSharedPtr<SWidget>& Widget : Found)
        {
            if (FWidgetDriver::CenterOf(Widget).Y < Topmost.Y) Topmost = FWidgetDriver::CenterOf(Widget);
        }
        return Topmost;
    }

    // Units in the world that are neither ghosts nor the card drag's preview.
    int32 PlacedUnitCount() const
    {
        int32 Count = 0;
        for (ACorvaneWanderingAvatar* Unit : Frame.GetWorld()->GetAllActorsOfClass<ACorvaneWanderingAvatar>())
        {
            // Ghosts and the drag preview are the same class as placed units, so they can be told
            // apart only by the controller's own references to them. This keeps the count right
            // while a placement is still armed.
            const bool bGhost = Controller().UnitPlacementFormationPreviews.Contains(Unit) || Unit == Controller().UnitPlacementPreview.Get();
            Count += bGhost ? 0 : 1;
        }
        return Count;
    }

    TSharedPtr<SCorvaneUnitPlacementRoot> Root() const { return Driver.Find<SCorvaneUnitPlacementRoot>(); }

    // Arms catalogue entry 0 with the given count. The tick lets the panel and its root take up
    // the armed state before a test sends input.
    void Arm(int32 Count)
    {
        Controller().SelectUnitCatalogEntry(0);
        Controller().SetUnitPlacementBatchCount(Count);
        Controller().BeginUnitPlacement();
        TickSeconds(0.05);
    }

    // Press on From, move there in steps, release at To (Shift held for the release when asked).
    void DragTo(const FVector2D& From, const FVector2D& To, bool bShift = false)
    {
        Driver.Press(From);
        // Step 8 gives a factor of 1, so the last move lands exactly on To before the release.
        // When From equals To the moves stay in place and the call is a plain press and release.
        for (int32 Step = 1; Step <= 8; ++Step) Driver.MoveTo(From + (To - From) * (Step / 8.0));
        FModifierKeysState Modifiers;
        Modifiers.bLeftShift = bShift;
        // Shift is set after the moves and cleared right after the release, so neither the press
        // nor a later action of the test sees it.
        Driver.Viewport().SetModifierKeys(Modifiers);
        Driver.Release(To);
        Driver.Viewport().SetModifierKeys(FModifierKeysState());
        TickSeconds(0.05);
    }
};
} // namespace

// Checks the assumption the other tests rest on: if the camera or the floor changed, this fails
// first and explains why placements at these two points go wrong elsewhere.
TEST(UnitPanelInput, TheScenesPointsLieOnTheFloorAndInTheSky)
{
    FUnitPanelScene Scene;
    Scene.Arm(1);
    FVector Ground, Spawn;
    Scene.Driver.MoveTo(FloorPoint);
    EXPECT_TRUE(Scene.Controller().TraceUnitPlacementPoint(FloorPoint, Ground, Spawn));
    EXPECT_NEAR(Ground.Z, 0.0, 0.5);
    Scene.Driver.MoveTo(SkyPoint);
    EXPECT_FALSE(Scene.Controller().TraceUnitPlacementPoint(SkyPoint, Ground, Spawn));
}

TEST(UnitPanelInput, CardPressSelectsABlankCardDoesNothingAndADragPlacesOneUnitOnTheFloor)
{
    FUnitPanelScene Scene;
    ACorvanePlayerController& Controller = Scene.Controller();
    Scene.Driver.Click(Scene.CentreOfCardNamed("모델3 NPC"));
    // Catalogue indices start at 0, so the third model is index 2.
    EXPECT_EQ(Controller.SelectedUnitCatalogIndex, 2);
    EXPECT_FALSE(Controller.bUnitCatalogDragActive);

    Scene.Driver.Click(Scene.CentreOfCardNamed("모델4 NPC"));
    // The selection still holds 2 from the click before, so an unchanged 2 shows that the blank
    // card left it alone.
    EXPECT_EQ(Controller.SelectedUnitCatalogIndex, 2);
    EXPECT_FALSE(Controller.bUnitCatalogDragActive);
    Scene.DragTo(Scene.CentreOfCardNamed("모델4 NPC"), FloorPoint);
    EXPECT_EQ(Scene.PlacedUnitCount(), 0);

    const FVector2D Card = Scene.CentreOfCardNamed("모델2 NPC");
    Scene.Driver.Press(Card);
    // Moves by hand instead of through DragTo, because the checks below need the state in
    // mid-drag, before the button is released.
    for (int32 Step = 1; Step <= 8; ++Step) Scene.Driver.MoveTo(Card + (FloorPoint - Card) * (Step / 8.0));
    EXPECT_EQ(Controller.SelectedUnitCatalogIndex, 1);
    EXPECT_TRUE(Controller.bUnitCatalogDragActive);
    EXPECT_EQ(Controller.UnitPlacementIndex, 1);
    // An assert, since the next lines dereference the preview.
    ASSERT_TRUE(IsLiveUnit(Controller.UnitPlacementPreview.Get()));
    EXPECT_FALSE(Controller.UnitPlacementPreview->IsHidden());
    FVector Ground, Spawn;
    ASSERT_TRUE(Controller.TraceUnitPlacementPoint(FloorPoint, Ground, Spawn));
    // Only the horizontal distance is compared; the height of the actor's location above the
    // ground point is left out on purpose.
    EXPECT_NEAR(FVector::Dist2D(Controller.UnitPlacementPreview->GetActorLocation(), Ground), 0.0, 1.0);
    Scene.Driver.Release(FloorPoint);
    Scene.TickSeconds(0.05);
    // Has to stop the test on failure, because the lookup below takes element 0 of the actor list.
    ASSERT_EQ(Scene.PlacedUnitCount(), 1);
    // The unit stands where the card was dropped.
    EXPECT_NEAR(FVector::Dist2D(Scene.Frame.GetWorld()->GetAllActorsOfClass<ACorvaneWanderingAvatar>()[0]->GetActorLocation(), Ground), 0.0, 1.0);
    EXPECT_FALSE(Controller.bUnitCatalogDragActive);
    // The preview must be let go after the drop, or the controller would still hold a unit that
    // belongs to no drag.
    EXPECT_EQ(Controller.UnitPlacementPreview.Get(), nullptr);
    EXPECT_TRUE(Controller.UnitPlacementHint.EqualTo(CorvaneUnitHints::Completed()));
}

TEST(UnitPanelInput, CardDroppedOnThePanelOrOffAnyFloorPlacesNothing)
{
    struct FCase
    {
        const char* Name;
        bool bOnPanel;
    };
    for (const FCase& Case : {FCase{"on the panel", true}, FCase{"off any floor", false}})
    {
        SCOPED_TRACE(Case.Name);
        FUnitPanelScene Scene;
        // The first case drops one card on top of another, which is over the panel; the second
        // drops it where the trace finds no floor.
        const FVector2D Target = Case.bOnPanel ? Scene.CentreOfCardNamed("모델5 NPC") : SkyPoint;
        Scene.DragTo(Scene.CentreOfCardNamed("Tavinne NPC"), Target);
        EXPECT_EQ(Scene.PlacedUnitCount(), 0);
        EXPECT_FALSE(Scene.Controller().bUnitCatalogDragActive);
        EXPECT_EQ(Scene.Controller().UnitPlacementPreview.Get(), nullptr);
        // An empty hint marks the drag as abandoned; a successful drop leaves the completed hint
        // instead.
        EXPECT_TRUE(Scene.Controller().UnitPlacementHint.IsEmpty());
    }
}

// Follows one gesture through the root: the press captures the mouse, the move sets the facing,
// and the release places the units and gives the capture back. Both runs do the same up to the
// release, so any difference at the end comes from Shift.
TEST(UnitPanelInput, ArmedPressCapturesTheDragSetsTheFacingAndTheReleasePlacesKeepingArmedOnlyWithShift)
{
    for (const bool bShift : {false, true})
    {
        SCOPED_TRACE(bShift ? "with Shift" : "without Shift");
        FUnitPanelScene Scene;
        ACorvanePlayerController& Controller = Scene.Controller();
        Scene.Arm(3);
        EXPECT_EQ(Scene.Root()->GetVisibility(), EVisibility::Visible);
        Scene.Driver.Press(FloorPoint);
        EXPECT_TRUE(Controller.bUnitPlacementDragging);
        EXPECT_TRUE(Scene.Root()->HasMouseCapture());
        // A sideways move of 40 pixels is enough to count as choosing a facing.
        Scene.Driver.MoveTo(FloorPoint + FVector2D(40.0, 0.0));
        EXPECT_TRUE(Controller.bUnitPlacementFacingSet);
        FModifierKeysState Modifiers;
        Modifiers.bLeftShift = bShift;
        Scene.Driver.Viewport().SetModifierKeys(Modifiers);
        Scene.Driver.Release(FloorPoint + FVector2D(40.0, 0.0));
        Scene.Driver.Viewport().SetModifierKeys(FModifierKeysState());
        // No tick runs between the release and this check, so the units must be placed by the
        // release itself. With Shift the placement stays armed, and the count leaves out whatever
        // ghosts still stand.
        EXPECT_EQ(Scene.PlacedUnitCount(), 3);
        EXPECT_FALSE(Scene.Root()->HasMouseCapture());
        EXPECT_FALSE(Controller.bUnitPlacementDragging);
        EXPECT_EQ(Controller.bUnitPlacementArmed, bShift);
        // With Shift the hint asks for the next point, because the same placement can be put down
        // again; without it the hint reports the end.
        const FText Expected = bShift ? CorvaneUnitHints::ChoosePoint() : CorvaneUnitHints::Completed();
        EXPECT_TRUE(Controller.UnitPlacementHint.EqualTo(Expected)) << Controller.UnitPlacementHint.ToString().ToUtf8();
    }
}

TEST(UnitPanelInput, ReleaseWithoutTheRootsCaptureDoesNothing)
{
    FUnitPanelScene Scene;
    Scene.Arm(2);
    // A release that the root never captured for (no press through it) leaves the placement armed.
    Scene.Driver.Release(FloorPoint);
    EXPECT_EQ(Scene.PlacedUnitCount(), 0);
    EXPECT_TRUE(Scene.Controller().bUnitPlacementArmed);
}

TEST(UnitPanelInput, RightPressCancelsTheArmedPlacement)
{
    FUnitPanelScene Scene;
    Scene.Arm(4);
    Scene.Driver.MoveTo(FloorPoint);
    Scene.TickSeconds(0.05);
    // One ghost for each unit of the batch. Checking for 4 first gives the empty list below its
    // meaning.
    EXPECT_EQ(Scene.Controller().UnitPlacementFormationPreviews.Num(), 4);
    Scene.Driver.Press(FloorPoint, EKeys::RightMouseButton);
    EXPECT_FALSE(Scene.Controller().bUnitPlacementArmed);
    EXPECT_TRUE(Scene.Controller().UnitPlacementFormationPreviews.IsEmpty());
    // The press that cancels must be used up by the cancel and not start a camera orbit as well.
    EXPECT_FALSE(Scene.Controller().bOrbitingCamera);
    EXPECT_TRUE(Scene.Controller().UnitPlacementHint.IsEmpty());
}

TEST(UnitPanelInput, WheelOverTheWorldChangesTheSpacingOnlyWhileArmed)
{
    FUnitPanelScene Scene;
    ACorvanePlayerController& Controller = Scene.Controller();
    Controller.SetUnitPlacementSpacing(1000.0f);
    Scene.Driver.Wheel(FloorPoint, 1.0f);
    // The same notch as the armed one below, sent before arming, must leave the spacing alone.
    EXPECT_FLOAT_EQ(Controller.UnitPlacementSpacing, 1000.0f);
    Scene.Arm(2);
    Scene.Driver.Wheel(FloorPoint, 1.0f);
    // One notch is worth 20, so 1000 becomes 1020; three notches back take off 60 and give 960.
    EXPECT_FLOAT_EQ(Controller.UnitPlacementSpacing, 1020.0f);
    Scene.Driver.Wheel(FloorPoint, -3.0f);
    EXPECT_FLOAT_EQ(Controller.UnitPlacementSpacing, 960.0f);
}

TEST(UnitPanelInput, PressOnTheTitleWhileArmedDragsThePanelAndPlacesNothing)
{
    FUnitPanelScene Scene;
    ACorvanePlayerController& Controller = Scene.Controller();
    Scene.Arm(3);
    const FVector2D Title = Scene.TitleCentre();
    const FVector2D OffsetBefore = Controller.UnitPlacementWidget->GetPanelOffset();
    Scene.DragTo(Title, Title + FVector2D(120.0, 60.0));
    EXPECT_EQ(Scene.PlacedUnitCount(), 0);
    // Dragging the panel must not use up the placement: it stays armed, and no placement drag
    // begins.
    EXPECT_TRUE(Controller.bUnitPlacementArmed);
    EXPECT_FALSE(Controller.bUnitPlacementDragging);
    // The card fills the viewport's height, so only the sideways part of the drag moves it.
    EXPECT_NEAR(Controller.UnitPlacementWidget->GetPanelOffset().X, OffsetBefore.X + 120.0, 0.5);
    // The world beside the panel still takes the placement.
    Scene.DragTo(FloorPoint, FloorPoint);
    EXPECT_EQ(Scene.PlacedUnitCount(), 3);
}

TEST(UnitPanelInput, TheCountStepperStopsAtOneAndTheCountSliderReachesBothEnds)
{
    FUnitPanelScene Scene;
    ACorvanePlayerController& Controller = Scene.Controller();
    Controller.SetUnitPlacementBatchCount(1);
    Scene.TickSeconds(0.05);
    // This label is the minus sign, not the ASCII hyphen, and the search text has to match it. The
    // count is already 1, so the click must not take it to 0.
    Scene.Driver.Click(Scene.FindOnePainted("−"));
    EXPECT_EQ(Controller.UnitPlacementBatchCount, 1);
    Scene.Driver.Click(Scene.FindOnePainted("+"));
    EXPECT_EQ(Controller.UnitPlacementBatchCount, 2);

    // The count slider (1 to 50) is the one showing the count; presses at its ends give the ends, and values
    // rise along it.
    TSharedPtr<SSlider> CountSlider;
    // The slider is known only by its value, the 2 left by the click on plus. The last match wins,
    // so no other slider may show 2 at this point.
    for (const TSharedPtr<SSlider>& Slider : Scene.Driver.FindAll<SSlider>())
        if (Slider->GetValue() == 2.0f) CountSlider = Slider;
    ASSERT_TRUE(CountSlider);
    const FSlateRect Bar = FWidgetDriver::RectOf(CountSlider);
    const double Middle = (Bar.Top + Bar.Bottom) * 0.5;
    // Starts below the lowest count, so the first press, which gives 1, already passes the
    // strictly rising check.
    int32 Previous = 0;
    for (int32 Step = 0; Step <= 8; ++Step)
    {
        // Nine presses from the left edge to the right. The range of 49 over 8 steps is about 6
        // counts a step, so each press must give a higher count than the one before even after
        // rounding.
        Scene.Driver.Click(FVector2D(Bar.Left + (Bar.Right - Bar.Left) * Step / 8.0, Middle));
        EXPECT_GT(Controller.UnitPlacementBatchCount, Previous) << Step;
        Previous = Controller.UnitPlacementBatchCount;
    }
    EXPECT_EQ(Previous, 50);
    Scene.Driver.Click(FVector2D(Bar.Left, Middle));
    EXPECT_EQ(Controller.UnitPlacementBatchCount, 1);
}

TEST(UnitPanelInput, TheCountSliderRoundsHalfUp)
{
    FUnitPanelScene Scene;
    ACorvanePlayerController& Controller = Scene.Controller();
    TSharedPtr<SSlider> CountSlider;
    for (const TSharedPtr<SSlider>& Slider : Scene.Driver.FindAll<SSlider>())
        if (Slider->GetValue() == 12.0f) CountSlider = Slider;
    ASSERT_TRUE(CountSlider);
    // The left end takes the keyboard focus; the arrow keys then move the slider by a step fine enough to reach
    // the values between two counts.
    Scene.Driver.Click(FVector2D(FWidgetDriver::RectOf(CountSlider).Left, FWidgetDriver::CenterOf(CountSlider).Y));
    struct FCase
    {
        float Step;
        int32 Count;
    };
    // From 7, a step of 0.4 reaches 7.4 and rounds down to 7, while 0.5 reaches 7.5 and rounds up
    // to 8.
    const FCase Cases[] = {{0.4f, 7}, {0.5f, 8}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Step);
        Controller.SetUnitPlacementBatchCount(7);
        // The tick brings the slider back to 7 before the key press; otherwise the second case
        // could start from where the first one left it.
        Scene.TickSeconds(0.05);
        CountSlider->SetStepSize(Case.Step);
        // The key must be reported as handled. If the slider had lost the focus, the count would
        // stay at 7 and the first case would pass without testing anything.
        ASSERT_TRUE(Scene.Driver.Key(EKeys::Right));
        EXPECT_EQ(Controller.UnitPlacementBatchCount, Case.Count);
    }
}
