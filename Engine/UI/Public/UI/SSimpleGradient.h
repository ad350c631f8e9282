// SSimpleGradient: two colours blended. Orient_Vertical (the default) blends left to right, Orient_Horizontal
// top to bottom: the orientation names the lines of equal colour.
#pragma once

#include "UI/Widget.h"

class SSimpleGradient : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SSimpleGradient)
    WIDGET_ATTRIBUTE(FLinearColor, StartColor, FLinearColor::White)
    WIDGET_ATTRIBUTE(FLinearColor, EndColor, FLinearColor::Black)
    WIDGET_ARGUMENT(EOrientation, Orientation, Orient_Vertical)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

protected:
    FVector2D ComputeDesiredSize(float) const override { return FVector2D::ZeroVector; }
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    TAttribute<FLinearColor> StartColor;
    TAttribute<FLinearColor> EndColor;
    EOrientation Orientation = Orient_Vertical;
};
