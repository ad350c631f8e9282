/*
 * Stacks its children in one shared area. Each slot is aligned within the full allotted size
 * independently of the others, and the desired size is large enough for the largest padded child
 * on each axis.
 */
#include "UI/SOverlay.h"

#include "UI/LayoutUtils.h"

void SOverlay::Construct(const FArguments& InArgs)
{
    AddSlots(InArgs._Slots);
}

FVector2D SOverlay::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    FVector2D Desired = FVector2D::ZeroVector;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FOverlaySlot& Slot = Children[Index];
        if (!Slot.GetWidget() || Slot.GetWidget()->GetVisibility().IsCollapsed()) continue;
        const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.Get().GetDesiredSize();
        // Width and height are maximised separately: padded sizes of 100x20 and 30x50 give 100x50,
        // which neither child asked for.
        Desired = {FMath::Max(Desired.X, Size.X), FMath::Max(Desired.Y, Size.Y)};
    }
    return Desired;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FOverlaySlot& Slot = Children[Index];
        if (!Slot.GetWidget()) continue;
        // The whole local size goes to each slot, so padding in one does not shift another.
        const FAlignedArea Area = LayoutUtils::AlignChild(AllottedGeometry.GetLocalSize(), Slot.GetWidget()->GetDesiredSize(), Slot.SlotPadding.Get(),
                                                          Slot.HAlignment, Slot.VAlignment);
        OutChildren.AddWidget(Slot.GetWidget(), AllottedGeometry.MakeChild(Area.Offset, Area.Size));
    }
}
