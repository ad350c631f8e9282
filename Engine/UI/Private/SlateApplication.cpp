/*
 * Routes mouse, key and text input to widgets and keeps the state shared between events: focus,
 * mouse capture, hover, pressed buttons and the running drag. A route builds a path from the
 * target widget up to the root, offers the event along it until a widget handles it, then applies
 * the returned reply, which may move focus or capture or start a drag. While a drag runs, mouse
 * input feeds the drag instead of the ordinary handlers. Widgets are remembered through weak
 * pointers, so each use locks them first, and after painting, widgets that were not drawn lose
 * capture, focus and hover.
 */
#include "UI/SlateApplication.h"

#include "HitTestList.h"
#include "UI/DragDropOperation.h"
#include "UI/Widget.h"

namespace
{
using FWidgetPath = TArray<TSharedPtr<SWidget>>;

// Deepest first.
FWidgetPath PathFrom(TSharedPtr<SWidget> Leaf)
{
    // The strong references keep every widget on the path alive while handlers run, even if one of
    // them removes another from the tree. A null leaf gives an empty path, which the callers treat
    // as nothing hit.
    FWidgetPath Path;
    for (; Leaf; Leaf = Leaf->GetParentWidget()) Path.Add(Leaf);
    return Path;
}

bool IsEnabledInTree(const SWidget& Widget)
{
    // A widget counts as enabled only if all its ancestors are too, so disabling a panel disables
    // its whole content.
    for (const SWidget* Walk = &Widget; Walk;)
    {
        if (!Walk->IsEnabled()) return false;
        const TSharedPtr<SWidget> Parent = Walk->GetParentWidget();
        Walk = Parent.get();
    }
    return true;
}

template <typename CallType> FReply Bubble(const FWidgetPath& Path, CallType&& Call)
{
    for (const TSharedPtr<SWidget>& Widget : Path)
    {
        // A disabled widget is skipped, not a barrier: with a button inside a disabled panel
        // inside an enabled window, both button and panel are passed over and the window still
        // gets the event.
        if (!IsEnabledInTree(*Widget)) continue;
        FReply Reply = Call(*Widget);
        if (Reply.IsEventHandled()) return Reply;
    }
    return FReply::Unhandled();
}

bool Contains(const TArray<TWeakPtr<SWidget>>& Path, const SWidget* Widget)
{
    return Path.ContainsByPredicate([Widget](const TWeakPtr<SWidget>& Each) { return Each.lock().get() == Widget; });
}

bool Contains(const FWidgetPath& Path, const SWidget* Widget)
{
    return Path.ContainsByPredicate([Widget](const TSharedPtr<SWidget>& Each) { return Each.get() == Widget; });
}

TArray<TWeakPtr<SWidget>> ToWeak(const FWidgetPath& Path)
{
    TArray<TWeakPtr<SWidget>> Weak;
    for (const TSharedPtr<SWidget>& Widget : Path) Weak.Add(Widget);
    return Weak;
}

// Splits the UTF-16 text into code points, keeping surrogate pairs whole.
TArray<FString> SplitCodePoints(const FString& Text)
{
    TArray<FString> Points;
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        // A high surrogate without a low one after it is emitted alone as a single unit, so
        // malformed text still advances and loses nothing.
        const bool bPair = FChar::IsHighSurrogate(Text[Index]) && FChar::IsLowSurrogate(Text.GetCharAt(Index + 1));
        Points.Add(Text.Mid(Index, bPair ? 2 : 1));
        if (bPair) ++Index;
    }
    return Points;
}
} // namespace

FSlateApplication& FSlateApplication::Get()
{
    static FSlateApplication Application;
    return Application;
}

void FSlateApplication::Reset()
{
    // The drag is ended first so that the operation and the widgets under it get their closing
    // calls. Capture loss is also announced, whereas focus and hover are dropped below without any
    // event.
    if (DragDrop) CancelDragDrop();
    ReleaseMouseCapture();
    FocusedWidget.reset();
    for (const TWeakPtr<SWidget>& Weak : HoverPath)
    {
        if (const TSharedPtr<SWidget> Widget = Weak.lock()) Widget->bIsHovered = false;
    }
    HoverPath.Reset();
    DragHoverPath.Reset();
    DragDetector.reset();
    PressedButtons.Reset();
    ModifierKeys = FModifierKeysState();
}

