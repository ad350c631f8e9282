// Input routing: hit testing through visibility modes, bubbling, capture, hover, keys along the focus path,
// focus causes, and what the widgets leave reaching the game.
#include "RecordingWidget.h"
#include "WidgetDriver.h"

#include "UI/SBox.h"
#include "UI/SOverlay.h"
#include "UI/SlateApplication.h"

#include <gtest/gtest.h>

namespace
{
// The tests lay recorders out in viewport layers, send pointer and key input through a driver, and
// compare the shared log with the lines expected. Where the game side matters, a recording input
// target is attached to the viewport and shows what the widgets left. Recorders are 100x100 and
// usually sit in a corner, so (50, 50) hits a top-left one and (900, 900) hits nothing. After a
// change of visibility the tests call Tick before the next click, so that the click is routed
// against the new state.
TSharedRef<SRecordingWidget> Recorder(const char* Name, TArray<FString>& Log, bool bHandles = true, FVector2D Size = FVector2D(100.0, 100.0))
{
    return SNew(SRecordingWidget).Name(FString(Name)).Log(&Log).Handles(bHandles).Size(Size);
}

// A 100x100 recorder at the top-left corner of a layer.
TSharedRef<SWidget> Corner(const TSharedRef<SWidget>& Content)
{
    // Left and top alignment keep the content at its desired size. A filling slot would stretch it
    // over the layer, and clicks meant to miss it would hit.
    return SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Content];
}

// Matches the end of the line with the colon included, so "Enter" finds "A:Enter" but not
// "A:DragEnter". Two-part events such as "Key:Q" work as well, and the order of the log is kept.
TArray<FString> Only(const TArray<FString>& Log, const char* Event)
{
    return Log.FilterByPredicate([Event](const FString& Line) { return Line.EndsWith(FString(":") + Event); });
}
} // namespace

// Each case clicks twice: first with the mode set on the Cover recorder alone, then with a mode
// set on the overlay that holds both Cover and Child.
TEST(UIRouting, AClickReachesTheTopWidgetAndPassesThroughHitTestInvisibleLayers)
{
    struct FCase
    {
        EVisibility CoverVisibility;
        bool bCoverChildHandles;
        FString ExpectedFirst;
    };
    // Bottom: a handling recorder. Top: an overlay ("Cover", itself a recorder in its first slot) with a
    // small recorder ("Child") in a far corner, so a click at (50, 50) is over Cover but not Child.
    const FCase Cases[] = {
        {EVisibility::Visible, true, "Cover:Down"},
        {EVisibility::HitTestInvisible, true, "Bottom:Down"},
        {EVisibility::SelfHitTestInvisible, true, "Bottom:Down"},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Log;
        FWidgetDriver Driver;
        Driver.Add(Corner(Recorder("Bottom", Log)), 0);
        TSharedPtr<SOverlay> Cover;
        Driver.Add(SAssignNew(Cover, SOverlay)
                       + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(400.0f).HeightOverride(400.0f)
                                                                                   [Recorder("Cover", Log)]]
                       + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(300.0f, 300.0f, 0.0f, 0.0f))[Recorder("Child", Log)],
                   1);
        // The first GetChildAt gives the 400x400 box in the first slot, the second the Cover
        // recorder inside it. The overlay itself keeps its own visibility for this click.
        Cover->GetChildAt(0)->GetChildAt(0)->SetVisibility(Case.CoverVisibility);
        Driver.Tick();
        Driver.Click(FVector2D(50.0, 50.0));
        ASSERT_FALSE(Only(Log, "Down").IsEmpty());
        // The first Down line names the widget that got the press first. It handles the press, so
        // nothing beneath it is asked.
        EXPECT_EQ(Only(Log, "Down")[0], Case.ExpectedFirst) << Case.CoverVisibility.ToString();

        // The child of a self-hit-test-invisible parent is still hit; under a hit-test-invisible one it is not.
        Log.Reset();
        // The mode moves to the overlay, and Visible is replaced by SelfHitTestInvisible. Two of
        // the three cases therefore expect Child to be hit, and the HitTestInvisible one does not.
        Cover->SetVisibility(Case.CoverVisibility == EVisibility::Visible ? EVisibility::SelfHitTestInvisible : Case.CoverVisibility);
        Driver.Tick();
        // Child is padded to (300, 300) and is 100 wide and high, so (350, 350) is its centre.
        // Bottom ends at 100 and cannot take this click.
        Driver.Click(FVector2D(350.0, 350.0));
        // When the whole overlay is skipped, no recorder lies under the point and the list is
        // empty, so the emptiness check has to come before the [0].
        const bool bChildHit = !Only(Log, "Down").IsEmpty() && Only(Log, "Down")[0] == "Child:Down";
        EXPECT_EQ(bChildHit, Case.CoverVisibility != EVisibility::HitTestInvisible) << Case.CoverVisibility.ToString();
    }
}

