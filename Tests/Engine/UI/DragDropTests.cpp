// Drag detection and drag and drop: threshold, typed operations, enter/over/leave/drop, the decorator
// following the cursor and the cancel when nobody takes the drop.
#include "RecordingWidget.h"
#include "WidgetDriver.h"

#include "UI/SBorder.h"
#include "UI/SOverlay.h"
#include "UI/SlateApplication.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for a game's slot drag: it gives a bordered box as its decorator and keeps the outcome
// that OnDrop reports, so a test can read both how a drag ended and how often it was told so.
class FSlotDragOperation : public FGameDragDropOperation
{
    VASTREL_DRAG_DROP_TYPE(FSlotDragOperation, FGameDragDropOperation)

public:
    TSharedPtr<SWidget> GetDefaultDecorator() const override { return SNew(SBorder).Tag("Decorator").Padding(FMargin(16.0f, 10.0f)); }
    void OnDrop(bool bDropWasHandled, const FPointerEvent&) override { Results.Add(bDropWasHandled); }

    // One entry for each OnDrop call. Comparing with a one-element array therefore checks the
    // handled flag and also that the drag ended exactly once.
    TArray<bool> Results;
};

// Derives straight from FDragDropOperation, beside FGameDragDropOperation and not below it, so the
// type checks have a negative case.
class FOtherOperation : public FDragDropOperation
{
    VASTREL_DRAG_DROP_TYPE(FOtherOperation, FDragDropOperation)
};

struct FDragScene
{
    // Both widgets write to this one log through its address, and their lines are told apart by
    // the name in front, as in "Source:DragDetected".
    TArray<FString> Log;
    TSharedPtr<SRecordingWidget> Source;
    TSharedPtr<SRecordingWidget> Target;
    TSharedPtr<FSlotDragOperation> Operation = MakeShared<FSlotDragOperation>();

    // A source card at the top-left, a drop target at the bottom-right.
    explicit FDragScene(FWidgetDriver& Driver, bool bTargetAccepts = true)
    {
        Driver.Add(SNew(SOverlay)
                   + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(Source, SRecordingWidget).Name("Source").Log(&Log).DetectsDrag(true)]
                   + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom)[SAssignNew(Target, SRecordingWidget).Name("Target").Log(&Log).AcceptsDrop(bTargetAccepts)]);
        // MakeShared runs only the C++ constructor, so Construct is called by hand before the
        // source gets the operation to begin.
        Operation->Construct();
        Source->OperationToBegin = Operation;
    }
    // Compares whole lines, so counting "Target:Drop" does not pick up "Target:DragOver".
    int32 Count(const char* Line) const { return Log.FilterByPredicate([Line](const FString& Each) { return Each == Line; }).Num(); }
};
} // namespace

TEST(UIDragDrop, OperationsKnowTheirTypeChain)
{
    const FSlotDragOperation Slot;
    const FOtherOperation Other;
    EXPECT_TRUE(Slot.IsOfType<FSlotDragOperation>());
    EXPECT_TRUE(Slot.IsOfType<FGameDragDropOperation>());
    EXPECT_TRUE(Slot.IsOfType<FDragDropOperation>());
    // The two operations share only the root type, so neither the slot type nor the game type may
    // match here.
    EXPECT_FALSE(Other.IsOfType<FSlotDragOperation>());
    EXPECT_FALSE(Other.IsOfType<FGameDragDropOperation>());
}

TEST(UIDragDrop, ADragStartsOnlyPastTheTriggerDistance)
{
    struct FCase
    {
        double Distance;
        bool bStarts;
    };
    // The distances sit on both sides of the limit: 4 pixels do not start a drag, while exactly 5
    // do, so the limit itself counts as dragging.
    const FCase Cases[] = {{4.0, false}, {5.0, true}, {40.0, true}};
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        FDragScene Scene(Driver);
        Driver.Press(FVector2D(50.0, 50.0));
        Driver.MoveTo(FVector2D(50.0 + Case.Distance, 50.0));
        EXPECT_EQ(FSlateApplication::Get().IsDragDropping(), Case.bStarts) << Case.Distance;
        EXPECT_EQ(Scene.Count("Source:DragDetected"), Case.bStarts ? 1 : 0) << Case.Distance;
        // Released where the pointer already is, so the release adds no travel of its own. Whether
        // or not a drag began, none may be left afterwards.
        Driver.Release(FVector2D(50.0 + Case.Distance, 50.0));
        EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
    }
}

