// SEditableTextBox: an editable text inside a background that shows normal, hovered and focused brushes
// (FEditableTextBoxStyle). It forwards everything to its SEditableText; SMultiLineEditableTextBox holds a
// multi-line one. Focusing the box focuses the text.
#pragma once

#include "UI/SBorder.h"
#include "UI/SEditableText.h"

// Wraps an editable text in a border, so one widget offers both the frame and the typing. The
// text, caret and selection live in the inner SEditableText; the box keeps only its style and a
// shared pointer to that child, and its text calls pass straight through. Padding and alignment
// setters still come from SBorder.
class SEditableTextBox : public SBorder
{
public:
    // Padding is listed without a default here, whereas SBorder's own arguments give 2.
    WIDGET_BEGIN_ARGS(SEditableTextBox)
    WIDGET_ARGUMENT(const FEditableTextBoxStyle*, Style, nullptr)
    WIDGET_ATTRIBUTE(FText, Text)
    WIDGET_ATTRIBUTE(FText, HintText)
    WIDGET_ATTRIBUTE(FSlateFontInfo, Font)
    WIDGET_ATTRIBUTE(FSlateColor, ForegroundColor)
    WIDGET_ATTRIBUTE(FMargin, Padding)
    WIDGET_ATTRIBUTE(bool, IsReadOnly, false)
    WIDGET_ATTRIBUTE(bool, SelectAllTextWhenFocused, false)
    WIDGET_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit, true)
    WIDGET_ATTRIBUTE(bool, RevertTextOnEscape, false)
    WIDGET_ATTRIBUTE(float, MinDesiredWidth, 0.0f)
    WIDGET_ATTRIBUTE(bool, AutoWrapText, false)
    WIDGET_ATTRIBUTE(ETextJustify, Justification, ETextJustify::Left)
    WIDGET_EVENT(FOnTextChanged, OnTextChanged)
    WIDGET_EVENT(FOnTextCommitted, OnTextCommitted)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- forwarded to the text
    FText GetText() const { return EditableText->GetText(); }
    // Like the other forwarding calls, this dereferences EditableText without a check, so the
    // child must exist first.
    void SetText(TAttribute<FText> InText) { EditableText->SetText(std::move(InText)); }
    void SetHintText(TAttribute<FText> InHint) { EditableText->SetHintText(std::move(InHint)); }
    // Returns a reference to the member itself; copy the pointer to keep the text alive beyond the
    // box.
    const TSharedPtr<SEditableText>& GetEditableText() const { return EditableText; }
    bool SupportsKeyboardFocus() const override { return true; }
    FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent) override;

protected:
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;
    bool bMultiLineBox = false;

private:
    // Not owned: the style has to outlive its use by the box.
    const FEditableTextBoxStyle* BoxStyle = nullptr;
    TSharedPtr<SEditableText> EditableText;
};

class SMultiLineEditableTextBox : public SEditableTextBox
{
public:
    using FArguments = SEditableTextBox::FArguments;
    void Construct(const FArguments& InArgs)
    {
        // Must come before the base Construct, which would otherwise run with the flag still at
        // its default, false.
        bMultiLineBox = true;
        SEditableTextBox::Construct(InArgs);
    }
};
