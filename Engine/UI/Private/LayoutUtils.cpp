/*
 * Places a child in its allotted space one axis at a time, with the same rule applied to width and
 * then to height.
 */
#include "UI/LayoutUtils.h"

#include "Core/Math/MathUtility.h"

void LayoutUtils::AlignAxis(double Space, double PaddingBefore, double PaddingAfter, double DesiredSize, bool bFill, int32 Alignment,
                            double& OutOffset, double& OutSize)
{
    // Padding larger than the space gives a size of zero, not a negative one.
    const double Inner = FMath::Max(Space - PaddingBefore - PaddingAfter, 0.0);
    if (bFill)
    {
        OutOffset = PaddingBefore;
        OutSize = Inner;
        return;
    }
    // A child that doesn't fill keeps its desired size up to the padded space: Space 100, padding
    // 10 and 10 and DesiredSize 40 give Inner 80, so centring puts it at 10 + 20 = 30.
    OutSize = FMath::Min(DesiredSize, Inner);
    // Alignment 1 = start, 2 = centre, 3 = end, as the H/V alignment enums number them.
    switch (Alignment)
    {
    case 2: OutOffset = PaddingBefore + (Inner - OutSize) * 0.5; break;
    case 3: OutOffset = PaddingBefore + Inner - OutSize; break;
    default: OutOffset = PaddingBefore; break;
    }
}

FAlignedArea LayoutUtils::AlignChild(const FVector2D& AllottedSize, const FVector2D& ChildDesiredSize, const FMargin& Padding, EHorizontalAlignment HAlign,
                                     EVerticalAlignment VAlign)
{
    FAlignedArea Area;
    AlignAxis(AllottedSize.X, Padding.Left, Padding.Right, ChildDesiredSize.X, HAlign == HAlign_Fill, HAlign, Area.Offset.X, Area.Size.X);
    AlignAxis(AllottedSize.Y, Padding.Top, Padding.Bottom, ChildDesiredSize.Y, VAlign == VAlign_Fill, VAlign, Area.Offset.Y, Area.Size.Y);
    return Area;
}
