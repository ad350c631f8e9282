/*
 * Shows a value within a range as a thumb on a bar and lets the mouse and arrow keys change it.
 * Painting maps the value to a position along the bar, and PositionToValue maps a pointer position
 * back. Mouse and keys both end in CommitValue, which stores the value where it may and notifies
 * the listener. A drag starts on button down, follows moves while the mouse is captured and ends
 * when capture is lost.
 */
#include "UI/SSlider.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"

void SSlider::Construct(const FArguments& InArgs)
{
    // Kept as a pointer and read while painting and measuring, so a style supplied by the caller
    // has to outlive the slider.
    Style = InArgs._Style ? InArgs._Style : &FCoreStyle::Get().GetWidgetStyle<FSliderStyle>("Slider");
    ValueAttribute = InArgs._Value;
    SetMinAndMaxValues(InArgs._MinValue, InArgs._MaxValue);
    StepSize = InArgs._StepSize;
    bMouseUsesStep = InArgs._MouseUsesStep;
    Orientation = InArgs._Orientation;
    bIndentHandle = InArgs._IndentHandle;
    bIsFocusable = InArgs._IsFocusable;
    LockedAttribute = InArgs._Locked;
    SliderBarColor = InArgs._SliderBarColor;
    SliderHandleColor = InArgs._SliderHandleColor;
    OnValueChanged = InArgs._OnValueChanged;
    OnMouseCaptureBegin = InArgs._OnMouseCaptureBegin;
    OnMouseCaptureEnd = InArgs._OnMouseCaptureEnd;
}

void SSlider::SetMinAndMaxValues(float InMin, float InMax)
{
    MinValue = InMin;
    // A maximum below the minimum is raised to it, because the clamps elsewhere need an ordered
    // range.
    MaxValue = InMax < InMin ? InMin : InMax;
}

float SSlider::GetNormalizedValue() const
{
    // An empty range would divide by zero, so the thumb is put at the full end instead.
    if (MaxValue == MinValue) return 1.0f;
    // A bound value can lie outside the range. The clamp keeps the thumb on the bar without
    // changing the value.
    return FMath::Clamp((GetValue() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

const FSlateBrush& SSlider::GetThumbImage(bool bEnabled) const
{
    if (!bEnabled) return Style->DisabledThumbImage;
    // Dragging keeps the hovered look even when the pointer leaves the slider.
    return IsHovered() || bDragging ? Style->HoveredThumbImage : Style->NormalThumbImage;
}

FVector2D SSlider::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    const FVector2D Thumb = Style->NormalThumbImage.ImageSize;
    const double Thickness = FMath::Max(double(Style->BarThickness), Orientation == Orient_Horizontal ? Thumb.Y : Thumb.X);
    // Along its axis the slider asks for just one thumb, so a useful length has to come from the
    // parent's layout.
    return Orientation == Orient_Horizontal ? FVector2D(Thumb.X, Thickness) : FVector2D(Thickness, Thumb.Y);
}

void SSlider::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& WidgetStyle, bool bParentEnabled) const
{
    const bool bHorizontal = Orientation == Orient_Horizontal;
    const FVector2D Size = AllottedGeometry.GetLocalSize();
    const FVector2D Thumb = GetThumbImage(bParentEnabled).ImageSize;
    const double Length = bHorizontal ? Size.X : Size.Y;
    const double Cross = bHorizontal ? Size.Y : Size.X;
    const double ThumbAlong = bHorizontal ? Thumb.X : Thumb.Y;
    // Half a thumb is taken off both ends of the bar so that the thumb stays inside the widget at
    // the limits. Without the indent it sticks out by half its length there.
    const double Indent = bIndentHandle ? ThumbAlong * 0.5 : 0.0;
    const double Bar = Style->BarThickness;
    const FVector2D BarOffset = bHorizontal ? FVector2D(Indent, (Cross - Bar) * 0.5) : FVector2D((Cross - Bar) * 0.5, Indent);
    const FVector2D BarSize = bHorizontal ? FVector2D(Length - Indent * 2.0, Bar) : FVector2D(Bar, Length - Indent * 2.0);
    const FSlateBrush& BarImage = !bParentEnabled ? Style->DisabledBarImage : (IsHovered() ? Style->HoveredBarImage : Style->NormalBarImage);
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry.MakeChild(BarOffset, BarSize), &BarImage, WidgetStyle,
                         SliderBarColor.Get().GetColor(WidgetStyle.ForegroundColor));

    // Vertical sliders grow upwards.
    const double Normalized = bHorizontal ? GetNormalizedValue() : 1.0 - GetNormalizedValue();
    // For a horizontal slider 200 long with an indented 20-wide thumb, a normalised value of 0.25
    // gives 10 + 180 * 0.25 = 55, and the thumb is drawn from 45.
    const double Center = Indent + (Length - Indent * 2.0) * Normalized;
    const FVector2D ThumbOffset = bHorizontal ? FVector2D(Center - Thumb.X * 0.5, (Cross - Thumb.Y) * 0.5) : FVector2D((Cross - Thumb.X) * 0.5, Center - Thumb.Y * 0.5);
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry.MakeChild(ThumbOffset, Thumb), &GetThumbImage(bParentEnabled), WidgetStyle,
                         SliderHandleColor.Get().GetColor(WidgetStyle.ForegroundColor));
}

