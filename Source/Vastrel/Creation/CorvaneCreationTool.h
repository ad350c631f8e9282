// The tools of creation mode and the axes of its gizmo.
#pragma once

#include "Core/CoreTypes.h"
#include "Object/Enum.h"

enum class ECorvaneCreationTool : uint8
{
    Translate,
    Rotate,
    Scale,
    // No gizmo: a left click stores the clicked object in the inventory.
    SaveToInventory
};
VASTREL_ENUM(ECorvaneCreationTool, Translate, Rotate, Scale, SaveToInventory)

enum class ECorvaneGizmoAxis : uint8
{
    None,
    X,
    Y,
    Z
};
VASTREL_ENUM(ECorvaneGizmoAxis, None, X, Y, Z)
