// SSpacer: empty space of a given size.
#pragma once

#include "UI/Widget.h"

// Affects layout only through its desired size, which comes from Size as set at construction or by
// SetSize.
class SSpacer : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SSpacer)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_ATTRIBUTE(FVector2D, Size, FVector2D::ZeroVector)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs) { Size = InArgs._Size; }
    void SetSize(TAttribute<FVector2D> InSize) { Size = std::move(InSize); }

protected:
    // Evaluated on each call, so a bound Size is followed; the layout scale is ignored.
    FVector2D ComputeDesiredSize(float) const override { return Size.Get(); }

private:
    TAttribute<FVector2D> Size;
};
