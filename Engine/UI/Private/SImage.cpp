/*
 * Draws one brush over its whole area, tinted by a colour that may follow the inherited
 * foreground. The desired size is the override if there is one, otherwise the brush's image size.
 */
#include "UI/SImage.h"

#include "UI/BrushPainter.h"

void SImage::Construct(const FArguments& InArgs)
{
    Image = InArgs._Image;
    ColorAndOpacity = InArgs._ColorAndOpacity;
    DesiredSizeOverride = InArgs._DesiredSizeOverride;
}

FVector2D SImage::ComputeDesiredSize(float) const
{
    if (DesiredSizeOverride) return *DesiredSizeOverride;
    const FSlateBrush* Brush = Image.Get();
    // With no brush the image asks for no space.
    return Brush ? Brush->ImageSize : FVector2D::ZeroVector;
}

void SImage::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry, Image.Get(), Style, ColorAndOpacity.Get().GetColor(Style.ForegroundColor));
}
