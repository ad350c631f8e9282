// UCorvaneFennecBubbleWidget: the fox's speech bubble, "말걸어줘" in a rounded cream box with a soft shadow and
// an outlined tail below it. It keeps no state.
#pragma once

#include "UI/UserWidget.h"

class UCorvaneFennecBubbleWidget : public UUserWidget
{
    VASTREL_CLASS(UCorvaneFennecBubbleWidget, UUserWidget)

public:
    UCorvaneFennecBubbleWidget() = default;

protected:
    TSharedRef<SWidget> RebuildWidget() override;
};
