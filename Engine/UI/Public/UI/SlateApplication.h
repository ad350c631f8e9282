// FSlateApplication: the one place that knows where input goes. It holds keyboard focus, mouse capture, the
// hover path, drag detection and the drag and drop in progress, and routes the viewport's input through the
// hit-test list of the last paint:
// - pointer events go to the widget under the cursor (the mouse captor, while there is one) and bubble to its
//   parents until one handles them; hover enter and leave follow the path under the cursor;
// - a press that sets no focus itself moves keyboard focus to the deepest focusable widget under the cursor
//   (cause Mouse), or clears it when there is none;
// - key events go along the focus path: OnPreviewKeyDown from the root down, then OnKeyDown from the focused
//   widget up; typed text goes to OnKeyChar the same way, input-method composition to the focused widget;
// - a drag starts once the pointer has moved DragTriggerDistance pixels from the press that asked for drag
//   detection, while that button is held.
// Widgets that are no longer painted lose capture and focus when the frame's paint ends (OnPaintFinished).
// Game thread only.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Vector2D.h"
#include "Core/Templates.h"
#include "Input/InputKeyEventArgs.h"
#include "UI/SlateEvents.h"

class FDragDropOperation;
class FHitTestList;
class FReply;
class SWidget;

class FSlateApplication
{
public:
    static FSlateApplication& Get();

    // --- reset: no focus, capture, hover, drag or pressed buttons (a new viewport starts so)
    void Reset();

    // --- keyboard focus
    // False when Widget cannot take focus (null: same as ClearKeyboardFocus).
    bool SetKeyboardFocus(const TSharedPtr<SWidget>& Widget, EFocusCause Cause = EFocusCause::SetDirectly);
    void ClearKeyboardFocus(EFocusCause Cause = EFocusCause::Cleared);
    TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return FocusedWidget.lock(); }
    // The focused widget takes typed text: the platform should run its text input.
    bool IsTextInputActive() const;

    // --- mouse capture
    TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor.lock(); }
    // The captor (if any) gets OnMouseCaptureLost.
    void ReleaseMouseCapture();

    // --- drag and drop
    bool IsDragDropping() const { return static_cast<bool>(DragDrop); }
    const TSharedPtr<FDragDropOperation>& GetDragDroppingContent() const { return DragDrop; }
    // Ends the drag with no drop: the operation's OnDrop(false, ...) runs.
    void CancelDragDrop();
    // Pixels the pointer must travel before a drag is detected.
    float DragTriggerDistance = 5.0f;

    // --- pointer and keyboard state
    const FVector2D& GetCursorPos() const { return CursorPos; }
    const TArray<FKey>& GetPressedMouseButtons() const { return PressedButtons; }
    const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
    void SetModifierKeys(const FModifierKeysState& Keys) { ModifierKeys = Keys; }

    // --- clipboard (in-process until the platform installs its own)
    void ClipboardCopy(const FString& Text);
    FString ClipboardPaste() const;
    void SetClipboardHandlers(TFunction<void(const FString&)> Copy, TFunction<FString()> Paste);

    // --- routing, for the viewport; each returns true when a widget handled the input
    bool RouteMouseButtonDown(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button);
    bool RouteMouseButtonUp(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button);
    bool RouteMouseDoubleClick(const FHitTestList& Hits, const FVector2D& Position, const FKey& Button);
    bool RouteMouseMove(const FHitTestList& Hits, const FVector2D& Position);
    bool RouteMouseWheel(const FHitTestList& Hits, const FVector2D& Position, float Delta);
    bool RouteKeyDown(const FKey& Key, bool bRepeat);
    bool RouteKeyUp(const FKey& Key);
    bool RouteTextInput(const FString& Text);
    bool RouteTextComposition(const FString& Composition);
    // The deepest widget under the cursor whose ToolTipText is not empty; null when none.
    TSharedPtr<SWidget> FindHoveredToolTipOwner() const;
    // The widget path under Position, deepest first (the mouse captor's path while there is one).
    TArray<TSharedPtr<SWidget>> GetPathUnderCursor(const FHitTestList& Hits, const FVector2D& Position) const;

    // --- frame
    // Starts a new frame number for the paint passes of this frame (viewport and widget components).
    uint64 BeginFrame() { return ++FrameNumber; }
    uint64 GetFrameNumber() const { return FrameNumber; }
    // A paint pass of Frame has ended: widgets not painted in it lose capture, focus and hover.
    void OnPaintFinished(uint64 Frame);

private:
    FPointerEvent MakePointerEvent(const FVector2D& Position, const FVector2D& LastPosition, const FKey& Button, float WheelDelta) const;
    void ProcessReply(const FReply& Reply, const FPointerEvent* Pointer);
    void SetMouseCaptor(const TSharedPtr<SWidget>& Widget);
    void UpdateHover(const TArray<TSharedPtr<SWidget>>& Path, const FPointerEvent& Event);
    void DetectDrag(const FPointerEvent& Event);
    void BeginDragDrop(const TSharedPtr<FDragDropOperation>& Operation, const FPointerEvent& Event);
    void MoveDragDrop(const FHitTestList& Hits, const FPointerEvent& Event);
    void FinishDragDrop(const FHitTestList* Hits, const FPointerEvent& Event);
    TArray<TSharedPtr<SWidget>> GetFocusPath() const;

    // --- state
    TWeakPtr<SWidget> FocusedWidget;
    TWeakPtr<SWidget> MouseCaptor;
    TArray<TWeakPtr<SWidget>> HoverPath;
    TArray<TWeakPtr<SWidget>> DragHoverPath;
    TWeakPtr<SWidget> DragDetector;
    FKey DragDetectButton;
    FVector2D DragStartPos = FVector2D::ZeroVector;
    TSharedPtr<FDragDropOperation> DragDrop;
    FVector2D CursorPos = FVector2D::ZeroVector;
    TArray<FKey> PressedButtons;
    FModifierKeysState ModifierKeys;
    FString LocalClipboard;
    uint64 FrameNumber = 0;
    TFunction<void(const FString&)> CopyHandler;
    TFunction<FString()> PasteHandler;
};
