// FBrushPainter: draws a brush over a widget's geometry into the draw list (see FSlateBrush for the kinds).
// Tint multiplies the brush's own tint; the widget style's opacity is applied.
#pragma once

#include "UI/Geometry.h"
#include "UI/PaintArgs.h"

class FDrawList;
struct FSlateBrush;

class FBrushPainter
{
public:
    static void Paint(FDrawList& DrawList, const FGeometry& Geometry, const FSlateBrush* Brush, const FWidgetStyle& Style,
                      const FLinearColor& Tint = FLinearColor::White);
};
