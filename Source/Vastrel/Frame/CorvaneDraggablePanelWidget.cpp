/*
 * Turns a left drag on the card's title strip into a translation of the card. A press inside the
 * strip stores the pointer position in panel space and captures the mouse; each move turns the
 * pointer's step into a clamped one, adds it to the kept offset and writes that to the root as its
 * render transform. Releasing the button, losing the capture or releasing the widgets ends the
 * drag. The hit test and the clamp both read the root's last painted rectangle.
 */
#include "Frame/CorvaneDraggablePanelWidget.h"

#include "Core/Math/MathUtility.h"
#include "Input/Key.h"
#include "UI/RenderTransform.h"

void UCorvaneDraggablePanelWidget::SetDraggableRoot(const TSharedRef<SWidget>& Root, float StripHeight)
{
    DraggableRoot = Root;
    // Written as a "greater than" test, so a NaN height also ends up as 1.
    DragStripHeight = StripHeight > 1.0f ? StripHeight : 1.0f;
    ApplyPanelOffset();
}

void UCorvaneDraggablePanelWidget::SetPanelOffset(const FVector2D& Offset)
{
    PanelOffset = Offset;
    ApplyPanelOffset();
}

void UCorvaneDraggablePanelWidget::ApplyPanelOffset()
{
    if (!DraggableRoot) return;
    const FVector2D Translation(static_cast<float>(PanelOffset.X), static_cast<float>(PanelOffset.Y));
    DraggableRoot->SetRenderTransform(FSlateRenderTransform(Translation));
}

// Dereferences the root unchecked, so a caller tests DraggableRoot first. Each corner goes through
// absolute space into panel space, where it can be compared with the panel's size.
void UCorvaneDraggablePanelWidget::GetRootRect(const FGeometry& PanelGeometry, FVector2D& OutTopLeft, FVector2D& OutBottomRight) const
{
    const FGeometry& RootGeometry = DraggableRoot->GetPaintSpaceGeometry();
    OutTopLeft = PanelGeometry.AbsoluteToLocal(RootGeometry.LocalToAbsolute(FVector2D::ZeroVector));
    OutBottomRight = PanelGeometry.AbsoluteToLocal(RootGeometry.LocalToAbsolute(RootGeometry.GetLocalSize()));
}

FVector2D UCorvaneDraggablePanelWidget::ClampPanelDelta(const FGeometry& PanelGeometry, const FVector2D& Delta) const
{
    if (!DraggableRoot) return FVector2D::ZeroVector;
    FVector2D TopLeft, BottomRight;
    GetRootRect(PanelGeometry, TopLeft, BottomRight);
    const FVector2D PanelSize = PanelGeometry.GetLocalSize();
    // Without a laid-out size the limits below mean nothing: a panel width of 0 would make ToFar
    // negative and drag the card away.
    if (PanelSize.X <= 1.0 || PanelSize.Y <= 1.0 || BottomRight.X - TopLeft.X <= 1.0 || BottomRight.Y - TopLeft.Y <= 1.0) return Delta;

    // Between the far-edge and near-edge positions; for a card larger than the panel the two swap.
    const auto ClampAxis = [](double Value, double Size, double Near, double Far) {
        // In a panel 1000 wide with the card from 100 to 400, ToFar is 588 and ToNear is -88, so a
        // step of 700 becomes 588. A card from 0 to 1200 gives -212 and 12.
        const double ToFar = Size - EdgeMargin - Far;
        const double ToNear = EdgeMargin - Near;
        // A card already past the margin has a range without 0, so even a tiny step brings it back
        // inside.
        return FMath::Clamp(Value, FMath::Min(ToFar, ToNear), FMath::Max(ToFar, ToNear));
    };
    return FVector2D(ClampAxis(Delta.X, PanelSize.X, TopLeft.X, BottomRight.X), ClampAxis(Delta.Y, PanelSize.Y, TopLeft.Y, BottomRight.Y));
}

FVector2D UCorvaneDraggablePanelWidget::DraggedPanelOffset(const FGeometry& PanelGeometry, const FVector2D& Delta) const
{
    return PanelOffset + ClampPanelDelta(PanelGeometry, Delta);
}

bool UCorvaneDraggablePanelWidget::IsInDragStrip(const FGeometry& PanelGeometry, const FVector2D& ScreenPosition) const
{
    if (!DraggableRoot) return false;
    FVector2D TopLeft, BottomRight;
    GetRootRect(PanelGeometry, TopLeft, BottomRight);
    const FVector2D Local = PanelGeometry.AbsoluteToLocal(ScreenPosition);
    const double StripBottom = TopLeft.Y + FMath::Min(static_cast<double>(DragStripHeight), BottomRight.Y - TopLeft.Y);
    return Local.X >= TopLeft.X && Local.X <= BottomRight.X && Local.Y >= TopLeft.Y && Local.Y <= StripBottom;
}

FReply UCorvaneDraggablePanelWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    const TSharedPtr<SWidget> Captor = GetCachedWidget();
    // Without a cached widget nothing could take the capture, so no drag starts and the base gets
    // the event.
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Captor || !IsInDragStrip(InGeometry, InMouseEvent.GetScreenSpacePosition()))
    {
        return Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
    }
    bDragging = true;
    LastDragMousePosition = InGeometry.AbsoluteToLocal(InMouseEvent.GetScreenSpacePosition());
    return FReply::Handled().CaptureMouse(Captor);
}

FReply UCorvaneDraggablePanelWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    const TSharedPtr<SWidget> Captor = GetCachedWidget();
    if (!bDragging || !Captor || !Captor->HasMouseCapture()) return Super::NativeOnMouseMove(InGeometry, InMouseEvent);
    const FVector2D Position = InGeometry.AbsoluteToLocal(InMouseEvent.GetScreenSpacePosition());
    const FVector2D Delta = Position - LastDragMousePosition;
    // Keeps the raw pointer position, not the clamped one: travel past the edge is dropped, and
    // the card moves back as soon as the pointer turns round.
    LastDragMousePosition = Position;
    PanelOffset = DraggedPanelOffset(InGeometry, Delta);
    ApplyPanelOffset();
    return FReply::Handled();
}

FReply UCorvaneDraggablePanelWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    if (!bDragging || InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return Super::NativeOnMouseButtonUp(InGeometry, InMouseEvent);
    bDragging = false;
    return FReply::Handled().ReleaseMouseCapture();
}

FReply UCorvaneDraggablePanelWidget::NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    const TSharedPtr<SWidget> Card = GetCardWidget();
    if (Card && Card->GetPaintSpaceGeometry().IsUnderLocation(InMouseEvent.GetScreenSpacePosition())) return FReply::Handled();
    return Super::NativeOnMouseWheel(InGeometry, InMouseEvent);
}

void UCorvaneDraggablePanelWidget::NativeOnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent)
{
    bDragging = false;
    Super::NativeOnMouseCaptureLost(CaptureLostEvent);
}

void UCorvaneDraggablePanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    bDragging = false;
    // Lets go of the old root so that later calls find null and stop early, until SetDraggableRoot
    // brings the next one.
    DraggableRoot.reset();
    Super::ReleaseSlateResources(bReleaseChildren);
}