// --- focus

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& Widget, EFocusCause Cause)
{
    // Null is a request to clear the focus, and it counts as success.
    if (!Widget)
    {
        ClearKeyboardFocus(Cause);
        return true;
    }
    // A refusal leaves the current focus where it was.
    if (!Widget->SupportsKeyboardFocus()) return false;
    const TSharedPtr<SWidget> Old = FocusedWidget.lock();
    if (Old == Widget) return true;
    // Assigned before the old widget is told, so its handler already sees the new focus and can
    // override it.
    FocusedWidget = Widget;
    if (Old) Old->OnFocusLost(FFocusEvent(Cause));
    // The old widget's handler may have moved focus on; only a focus that stuck is announced.
    if (FocusedWidget.lock() != Widget) return false;
    const FReply Reply = Widget->OnFocusReceived(Widget->GetPaintSpaceGeometry(), FFocusEvent(Cause));
    // The reply may itself move focus again, so a true result means the widget received focus, not
    // that it still holds it. With no pointer event, this reply cannot start a drag.
    if (Reply.IsEventHandled()) ProcessReply(Reply, nullptr);
    return true;
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause Cause)
{
    // Locked before the reset so the old widget can still be notified, and reset before the call
    // so its handler finds no focus set.
    const TSharedPtr<SWidget> Old = FocusedWidget.lock();
    FocusedWidget.reset();
    if (Old) Old->OnFocusLost(FFocusEvent(Cause));
}

bool FSlateApplication::IsTextInputActive() const
{
    const TSharedPtr<SWidget> Focused = GetKeyboardFocusedWidget();
    return Focused && Focused->AcceptsTextInput();
}

TArray<TSharedPtr<SWidget>> FSlateApplication::GetFocusPath() const
{
    return PathFrom(GetKeyboardFocusedWidget());
}

// --- capture

void FSlateApplication::SetMouseCaptor(const TSharedPtr<SWidget>& Widget)
{
    const TSharedPtr<SWidget> Old = MouseCaptor.lock();
    if (Old == Widget) return;
    // The new captor is in place before the old one hears of the loss, so a handler that queries
    // capture sees the new state. Null means no captor.
    MouseCaptor = Widget;
    if (Old) Old->OnMouseCaptureLost(FCaptureLostEvent());
}

void FSlateApplication::ReleaseMouseCapture()
{
    SetMouseCaptor(nullptr);
}

// --- clipboard

void FSlateApplication::ClipboardCopy(const FString& Text)
{
    // The local string is used only while no handler is installed. Copy and paste test their own
    // handler separately, so installing just one would make them use different stores.
    if (CopyHandler) CopyHandler(Text);
    else LocalClipboard = Text;
}

FString FSlateApplication::ClipboardPaste() const
{
    return PasteHandler ? PasteHandler() : LocalClipboard;
}

void FSlateApplication::SetClipboardHandlers(TFunction<void(const FString&)> Copy, TFunction<FString()> Paste)
{
    CopyHandler = std::move(Copy);
    PasteHandler = std::move(Paste);
}

// --- replies

FPointerEvent FSlateApplication::MakePointerEvent(const FVector2D& Position, const FVector2D& LastPosition, const FKey& Button, float WheelDelta) const
{
    // Reads the current pressed buttons and modifiers, so callers must update PressedButtons
    // before building an event.
    return FPointerEvent(Position, LastPosition, PressedButtons, Button, WheelDelta, ModifierKeys);
}

