/*
 * Lays out a widget with a single child slot, taking its desired size from the child plus the
 * slot's padding.
 */
#include "UI/CompoundWidget.h"

#include "UI/LayoutUtils.h"

void SCompoundWidget::SetContent(const TSharedPtr<SWidget>& Content)
{
    ChildSlot.AttachWidget(Content);
}

FVector2D SCompoundWidget::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    const SWidget* Child = ChildSlot.GetWidget();
    // A collapsed child takes the padding with it, so the widget shrinks to zero instead of
    // leaving an empty frame.
    if (!Child || Child->GetVisibility().IsCollapsed()) return FVector2D::ZeroVector;
    return Child->GetDesiredSize() + ChildSlot.SlotPadding.Get().GetDesiredSize();
}

void SCompoundWidget::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    SWidget* Child = ChildSlot.GetWidget();
    // An empty slot leaves OutChildren as it came.
    if (!Child) return;
    const FAlignedArea Area =
        LayoutUtils::AlignChild(AllottedGeometry.GetLocalSize(), Child->GetDesiredSize(), ChildSlot.SlotPadding.Get(), ChildSlot.HAlignment, ChildSlot.VAlignment);
    OutChildren.AddWidget(Child, AllottedGeometry.MakeChild(Area.Offset, Area.Size));
}
