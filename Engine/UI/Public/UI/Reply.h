// FReply: a widget's answer to an event. Handled stops the event from bubbling further; the requests it
// carries (mouse capture, focus, drag detection, a drag and drop to begin) are carried out by the application
// after the handler returns, in the order capture, focus, drag.
#pragma once

#include "Core/Templates.h"
#include "Input/Key.h"
#include "UI/SlateEnums.h"

class SWidget;
class FDragDropOperation;

class FReply
{
public:
    static FReply Handled() { return FReply(true); }
    static FReply Unhandled() { return FReply(false); }

    // --- requests
    FReply& CaptureMouse(const TSharedRef<SWidget>& Widget) { MouseCaptor = Widget; bReleaseCapture = false; return *this; }
    FReply& ReleaseMouseCapture() { MouseCaptor.reset(); bReleaseCapture = true; return *this; }
    FReply& SetUserFocus(const TSharedRef<SWidget>& Widget, EFocusCause Cause = EFocusCause::SetDirectly)
    {
        FocusRecipient = Widget;
        FocusCause = Cause;
        bClearFocus = false;
        return *this;
    }
    FReply& ClearUserFocus(EFocusCause Cause = EFocusCause::Cleared) { FocusRecipient.reset(); FocusCause = Cause; bClearFocus = true; return *this; }
    // Watch for a drag with Button held: once the pointer moves far enough, Widget gets OnDragDetected.
    FReply& DetectDrag(const TSharedRef<SWidget>& Widget, const FKey& Button) { DragDetector = Widget; DragButton = Button; return *this; }
    FReply& BeginDragDrop(const TSharedRef<FDragDropOperation>& Operation) { DragDropContent = Operation; return *this; }

    // --- reading (for the application)
    bool IsEventHandled() const { return bHandled; }
    const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
    bool ShouldReleaseMouse() const { return bReleaseCapture; }
    const TSharedPtr<SWidget>& GetFocusRecipient() const { return FocusRecipient; }
    bool ShouldClearFocus() const { return bClearFocus; }
    EFocusCause GetFocusCause() const { return FocusCause; }
    const TSharedPtr<SWidget>& GetDragDetector() const { return DragDetector; }
    const FKey& GetDetectDragButton() const { return DragButton; }
    const TSharedPtr<FDragDropOperation>& GetDragDropContent() const { return DragDropContent; }

private:
    explicit FReply(bool bInHandled) : bHandled(bInHandled) {}

    bool bHandled = false;
    bool bReleaseCapture = false;
    bool bClearFocus = false;
    EFocusCause FocusCause = EFocusCause::SetDirectly;
    FKey DragButton;
    TSharedPtr<SWidget> MouseCaptor;
    TSharedPtr<SWidget> FocusRecipient;
    TSharedPtr<SWidget> DragDetector;
    TSharedPtr<FDragDropOperation> DragDropContent;
};