void FSlateApplication::ProcessReply(const FReply& Reply, const FPointerEvent* Pointer)
{
    // Within one reply, setting a captor wins over releasing it, and naming a focus recipient wins
    // over clearing focus.
    if (Reply.GetMouseCaptor()) SetMouseCaptor(Reply.GetMouseCaptor());
    else if (Reply.ShouldReleaseMouse()) ReleaseMouseCapture();

    if (Reply.GetFocusRecipient()) SetKeyboardFocus(Reply.GetFocusRecipient(), Reply.GetFocusCause());
    else if (Reply.ShouldClearFocus()) ClearKeyboardFocus(Reply.GetFocusCause());

    // Arms detection only: the drag begins later, once the cursor has moved far enough from the
    // position stored here.
    if (Reply.GetDragDetector())
    {
        DragDetector = Reply.GetDragDetector();
        DragDetectButton = Reply.GetDetectDragButton();
        DragStartPos = CursorPos;
    }
    // Kept last because BeginDragDrop releases capture and disarms the detector, which overrides
    // whatever the same reply asked for above. Callers pass a null Pointer where a reply must not
    // start a drag.
    if (Reply.GetDragDropContent() && Pointer) BeginDragDrop(Reply.GetDragDropContent(), *Pointer);
}

// --- pointer routing

TArray<TSharedPtr<SWidget>> FSlateApplication::GetPathUnderCursor(const FHitTestList& Hits, const FVector2D& Position) const
{
    // Capture overrides the hit test, so the captor gets events even when the cursor is far
    // outside it.
    if (const TSharedPtr<SWidget> Captor = GetMouseCaptor()) return PathFrom(Captor);
    return PathFrom(Hits.FindTopWidget(Position));
}

