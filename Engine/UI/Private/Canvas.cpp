/*
 * Draws boxes, lines and text at pixel positions straight into an FDrawList, laying text out anew
 * on each call and keeping nothing between calls.
 */
#include "UI/Canvas.h"

#include "UI/DrawList.h"
#include "UI/FontMeasure.h"
#include "UI/TextLayout.h"

void FCanvas::DrawRect(const FLinearColor& Color, float X, float Y, float Width, float Height)
{
    DrawList.AddRoundedBox(FVector2D(X, Y), FVector2D(Width, Height), Color);
}

void FCanvas::DrawLine(float StartX, float StartY, float EndX, float EndY, const FLinearColor& Color, float Thickness)
{
    const FVector2D Points[2] = {FVector2D(StartX, StartY), FVector2D(EndX, EndY)};
    DrawList.AddLine(Points, 2, Color, Thickness);
}

void FCanvas::DrawText(const FString& Text, const FLinearColor& Color, float X, float Y, const FSlateFontInfo& Font, float Scale)
{
    FTextLayout Layout;
    FTextLayoutSettings Settings;
    Settings.Font = Font;
    Settings.Scale = Scale;
    Layout.Layout(Text, Settings);
    FTextPaintStyle Style;
    Style.Color = Color;
    // The root geometry applies Scale, so the position is divided by it first: X = 100 at Scale 2
    // becomes 50 local units and lands on pixel 100 again. Scale must not be zero.
    const FGeometry Geometry = FGeometry::MakeRoot(Layout.GetSize(), Scale).MakeChild(FVector2D(X, Y) / Scale, Layout.GetSize());
    Layout.Paint(DrawList, Geometry, Style, 1.0f);
}

void FCanvas::GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, const FSlateFontInfo& Font, float Scale) const
{
    // Measure returns unscaled units; multiplying by Scale gives the pixels that DrawText covers.
    const FVector2D Measured = FSlateFontMeasure::Measure(Text, Font, Scale) * Scale;
    OutWidth = float(Measured.X);
    OutHeight = float(Measured.Y);
}
