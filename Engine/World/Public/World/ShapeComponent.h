// UShapeComponent: a simple collision shape (box, sphere, capsule). Shapes overlap everything dynamic by default.
#pragma once

#include "World/PrimitiveComponent.h"

class UShapeComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UShapeComponent, UPrimitiveComponent)

public:
    UShapeComponent();

    // --- settings (reflected)
    FColor ShapeColor = FColor(223, 149, 157, 255);
};