bool FSlateApplication::RouteMouseButtonDown(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button)
{
    const FVector2D Last = CursorPos;
    CursorPos = Position;
    PressedButtons.AddUnique(Button);
    // The press is recorded but not delivered while a drag runs.
    if (DragDrop) return true;

    const FPointerEvent Event = MakePointerEvent(Position, Last, Button, 0.0f);
    const FWidgetPath Path = GetPathUnderCursor(Hits, Position);
    const FReply Reply = Bubble(Path, [&Event](SWidget& Widget) { return Widget.OnMouseButtonDown(Widget.GetPaintSpaceGeometry(), Event); });
    const TSharedPtr<SWidget> FocusBefore = GetKeyboardFocusedWidget();
    if (Reply.IsEventHandled()) ProcessReply(Reply, &Event);
    // Click-to-focus is a fallback: it applies only when the reply neither named nor cleared focus
    // and applying it left the focus unchanged. An unhandled press takes this route too.
    if (!Reply.GetFocusRecipient() && !Reply.ShouldClearFocus() && GetKeyboardFocusedWidget() == FocusBefore)
    {
        // The path runs from the deepest widget outward, so the first match is the innermost
        // focusable one. A press on nothing focusable clears the focus.
        const TSharedPtr<SWidget>* Focusable = Path.FindByPredicate(
            [](const TSharedPtr<SWidget>& Widget) { return Widget->SupportsKeyboardFocus() && IsEnabledInTree(*Widget); });
        if (Focusable) SetKeyboardFocus(*Focusable, EFocusCause::Mouse);
        else ClearKeyboardFocus(EFocusCause::Mouse);
    }
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteMouseButtonUp(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button)
{
    const FVector2D Last = CursorPos;
    CursorPos = Position;
    // Removed before the event is built, so the event no longer lists the released button as
    // pressed.
    PressedButtons.Remove(Button);
    // Releasing the watched button before the trigger distance is reached makes the gesture a
    // click, so detection is disarmed.
    if (Button == DragDetectButton) DragDetector.reset();
    const FPointerEvent Event = MakePointerEvent(Position, Last, Button, 0.0f);
    if (DragDrop)
    {
        // The drop replaces the ordinary button-up, which no widget receives.
        FinishDragDrop(&Hits, Event);
        return true;
    }
    const FReply Reply =
        Bubble(GetPathUnderCursor(Hits, Position), [&Event](SWidget& Widget) { return Widget.OnMouseButtonUp(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, &Event);
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteMouseDoubleClick(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button)
{
    if (DragDrop) return true;
    const FPointerEvent Event = MakePointerEvent(Position, CursorPos, Button, 0.0f);
    const FReply Reply = Bubble(GetPathUnderCursor(Hits, Position),
                                [&Event](SWidget& Widget) { return Widget.OnMouseButtonDoubleClick(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, &Event);
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteMouseMove(const FHitTestList& Hits, const FVector2D& Position)
{
    const FVector2D Last = CursorPos;
    CursorPos = Position;
    const FPointerEvent Event = MakePointerEvent(Position, Last, FKey(), 0.0f);
    if (DragDrop)
    {
        MoveDragDrop(Hits, Event);
        return true;
    }
    // May start a drag through the reply, so DragDrop is tested again below. That way the move
    // that triggers the drag also delivers its first enter and over calls.
    DetectDrag(Event);
    if (DragDrop)
    {
        MoveDragDrop(Hits, Event);
        return true;
    }

    const TSharedPtr<SWidget> Captor = GetMouseCaptor();
    const FWidgetPath Path = PathFrom(Captor ? Captor : Hits.FindTopWidget(Position));
    // A captor keeps receiving moves when the cursor leaves its area, but it no longer counts as
    // hovered: the empty path sends leave to everything that was hovered.
    UpdateHover(Captor && !Captor->GetPaintSpaceGeometry().IsUnderLocation(Position) ? FWidgetPath() : Path, Event);
    const FReply Reply = Bubble(Path, [&Event](SWidget& Widget) { return Widget.OnMouseMove(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, &Event);
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteMouseWheel(const FHitTestList& Hits, const FVector2D& Position, float Delta)
{
    if (DragDrop) return true;
    const FPointerEvent Event = MakePointerEvent(Position, CursorPos, FKey(), Delta);
    const FReply Reply =
        Bubble(GetPathUnderCursor(Hits, Position), [&Event](SWidget& Widget) { return Widget.OnMouseWheel(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, &Event);
    return Reply.IsEventHandled();
}

TSharedPtr<SWidget> FSlateApplication::FindHoveredToolTipOwner() const
{
    for (const TWeakPtr<SWidget>& Weak : HoverPath)
    {
        // The stored path is deepest first, so the innermost widget with tooltip text wins over
        // its ancestors.
        const TSharedPtr<SWidget> Widget = Weak.lock();
        if (Widget && !Widget->GetToolTipText().IsEmpty()) return Widget;
    }
    return nullptr;
}

void FSlateApplication::UpdateHover(const TArray<TSharedPtr<SWidget>>& Path, const FPointerEvent& Event)
{
    for (const TWeakPtr<SWidget>& Weak : HoverPath)
    {
        const TSharedPtr<SWidget> Widget = Weak.lock();
        // Only the difference between the old and new paths is notified. Moving from one button to
        // another in the same panel sends one leave and one enter, and the panel gets neither.
        if (!Widget || Contains(Path, Widget.get())) continue;
        Widget->bIsHovered = false;
        Widget->OnMouseLeave(Event);
    }
    // Enter from the outside in.
    for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
    {
        SWidget& Widget = *Path[Index];
        if (Contains(HoverPath, &Widget)) continue;
        // The flag is set before the call, so the handler already sees itself as hovered; the
        // leave branch clears it before its call in the same way.
        Widget.bIsHovered = true;
        Widget.OnMouseEnter(Widget.GetPaintSpaceGeometry(), Event);
    }
    // Replaced only after both loops, because each compares against the previous path.
    HoverPath = ToWeak(Path);
}

// --- drag and drop

void FSlateApplication::DetectDrag(const FPointerEvent& Event)
{
    const TSharedPtr<SWidget> Detector = DragDetector.lock();
    if (!Detector) return;
    // The watched button is no longer down, so the pending gesture is dropped.
    if (!PressedButtons.Contains(DragDetectButton))
    {
        DragDetector.reset();
        return;
    }
    // Measured in a straight line from the armed position, not summed along the way, so jitter
    // around the start does not trigger a drag.
    if (FVector2D::Distance(DragStartPos, Event.GetScreenSpacePosition()) < DragTriggerDistance) return;
    // Disarmed before the call, so one gesture asks the widget only once.
    DragDetector.reset();
    // The press position is given as the last position, so the handler sees the whole distance
    // moved since the press. Passing this event on to ProcessReply is what lets the reply begin
    // the drag.
    const FPointerEvent DragEvent(Event.GetScreenSpacePosition(), DragStartPos, PressedButtons, DragDetectButton, 0.0f, ModifierKeys);
    const FReply Reply = Detector->OnDragDetected(Detector->GetPaintSpaceGeometry(), DragEvent);
    if (Reply.IsEventHandled()) ProcessReply(Reply, &DragEvent);
}

void FSlateApplication::BeginDragDrop(const TSharedPtr<FDragDropOperation>& Operation, const FPointerEvent& Event)
{
    // An operation still running is finished as an unhandled drop before the new one takes its
    // place.
    if (DragDrop) CancelDragDrop();
    // Drag targets come from the hit test, so the widget that held the mouse has to give it up.
    ReleaseMouseCapture();
    DragDetector.reset();
    DragDrop = Operation;
}

void FSlateApplication::MoveDragDrop(const FHitTestList& Hits, const FPointerEvent& Event)
{
    // A local reference keeps the operation alive for the last call below, even if a handler ends
    // the drag in between.
    const TSharedPtr<FDragDropOperation> Operation = DragDrop;
    const FDragDropEvent DragEvent(Event, Operation);
    // Goes to the hit test directly instead of GetPathUnderCursor, so capture cannot hide a drop
    // target.
    const FWidgetPath Path = PathFrom(Hits.FindTopWidget(Event.GetScreenSpacePosition()));
    for (const TWeakPtr<SWidget>& Weak : DragHoverPath)
    {
        const TSharedPtr<SWidget> Widget = Weak.lock();
        // Same difference scheme as UpdateHover: leave first, then enter from the root inward,
        // while widgets on both paths get only the over call.
        if (Widget && !Contains(Path, Widget.get())) Widget->OnDragLeave(DragEvent);
    }
    for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
    {
        if (!Contains(DragHoverPath, Path[Index].get())) Path[Index]->OnDragEnter(Path[Index]->GetPaintSpaceGeometry(), DragEvent);
    }
    DragHoverPath = ToWeak(Path);
    const FReply Reply = Bubble(Path, [&DragEvent](SWidget& Widget) { return Widget.OnDragOver(Widget.GetPaintSpaceGeometry(), DragEvent); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, nullptr);
    Operation->OnDragged(DragEvent);
}

void FSlateApplication::FinishDragDrop(const FHitTestList* Hits, const FPointerEvent& Event)
{
    const TSharedPtr<FDragDropOperation> Operation = DragDrop;
    // Cleared before any handler runs, so a handler that calls CancelDragDrop finds nothing to
    // cancel and the operation is not finished twice.
    DragDrop.reset();
    const FDragDropEvent DragEvent(Event, Operation);
    bool bHandled = false;
    // Null hits mean a cancel: no widget is offered the drop and the operation is told it went
    // unhandled.
    if (Hits)
    {
        const FWidgetPath Path = PathFrom(Hits->FindTopWidget(Event.GetScreenSpacePosition()));
        const FReply Reply = Bubble(Path, [&DragEvent](SWidget& Widget) { return Widget.OnDrop(Widget.GetPaintSpaceGeometry(), DragEvent); });
        bHandled = Reply.IsEventHandled();
        if (bHandled) ProcessReply(Reply, nullptr);
    }
    // The drop is delivered before the leaves, so a target still has its drag-over state while it
    // handles it. The leave then goes to everything hovered, including the widget that took the
    // drop.
    for (const TWeakPtr<SWidget>& Weak : DragHoverPath)
    {
        if (const TSharedPtr<SWidget> Widget = Weak.lock()) Widget->OnDragLeave(DragEvent);
    }
    DragHoverPath.Reset();
    Operation->OnDrop(bHandled, Event);
}

void FSlateApplication::CancelDragDrop()
{
    if (DragDrop) FinishDragDrop(nullptr, MakePointerEvent(CursorPos, CursorPos, FKey(), 0.0f));
}

// --- keys and text

bool FSlateApplication::RouteKeyDown(const FKey& Key, bool bRepeat)
{
    const FKeyEvent Event(Key, ModifierKeys, bRepeat);
    // One path serves both phases, so focus moved by an unhandled preview does not redirect this
    // key.
    FWidgetPath Path = GetFocusPath();
    // Previews run from the root down to the focused widget, which lets a container take a key
    // before its content sees it. A handled preview ends routing, so OnKeyDown is not called at
    // all.
    for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
    {
        SWidget& Widget = *Path[Index];
        if (!IsEnabledInTree(Widget)) continue;
        const FReply Preview = Widget.OnPreviewKeyDown(Widget.GetPaintSpaceGeometry(), Event);
        if (!Preview.IsEventHandled()) continue;
        ProcessReply(Preview, nullptr);
        return true;
    }
    const FReply Reply = Bubble(Path, [&Event](SWidget& Widget) { return Widget.OnKeyDown(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, nullptr);
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteKeyUp(const FKey& Key)
{
    const FKeyEvent Event(Key, ModifierKeys, false);
    const FReply Reply = Bubble(GetFocusPath(), [&Event](SWidget& Widget) { return Widget.OnKeyUp(Widget.GetPaintSpaceGeometry(), Event); });
    if (Reply.IsEventHandled()) ProcessReply(Reply, nullptr);
    return Reply.IsEventHandled();
}

bool FSlateApplication::RouteTextInput(const FString& Text)
{
    bool bHandled = false;
    for (const FString& CodePoint : SplitCodePoints(Text))
    {
        const FCharacterEvent Event(CodePoint, ModifierKeys);
        // The focus path is rebuilt for each code point: if handling the first character moves
        // focus, the rest of the text goes to the new widget.
        const FReply Reply = Bubble(GetFocusPath(), [&Event](SWidget& Widget) { return Widget.OnKeyChar(Widget.GetPaintSpaceGeometry(), Event); });
        if (Reply.IsEventHandled()) ProcessReply(Reply, nullptr);
        // One handled code point is enough to report the whole text as handled.
        bHandled = bHandled || Reply.IsEventHandled();
    }
    return bHandled;
}

bool FSlateApplication::RouteTextComposition(const FString& Composition)
{
    const TSharedPtr<SWidget> Focused = GetKeyboardFocusedWidget();
    // Composition text goes to the focused widget alone and does not bubble to its parents.
    return Focused && IsEnabledInTree(*Focused) && Focused->OnTextComposition(Composition);
}

// --- frame

void FSlateApplication::OnPaintFinished(uint64 Frame)
{
    const TSharedPtr<SWidget> Captor = GetMouseCaptor();
    // A widget not painted in this frame was removed or hidden, so it must not keep swallowing
    // mouse input.
    if (Captor && Captor->GetLastPaintFrame() != Frame) ReleaseMouseCapture();
    const TSharedPtr<SWidget> Focused = GetKeyboardFocusedWidget();
    if (Focused && Focused->GetLastPaintFrame() != Frame) ClearKeyboardFocus(EFocusCause::Cleared);
    for (const TWeakPtr<SWidget>& Weak : HoverPath)
    {
        const TSharedPtr<SWidget> Widget = Weak.lock();
        // Only the flag is cleared, with no leave event. This has to come before RemoveAll, which
        // drops the entries needed to reach these widgets.
        if (Widget && Widget->GetLastPaintFrame() != Frame) Widget->bIsHovered = false;
    }
    HoverPath.RemoveAll([Frame](const TWeakPtr<SWidget>& Weak) {
        const TSharedPtr<SWidget> Widget = Weak.lock();
        return !Widget || Widget->GetLastPaintFrame() != Frame;
    });
}
