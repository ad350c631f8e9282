/*
 * Turns a left-button drag over its child into a series of steps for one callback. The press
 * stores the pointer's position and asks for the capture, and each move reports the distance from
 * the stored position and then replaces it. Moves to 3 and then to 8 units are thus reported as 3
 * and 5. A release or a lost capture clears the flag that the moves depend on.
 */
#include "Atmosphere/SCorvaneDraggableHeader.h"

#include "UI/SNullWidget.h"

void SCorvaneDraggableHeader::Construct(const FArguments& InArgs)
{
    OnDrag = InArgs._OnDrag;
    ChildSlot[InArgs._Content ? InArgs._Content : SNullWidget::NullWidget];
}

FReply SCorvaneDraggableHeader::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    bDragging = true;
    LastPointerPosition = MouseEvent.GetScreenSpacePosition();
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCorvaneDraggableHeader::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bDragging || !HasMouseCapture()) return FReply::Unhandled();
    // Both points through the same geometry: the delta is the pointer's, whatever the header did meanwhile.
    const FVector2D Delta = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition()) - MyGeometry.AbsoluteToLocal(LastPointerPosition);
    LastPointerPosition = MouseEvent.GetScreenSpacePosition();
    if (OnDrag) OnDrag(Delta);
    return FReply::Handled();
}

FReply SCorvaneDraggableHeader::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    // Releasing another button during a drag is left unhandled, and the drag goes on.
    if (!bDragging || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    bDragging = false;
    return FReply::Handled().ReleaseMouseCapture();
}

void SCorvaneDraggableHeader::OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent)
{
    bDragging = false;
}