TEST(UIRouting, UnhandledPointerEventsBubbleToParentsThenToTheGame)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    FRecordingInputTarget Game;
    Driver.Viewport().SetInputTarget(&Game);
    TSharedPtr<SRecordingWidget> Leaf;
    // The recorder's parent box is a plain widget: it answers nothing, so the event goes on past it.
    Driver.Add(Corner(SNew(SBox)[SAssignNew(Leaf, SRecordingWidget).Name("Leaf").Log(&Log).Handles(false)]));
    // The leaf refuses the press, yet the click reports true because the game side took it.
    EXPECT_TRUE(Driver.Click(FVector2D(10.0, 10.0)));
    EXPECT_TRUE(Driver.Wheel(FVector2D(10.0, 10.0), 1.0f));
    // A single Down line shows that the leaf was asked once, on the way up, before the press went
    // to the game.
    EXPECT_EQ(Only(Log, "Down"), TArray<FString>{"Leaf:Down"});
    EXPECT_EQ(Game.Keys, (TArray<FString>{"LeftMouseButton:Pressed", "LeftMouseButton:Released"}));
    EXPECT_EQ(Game.Wheels, TArray<float>{1.0f});

    // A widget that handles the press keeps it, and its release, from the game.
    Game.Keys.Reset();
    // The same corner at a higher Z order puts Top over the leaf, so the same point now reaches a
    // recorder that handles both press and release.
    Driver.Add(Corner(Recorder("Top", Log)), 5);
    Driver.Click(FVector2D(10.0, 10.0));
    EXPECT_TRUE(Game.Keys.IsEmpty());
}

TEST(UIRouting, InputModesDecideWhatReachesWidgetsAndTheGame)
{
    struct FCase
    {
        const char* Mode;
        FViewportInputPolicy Policy;
        bool bWidgetGetsClick;
        bool bWidgetGetsKey;
        int32 GameEvents;
    };
    // GameAndUI stays as constructed, so its case tests the default policy. The other two differ
    // from it only in the flags set below.
    FViewportInputPolicy GameOnly, UIOnly, GameAndUI;
    GameOnly.bWidgetsReceiveKeys = false;
    GameOnly.bShowMouseCursor = false;
    UIOnly.bGameReceivesInput = false;
    const FCase Cases[] = {
        // Press and release of the click, then of the key; the widget handles what it gets.
        {"GameOnly", GameOnly, false, false, 4},
        {"UIOnly", UIOnly, true, true, 0},
        {"GameAndUI", GameAndUI, true, true, 0},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Log;
        FWidgetDriver Driver;
        FRecordingInputTarget Game;
        // Set before the target is attached, so the viewport does not see the default policy
        // first.
        Game.Policy = Case.Policy;
        Driver.Viewport().SetInputTarget(&Game);
        TSharedPtr<SRecordingWidget> Widget = SNew(SRecordingWidget).Name("W").Log(&Log).Focusable(true);
        Driver.Add(Corner(Widget));
        // Focus is given in every case, GameOnly included, so a missing key line there comes from
        // the policy and not from a lack of focus.
        FSlateApplication::Get().SetKeyboardFocus(Widget);
        Driver.Click(FVector2D(10.0, 10.0));
        Driver.Key(EKeys::Q);
        EXPECT_EQ(!Only(Log, "Down").IsEmpty(), Case.bWidgetGetsClick) << Case.Mode;
        EXPECT_EQ(!Only(Log, "Key:Q").IsEmpty(), Case.bWidgetGetsKey) << Case.Mode;
        EXPECT_EQ(Game.Keys.Num(), Case.GameEvents) << Case.Mode;
        EXPECT_EQ(Driver.Viewport().IsMouseCursorVisible(), Case.Policy.bShowMouseCursor) << Case.Mode;
    }
}