TEST(UIDragDrop, ADropOnATargetIsHandledAndTheDecoratorFollowsTheCursor)
{
    FWidgetDriver Driver;
    FDragScene Scene(Driver);
    Driver.Press(FVector2D(50.0, 50.0));
    // One move takes the pointer from the press to far past the trigger distance, so the drag is
    // already running when the next line asks.
    Driver.MoveTo(FVector2D(400.0, 300.0));
    ASSERT_TRUE(FSlateApplication::Get().IsDragDropping());
    const TSharedPtr<SWidget>& Decorator = Scene.Operation->GetDecorator();
    ASSERT_TRUE(Decorator);
    // The decorator keeps a fixed offset of 12 pixels right of and below the cursor: 400 + 12 =
    // 412 and 300 + 12 = 312. The longer move below has to give the same offset.
    EXPECT_EQ(Decorator->GetPaintSpaceGeometry().GetAbsolutePosition(), FVector2D(412.0, 312.0));
    Driver.MoveTo(FVector2D(1000.0, 700.0));
    EXPECT_EQ(Decorator->GetPaintSpaceGeometry().GetAbsolutePosition(), FVector2D(1012.0, 712.0));

    // Both points lie over the target in the bottom-right corner. That gives one enter but an over
    // for each of the two moves, and the release at the second point adds no third.
    Driver.MoveTo(FVector2D(1870.0, 1030.0));
    Driver.MoveTo(FVector2D(1860.0, 1030.0));
    Driver.Release(FVector2D(1860.0, 1030.0));
    EXPECT_EQ(Scene.Count("Target:DragEnter"), 1);
    EXPECT_EQ(Scene.Count("Target:DragOver"), 2);
    EXPECT_EQ(Scene.Count("Target:Drop"), 1);
    // The cursor never moves off the target, so this leave comes from the end of the drag and not
    // from a move.
    EXPECT_EQ(Scene.Count("Target:DragLeave"), 1);
    EXPECT_EQ(Scene.Operation->Results, TArray<bool>{true});
    EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
    // No decorator is painted once the drag is over.
    Driver.Tick();
    EXPECT_NE(Decorator->GetLastPaintFrame(), Driver.Viewport().GetFrameNumber());
}

TEST(UIDragDrop, ADragThatEndsOverNothingOrIsRefusedCancels)
{
    struct FCase
    {
        const char* Name;
        bool bTargetAccepts;
        FVector2D ReleaseAt;
    };
    const FCase Cases[] = {
        {"over empty space", true, FVector2D(900.0, 500.0)},
        {"over a target that refuses", false, FVector2D(1860.0, 1030.0)},
    };
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        FRecordingInputTarget Game;
        // Set before the drag begins, so that a key that slipped through at any point of it would
        // show up in Game.Keys.
        Driver.Viewport().SetInputTarget(&Game);
        FDragScene Scene(Driver, Case.bTargetAccepts);
        Driver.Drag(FVector2D(50.0, 50.0), Case.ReleaseAt, 6);
        // Both cases must end the same way: one OnDrop call with false, whether there was no
        // target below or one that turned the drop down.
        EXPECT_EQ(Scene.Operation->Results, TArray<bool>{false}) << Case.Name;
        EXPECT_FALSE(FSlateApplication::Get().IsDragDropping()) << Case.Name;
        // The drag kept the pointer from the game: its moves and its release went to the drag.
        EXPECT_TRUE(Game.Keys.IsEmpty()) << Case.Name;
    }
}

TEST(UIDragDrop, CancellingFromCodeEndsTheDragUnhandled)
{
    FWidgetDriver Driver;
    FDragScene Scene(Driver);
    Driver.Press(FVector2D(50.0, 50.0));
    Driver.MoveTo(FVector2D(300.0, 300.0));
    // Cancels while the button is still held, so the release further down arrives with no drag
    // left to end.
    FSlateApplication::Get().CancelDragDrop();
    EXPECT_EQ(Scene.Operation->Results, TArray<bool>{false});
    Driver.Release(FVector2D(300.0, 300.0));
    // The late release must not report a second outcome; the single false from the cancel stays
    // the only entry.
    EXPECT_EQ(Scene.Operation->Results.Num(), 1);
}
