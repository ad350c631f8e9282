// SCheckBox: a box that flips between checked and unchecked on a left click (press and release over it),
// followed by its optional content. IsChecked may be bound: the box then shows what the binding says and a
// click only reports the wanted state through OnCheckStateChanged.
#pragma once

#include "UI/CompoundWidget.h"
#include "UI/WidgetStyles.h"

using FOnCheckStateChanged = TFunction<void(ECheckBoxState)>;

class SCheckBox : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SCheckBox)
    WIDGET_ARGUMENT(const FCheckBoxStyle*, Style, nullptr)
    WIDGET_ATTRIBUTE(ECheckBoxState, IsChecked, ECheckBoxState::Unchecked)
    WIDGET_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
    WIDGET_ATTRIBUTE(FMargin, Padding, FMargin(6.0f, 0.0f, 0.0f, 0.0f))
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- state
    ECheckBoxState GetCheckedState() const { return IsCheckedAttribute.Get(); }
    bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
    // From code: no change event.
    void SetIsChecked(TAttribute<ECheckBoxState> InState) { IsCheckedAttribute = std::move(InState); }
    void ToggleCheckedState();
    bool SupportsKeyboardFocus() const override { return true; }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override { bIsPressed = false; }
    FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    const FCheckBoxStyle* Style = nullptr;
    TAttribute<ECheckBoxState> IsCheckedAttribute;
    FOnCheckStateChanged OnCheckStateChanged;
    bool bIsPressed = false;
};
