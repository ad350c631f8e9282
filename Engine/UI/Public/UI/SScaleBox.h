// SScaleBox: draws its content at its desired size, uniformly scaled to the space by Stretch and limited by
// StretchDirection (DownOnly never enlarges, UpOnly never shrinks), then aligned. Only uniform scales exist
// here: Fill scales like ScaleToFit. The box desires its content's size.
#pragma once

#include "UI/CompoundWidget.h"

class SScaleBox : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SScaleBox)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_ARGUMENT(EHorizontalAlignment, HAlign, HAlign_Center)
    WIDGET_ARGUMENT(EVerticalAlignment, VAlign, VAlign_Center)
    WIDGET_ATTRIBUTE(EStretch::Type, Stretch, EStretch::ScaleToFit)
    WIDGET_ATTRIBUTE(EStretchDirection::Type, StretchDirection, EStretchDirection::Both)
    WIDGET_ATTRIBUTE(float, UserSpecifiedScale, 1.0f)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);
    void SetStretch(TAttribute<EStretch::Type> InStretch) { Stretch = std::move(InStretch); }
    void SetStretchDirection(TAttribute<EStretchDirection::Type> InDirection) { StretchDirection = std::move(InDirection); }
    // The scale the content got at the last arrange.
    float GetLastScale() const { return LastScale; }

protected:
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;

private:
    float ComputeScale(const FVector2D& Space, const FVector2D& Content) const;

    TAttribute<EStretch::Type> Stretch;
    TAttribute<EStretchDirection::Type> StretchDirection;
    TAttribute<float> UserSpecifiedScale;
    mutable float LastScale = 1.0f;
};
