// SCorvaneDraggableHeader: the strip a panel is dragged by. A left press captures the mouse; every move while
// captured reports the pointer's movement through OnDrag, in the header's own units (the UI scale taken out);
// the release or a lost capture ends the drag. Presses its content handles (a close button) never start one.
#pragma once

#include "Core/Math/Vector2D.h"
#include "UI/CompoundWidget.h"

using FOnHeaderDrag = TFunction<void(const FVector2D&)>;

class SCorvaneDraggableHeader : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCorvaneDraggableHeader)
    WIDGET_EVENT(FOnHeaderDrag, OnDrag)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    bool IsDragging() const { return bDragging; }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;

private:
    FOnHeaderDrag OnDrag;
    // Screen space, so that the header moving under the pointer does not count as pointer movement.
    FVector2D LastPointerPosition = FVector2D::ZeroVector;
    bool bDragging = false;
};
