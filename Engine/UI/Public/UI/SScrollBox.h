// SScrollBox: children stacked along Orientation at their desired sizes, cut to the box and moved by the
// scroll offset (0 at the start, at most the content length minus the box length). The wheel scrolls by
// WheelScrollMultiplier units a notch; whether it takes the wheel at the ends follows ConsumeMouseWheel.
// A scroll bar (ScrollBarStyle) shows while the content is longer than the box; its thumb can be dragged.
// ScrollDescendantIntoView waits for the next arrange, where the descendant's new size is known.
#pragma once

#include "UI/PanelChildren.h"
#include "UI/Slot.h"
#include "UI/WidgetStyles.h"

class FScrollSlot : public TAlignedSlot<FScrollSlot>
{
};

class SScrollBox : public TSlotPanel<FScrollSlot>
{
public:
    WIDGET_BEGIN_ARGS(SScrollBox)
    WIDGET_ARGUMENT(EOrientation, Orientation, Orient_Vertical)
    WIDGET_ARGUMENT(const FScrollBarStyle*, ScrollBarStyle, nullptr)
    WIDGET_ARGUMENT(EVisibility, ScrollBarVisibility, EVisibility::Visible)
    WIDGET_ARGUMENT(bool, ScrollBarAlwaysVisible, false)
    WIDGET_ARGUMENT(TOptional<float>, ScrollBarThickness)
    WIDGET_ARGUMENT(EConsumeMouseWheel, ConsumeMouseWheel, EConsumeMouseWheel::WhenScrollingPossible)
    WIDGET_ARGUMENT(float, WheelScrollMultiplier, 48.0f)
    WIDGET_SLOTS(FScrollSlot)
    WIDGET_END_ARGS()

    static FScrollSlot Slot() { return FScrollSlot(); }
    void Construct(const FArguments& InArgs);

    // --- scrolling
    float GetScrollOffset() const { return ScrollOffset; }
    // Kept within 0..GetScrollOffsetOfEnd() at the next arrange.
    void SetScrollOffset(float NewOffset) { ScrollOffset = FMath::Max(NewOffset, 0.0f); }
    float GetScrollOffsetOfEnd() const;
    void ScrollToStart() { ScrollOffset = 0.0f; }
    void ScrollToEnd() { ScrollOffset = GetScrollOffsetOfEnd(); }
    // At the next arrange, scrolls the least that shows Descendant whole (its start when it is longer than the
    // box); nothing when it is shown already or is not inside this box.
    void ScrollDescendantIntoView(const TSharedPtr<SWidget>& Descendant) { PendingIntoView = Descendant; }

    // --- events
    FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override { bDraggingThumb = false; }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    // The children at the current offset.
    void ArrangeAtOffset(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const;
    // The offset that shows the pending descendant, from the children arranged at the current offset.
    TOptional<float> FindOffsetShowingPending(const FGeometry& AllottedGeometry, const FArrangedChildren& Arranged) const;
    bool IsScrollBarShown() const;
    float GetBarThickness() const;
    // Thumb start and length along the axis, in local units of a box of length ViewLength.
    void GetThumb(double ViewLength, double& OutStart, double& OutLength) const;
    double Along(const FVector2D& Vector) const { return Orientation == Orient_Horizontal ? Vector.X : Vector.Y; }

    EOrientation Orientation = Orient_Vertical;
    const FScrollBarStyle* BarStyle = nullptr;
    EVisibility ScrollBarVisibility = EVisibility::Visible;
    bool bScrollBarAlwaysVisible = false;
    TOptional<float> ScrollBarThickness;
    EConsumeMouseWheel ConsumeMouseWheel = EConsumeMouseWheel::WhenScrollingPossible;
    float WheelScrollMultiplier = 48.0f;
    mutable float ScrollOffset = 0.0f;
    mutable TWeakPtr<SWidget> PendingIntoView;
    mutable double ContentLength = 0.0;
    mutable double ViewLength = 0.0;
    bool bDraggingThumb = false;
    double DragStartOffset = 0.0;
    double DragStartPointer = 0.0;
};