float SSlider::PositionToValue(const FGeometry& MyGeometry, const FVector2D& AbsolutePosition) const
{
    const bool bHorizontal = Orientation == Orient_Horizontal;
    const FVector2D Local = MyGeometry.AbsoluteToLocal(AbsolutePosition);
    const double Length = bHorizontal ? MyGeometry.GetLocalSize().X : MyGeometry.GetLocalSize().Y;
    const FVector2D Thumb = Style->NormalThumbImage.ImageSize;
    const double Indent = bIndentHandle ? (bHorizontal ? Thumb.X : Thumb.Y) * 0.5 : 0.0;
    // At least 1, so that a slider no longer than its thumb does not divide by zero.
    const double Track = FMath::Max(Length - Indent * 2.0, 1.0);
    double Relative = FMath::Clamp(((bHorizontal ? Local.X : Local.Y) - Indent) / Track, 0.0, 1.0);
    // Local Y grows downwards while the value grows upwards, matching the flip in OnPaint.
    if (!bHorizontal) Relative = 1.0 - Relative;
    float Value = float(MinValue + Relative * (MaxValue - MinValue));
    const float Step = StepSize.Get();
    // Steps count from MinValue, not from zero: with a minimum of 1 and a step of 2, a raw 4.2 is
    // 1.6 steps, rounds to 2 and becomes 5.
    if (bMouseUsesStep && Step > 0.0f) Value = MinValue + FMath::RoundToFloat((Value - MinValue) / Step) * Step;
    // Rounding can overshoot when the step does not divide the range: from 0 to 11 in steps of 4,
    // the far end rounds to 12 and is cut back to 11.
    return FMath::Clamp(Value, MinValue, MaxValue);
}

void SSlider::CommitValue(float NewValue)
{
    // Unchanged values are not reported, so moves that stay within one step raise no callback.
    if (NewValue == GetValue()) return;
    // Setting a bound attribute would replace the caller's binding. In that case the slider only
    // notifies, and the thumb moves once the caller's source returns the new value.
    if (!ValueAttribute.IsBound()) ValueAttribute.Set(NewValue);
    if (OnValueChanged) OnValueChanged(NewValue);
}

FReply SSlider::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || LockedAttribute.Get()) return FReply::Unhandled();
    bDragging = true;
    // Raised before the first value change, so a listener can treat everything up to the capture
    // end as one edit.
    if (OnMouseCaptureBegin) OnMouseCaptureBegin();
    CommitValue(PositionToValue(MyGeometry, MouseEvent.GetScreenSpacePosition()));
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SSlider::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bDragging || !HasMouseCapture()) return FReply::Unhandled();
    CommitValue(PositionToValue(MyGeometry, MouseEvent.GetScreenSpacePosition()));
    return FReply::Handled();
}

FReply SSlider::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bDragging) return FReply::Unhandled();
    return FReply::Handled().ReleaseMouseCapture();
}

// The drag ends here and not in OnMouseButtonUp, which only asks for the release, so a capture
// taken away by something else ends it as well. The flag pairs each end with a begin and is
// cleared before the callback runs.
void SSlider::OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent)
{
    if (!bDragging) return;
    bDragging = false;
    if (OnMouseCaptureEnd) OnMouseCaptureEnd();
}

FReply SSlider::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent)
{
    const FKey& Key = KeyEvent.GetKey();
    const bool bHorizontal = Orientation == Orient_Horizontal;
    const bool bDecrease = bHorizontal ? Key == EKeys::Left : Key == EKeys::Down;
    const bool bIncrease = bHorizontal ? Key == EKeys::Right : Key == EKeys::Up;
    // Arrows across the slider's axis, and all keys while it is locked, are left for other
    // widgets.
    if ((!bDecrease && !bIncrease) || LockedAttribute.Get()) return FReply::Unhandled();
    const float Step = StepSize.Get();
    // Keys step from the current value without snapping to the grid: 0.33 with a step of 0.1 goes
    // to 0.43.
    CommitValue(FMath::Clamp(GetValue() + (bIncrease ? Step : -Step), MinValue, MaxValue));
    return FReply::Handled();
}
