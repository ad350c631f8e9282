// SBackgroundBlur: blurs what lies behind it (BlurStrength, BlurRadius, CornerRadius), then draws its content;
// bApplyAlphaToBlur lets the widget opacity fade the blur.
#pragma once

#include "Core/Math/Vector4.h"
#include "UI/CompoundWidget.h"

class SBackgroundBlur : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SBackgroundBlur)
    WIDGET_ARGUMENT(EHorizontalAlignment, HAlign, HAlign_Fill)
    WIDGET_ARGUMENT(EVerticalAlignment, VAlign, VAlign_Fill)
    WIDGET_ATTRIBUTE(FMargin, Padding, FMargin())
    WIDGET_ATTRIBUTE(float, BlurStrength, 0.0f)
    // Kernel radius in slate units; unset: three times the strength.
    WIDGET_ATTRIBUTE(TOptional<int32>, BlurRadius)
    WIDGET_ARGUMENT(bool, bApplyAlphaToBlur, true)
    // Top-left, top-right, bottom-right, bottom-left.
    WIDGET_ARGUMENT(FVector4, CornerRadius, FVector4())
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);
    void SetBlurStrength(TAttribute<float> Strength) { BlurStrength = std::move(Strength); }

protected:
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    TAttribute<float> BlurStrength;
    TAttribute<TOptional<int32>> BlurRadius;
    bool bApplyAlphaToBlur = true;
    FVector4 CornerRadius;
};
