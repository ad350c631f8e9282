/*
 * Paints a brush over the whole allotted area and then the child on top, using a style faded by
 * the content's alpha. Mouse presses go to an optional handler and stay unhandled without one.
 */
#include "UI/SBorder.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"

void SBorder::Construct(const FArguments& InArgs)
{
    // The white brush stands in only when the attribute was never set.
    BorderImage = InArgs._BorderImage.IsSet() ? InArgs._BorderImage : TAttribute<const FSlateBrush*>(FCoreStyle::Get().GetBrush("WhiteBrush"));
    BorderBackgroundColor = InArgs._BorderBackgroundColor;
    ContentColor = InArgs._ColorAndOpacity;
    MouseButtonDownHandler = InArgs._OnMouseButtonDown;
    ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content];
}

FReply SBorder::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    return MouseButtonDownHandler ? MouseButtonDownHandler(MyGeometry, MouseEvent) : FReply::Unhandled();
}

void SBorder::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry, BorderImage.Get(), Style, BorderBackgroundColor.Get().GetColor(Style.ForegroundColor));
    FWidgetStyle ContentStyle = Style;
    const FLinearColor Content = ContentColor.Get();
    // Changes a copy, so the fade reaches the child but not the border painted above: a style
    // opacity of 0.8 and a content alpha of 0.5 give the child 0.4.
    ContentStyle.Opacity *= Content.A;
    PaintChildren(Args, AllottedGeometry, ContentStyle, bParentEnabled);
}
