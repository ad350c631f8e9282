// SRecordingWidget: a leaf of a fixed size that writes every event it gets into a shared log as
// "<Name>:<Event>", and answers pointer and key events as handled or not as told.
#pragma once

#include "UI/DragDropOperation.h"
#include "UI/ViewportInputTarget.h"
#include "UI/Widget.h"

// These two recorders stand at the two ends of input routing: the widget logs what is delivered to
// it, and the input target stores what comes through to the game side. The widget's handlers write
// their line before they choose a reply, so a refused event is logged too and a log shared by
// several widgets gives the order of delivery between them. Flags set at construction decide the
// replies, which in turn steer capture, drag detection and bubbling. The target keeps its own
// arrays and counter, so a test can compare both ends after a single input.
class SRecordingWidget : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SRecordingWidget)
    WIDGET_ARGUMENT(FString, Name)
    WIDGET_ARGUMENT(FVector2D, Size, 100.0, 100.0)
    WIDGET_ARGUMENT(TArray<FString>*, Log, nullptr)
    WIDGET_ARGUMENT(bool, Handles, true)
    WIDGET_ARGUMENT(bool, CapturesMouse, false)
    WIDGET_ARGUMENT(bool, Focusable, false)
    WIDGET_ARGUMENT(bool, DetectsDrag, false)
    WIDGET_ARGUMENT(bool, AcceptsDrop, false)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs)
    {
        Name = InArgs._Name;
        Size = InArgs._Size;
        Log = InArgs._Log;
        bHandles = InArgs._Handles;
        bCaptures = InArgs._CapturesMouse;
        bFocusable = InArgs._Focusable;
        bDetectsDrag = InArgs._DetectsDrag;
        bAcceptsDrop = InArgs._AcceptsDrop;
    }

    // Set by a test to start a drag from OnDragDetected.
    TSharedPtr<FDragDropOperation> OperationToBegin;

    FString GetDisplayString() const override { return Name; }
    bool SupportsKeyboardFocus() const override { return bFocusable; }
    // Capture and drag detection travel on the handled reply. A recorder with bHandles false
    // therefore asks for neither, even when bCaptures or bDetectsDrag is set.
    FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override
    {
        Write("Down");
        if (!bHandles) return FReply::Unhandled();
        FReply Reply = FReply::Handled();
        if (bCaptures) Reply.CaptureMouse(AsShared());
        if (bDetectsDrag) Reply.DetectDrag(AsShared(), Event.GetEffectingButton());
        return Reply;
    }
    FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) override
    {
        Write("Up");
        if (!bHandles) return FReply::Unhandled();
        // The release gives the capture back only if the press asked for it, since both look at
        // bCaptures.
        return bCaptures ? FReply::Handled().ReleaseMouseCapture() : FReply::Handled();
    }
    // A move counts as handled only for a recorder that both handles and captures. A plain
    // recorder under the pointer lets moves pass, so hovering over it does not swallow them.
    FReply OnMouseMove(const FGeometry&, const FPointerEvent&) override { Write("Move"); return bHandles && bCaptures ? FReply::Handled() : FReply::Unhandled(); }
    FReply OnMouseWheel(const FGeometry&, const FPointerEvent&) override { Write("Wheel"); return bHandles ? FReply::Handled() : FReply::Unhandled(); }
    void OnMouseEnter(const FGeometry&, const FPointerEvent&) override { Write("Enter"); }
    void OnMouseLeave(const FPointerEvent&) override { Write("Leave"); }
    void OnMouseCaptureLost(const FCaptureLostEvent&) override { Write("CaptureLost"); }
    // Refusing the preview lets the key continue down the focus path and reach OnKeyDown. A
    // handled preview would end the routing there.
    FReply OnPreviewKeyDown(const FGeometry&, const FKeyEvent&) override { Write("PreviewKey"); return FReply::Unhandled(); }
    // The key's name is part of the line, as in "W:Key:Q", so a test can filter for one key with
    // "Key:Q".
    FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override { Write("Key:" + Event.GetKey().ToString()); return bHandles ? FReply::Handled() : FReply::Unhandled(); }
    // The cause is written as its integer value, and tests build the expected line with the same
    // int cast of EFocusCause.
    FReply OnFocusReceived(const FGeometry&, const FFocusEvent& Event) override { Write(FString::Printf("Focus:%d", int(Event.GetCause()))); return FReply::Handled(); }
    void OnFocusLost(const FFocusEvent& Event) override { Write(FString::Printf("FocusLost:%d", int(Event.GetCause()))); }
    FReply OnDragDetected(const FGeometry&, const FPointerEvent&) override
    {
        Write("DragDetected");
        // Without an operation the reply is unhandled, so detection is logged but no drag begins.
        return OperationToBegin ? FReply::Handled().BeginDragDrop(OperationToBegin) : FReply::Unhandled();
    }
    void OnDragEnter(const FGeometry&, const FDragDropEvent&) override { Write("DragEnter"); }
    void OnDragLeave(const FDragDropEvent&) override { Write("DragLeave"); }
    FReply OnDragOver(const FGeometry&, const FDragDropEvent&) override { Write("DragOver"); return bAcceptsDrop ? FReply::Handled() : FReply::Unhandled(); }
    FReply OnDrop(const FGeometry&, const FDragDropEvent&) override { Write("Drop"); return bAcceptsDrop ? FReply::Handled() : FReply::Unhandled(); }

protected:
    // This is only the size asked for. A slot that fills its area can still arrange the widget
    // larger, which is why the tests align it to a corner.
    FVector2D ComputeDesiredSize(float) const override { return Size; }

private:
    void Write(const FString& Event) const
    {
        // With no log the event is dropped, but the handler still gives its usual reply.
        if (Log) Log->Add(Name + ":" + Event);
    }

    FString Name;
    FVector2D Size;
    // Not owned. The array must outlive every event sent to this widget, so the tests declare it
    // before the driver and it is destroyed after it.
    TArray<FString>* Log = nullptr;
    bool bHandles = true;
    bool bCaptures = false;
    bool bFocusable = false;
    bool bDetectsDrag = false;
    bool bAcceptsDrop = false;
};

// A fake game side that records what the widgets leave.
class FRecordingInputTarget : public IViewportInputTarget
{
public:
    bool InputKey(const FInputKeyEventArgs& Args) override
    {
        // Press and release give separate lines, such as "LeftMouseButton:Pressed" and
        // "LeftMouseButton:Released".
        Keys.Add(Args.Key.ToString() + ":" + LexToString(Args.Event));
        // The game side claims every key it is offered, so input that no widget took still counts
        // as used.
        return true;
    }
    void InputMouseMoved(const FVector2D&, const FVector2D&) override { ++Moves; }
    void InputMouseWheel(float Delta) override { Wheels.Add(Delta); }
    FViewportInputPolicy GetInputPolicy() const override { return Policy; }

    FViewportInputPolicy Policy;
    TArray<FString> Keys;
    TArray<float> Wheels;
    int32 Moves = 0;
};
