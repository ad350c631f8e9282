/*
 * Fills its area with a gradient between two colours, both passed through the inherited widget
 * style first.
 */
#include "UI/SSimpleGradient.h"

#include "UI/DrawList.h"

void SSimpleGradient::Construct(const FArguments& InArgs)
{
    StartColor = InArgs._StartColor;
    EndColor = InArgs._EndColor;
    Orientation = InArgs._Orientation;
}

void SSimpleGradient::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    // The attributes are read on each paint, so bound colours can change without rebuilding the
    // widget.
    const TArray<FLinearColor> Stops{Style.Apply(StartColor.Get()), Style.Apply(EndColor.Get())};
    Args.DrawList.AddGradient(AllottedGeometry.GetAbsolutePosition(), AllottedGeometry.GetAbsoluteSize(), Stops, Orientation == Orient_Vertical);
}
