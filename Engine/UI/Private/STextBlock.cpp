/*
 * Shows text whose font, colours and shadow come from a base style unless set on the widget.
 * Measuring and painting share one text layout: ComputeDesiredSize fills it, and OnPaint runs it
 * again for the width really allotted before drawing. Each leaves a value for the other, the
 * layout scale for painting and the allotted width for the next measurement.
 */
#include "UI/STextBlock.h"

#include "UI/CoreStyle.h"

void STextBlock::Construct(const FArguments& InArgs)
{
    // The style is copied, so the caller's object need not outlive the widget.
    BaseStyle = InArgs._TextStyle ? *InArgs._TextStyle : FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>("NormalText");
    Text = InArgs._Text;
    Font = InArgs._Font;
    ColorAndOpacity = InArgs._ColorAndOpacity;
    ShadowOffset = InArgs._ShadowOffset;
    ShadowColorAndOpacity = InArgs._ShadowColorAndOpacity;
    Justification = InArgs._Justification;
    AutoWrapText = InArgs._AutoWrapText;
    WrapTextAt = InArgs._WrapTextAt;
    LineHeightPercentage = InArgs._LineHeightPercentage;
    OverflowPolicy = InArgs._OverflowPolicy;
    Margin = InArgs._Margin;
}

FSlateFontInfo STextBlock::GetFont() const
{
    return Font.Get(BaseStyle.Font);
}

float STextBlock::GetWrapWidth() const
{
    const float Fixed = WrapTextAt.Get();
    if (Fixed > 0.0f) return Fixed;
    // Auto wrap uses the width seen by the last paint, so the desired height follows a resize one
    // pass later. A fixed width above takes precedence.
    return AutoWrapText.Get() ? LastAllottedWidth : 0.0f;
}

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    LastLayoutScale = LayoutScaleMultiplier;
    FTextLayoutSettings Settings;
    Settings.Font = GetFont();
    Settings.Scale = LayoutScaleMultiplier;
    Settings.WrapWidth = GetWrapWidth();
    Settings.LineHeightPercentage = LineHeightPercentage.Get();
    Layout.Layout(GetText().ToString(), Settings);
    return Layout.GetSize() + Margin.Get().GetDesiredSize();
}

void STextBlock::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    const FMargin TextMargin = Margin.Get();
    // Must be set before GetWrapWidth is called below. Margins are taken off first: a width of 200
    // with 10 on both sides wraps at 180.
    LastAllottedWidth = float(AllottedGeometry.GetLocalSize().X) - TextMargin.Left - TextMargin.Right;
    // Starting from the layout's own settings carries over the line height chosen while measuring.
    FTextLayoutSettings Settings = Layout.GetSettings();
    Settings.Font = GetFont();
    Settings.Scale = LastLayoutScale;
    Settings.WrapWidth = GetWrapWidth();
    Layout.Layout(GetText().ToString(), Settings);

    FTextPaintStyle PaintStyle;
    PaintStyle.Color = ColorAndOpacity.Get(BaseStyle.ColorAndOpacity).GetColor(Style.ForegroundColor);
    PaintStyle.ShadowOffset = ShadowOffset.Get(BaseStyle.ShadowOffset);
    PaintStyle.ShadowColor = ShadowColorAndOpacity.Get(BaseStyle.ShadowColorAndOpacity);
    PaintStyle.Justification = Justification.Get();
    PaintStyle.OverflowPolicy = OverflowPolicy;
    const FGeometry TextGeometry = AllottedGeometry.MakeChild(TextMargin.GetTopLeft(), AllottedGeometry.GetLocalSize() - TextMargin.GetDesiredSize());
    Layout.Paint(Args.DrawList, TextGeometry, PaintStyle, Style.Opacity);
}
