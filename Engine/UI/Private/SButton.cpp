/*
 * Turns left mouse presses, Enter and the space bar into clicks, and paints the brush for the
 * current state. A press sets bIsPressed and captures the mouse; the release clears it and clicks
 * only if the pointer is still over the button. The same flag picks the brush and the padding, so
 * the content can shift while the button is held.
 */
#include "UI/SButton.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"
#include "UI/LayoutUtils.h"
#include "UI/STextBlock.h"

void SButton::Construct(const FArguments& InArgs)
{
    SetButtonStyle(InArgs._ButtonStyle);
    ContentPadding = InArgs._ContentPadding;
    ButtonColorAndOpacity = InArgs._ButtonColorAndOpacity;
    OnClicked = InArgs._OnClicked;
    OnPressed = InArgs._OnPressed;
    OnReleased = InArgs._OnReleased;
    bIsFocusable = InArgs._IsFocusable;
    TSharedPtr<SWidget> Content = InArgs._Content;
    // Text is only a fallback: a content widget given by the caller takes precedence.
    if (!Content && InArgs._Text.IsSet()) Content = SNew(STextBlock).Text(InArgs._Text);
    // No padding is set on the slot, because it depends on the pressed state; GetCombinedPadding
    // supplies it when arranging.
    ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[Content];
}

void SButton::SetButtonStyle(const FButtonStyle* InStyle)
{
    // Null selects the core style, so the other methods can use ButtonStyle without a test. The
    // style isn't owned: one passed in must outlive the button or be replaced first.
    ButtonStyle = InStyle ? InStyle : &FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button");
}

FMargin SButton::GetCombinedPadding() const
{
    return (bIsPressed ? ButtonStyle->PressedPadding : ButtonStyle->NormalPadding) + ContentPadding.Get();
}

FVector2D SButton::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    const SWidget* Child = ChildSlot.GetWidget();
    const FVector2D Content = Child && !Child->GetVisibility().IsCollapsed() ? Child->GetDesiredSize() : FVector2D::ZeroVector;
    // The normal padding sizes the button, so pressing never changes its size.
    return Content + (ButtonStyle->NormalPadding + ContentPadding.Get()).GetDesiredSize();
}

void SButton::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    SWidget* Child = ChildSlot.GetWidget();
    // A collapsed child needs no test here, as AddWidget drops it.
    if (!Child) return;
    const FAlignedArea Area =
        LayoutUtils::AlignChild(AllottedGeometry.GetLocalSize(), Child->GetDesiredSize(), GetCombinedPadding(), ChildSlot.HAlignment, ChildSlot.VAlignment);
    OutChildren.AddWidget(Child, AllottedGeometry.MakeChild(Area.Offset, Area.Size));
}

void SButton::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    // The order sets the precedence: disabled hides pressed, and pressed hides hovered.
    const FSlateBrush* Brush = !bParentEnabled ? &ButtonStyle->Disabled
                               : bIsPressed   ? &ButtonStyle->Pressed
                               : IsHovered()  ? &ButtonStyle->Hovered
                                              : &ButtonStyle->Normal;
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry, Brush, Style, ButtonColorAndOpacity.Get().GetColor(Style.ForegroundColor));
    PaintChildren(Args, AllottedGeometry, Style, bParentEnabled);
}

// A click with no handler still counts as handled.
FReply SButton::Click()
{
    return OnClicked ? OnClicked() : FReply::Handled();
}

FReply SButton::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    bIsPressed = true;
    if (OnPressed) OnPressed();
    // Capture brings the release back here even when the pointer has left the button, so the press
    // can end properly.
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    // The second press of a quick pair arrives as a double click; handling it as a press makes
    // rapid clicking count each time.
    return OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    // A release without a recorded press, such as one begun on another widget, isn't this button's
    // to answer.
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed) return FReply::Unhandled();
    bIsPressed = false;
    if (OnReleased) OnReleased();
    FReply Reply = MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()) ? Click() : FReply::Handled();
    // The release belongs to the press that captured the mouse, whatever the click handler answered; a
    // handler may ask for capture itself, otherwise the press's capture ends here.
    if (!Reply.IsEventHandled()) Reply = FReply::Handled();
    if (!Reply.GetMouseCaptor()) Reply.ReleaseMouseCapture();
    return Reply;
}

void SButton::OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent)
{
    // Cancels the press: a release that arrives later finds the flag clear and can't click.
    bIsPressed = false;
}

FReply SButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent)
{
    // Keys click at once when pressed, without touching bIsPressed or calling OnPressed and
    // OnReleased.
    if (KeyEvent.GetKey() == EKeys::Enter || KeyEvent.GetKey() == EKeys::SpaceBar) return Click();
    return FReply::Unhandled();
}
