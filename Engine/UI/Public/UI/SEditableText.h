// SEditableText: text the user types, single-line (SEditableText) or multi-line (SMultiLineEditableText).
//
// Editing: a caret and a selection (Shift with the arrows, Home and End; a press and drag; Ctrl+A; a
// double click selects all), Backspace and Delete, Ctrl+C / Ctrl+X / Ctrl+V through the application's
// clipboard. An editable text takes the key-downs of the keys that type a character (FKey::TypesCharacter,
// without Ctrl or Alt), so typing never reaches the game behind it. Typed text arrives as characters; the input method's text in progress (a Hangul syllable being
// composed) shows underlined at the caret until it is committed as characters, and replaces the selection.
//
// Committing (OnTextCommitted with the text and how): Enter commits OnEnter (in multi-line text Shift+Enter
// starts a new line instead), then keyboard focus is cleared when ClearKeyboardFocusOnCommit; losing focus
// otherwise commits OnUserMovedFocus, or OnCleared when the focus was cleared (Escape clears it, first
// restoring the text it had on focus when RevertTextOnEscape). One commit per event: the focus loss that
// follows an Enter commit does not commit again. A composition in progress is committed before any commit.
//
// OnTextChanged fires on every change by the user. SetText changes the text without events. A bound Text is
// re-read whenever the widget does not have focus.
#pragma once

#include "UI/TextLayout.h"
#include "UI/Widget.h"
#include "UI/WidgetStyles.h"

using FOnTextChanged = TFunction<void(const FText&)>;
using FOnTextCommitted = TFunction<void(const FText&, ETextCommit::Type)>;

class SEditableText : public SLeafWidget
{
public:
    WIDGET_BEGIN_ARGS(SEditableText)
    WIDGET_ATTRIBUTE(FText, Text)
    WIDGET_ATTRIBUTE(FText, HintText)
    WIDGET_ARGUMENT(const FTextBlockStyle*, Style, nullptr)
    WIDGET_ATTRIBUTE(FSlateFontInfo, Font)
    WIDGET_ATTRIBUTE(FSlateColor, ColorAndOpacity)
    WIDGET_ATTRIBUTE(FSlateColor, HintColor, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f))
    WIDGET_ATTRIBUTE(bool, IsReadOnly, false)
    WIDGET_ATTRIBUTE(bool, SelectAllTextWhenFocused, false)
    WIDGET_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit, true)
    WIDGET_ATTRIBUTE(bool, RevertTextOnEscape, false)
    WIDGET_ATTRIBUTE(float, MinDesiredWidth, 0.0f)
    WIDGET_ATTRIBUTE(bool, AutoWrapText, false)
    WIDGET_ATTRIBUTE(ETextJustify, Justification, ETextJustify::Left)
    WIDGET_ARGUMENT(FLinearColor, CaretColor, FLinearColor::White)
    WIDGET_ARGUMENT(FLinearColor, SelectionColor, FLinearColor(0.2f, 0.45f, 0.9f, 0.6f))
    WIDGET_EVENT(FOnTextChanged, OnTextChanged)
    WIDGET_EVENT(FOnTextCommitted, OnTextCommitted)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs);

    // --- text
    FText GetText() const { return FText::FromString(EditedText); }
    void SetText(TAttribute<FText> InText);
    void SetHintText(TAttribute<FText> InHint) { HintText = std::move(InHint); }
    void SetFont(TAttribute<FSlateFontInfo> InFont) { Font = std::move(InFont); }
    bool IsMultiLine() const { return bMultiLine; }
    FString GetDisplayString() const override { return EditedText; }

    // --- caret and selection (UTF-16 indices)
    int32 GetCaretIndex() const { return Caret; }
    void SetCaretIndex(int32 Index);
    bool HasSelection() const { return Anchor != INDEX_NONE && Anchor != Caret; }
    FString GetSelectedText() const;
    void SelectAllText();
    void ClearSelection() { Anchor = INDEX_NONE; }
    const FString& GetComposition() const { return Composition; }

    // --- focus
    bool SupportsKeyboardFocus() const override { return true; }
    bool AcceptsTextInput() const override { return !IsReadOnly.Get(); }

    // --- lifecycle overrides
    // Re-reads a bound Text while the widget has no focus.
    void Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime) override;

    // --- events
    FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent) override;
    void OnFocusLost(const FFocusEvent& FocusEvent) override;
    FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
    FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& CharacterEvent) override;
    bool OnTextComposition(const FString& InComposition) override;
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
    void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override { bSelectingWithMouse = false; }

protected:
    FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
    void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const override;
    bool bMultiLine = false;

private:
    // --- editing
    void InsertText(const FString& Inserted);
    bool DeleteSelection();
    void DeleteRange(int32 Start, int32 End);
    void MoveCaret(int32 NewIndex, bool bExtendSelection);
    int32 StepIndex(int32 Index, int32 Direction) const;
    void Changed();
    void Commit(ETextCommit::Type Kind);
    void CommitComposition();
    bool HandleEditingKey(const FKeyEvent& KeyEvent);
    // --- layout
    FString GetShownText() const;
    int32 LocalToIndex(const FGeometry& MyGeometry, const FVector2D& AbsolutePosition) const;
    FTextLayoutSettings MakeSettings(float Scale, float Width) const;

    // --- arguments
    TAttribute<FText> BoundText;
    TAttribute<FText> HintText;
    FTextBlockStyle BaseStyle;
    TAttribute<FSlateFontInfo> Font;
    TAttribute<FSlateColor> ColorAndOpacity;
    TAttribute<FSlateColor> HintColor;
    TAttribute<bool> IsReadOnly;
    TAttribute<bool> SelectAllTextWhenFocused;
    TAttribute<bool> ClearKeyboardFocusOnCommit;
    TAttribute<bool> RevertTextOnEscape;
    TAttribute<float> MinDesiredWidth;
    TAttribute<bool> AutoWrapText;
    TAttribute<ETextJustify> Justification;
    FLinearColor CaretColor = FLinearColor::White;
    FLinearColor SelectionColor;
    FOnTextChanged OnTextChanged;
    FOnTextCommitted OnTextCommitted;

    // --- state
    FString EditedText;
    FString TextOnFocus;
    FString Composition;
    int32 Caret = 0;
    int32 Anchor = INDEX_NONE;
    bool bSelectingWithMouse = false;
    bool bCommitting = false;
    mutable FTextLayout Layout;
    mutable float LastScale = 1.0f;
    mutable float LastWidth = 0.0f;
    mutable float ScrollX = 0.0f;
};

// The multi-line form: Enter commits, Shift+Enter breaks the line, Up and Down move between lines.
class SMultiLineEditableText : public SEditableText
{
public:
    using FArguments = SEditableText::FArguments;
    void Construct(const FArguments& InArgs)
    {
        bMultiLine = true;
        SEditableText::Construct(InArgs);
    }
};