TEST(UIRouting, CaptureSurvivesThePointerLeavingTheWidget)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    FRecordingInputTarget Game;
    Driver.Viewport().SetInputTarget(&Game);
    TSharedPtr<SRecordingWidget> Handle;
    Driver.Add(Corner(SAssignNew(Handle, SRecordingWidget).Name("Handle").Log(&Log).CapturesMouse(true)));
    // In the 1920x1080 viewport Other covers x 1820 to 1920 and y 980 to 1080, so the later move
    // to (1880, 1040) lands right on it.
    Driver.Add(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom)[Recorder("Other", Log)], 1);

    Driver.Press(FVector2D(50.0, 50.0));
    EXPECT_TRUE(Handle->HasMouseCapture());
    // Taken after the press, so moves that reached the game earlier do not count against the
    // capture.
    const int32 GameMovesBefore = Game.Moves;
    Driver.MoveTo(FVector2D(1000.0, 600.0));
    Driver.MoveTo(FVector2D(1880.0, 1040.0));
    EXPECT_TRUE(Handle->HasMouseCapture());
    // The two MoveTo calls below the capture give two lines, and one more move was logged besides
    // them. The next check shows that none of the three went to Other.
    EXPECT_EQ(Only(Log, "Move").Num(), 3);
    EXPECT_TRUE(Only(Log, "Move").FindByPredicate([](const FString& Line) { return Line.StartsWith("Other"); }) == nullptr);
    // The captor answers moves as handled while it has both flags set, so none is left for the
    // game.
    EXPECT_EQ(Game.Moves, GameMovesBefore);
    // Hover follows the pointer off the captor: it left, and nothing else was entered meanwhile.
    EXPECT_FALSE(Handle->IsHovered());
    EXPECT_TRUE(Only(Log, "Enter").FindByPredicate([](const FString& Line) { return Line.StartsWith("Other"); }) == nullptr);

    Driver.Release(FVector2D(1880.0, 1040.0));
    // The pointer is over Other at this moment, but the release still goes to the captor.
    EXPECT_EQ(Only(Log, "Up"), TArray<FString>{"Handle:Up"});
    EXPECT_FALSE(Handle->HasMouseCapture());
    // Giving the capture up in the reply also sends the lost notice, and sends it once.
    EXPECT_EQ(Only(Log, "CaptureLost").Num(), 1);
}

TEST(UIRouting, ACaptorThatIsNoLongerPaintedLosesTheCapture)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    TSharedPtr<SRecordingWidget> Handle;
    TSharedRef<SWidget> Layer = Corner(SAssignNew(Handle, SRecordingWidget).Name("Handle").Log(&Log).CapturesMouse(true));
    Driver.Add(Layer);
    Driver.Press(FVector2D(50.0, 50.0));
    ASSERT_TRUE(Handle->HasMouseCapture());
    // Handle still holds a reference, so the widget outlives its removal. The capture must end
    // because the widget is no longer painted, not because it was destroyed.
    Driver.Viewport().RemoveViewportWidgetContent(Layer);
    // The loss is checked after a further frame, since it takes a frame without the widget to
    // notice that it is gone.
    Driver.Tick();
    EXPECT_FALSE(Handle->HasMouseCapture());
    EXPECT_EQ(Only(Log, "CaptureLost").Num(), 1);
}

TEST(UIRouting, HoverEntersAndLeavesAlongThePath)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    Driver.Add(SNew(SOverlay)
               + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Recorder("A", Log)]
               + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Top)[Recorder("B", Log)]);
    Driver.MoveTo(FVector2D(50.0, 50.0));
    // Still inside A, so this move must not log a second Enter.
    Driver.MoveTo(FVector2D(60.0, 50.0));
    // B covers x 1820 to 1920 at the top edge. Going straight from A to B logs the leave before
    // the enter.
    Driver.MoveTo(FVector2D(1870.0, 50.0));
    // Over neither recorder, so B is left and nothing is entered.
    Driver.MoveTo(FVector2D(900.0, 500.0));
    EXPECT_EQ(Log.FilterByPredicate([](const FString& Line) { return Line.EndsWith("Enter") || Line.EndsWith("Leave"); }),
              (TArray<FString>{"A:Enter", "A:Leave", "B:Enter", "B:Leave"}));
}

