// SImage: a brush at its image size (or DesiredSizeOverride), tinted by ColorAndOpacity.
#pragma once

#include "UI/SlateBrush.h"
#include "UI/Widget.h"

// Shows a single brush as a leaf widget, with no child slot. The brush and tint are attributes
// that can be replaced after Construct, and painting and sizing are separate overrides.
class SImage : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SImage)
    WIDGET_ATTRIBUTE(const FSlateBrush*, Image)
    WIDGET_ATTRIBUTE(FSlateColor, ColorAndOpacity, FLinearColor::White)
    WIDGET_ARGUMENT(TOptional<FVector2D>, DesiredSizeOverride)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);
    void SetImage(TAttribute<const FSlateBrush*> InImage) { Image = std::move(InImage); }
    void SetColorAndOpacity(TAttribute<FSlateColor> InColor) { ColorAndOpacity = std::move(InColor); }

protected:
    FVector2D ComputeDesiredSize(float) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    // A plain pointer: the image does not keep its brush alive.
    TAttribute<const FSlateBrush*> Image;
    TAttribute<FSlateColor> ColorAndOpacity;
    // Not an attribute and without a setter, so it cannot be bound or replaced from outside like
    // the two above.
    TOptional<FVector2D> DesiredSizeOverride;
};
