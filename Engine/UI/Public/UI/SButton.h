// SButton: content over the brushes of a button style (normal, hovered, pressed, disabled). A left press
// captures the mouse; the release over the button clicks (OnClicked), a release elsewhere does not. While
// focused, Enter and SpaceBar click too. The content sits inside the style's padding (PressedPadding while
// pressed) plus ContentPadding. Text makes the content a text block.
#pragma once

#include "UI/CompoundWidget.h"
#include "UI/WidgetStyles.h"

using FOnClicked = TFunction<FReply()>;
using FSimpleDelegate = TFunction<void()>;

class SButton : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SButton)
    WIDGET_ARGUMENT(const FButtonStyle*, ButtonStyle, nullptr)
    WIDGET_ATTRIBUTE(FMargin, ContentPadding, FMargin(4.0f, 2.0f))
    WIDGET_ARGUMENT(EHorizontalAlignment, HAlign, HAlign_Fill)
    WIDGET_ARGUMENT(EVerticalAlignment, VAlign, VAlign_Fill)
    WIDGET_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity, FLinearColor::White)
    WIDGET_ATTRIBUTE(FText, Text)
    WIDGET_ARGUMENT(bool, IsFocusable, true)
    WIDGET_EVENT(FOnClicked, OnClicked)
    WIDGET_EVENT(FSimpleDelegate, OnPressed)
    WIDGET_EVENT(FSimpleDelegate, OnReleased)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- state
    bool IsPressed() const { return bIsPressed; }
    void SetButtonStyle(const FButtonStyle* InStyle);
    void SetOnClicked(FOnClicked InHandler) { OnClicked = std::move(InHandler); }
    void SetContentPadding(TAttribute<FMargin> Padding) { ContentPadding = std::move(Padding); }
    bool SupportsKeyboardFocus() const override { return bIsFocusable; }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
    FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    FMargin GetCombinedPadding() const;
    FReply Click();

    const FButtonStyle* ButtonStyle = nullptr;
    TAttribute<FMargin> ContentPadding;
    TAttribute<FSlateColor> ButtonColorAndOpacity;
    FOnClicked OnClicked;
    FSimpleDelegate OnPressed;
    FSimpleDelegate OnReleased;
    bool bIsFocusable = true;
    bool bIsPressed = false;
};
