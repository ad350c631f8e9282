// SBorder: one child drawn over a brush. The brush defaults to solid white, tinted by BorderBackgroundColor;
// padding defaults to 2 on every side. OnMouseButtonDown, when bound, answers presses on the border.
#pragma once

#include "UI/CompoundWidget.h"
#include "UI/SlateBrush.h"

using FPointerEventHandler = TFunction<FReply(const FGeometry&, const FPointerEvent&)>;

// Draws one child over a brush and lets a bound handler answer mouse presses. The brush, its tint
// and the content colour are attributes held here, while padding and alignment live in the
// inherited ChildSlot, so their setters write straight to the slot and the border keeps no second
// copy to hold in step.
class SBorder : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SBorder)
    WIDGET_ARGUMENT(EHorizontalAlignment, HAlign, HAlign_Fill)
    WIDGET_ARGUMENT(EVerticalAlignment, VAlign, VAlign_Fill)
    WIDGET_ATTRIBUTE(FMargin, Padding, FMargin(2.0f))
    WIDGET_ATTRIBUTE(const FSlateBrush*, BorderImage)
    WIDGET_ATTRIBUTE(FSlateColor, BorderBackgroundColor, FLinearColor::White)
    WIDGET_ATTRIBUTE(FLinearColor, ColorAndOpacity, FLinearColor::White)
    WIDGET_EVENT(FPointerEventHandler, OnMouseButtonDown)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- changing
    void SetBorderImage(TAttribute<const FSlateBrush*> Image) { BorderImage = std::move(Image); }
    void SetBorderBackgroundColor(TAttribute<FSlateColor> Color) { BorderBackgroundColor = std::move(Color); }
    void SetPadding(TAttribute<FMargin> Padding) { ChildSlot.Padding(std::move(Padding)); }
    void SetHAlign(EHorizontalAlignment Align) { ChildSlot.HAlign(Align); }
    void SetVAlign(EVerticalAlignment Align) { ChildSlot.VAlign(Align); }
    // Evaluates the attribute on each call, so with a bound image the result can differ between
    // calls.
    const FSlateBrush* GetBorderImage() const { return BorderImage.Get(); }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    // Holds a plain pointer, so the border does not keep the brush alive; its supplier must.
    TAttribute<const FSlateBrush*> BorderImage;
    TAttribute<FSlateColor> BorderBackgroundColor;
    // Has no setter, unlike the brush and its tint.
    TAttribute<FLinearColor> ContentColor;
    // Cannot share the argument's name, OnMouseButtonDown, because the override already uses it in
    // this class.
    FPointerEventHandler MouseButtonDownHandler;
};
