// STextBlock: read-only text with the default font. Text, font and colour may be bound and are re-read at
// layout and at paint. With AutoWrapText the text wraps at the width it was last given (the first frame
// lays it out unwrapped); WrapTextAt > 0 wraps at that width instead. OverflowPolicy Ellipsis ends a line
// that does not fit with "…". A TextStyle gives the defaults that Font, colour and shadow override.
#pragma once

#include "UI/TextLayout.h"
#include "UI/Widget.h"
#include "UI/WidgetStyles.h"

class STextBlock : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(STextBlock)
    WIDGET_ATTRIBUTE(FText, Text)
    WIDGET_ARGUMENT(const FTextBlockStyle*, TextStyle, nullptr)
    WIDGET_ATTRIBUTE(FSlateFontInfo, Font)
    WIDGET_ATTRIBUTE(FSlateColor, ColorAndOpacity)
    WIDGET_ATTRIBUTE(FVector2D, ShadowOffset)
    WIDGET_ATTRIBUTE(FLinearColor, ShadowColorAndOpacity)
    WIDGET_ATTRIBUTE(ETextJustify, Justification, ETextJustify::Left)
    WIDGET_ATTRIBUTE(bool, AutoWrapText, false)
    WIDGET_ATTRIBUTE(float, WrapTextAt, 0.0f)
    WIDGET_ATTRIBUTE(float, LineHeightPercentage, 1.0f)
    WIDGET_ARGUMENT(ETextOverflowPolicy, OverflowPolicy, ETextOverflowPolicy::Clip)
    WIDGET_ATTRIBUTE(FMargin, Margin, FMargin())
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- text and look
    const FText& GetText() const { return Text.Get(); }
    void SetText(TAttribute<FText> InText) { Text = std::move(InText); }
    void SetFont(TAttribute<FSlateFontInfo> InFont) { Font = std::move(InFont); }
    void SetColorAndOpacity(TAttribute<FSlateColor> InColor) { ColorAndOpacity = std::move(InColor); }
    void SetShadowOffset(TAttribute<FVector2D> InOffset) { ShadowOffset = std::move(InOffset); }
    void SetShadowColorAndOpacity(TAttribute<FLinearColor> InColor) { ShadowColorAndOpacity = std::move(InColor); }
    void SetJustification(TAttribute<ETextJustify> InJustification) { Justification = std::move(InJustification); }
    void SetAutoWrapText(TAttribute<bool> bWrap) { AutoWrapText = std::move(bWrap); }
    FSlateFontInfo GetFont() const;
    FString GetDisplayString() const override { return GetText().ToString(); }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    float GetWrapWidth() const;

    TAttribute<FText> Text;
    FTextBlockStyle BaseStyle;
    TAttribute<FSlateFontInfo> Font;
    TAttribute<FSlateColor> ColorAndOpacity;
    TAttribute<FVector2D> ShadowOffset;
    TAttribute<FLinearColor> ShadowColorAndOpacity;
    TAttribute<ETextJustify> Justification;
    TAttribute<bool> AutoWrapText;
    TAttribute<float> WrapTextAt;
    TAttribute<float> LineHeightPercentage;
    TAttribute<FMargin> Margin;
    ETextOverflowPolicy OverflowPolicy = ETextOverflowPolicy::Clip;
    mutable FTextLayout Layout;
    mutable float LastLayoutScale = 1.0f;
    mutable float LastAllottedWidth = 0.0f;
};
