// SSlider: a value between MinValue and MaxValue chosen by dragging a handle along a bar. A left press on
// the slider captures the mouse and moves the handle to the pointer; moving while captured follows it
// continuously (snapped to StepSize only with MouseUsesStep); the release ends the drag. While focused, the
// arrow keys move by StepSize. OnValueChanged fires for changes made by the user only: SetValue from code
// fires nothing. A bound Value is shown as the binding says; the user's changes are only reported then. A slider
// made with IsFocusable false never takes the keyboard focus, so a click leaves the keys to the game.
#pragma once

#include "UI/Widget.h"
#include "UI/WidgetStyles.h"

using FOnFloatValueChanged = TFunction<void(float)>;
using FSimpleDelegate = TFunction<void()>;

class SSlider : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SSlider)
    WIDGET_ARGUMENT(const FSliderStyle*, Style, nullptr)
    WIDGET_ATTRIBUTE(float, Value, 1.0f)
    WIDGET_ARGUMENT(float, MinValue, 0.0f)
    WIDGET_ARGUMENT(float, MaxValue, 1.0f)
    WIDGET_ATTRIBUTE(float, StepSize, 0.01f)
    WIDGET_ARGUMENT(bool, MouseUsesStep, false)
    WIDGET_ARGUMENT(EOrientation, Orientation, Orient_Horizontal)
    WIDGET_ARGUMENT(bool, IndentHandle, true)
    WIDGET_ATTRIBUTE(bool, Locked, false)
    WIDGET_ARGUMENT(bool, IsFocusable, true)
    WIDGET_ATTRIBUTE(FSlateColor, SliderBarColor, FLinearColor::White)
    WIDGET_ATTRIBUTE(FSlateColor, SliderHandleColor, FLinearColor::White)
    WIDGET_EVENT(FOnFloatValueChanged, OnValueChanged)
    WIDGET_EVENT(FSimpleDelegate, OnMouseCaptureBegin)
    WIDGET_EVENT(FSimpleDelegate, OnMouseCaptureEnd)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- value
    float GetValue() const { return ValueAttribute.Get(); }
    // From code: no OnValueChanged.
    void SetValue(TAttribute<float> InValue) { ValueAttribute = std::move(InValue); }
    void SetMinAndMaxValues(float InMin, float InMax);
    void SetStepSize(TAttribute<float> InStep) { StepSize = std::move(InStep); }
    float GetNormalizedValue() const;
    bool SupportsKeyboardFocus() const override { return bIsFocusable; }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
    FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;

private:
    const FSlateBrush& GetThumbImage(bool bEnabled) const;
    float PositionToValue(const FGeometry& MyGeometry, const FVector2D& AbsolutePosition) const;
    void CommitValue(float NewValue);

    const FSliderStyle* Style = nullptr;
    TAttribute<float> ValueAttribute;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    TAttribute<float> StepSize;
    bool bMouseUsesStep = false;
    EOrientation Orientation = Orient_Horizontal;
    bool bIndentHandle = true;
    bool bIsFocusable = true;
    TAttribute<bool> LockedAttribute;
    TAttribute<FSlateColor> SliderBarColor;
    TAttribute<FSlateColor> SliderHandleColor;
    FOnFloatValueChanged OnValueChanged;
    FSimpleDelegate OnMouseCaptureBegin;
    FSimpleDelegate OnMouseCaptureEnd;
    bool bDragging = false;
};
