/*
 * Draws a box at the left with a mark inside and the content to its right, and toggles on a left
 * click or the space bar. A mouse press captures the pointer, and the matching release toggles
 * only if it lands on the widget. The state lives in an attribute: an unbound one is changed here,
 * while a bound one is left to its source, and the change handler is told the new state either
 * way.
 */
#include "UI/SCheckBox.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"

void SCheckBox::Construct(const FArguments& InArgs)
{
    // The style is kept by pointer, so one passed in must outlive the widget; null selects the
    // core style.
    Style = InArgs._Style ? InArgs._Style : &FCoreStyle::Get().GetWidgetStyle<FCheckBoxStyle>("CheckBox");
    IsCheckedAttribute = InArgs._IsChecked;
    OnCheckStateChanged = InArgs._OnCheckStateChanged;
    ChildSlot.Padding(InArgs._Padding).VAlign(VAlign_Center)[InArgs._Content];
}

void SCheckBox::ToggleCheckedState()
{
    const ECheckBoxState Next = IsChecked() ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
    // Setting a bound attribute would replace its binding. The box then changes only once the
    // source does, usually through the handler called next.
    if (!IsCheckedAttribute.IsBound()) IsCheckedAttribute.Set(Next);
    if (OnCheckStateChanged) OnCheckStateChanged(Next);
}

FVector2D SCheckBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    const SWidget* Child = ChildSlot.GetWidget();
    // With nothing to show beside it, the box stands alone and the slot's padding isn't counted.
    if (!Child || Child->GetVisibility().IsCollapsed()) return Style->BoxSize;
    const FVector2D Content = Child->GetDesiredSize() + ChildSlot.SlotPadding.Get().GetDesiredSize();
    // Widths add up and the larger height wins: a 20 by 20 box with padded content of 50 by 30
    // gives 70 by 30.
    return {Style->BoxSize.X + Content.X, FMath::Max(Style->BoxSize.Y, Content.Y)};
}

void SCheckBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    SWidget* Child = ChildSlot.GetWidget();
    if (!Child) return;
    const FMargin Padding = ChildSlot.SlotPadding.Get();
    const FVector2D Space = AllottedGeometry.GetLocalSize();
    // Content taller than the space starts at the top edge, not above it.
    const FVector2D Offset(Style->BoxSize.X + Padding.Left, FMath::Max((Space.Y - Child->GetDesiredSize().Y) * 0.5, 0.0));
    // The content gets the width left over: space 100, box 20 and padding 5 on both sides start it
    // at 25 with a width of 70.
    OutChildren.AddWidget(Child, AllottedGeometry.MakeChild(Offset, {FMath::Max(Space.X - Offset.X - Padding.Right, 0.0), Child->GetDesiredSize().Y}));
}

void SCheckBox::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& WidgetStyle, bool bParentEnabled) const
{
    const FVector2D Box = Style->BoxSize;
    const FGeometry BoxGeometry = AllottedGeometry.MakeChild({0.0, (AllottedGeometry.GetLocalSize().Y - Box.Y) * 0.5}, Box);
    FBrushPainter::Paint(Args.DrawList, BoxGeometry, &Style->BackgroundImage, WidgetStyle);
    const FSlateBrush* Mark = IsChecked() ? (IsHovered() ? &Style->CheckedHoveredImage : &Style->CheckedImage)
                                          : (IsHovered() ? &Style->UncheckedHoveredImage : &Style->UncheckedImage);
    // Insets the mark by a fifth on each side: in a box 20 wide it starts at 4 and is 12 wide.
    FBrushPainter::Paint(Args.DrawList, BoxGeometry.MakeChild(Box * 0.2, Box * 0.6), Mark, WidgetStyle);
    PaintChildren(Args, AllottedGeometry, WidgetStyle, bParentEnabled);
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    bIsPressed = true;
    // Capture makes sure the release comes back here, wherever the pointer is by then.
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed) return FReply::Unhandled();
    bIsPressed = false;
    // Dragging off before letting go cancels the toggle, but the capture is still released below.
    if (MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition())) ToggleCheckedState();
    return FReply::Handled().ReleaseMouseCapture();
}

FReply SCheckBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent)
{
    // Enter stays unhandled, unlike on a button.
    if (KeyEvent.GetKey() != EKeys::SpaceBar) return FReply::Unhandled();
    ToggleCheckedState();
    return FReply::Handled();
}
