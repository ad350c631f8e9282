// SNullWidget::NullWidget: the empty widget, of no size and never hit.
#pragma once

#include "UI/Widget.h"

class SNullWidget
{
public:
    // One shared instance; it may sit in many slots at once.
    static const TSharedRef<SWidget> NullWidget;
};
