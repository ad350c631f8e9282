/*
 * Turns a brush and a widget's geometry into one draw-list element, or none for a null or undrawn
 * brush. Colours are multiplied by the caller's tint before the widget style is applied, and
 * lengths set on the brush are scaled by the geometry.
 */
#include "UI/BrushPainter.h"

#include "UI/DrawList.h"
#include "UI/SlateBrush.h"

namespace
{
FVector4 CornerRadiiInPixels(const FSlateBrush& Brush, const FGeometry& Geometry)
{
    const FSlateBrushOutlineSettings& Outline = Brush.OutlineSettings;
    if (Outline.RoundingType == ESlateBrushRoundingType::HalfHeightRadius)
    {
        // Taken from the absolute size, so no scale is applied again: a height of 40 gives radii
        // of 20, whereas a fixed radius of 4 at scale 2 becomes 8.
        const double Half = Geometry.GetAbsoluteSize().Y * 0.5;
        return {Half, Half, Half, Half};
    }
    return Outline.CornerRadii * Geometry.GetAccumulatedScale();
}
} // namespace

void FBrushPainter::Paint(FDrawList& DrawList, const FGeometry& Geometry, const FSlateBrush* Brush, const FWidgetStyle& Style, const FLinearColor& Tint)
{
    if (!Brush || Brush->DrawAs == ESlateBrushDrawType::NoDrawType) return;
    const FVector2D Position = Geometry.GetAbsolutePosition();
    const FVector2D Size = Geometry.GetAbsoluteSize();
    const FLinearColor Color = Style.Apply(Brush->TintColor.GetColor(Style.ForegroundColor) * Tint);
    switch (Brush->DrawAs)
    {
    case ESlateBrushDrawType::RoundedBox:
    {
        const FSlateBrushOutlineSettings& Outline = Brush->OutlineSettings;
        DrawList.AddRoundedBox(Position, Size, Color, CornerRadiiInPixels(*Brush, Geometry), Style.Apply(Outline.Color.GetColor(Style.ForegroundColor) * Tint),
                               Outline.Width * Geometry.GetAccumulatedScale());
        break;
    }
    case ESlateBrushDrawType::Gradient:
    {
        TArray<FLinearColor> Stops;
        // Gradient stops take the caller's tint and the style but not the brush's own TintColor.
        for (const FLinearColor& Stop : Brush->GradientStops) Stops.Add(Style.Apply(Stop * Tint));
        DrawList.AddGradient(Position, Size, Stops, Brush->GradientOrientation == Orient_Horizontal).CornerRadii = CornerRadiiInPixels(*Brush, Geometry);
        break;
    }
    // Every draw type without a case above is drawn as a plain image.
    default: DrawList.AddImage(Position, Size, Brush->GetTexture(), Color); break;
    }
}
