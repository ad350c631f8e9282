// SWrapBox: children left to right, wrapping to a new line when the next one would pass the wrap width,
// InnerSlotPadding apart in both directions. The wrap width is the width the box was last arranged at
// (UseAllottedSize, also UseAllottedWidth) or PreferredSize.
#pragma once

#include "UI/PanelChildren.h"
#include "UI/Slot.h"

class FWrapSlot : public TAlignedSlot<FWrapSlot>
{
};

class SWrapBox : public TSlotPanel<FWrapSlot>
{
public:
    WIDGET_BEGIN_ARGS(SWrapBox)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_ATTRIBUTE(float, PreferredSize, 100.0f)
    WIDGET_ARGUMENT(FVector2D, InnerSlotPadding, FVector2D::ZeroVector)
    WIDGET_ARGUMENT(bool, UseAllottedSize, false)
    WIDGET_SLOTS(FWrapSlot)
    WidgetArgsType& PreferredWidth(TAttribute<float> Width) { return PreferredSize(std::move(Width)); }
    WidgetArgsType& UseAllottedWidth(bool bUse) { return UseAllottedSize(bUse); }
    WIDGET_END_ARGS()

    static FWrapSlot Slot() { return FWrapSlot(); }
    void Construct(const FArguments& InArgs);

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;

private:
    // Calls Place(slot, offset, size) for every shown child; returns the size of the whole.
    template <typename PlaceType> FVector2D Flow(double WrapWidth, PlaceType&& Place) const;
    double GetWrapWidth() const;

    TAttribute<float> PreferredSize;
    FVector2D InnerSlotPadding;
    bool bUseAllottedSize = false;
    mutable double LastAllottedWidth = 0.0;
};
