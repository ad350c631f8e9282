/*
 * Fills Decorator from GetDefaultDecorator, replacing a decorator set before Construct.
 */
#include "UI/DragDropOperation.h"

#include "UI/Widget.h"

void FDragDropOperation::Construct()
{
    Decorator = GetDefaultDecorator();
}
