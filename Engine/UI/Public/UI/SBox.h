// SBox: one child with size rules. An override fixes the desired width or height; otherwise the content's
// size plus padding, kept within the min and max when those are set.
#pragma once

#include "UI/CompoundWidget.h"

// A size that may be unset.
struct FOptionalSize
{
    FOptionalSize() = default;
    FOptionalSize(float InSize) : Size(InSize), bSet(true) {}
    bool IsSet() const { return bSet; }
    float Get() const { return Size; }
    bool operator==(const FOptionalSize&) const = default;

private:
    float Size = 0.0f;
    bool bSet = false;
};

class SBox : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SBox)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_ARGUMENT(EHorizontalAlignment, HAlign, HAlign_Fill)
    WIDGET_ARGUMENT(EVerticalAlignment, VAlign, VAlign_Fill)
    WIDGET_ATTRIBUTE(FMargin, Padding, FMargin())
    WIDGET_ATTRIBUTE(FOptionalSize, WidthOverride)
    WIDGET_ATTRIBUTE(FOptionalSize, HeightOverride)
    WIDGET_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
    WIDGET_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
    WIDGET_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
    WIDGET_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- changing
    void SetWidthOverride(TAttribute<FOptionalSize> Width) { WidthOverride = std::move(Width); }
    void SetHeightOverride(TAttribute<FOptionalSize> Height) { HeightOverride = std::move(Height); }
    void SetPadding(TAttribute<FMargin> Padding) { ChildSlot.Padding(std::move(Padding)); }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
    TAttribute<FOptionalSize> WidthOverride;
    TAttribute<FOptionalSize> HeightOverride;
    TAttribute<FOptionalSize> MinDesiredWidth;
    TAttribute<FOptionalSize> MinDesiredHeight;
    TAttribute<FOptionalSize> MaxDesiredWidth;
    TAttribute<FOptionalSize> MaxDesiredHeight;
};
