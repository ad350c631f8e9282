/*
 * Wraps an editable text widget in a styled border. Construct settles on one box style, builds the
 * inner single-line or multi-line text from it and hands that text to SBorder as content. From
 * then on the inner text does the editing and reports through the caller's delegates, while the
 * box passes focus to it and picks its background again on each paint.
 */
#include "UI/SEditableTextBox.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"

namespace
{
// TextType selects the concrete widget, and either kind comes back as SEditableText so that
// Construct can store both in one member. Font and text colour use the style only when the
// argument is unset.
template <typename TextType> TSharedRef<SEditableText> MakeText(const SEditableTextBox::FArguments& InArgs, const FEditableTextBoxStyle& Style)
{
    return SNew(TextType)
        .Text(InArgs._Text)
        .HintText(InArgs._HintText)
        .Style(&Style.TextStyle)
        .Font(InArgs._Font.IsSet() ? InArgs._Font : TAttribute<FSlateFontInfo>(Style.TextStyle.Font))
        .ColorAndOpacity(InArgs._ForegroundColor.IsSet() ? InArgs._ForegroundColor : TAttribute<FSlateColor>(Style.TextStyle.ColorAndOpacity))
        .HintColor(Style.HintColor)
        .IsReadOnly(InArgs._IsReadOnly)
        .SelectAllTextWhenFocused(InArgs._SelectAllTextWhenFocused)
        .ClearKeyboardFocusOnCommit(InArgs._ClearKeyboardFocusOnCommit)
        .RevertTextOnEscape(InArgs._RevertTextOnEscape)
        .MinDesiredWidth(InArgs._MinDesiredWidth)
        .AutoWrapText(InArgs._AutoWrapText)
        .Justification(InArgs._Justification)
        .CaretColor(Style.CaretColor)
        .SelectionColor(Style.SelectionColor)
        .OnTextChanged(InArgs._OnTextChanged)
        .OnTextCommitted(InArgs._OnTextCommitted);
}
} // namespace

void SEditableTextBox::Construct(const FArguments& InArgs)
{
    // The pointer is kept and read again on each paint, so a style supplied by the caller has to
    // outlive this widget. It must be set before MakeText, which is given the dereferenced style.
    BoxStyle = InArgs._Style ? InArgs._Style : &FCoreStyle::Get().GetWidgetStyle<FEditableTextBoxStyle>("NormalEditableTextBox");
    EditableText = bMultiLineBox ? MakeText<SMultiLineEditableText>(InArgs, *BoxStyle) : MakeText<SEditableText>(InArgs, *BoxStyle);
    SBorder::Construct(SBorder::FArguments()
                           .BorderImage(&BoxStyle->BackgroundImageNormal)
                           .Padding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(BoxStyle->Padding))
                           .VAlign(bMultiLineBox ? VAlign_Fill : VAlign_Center)[EditableText]);
}

FReply SEditableTextBox::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent)
{
    // The cause is passed along so that the inner text still sees why focus moved.
    return FReply::Handled().SetUserFocus(EditableText, FocusEvent.GetCause());
}

void SEditableTextBox::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    // Focus is asked of the inner text because OnFocusReceived sends it there, and it takes
    // precedence over hover.
    const FSlateBrush* Background = EditableText->HasKeyboardFocus() ? &BoxStyle->BackgroundImageFocused
                                    : IsHovered()                    ? &BoxStyle->BackgroundImageHovered
                                                                     : &BoxStyle->BackgroundImageNormal;
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry, Background, Style);
    PaintChildren(Args, AllottedGeometry, Style, bParentEnabled);
}
