/*
 * Places children left to right and starts a new row when the next one would pass the wrap width.
 * One templated pass computes the positions: measuring runs it with an empty callback and keeps
 * only the total size, while arranging runs it with a callback that aligns and emits each child.
 * With allotted sizing, a measurement uses the width that the previous arrange stored.
 */
#include "UI/SWrapBox.h"

#include "UI/LayoutUtils.h"

void SWrapBox::Construct(const FArguments& InArgs)
{
    PreferredSize = InArgs._PreferredSize;
    InnerSlotPadding = InArgs._InnerSlotPadding;
    bUseAllottedSize = InArgs._UseAllottedSize;
    AddSlots(InArgs._Slots);
}

double SWrapBox::GetWrapWidth() const
{
    return bUseAllottedSize ? LastAllottedWidth : double(PreferredSize.Get());
}

template <typename PlaceType> FVector2D SWrapBox::Flow(double WrapWidth, PlaceType&& Place) const
{
    double X = 0.0, Y = 0.0, LineHeight = 0.0, Width = 0.0;
    bool bLineEmpty = true;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FWrapSlot& Slot = Children[Index];
        if (!Slot.GetWidget() || Slot.GetWidget()->GetVisibility().IsCollapsed()) continue;
        const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.Get().GetDesiredSize();
        const double StartX = bLineEmpty ? 0.0 : X + InnerSlotPadding.X;
        // With wrap width 100, padding 10 and children 60 and 40 wide, the second would span 70 to
        // 110, so it wraps. The first child of a row is exempt, so an over-wide child overflows
        // instead of leaving an empty row.
        if (!bLineEmpty && StartX + Size.X > WrapWidth)
        {
            Y += LineHeight + InnerSlotPadding.Y;
            X = 0.0;
            LineHeight = 0.0;
            Place(Slot, FVector2D(0.0, Y), Size);
            X = Size.X;
        }
        else
        {
            Place(Slot, FVector2D(StartX, Y), Size);
            X = StartX + Size.X;
        }
        bLineEmpty = false;
        LineHeight = FMath::Max(LineHeight, Size.Y);
        Width = FMath::Max(Width, X);
    }
    return {Width, Y + LineHeight};
}

FVector2D SWrapBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    return Flow(GetWrapWidth(), [](const FWrapSlot&, const FVector2D&, const FVector2D&) {});
}

void SWrapBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    // Must be stored before GetWrapWidth is read on the next line.
    LastAllottedWidth = AllottedGeometry.GetLocalSize().X;
    Flow(GetWrapWidth(), [&](const FWrapSlot& Slot, const FVector2D& Offset, const FVector2D& Size) {
        const FAlignedArea Area = LayoutUtils::AlignChild(Size, Slot.GetWidget()->GetDesiredSize(), Slot.SlotPadding.Get(), Slot.HAlignment, Slot.VAlignment);
        OutChildren.AddWidget(Slot.GetWidget(), AllottedGeometry.MakeChild(Offset + Area.Offset, Area.Size));
    });
}
