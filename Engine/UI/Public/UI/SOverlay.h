// SOverlay: children stacked in the same space, later slots drawn on top and hit first. Each child is placed
// by its slot's padding and alignment; the overlay desires the largest child.
#pragma once

#include "UI/PanelChildren.h"
#include "UI/Slot.h"

class FOverlaySlot : public TAlignedSlot<FOverlaySlot>
{
};

class SOverlay : public TSlotPanel<FOverlaySlot>
{
public:
    WIDGET_BEGIN_ARGS(SOverlay)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_SLOTS(FOverlaySlot)
    WIDGET_END_ARGS()

    static FOverlaySlot Slot() { return FOverlaySlot(); }
    void Construct(const FArguments& InArgs);

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;

private:
};
