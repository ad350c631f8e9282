/*
 * Records hittable widgets weakly and searches from the last added, so the one painted on top
 * answers first.
 */
#include "HitTestList.h"

#include "UI/Widget.h"

void FHitTestList::Add(SWidget& Widget, const FSlateRect& HitRect)
{
    if (!HitRect.IsEmpty()) Entries.Add({Widget.weak_from_this(), HitRect});
}

TSharedPtr<SWidget> FHitTestList::FindTopWidget(const FVector2D& AbsolutePoint) const
{
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        if (!Entries[Index].Rect.ContainsPoint(AbsolutePoint)) continue;
        // A widget destroyed since it was added fails to lock, and the search goes on beneath it.
        if (TSharedPtr<SWidget> Widget = Entries[Index].Widget.lock()) return Widget;
    }
    return nullptr;
}
