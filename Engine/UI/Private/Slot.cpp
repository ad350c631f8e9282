/*
 * Keeps a slot's child and its parent link in step, whether widget or owner comes first.
 */
#include "UI/Slot.h"

#include "UI/Widget.h"

void FSlotBase::AttachWidget(const TSharedPtr<SWidget>& InWidget)
{
    DetachWidget();
    Widget = InWidget;
    if (Widget && OwnerWidget) Widget->AssignParentWidget(OwnerWidget->shared_from_this());
}

void FSlotBase::AdoptBy(SWidget& Owner)
{
    OwnerWidget = &Owner;
    if (Widget) Widget->AssignParentWidget(Owner.shared_from_this());
}

void FSlotBase::DetachWidget()
{
    // A child already moved to another parent keeps it.
    if (Widget && OwnerWidget && Widget->GetParentWidget().get() == OwnerWidget) Widget->AssignParentWidget(nullptr);
}
