// FHitTestList: the widgets a paint pass found hittable, in paint order (back to front), each with the
// absolute rectangle it can be hit in (its drawn rectangle cut to the clip in force).
#pragma once

#include "Core/Array.h"
#include "Core/Templates.h"
#include "UI/SlateRect.h"

class SWidget;

class FHitTestList
{
public:
    void Reset() { Entries.Reset(); }
    void Add(SWidget& Widget, const FSlateRect& HitRect);
    // The front-most widget whose rectangle holds the point (edges included), or null.
    TSharedPtr<SWidget> FindTopWidget(const FVector2D& AbsolutePoint) const;

private:
    struct FEntry
    {
        TWeakPtr<SWidget> Widget;
        FSlateRect Rect;
    };
    TArray<FEntry> Entries;
};
