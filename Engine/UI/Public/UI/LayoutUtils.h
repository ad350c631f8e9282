// Placing a child in the space of a slot: padding first, then alignment (Fill takes the whole padded space,
// the others keep the child's desired size, cut to the space).
#pragma once

#include "Core/Math/Vector2D.h"
#include "UI/Margin.h"
#include "UI/SlateEnums.h"

struct FAlignedArea
{
    FVector2D Offset;
    FVector2D Size;
};

namespace LayoutUtils
{
// One axis: the child's offset and size within Space, after the two paddings.
void AlignAxis(double Space, double PaddingBefore, double PaddingAfter, double DesiredSize, bool bFill, int32 Alignment, double& OutOffset, double& OutSize);
FAlignedArea AlignChild(const FVector2D& AllottedSize, const FVector2D& ChildDesiredSize, const FMargin& Padding, EHorizontalAlignment HAlign,
                        EVerticalAlignment VAlign);
} // namespace LayoutUtils
