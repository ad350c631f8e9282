/*
 * Adds a blur over the widget's area before painting the child, so the child appears sharp on a
 * blurred backdrop. A strength of zero or less skips the blur, but the child is still painted.
 */
#include "UI/SBackgroundBlur.h"

#include "UI/DrawList.h"

void SBackgroundBlur::Construct(const FArguments& InArgs)
{
    BlurStrength = InArgs._BlurStrength;
    BlurRadius = InArgs._BlurRadius;
    bApplyAlphaToBlur = InArgs._bApplyAlphaToBlur;
    CornerRadius = InArgs._CornerRadius;
    ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content];
}

void SBackgroundBlur::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    const float Strength = BlurStrength.Get();
    if (Strength > 0.0f)
    {
        const float Scale = AllottedGeometry.GetAccumulatedScale();
        const TOptional<int32> Radius = BlurRadius.Get();
        // Without an explicit radius, three times the strength is used: strength 4 at scale 2
        // gives a radius of 4 * 3 * 2 = 24. Strength, radius and corners are scaled to match the
        // absolute size.
        FDrawElement& Blur = Args.DrawList.AddBlur(AllottedGeometry.GetAbsolutePosition(), AllottedGeometry.GetAbsoluteSize(), Strength * Scale,
                                                   float(Radius ? *Radius : Strength * 3.0f) * Scale, CornerRadius * Scale);
        // Unless asked to follow the style's opacity, the blur stays at full alpha while the
        // content fades.
        Blur.Color = FLinearColor(1.0f, 1.0f, 1.0f, bApplyAlphaToBlur ? Style.Opacity : 1.0f);
    }
    PaintChildren(Args, AllottedGeometry, Style, bParentEnabled);
}
