// SHorizontalBox and SVerticalBox: children in a row or a column. A slot is either automatic (its child's
// desired size along the axis, at most MaxWidth/MaxHeight when set) or a fill (a share of what the automatic
// slots leave, in proportion to its fill value). Across the axis each child is aligned in the whole space.
// Padding counts inside the slot's share.
#pragma once

#include "UI/PanelChildren.h"
#include "UI/Slot.h"

class FBoxSlot : public TAlignedSlot<FBoxSlot>
{
public:
    FBoxSlot& AutoWidth() { bFill = false; return *this; }
    FBoxSlot& AutoHeight() { bFill = false; return *this; }
    FBoxSlot& FillWidth(float Value) { bFill = true; FillValue = Value; return *this; }
    FBoxSlot& FillHeight(float Value) { bFill = true; FillValue = Value; return *this; }
    FBoxSlot& MaxWidth(float Value) { MaxSize = Value; return *this; }
    FBoxSlot& MaxHeight(float Value) { MaxSize = Value; return *this; }
    FBoxSlot& MinWidth(float Value) { MinSize = Value; return *this; }
    FBoxSlot& MinHeight(float Value) { MinSize = Value; return *this; }

    bool bFill = true;
    float FillValue = 1.0f;
    // <= 0: no limit.
    float MaxSize = 0.0f;
    float MinSize = 0.0f;
};

class SBoxPanel : public TSlotPanel<FBoxSlot>
{
public:
    using FSlot = FBoxSlot;

    explicit SBoxPanel(EOrientation InOrientation) : Orientation(InOrientation) {}
    static FSlot Slot() { return FSlot(); }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;

private:
    double SlotAxisSize(const FSlot& Slot) const;

    EOrientation Orientation;
};

class SHorizontalBox : public SBoxPanel
{
public:
    WIDGET_BEGIN_ARGS(SHorizontalBox)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_SLOTS(FBoxSlot)
    WIDGET_END_ARGS()

    SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
    void Construct(const FArguments& InArgs) { AddSlots(InArgs._Slots); }
};

class SVerticalBox : public SBoxPanel
{
public:
    WIDGET_BEGIN_ARGS(SVerticalBox)
    FArguments() { _Visibility = EVisibility::SelfHitTestInvisible; }
    WIDGET_SLOTS(FBoxSlot)
    WIDGET_END_ARGS()

    SVerticalBox() : SBoxPanel(Orient_Vertical) {}
    void Construct(const FArguments& InArgs) { AddSlots(InArgs._Slots); }
};
