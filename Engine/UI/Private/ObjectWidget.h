// SObjectWidget: the root of a user widget's tree. It holds the content and sends what the content leaves
// unhandled to the user widget's Native handlers; its destruction releases the user widget's build.
#pragma once

#include "UI/CompoundWidget.h"
#include "UI/UserWidget.h"

// Needs both Construct, for the content, and SetOwner, for the receiver of events. With no owner
// set, or once the owner has died, events that return a reply come back unhandled, the others do
// nothing, and focus is refused.
class SObjectWidget : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SObjectWidget)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    ~SObjectWidget() override;
    // Sets the content only; the owner arrives separately through SetOwner.
    void Construct(const FArguments& InArgs) { ChildSlot[InArgs._Content]; }
    // Takes no ownership. Passing null detaches the widget: later events go unhandled and the
    // destructor notifies nobody.
    void SetOwner(UUserWidget* InOwner) { Owner = InOwner; }

    // --- state
    bool SupportsKeyboardFocus() const override;

    // --- lifecycle overrides
    void Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime) override;

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    // Enter, leave and capture loss return nothing, so the owner can react to them but can't
    // consume them.
    void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseLeave(const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
    FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
    FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
    FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
    FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& CharacterEvent) override;
    FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent) override;
    void OnFocusLost(const FFocusEvent& FocusEvent) override;
    FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    // Drag enter and leave are notices only; a drag is accepted or refused through the replies of
    // OnDragOver and OnDrop.
    void OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
    void OnDragLeave(const FDragDropEvent& DragDropEvent) override;
    FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
    FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;

private:
    // Weak, so the tree doesn't keep the user widget alive and may outlive it. Each use must
    // resolve it afresh and cope with null.
    TWeakObjectPtr<UUserWidget> Owner;
};