TEST(UIRouting, KeysPreviewFromTheRootThenBubbleFromTheFocusedWidget)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    FRecordingInputTarget Game;
    Driver.Viewport().SetInputTarget(&Game);
    TSharedPtr<SRecordingWidget> Outer, Inner;
    // Recorders have no slots: Inner is linked below Outer by hand, and routing follows parent links.
    Driver.Add(Corner(SAssignNew(Outer, SRecordingWidget).Name("Outer").Log(&Log)));
    // Inner refuses keys so that they bubble on to Outer, and it must be focusable for the focus
    // request below to succeed.
    Inner = SNew(SRecordingWidget).Name("Inner").Log(&Log).Handles(false).Focusable(true);
    Inner->AssignParentWidget(Outer);
    Driver.Tick();
    ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Inner, EFocusCause::SetDirectly));
    Driver.KeyDown(EKeys::E);
    // "Key" matches both the preview and the normal lines. The preview runs from Outer down to
    // Inner, then the key climbs from Inner to Outer, which handles it and so keeps it from the
    // game.
    EXPECT_EQ(Log.FilterByPredicate([](const FString& Line) { return Line.Contains("Key"); }),
              (TArray<FString>{"Outer:PreviewKey", "Inner:PreviewKey", "Inner:Key:E", "Outer:Key:E"}));
    EXPECT_TRUE(Game.Keys.IsEmpty());
}

TEST(UIRouting, FocusMovesWithCausesAndClicksOnNothingClearIt)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    TSharedPtr<SRecordingWidget> Field;
    // Field refuses the press, so the test also shows that a click can give focus to a focusable
    // widget that does not handle it.
    Driver.Add(Corner(SAssignNew(Field, SRecordingWidget).Name("Field").Log(&Log).Handles(false).Focusable(true)));
    Driver.Click(FVector2D(50.0, 50.0));
    EXPECT_TRUE(Field->HasKeyboardFocus());
    // No widget lies at this point. The focus is lost with cause Mouse, as the second expected
    // line shows.
    Driver.Click(FVector2D(900.0, 900.0));
    EXPECT_FALSE(Field->HasKeyboardFocus());
    FSlateApplication::Get().SetKeyboardFocus(Field, EFocusCause::SetDirectly);
    FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
    EXPECT_EQ(Log.FilterByPredicate([](const FString& Line) { return Line.Contains("Focus"); }),
              (TArray<FString>{FString::Printf("Field:Focus:%d", int(EFocusCause::Mouse)), FString::Printf("Field:FocusLost:%d", int(EFocusCause::Mouse)),
                               FString::Printf("Field:Focus:%d", int(EFocusCause::SetDirectly)),
                               FString::Printf("Field:FocusLost:%d", int(EFocusCause::Cleared))}));
}

TEST(UIRouting, HigherZOrderDrawsOnTopAndGetsThePointerFirst)
{
    TArray<FString> Log;
    FWidgetDriver Driver;
    // The layers are added in the order 900, 1001, 100, so neither adding order nor its reverse
    // would give the expected result.
    Driver.Add(Corner(Recorder("Nine", Log)), 900);
    Driver.Add(Corner(Recorder("Ten", Log)), 1001);
    Driver.Add(Corner(Recorder("Low", Log)), 100);
    Driver.Click(FVector2D(50.0, 50.0));
    // Ten handles the press, so the two recorders under it at the same spot log nothing.
    EXPECT_EQ(Only(Log, "Down"), TArray<FString>{"Ten:Down"});
    // Paint order, bottom first.
    TArray<FString> Painted;
    // FindAll returns widgets in the order they were painted, so the names give the Z order from
    // low to high.
    for (const TSharedPtr<SRecordingWidget>& Widget : Driver.FindAll<SRecordingWidget>()) Painted.Add(Widget->GetDisplayString());
    EXPECT_EQ(Painted, (TArray<FString>{"Low", "Nine", "Ten"}));
}
