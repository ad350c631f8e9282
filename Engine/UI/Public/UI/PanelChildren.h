// TPanelChildren: the slots of a panel, each kept at a stable address so AddSlot can hand out a reference.
// TSlotPanel: the base of panels with a list of slots, with the child operations they all share.
#pragma once

#include "Core/Array.h"
#include "UI/Widget.h"

template <typename SlotType> class TPanelChildren
{
public:
    explicit TPanelChildren(SWidget& InOwner) : Owner(InOwner) {}
    TPanelChildren(const TPanelChildren&) = delete;
    TPanelChildren& operator=(const TPanelChildren&) = delete;

    // --- adding (the slot's content becomes a child of the owner)
    SlotType& Add(const SlotType& Slot = SlotType()) { return Insert(Slot, Slots.Num()); }
    SlotType& Insert(const SlotType& Slot, int32 Index)
    {
        checkf(Index >= 0 && Index <= Slots.Num(), "slot index %d out of range 0..%d", Index, Slots.Num());
        auto NewSlot = MakeUnique<SlotType>(Slot);
        SlotType& Result = *NewSlot;
        Slots.GetStdVector().insert(Slots.GetStdVector().begin() + Index, std::move(NewSlot));
        Result.AdoptBy(Owner);
        return Result;
    }

    // --- removing
    // Returns the index the widget had, or INDEX_NONE.
    int32 Remove(const SWidget* Widget)
    {
        const int32 Index = Slots.IndexOfByPredicate([Widget](const TUniquePtr<SlotType>& Slot) { return Slot->GetWidget() == Widget; });
        if (Index != INDEX_NONE) RemoveAt(Index);
        return Index;
    }
    void RemoveAt(int32 Index)
    {
        Slots[Index]->DetachWidget();
        Slots.RemoveAt(Index);
    }
    void Empty()
    {
        for (const TUniquePtr<SlotType>& Slot : Slots) Slot->DetachWidget();
        Slots.Empty();
    }

    // --- reading
    int32 Num() const { return Slots.Num(); }
    SlotType& operator[](int32 Index) const { return *Slots[Index]; }

private:
    SWidget& Owner;
    TArray<TUniquePtr<SlotType>> Slots;
};

template <typename SlotType> class TSlotPanel : public SWidget
{
public:
    TSlotPanel() : Children(*this) {}

    // --- children
    SlotType& AddSlot() { return Children.Add(); }
    SlotType& InsertSlot(int32 Index) { return Children.Insert(SlotType(), Index); }
    // False when the widget is not a child.
    bool RemoveSlot(const TSharedPtr<SWidget>& Widget) { return Children.Remove(Widget.get()) != INDEX_NONE; }
    void ClearChildren() { Children.Empty(); }
    int32 NumSlots() const { return Children.Num(); }
    int32 GetNumChildren() const override { return Children.Num(); }
    SWidget* GetChildAt(int32 Index) const override { return Children[Index].GetWidget(); }

protected:
    void AddSlots(const TArray<SlotType>& Slots)
    {
        for (const SlotType& Slot : Slots) Children.Add(Slot);
    }

    TPanelChildren<SlotType> Children;
};
