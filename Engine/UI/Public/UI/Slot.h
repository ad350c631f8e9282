// Slots: where a panel keeps a child and how it places it. Every slot holds its content and the panel that
// owns it; aligned slots add padding and horizontal and vertical alignment. Slot options chain:
// SOverlay::Slot().HAlign(HAlign_Center).Padding(FMargin(18))[ Content ].
#pragma once

#include "Core/Templates.h"
#include "UI/Attribute.h"
#include "UI/Margin.h"
#include "UI/SlateEnums.h"

class SWidget;

class FSlotBase
{
public:
    SWidget* GetWidget() const { return Widget.get(); }
    const TSharedPtr<SWidget>& GetWidgetPtr() const { return Widget; }
    // Replaces the content; the new content's parent is the owning panel (once the slot has one).
    void AttachWidget(const TSharedPtr<SWidget>& InWidget);
    // Makes Owner the panel of this slot and the parent of its content (safe inside a constructor while the
    // slot is empty).
    void AdoptBy(SWidget& Owner);
    // Forgets the content's parent link (the slot is being removed).
    void DetachWidget();

private:
    TSharedPtr<SWidget> Widget;
    SWidget* OwnerWidget = nullptr;
};

template <typename Derived> class TAlignedSlot : public FSlotBase
{
public:
    Derived& operator[](const TSharedPtr<SWidget>& InContent) { AttachWidget(InContent); return Me(); }
    Derived& HAlign(EHorizontalAlignment InAlign) { HAlignment = InAlign; return Me(); }
    Derived& VAlign(EVerticalAlignment InAlign) { VAlignment = InAlign; return Me(); }
    Derived& Padding(TAttribute<FMargin> InPadding) { SlotPadding = std::move(InPadding); return Me(); }
    Derived& Padding(float Horizontal, float Vertical) { return Padding(FMargin(Horizontal, Vertical)); }
    Derived& Padding(float Left, float Top, float Right, float Bottom) { return Padding(FMargin(Left, Top, Right, Bottom)); }

    EHorizontalAlignment HAlignment = HAlign_Fill;
    EVerticalAlignment VAlignment = VAlign_Fill;
    TAttribute<FMargin> SlotPadding = FMargin();

protected:
    Derived& Me() { return static_cast<Derived&>(*this); }
};

// One child with padding and alignment: the content of compound widgets, borders and boxes.
class FSimpleSlot : public TAlignedSlot<FSimpleSlot>
{
};
