/*
 * Derives the desired size from the child plus padding, then lets optional overrides and limits
 * adjust width and height separately.
 */
#include "UI/SBox.h"

namespace
{
// An override wins outright and skips both limits. Max is applied after Min and so beats it when
// they conflict: content 50 with Min 100 and Max 80 gives 80.
double SizeAxis(double Content, const FOptionalSize& Override, const FOptionalSize& Min, const FOptionalSize& Max)
{
    if (Override.IsSet()) return Override.Get();
    double Size = Content;
    if (Min.IsSet()) Size = FMath::Max(Size, double(Min.Get()));
    if (Max.IsSet()) Size = FMath::Min(Size, double(Max.Get()));
    return Size;
}
} // namespace

void SBox::Construct(const FArguments& InArgs)
{
    WidthOverride = InArgs._WidthOverride;
    HeightOverride = InArgs._HeightOverride;
    MinDesiredWidth = InArgs._MinDesiredWidth;
    MinDesiredHeight = InArgs._MinDesiredHeight;
    MaxDesiredWidth = InArgs._MaxDesiredWidth;
    MaxDesiredHeight = InArgs._MaxDesiredHeight;
    ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content];
}

FVector2D SBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    // A missing or collapsed child counts as zero, padding included, yet an override or minimum
    // can still give the box a size.
    const SWidget* Child = ChildSlot.GetWidget();
    const FVector2D Content = Child && !Child->GetVisibility().IsCollapsed() ? Child->GetDesiredSize() + ChildSlot.SlotPadding.Get().GetDesiredSize()
                                                                              : FVector2D::ZeroVector;
    return {SizeAxis(Content.X, WidthOverride.Get(), MinDesiredWidth.Get(), MaxDesiredWidth.Get()),
            SizeAxis(Content.Y, HeightOverride.Get(), MinDesiredHeight.Get(), MaxDesiredHeight.Get())};
}
