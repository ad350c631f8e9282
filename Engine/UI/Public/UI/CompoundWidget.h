// SCompoundWidget: a widget made of one child slot (ChildSlot), which a derived widget fills in Construct.
// It desires its content's size plus the slot's padding and places the content by the slot's alignment.
#pragma once

#include "UI/Slot.h"
#include "UI/Widget.h"

class SCompoundWidget : public SWidget
{
public:
    SCompoundWidget() { ChildSlot.AdoptBy(*this); }

    // --- children
    int32 GetNumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
    SWidget* GetChildAt(int32 Index) const override { return ChildSlot.GetWidget(); }
    // Replaces the content (null empties the slot).
    void SetContent(const TSharedPtr<SWidget>& Content);
    const TSharedPtr<SWidget>& GetContent() const { return ChildSlot.GetWidgetPtr(); }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;

    FSimpleSlot ChildSlot;
};
