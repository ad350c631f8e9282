// UArrowComponent: an editor-style direction arrow along +X; data for debug drawing.
#pragma once

#include "World/PrimitiveComponent.h"

class UArrowComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UArrowComponent, UPrimitiveComponent)

public:
    UArrowComponent();

    // --- settings (reflected)
    FColor ArrowColor = FColor(255, 0, 0, 255);
    float ArrowSize = 1.0f;
    float ArrowLength = 80.0f;
    bool bIsScreenSizeScaled = false;
};
