/*
 * Collects child widgets with their geometry, leaving out null and collapsed ones, and lends out
 * reusable lists for it.
 */
#include "UI/PaintArgs.h"

#include "UI/Widget.h"

void FArrangedChildren::AddWidget(SWidget* Widget, const FGeometry& Geometry)
{
    if (Widget && !Widget->GetVisibility().IsCollapsed()) Widgets.Add({Widget, Geometry});
}

FArrangedChildren& FPaintArgs::AcquireArrangedChildren()
{
    // Adds a list only when all existing ones are in use. Each list has its own allocation, so
    // growing Scratch leaves references handed out earlier valid.
    if (ScratchDepth == Scratch.Num()) Scratch.Add(MakeUnique<FArrangedChildren>());
    FArrangedChildren& Children = *Scratch[ScratchDepth++];
    Children.Reset();
    return Children;
}
