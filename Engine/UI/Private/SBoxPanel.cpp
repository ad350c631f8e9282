/*
 * Lays children out in a row or a column with one body of code, by treating X and Y as along and
 * across the stacking direction. Measuring adds up the slots along the panel and takes the largest
 * across it. Arranging makes two passes: the first totals fixed space and fill weights, the second
 * divides what is left among the fill slots and places each child.
 */
#include "UI/SBoxPanel.h"

#include "UI/LayoutUtils.h"

namespace
{
double Along(const FVector2D& Vector, EOrientation Orientation) { return Orientation == Orient_Horizontal ? Vector.X : Vector.Y; }
double Across(const FVector2D& Vector, EOrientation Orientation) { return Orientation == Orient_Horizontal ? Vector.Y : Vector.X; }
// Reverses Along and Across: values 10 and 4 become (10, 4) in a row and (4, 10) in a column.
FVector2D Make(double AlongValue, double AcrossValue, EOrientation Orientation)
{
    return Orientation == Orient_Horizontal ? FVector2D(AlongValue, AcrossValue) : FVector2D(AcrossValue, AlongValue);
}
// Has to pass before SlotAxisSize is called, since that dereferences the slot's widget.
bool IsShown(const SBoxPanel::FSlot& Slot) { return Slot.GetWidget() && !Slot.GetWidget()->GetVisibility().IsCollapsed(); }
} // namespace

// Leaves padding out. MaxSize caps only when above zero, and MinSize comes last, so it wins a
// conflict: desired 200, MaxSize 100 and MinSize 120 give 120.
double SBoxPanel::SlotAxisSize(const FSlot& Slot) const
{
    double Size = Along(Slot.GetWidget()->GetDesiredSize(), Orientation);
    if (Slot.MaxSize > 0.0f) Size = FMath::Min(Size, double(Slot.MaxSize));
    return FMath::Max(Size, double(Slot.MinSize));
}

FVector2D SBoxPanel::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    double AlongTotal = 0.0, AcrossMax = 0.0;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FSlot& Slot = Children[Index];
        if (!IsShown(Slot)) continue;
        const FVector2D Padding = Slot.SlotPadding.Get().GetDesiredSize();
        // Fill slots count with their own desired size here; the weights matter only when
        // arranging.
        AlongTotal += SlotAxisSize(Slot) + Along(Padding, Orientation);
        AcrossMax = FMath::Max(AcrossMax, Across(Slot.GetWidget()->GetDesiredSize() + Padding, Orientation));
    }
    return Make(AlongTotal, AcrossMax, Orientation);
}

void SBoxPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    const FVector2D Allotted = AllottedGeometry.GetLocalSize();
    double FixedTotal = 0.0, FillTotal = 0.0;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FSlot& Slot = Children[Index];
        if (!IsShown(Slot)) continue;
        // Padding of fill slots is fixed space too, so it is taken off before the rest is shared
        // out.
        FixedTotal += Along(Slot.SlotPadding.Get().GetDesiredSize(), Orientation);
        if (Slot.bFill) FillTotal += Slot.FillValue;
        else FixedTotal += SlotAxisSize(Slot);
    }
    // When the fixed slots need more than the panel has, nothing is left to share and fill slots
    // shrink to zero.
    const double FreeSpace = FMath::Max(Along(Allotted, Orientation) - FixedTotal, 0.0);

    double Position = 0.0;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FSlot& Slot = Children[Index];
        if (!IsShown(Slot)) continue;
        const FMargin Padding = Slot.SlotPadding.Get();
        // With 300 allotted, 100 of it fixed and weights 1 and 3, the fill slots get 50 and 150.
        // The test on FillTotal prevents a division by zero when all weights are zero.
        double Share = Slot.bFill ? (FillTotal > 0.0 ? FreeSpace * Slot.FillValue / FillTotal : 0.0) : SlotAxisSize(Slot);
        if (Slot.bFill && Slot.MaxSize > 0.0f) Share = FMath::Min(Share, double(Slot.MaxSize));
        const bool bHorizontal = Orientation == Orient_Horizontal;
        const double PaddingBefore = bHorizontal ? Padding.Left : Padding.Top;
        const double PaddingAfter = bHorizontal ? Padding.Right : Padding.Bottom;
        const FVector2D Desired = Slot.GetWidget()->GetDesiredSize();

        double AlongOffset = 0.0, AlongSize = 0.0, AcrossOffset = 0.0, AcrossSize = 0.0;
        const bool bFillAlong = bHorizontal ? Slot.HAlignment == HAlign_Fill : Slot.VAlignment == VAlign_Fill;
        // The padding is added because AlignAxis takes it off again. A fixed slot always fills its
        // share, which was sized for it, while a fill slot follows its own alignment.
        LayoutUtils::AlignAxis(Share + PaddingBefore + PaddingAfter, PaddingBefore, PaddingAfter, Along(Desired, Orientation), bFillAlong || !Slot.bFill,
                               bHorizontal ? int32(Slot.HAlignment) : int32(Slot.VAlignment), AlongOffset, AlongSize);
        const bool bFillAcross = bHorizontal ? Slot.VAlignment == VAlign_Fill : Slot.HAlignment == HAlign_Fill;
        // Across the panel a slot has the full extent to itself, whatever its neighbours need.
        LayoutUtils::AlignAxis(Across(Allotted, Orientation), bHorizontal ? Padding.Top : Padding.Left, bHorizontal ? Padding.Bottom : Padding.Right,
                               Across(Desired, Orientation), bFillAcross, bHorizontal ? int32(Slot.VAlignment) : int32(Slot.HAlignment), AcrossOffset,
                               AcrossSize);
        OutChildren.AddWidget(Slot.GetWidget(),
                              AllottedGeometry.MakeChild(Make(Position + AlongOffset, AcrossOffset, Orientation), Make(AlongSize, AcrossSize, Orientation)));
        // Moves on by the whole share, not by the arranged size, so a child smaller than its share
        // leaves a gap and doesn't pull the next one closer.
        Position += Share + PaddingBefore + PaddingAfter;
    }
}
