/*
 * Edits a working copy of the text and draws it with caret, selection and any composition in
 * progress. Caret and Anchor are indices into EditedText, with INDEX_NONE as the anchor when
 * nothing is selected. Composition stays outside EditedText and is spliced in at the caret for
 * display until it is committed or dropped. Edits report through Changed; Enter and focus loss
 * report through Commit. Caret moves by line and mouse hits rely on Layout as the last measure or
 * paint left it.
 */
#include "UI/SEditableText.h"

#include "UI/CoreStyle.h"
#include "UI/DrawList.h"
#include "UI/SlateApplication.h"

void SEditableText::Construct(const FArguments& InArgs)
{
    // Copied by value, so the style passed in need not outlive the widget.
    BaseStyle = InArgs._Style ? *InArgs._Style : FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>("NormalText");
    HintText = InArgs._HintText;
    Font = InArgs._Font;
    ColorAndOpacity = InArgs._ColorAndOpacity;
    HintColor = InArgs._HintColor;
    IsReadOnly = InArgs._IsReadOnly;
    SelectAllTextWhenFocused = InArgs._SelectAllTextWhenFocused;
    ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
    RevertTextOnEscape = InArgs._RevertTextOnEscape;
    MinDesiredWidth = InArgs._MinDesiredWidth;
    AutoWrapText = InArgs._AutoWrapText;
    Justification = InArgs._Justification;
    CaretColor = InArgs._CaretColor;
    SelectionColor = InArgs._SelectionColor;
    OnTextChanged = InArgs._OnTextChanged;
    OnTextCommitted = InArgs._OnTextCommitted;
    SetText(InArgs._Text);
}

// Replaces the source and the working copy together and drops selection and composition.
// OnTextChanged isn't called, so following a binding from Tick doesn't look like an edit.
void SEditableText::SetText(TAttribute<FText> InText)
{
    BoundText = std::move(InText);
    EditedText = BoundText.Get().ToString();
    Caret = EditedText.Len();
    Anchor = INDEX_NONE;
    Composition.Empty();
}

// --- caret and selection

int32 SEditableText::StepIndex(int32 Index, int32 Direction) const
{
    // Direction is 1 or -1. With a surrogate pair at 3 and 4, a step right from 3 reaches 4 and is
    // pushed on to 5; a step left from 5 reaches 4 and is pushed on to 3.
    int32 Next = FMath::Clamp(Index + Direction, 0, EditedText.Len());
    // Never stop between the halves of a surrogate pair.
    if (Next > 0 && Next < EditedText.Len() && FChar::IsLowSurrogate(EditedText[Next]) && FChar::IsHighSurrogate(EditedText[Next - 1])) Next += Direction;
    return Next;
}

void SEditableText::SetCaretIndex(int32 Index)
{
    Caret = FMath::Clamp(Index, 0, EditedText.Len());
    Anchor = INDEX_NONE;
}

void SEditableText::MoveCaret(int32 NewIndex, bool bExtendSelection)
{
    // Pins the fixed end of a new selection at the old caret, so this must run before Caret
    // changes. Further extending moves keep that anchor.
    if (bExtendSelection && Anchor == INDEX_NONE) Anchor = Caret;
    if (!bExtendSelection) Anchor = INDEX_NONE;
    Caret = FMath::Clamp(NewIndex, 0, EditedText.Len());
}

FString SEditableText::GetSelectedText() const
{
    if (!HasSelection()) return FString();
    // The anchor can lie on either side of the caret, depending on the direction of selection.
    const int32 Start = FMath::Min(Anchor, Caret);
    return EditedText.Mid(Start, FMath::Max(Anchor, Caret) - Start);
}

void SEditableText::SelectAllText()
{
    Anchor = 0;
    Caret = EditedText.Len();
}

// --- editing

void SEditableText::Changed()
{
    if (OnTextChanged) OnTextChanged(GetText());
}

// Expects Start and End in order and within the text; End itself is not removed. "abcdef" with 2
// and 4 becomes "abef" with the caret at 2. Callers must call Changed themselves, which lets a
// replacement report once.
void SEditableText::DeleteRange(int32 Start, int32 End)
{
    EditedText = EditedText.Left(Start) + EditedText.Mid(End);
    Caret = Start;
    Anchor = INDEX_NONE;
}

// The result tells the caller whether a selection was removed, so Backspace and Delete take a
// single character only when there was none.
bool SEditableText::DeleteSelection()
{
    if (!HasSelection()) return false;
    DeleteRange(FMath::Min(Anchor, Caret), FMath::Max(Anchor, Caret));
    return true;
}

void SEditableText::InsertText(const FString& Inserted)
{
    // Comes first because it moves the caret to where the new text belongs. Typing X over "bc" in
    // "abcd" leaves "ad" with the caret at 1, then "aXd" with the caret at 2.
    DeleteSelection();
    EditedText = EditedText.Left(Caret) + Inserted + EditedText.Mid(Caret);
    Caret += Inserted.Len();
    Changed();
}

void SEditableText::CommitComposition()
{
    if (Composition.IsEmpty()) return;
    // Copied and cleared before the insert, so a handler called from Changed doesn't find the same
    // text both inserted and still pending.
    const FString Pending = Composition;
    Composition.Empty();
    InsertText(Pending);
}

// Inserts a pending composition first, so the committed text matches what is on screen.
// OnTextChanged may therefore fire just before OnTextCommitted.
void SEditableText::Commit(ETextCommit::Type Kind)
{
    CommitComposition();
    if (OnTextCommitted) OnTextCommitted(GetText(), Kind);
}

FReply SEditableText::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& CharacterEvent)
{
    const FString& Character = CharacterEvent.GetCharacter();
    // Control characters are refused, so keys such as Backspace and Enter act through OnKeyDown
    // alone.
    if (IsReadOnly.Get() || Character.IsEmpty() || FChar::IsControl(Character[0])) return FReply::Unhandled();
    // The finished character takes the place of what was being composed; keeping both would show
    // the text twice.
    Composition.Empty();
    InsertText(Character);
    return FReply::Handled();
}

bool SEditableText::OnTextComposition(const FString& InComposition)
{
    if (IsReadOnly.Get()) return false;
    // Starting a composition replaces the selection, as typing does. An empty composition only
    // clears the pending text and leaves the selection alone.
    if (!InComposition.IsEmpty() && DeleteSelection()) Changed();
    Composition = InComposition;
    return true;
}

// Returns true when the key is an editing command, even if it changes nothing, such as a copy
// without a selection. Read-only text still allows moving, selecting and copying. In multi-line
// text, Home and End go to the ends of the laid-out line, so they depend on Layout being current.
bool SEditableText::HandleEditingKey(const FKeyEvent& KeyEvent)
{
    const FKey& Key = KeyEvent.GetKey();
    const bool bShift = KeyEvent.IsShiftDown();
    const bool bReadOnly = IsReadOnly.Get();
    // Without Shift, an arrow first collapses a selection to its edge: one from 2 to 5 puts the
    // caret at 2 on Left and at 5 on Right.
    if (Key == EKeys::Left) MoveCaret(!bShift && HasSelection() ? FMath::Min(Anchor, Caret) : StepIndex(Caret, -1), bShift);
    else if (Key == EKeys::Right) MoveCaret(!bShift && HasSelection() ? FMath::Max(Anchor, Caret) : StepIndex(Caret, 1), bShift);
    else if (Key == EKeys::Home) MoveCaret(bMultiLine ? Layout.GetLines()[Layout.FindLineOfIndex(Caret)].Start : 0, bShift);
    else if (Key == EKeys::End) MoveCaret(bMultiLine ? Layout.GetLines()[Layout.FindLineOfIndex(Caret)].End : EditedText.Len(), bShift);
    else if (bMultiLine && (Key == EKeys::Up || Key == EKeys::Down))
    {
        const FVector2D At = Layout.GetCaretPosition(Caret);
        // Caret positions mark the top of a line, so these offsets aim at the middle of the line
        // above or below. With a line height of 20 and the caret at 40, Up looks at 30 and Down at
        // 70.
        MoveCaret(Layout.FindIndexAt(At + FVector2D(0.0, Layout.GetLineHeight() * (Key == EKeys::Up ? -0.5 : 1.5))), bShift);
    }
    else if (Key == EKeys::BackSpace && !bReadOnly)
    {
        // StepIndex makes this remove both halves of a surrogate pair.
        if (!DeleteSelection() && Caret > 0) DeleteRange(StepIndex(Caret, -1), Caret);
        Changed();
    }
    else if (Key == EKeys::Delete && !bReadOnly)
    {
        if (!DeleteSelection() && Caret < EditedText.Len()) DeleteRange(Caret, StepIndex(Caret, 1));
        Changed();
    }
    else if (KeyEvent.IsControlDown() && Key == EKeys::A) SelectAllText();
    else if (KeyEvent.IsControlDown() && Key == EKeys::C)
    {
        if (HasSelection()) FSlateApplication::Get().ClipboardCopy(GetSelectedText());
    }
    else if (KeyEvent.IsControlDown() && Key == EKeys::X && !bReadOnly)
    {
        if (HasSelection())
        {
            // The copy must come before the delete, which clears the selection it reads.
            FSlateApplication::Get().ClipboardCopy(GetSelectedText());
            DeleteSelection();
            Changed();
        }
    }
    else if (KeyEvent.IsControlDown() && Key == EKeys::V && !bReadOnly)
    {
        FString Pasted = FSlateApplication::Get().ClipboardPaste();
        // Keeps line breaks out of a single line: "a\r\nb" is pasted as "a b".
        if (!bMultiLine) Pasted = Pasted.Replace("\r", "").Replace("\n", " ");
        InsertText(Pasted);
    }
    else return false;
    return true;
}

FReply SEditableText::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent)
{
    const FKey& Key = KeyEvent.GetKey();
    if (Key == EKeys::Enter)
    {
        // Shift+Enter breaks the line only in editable multi-line text; in other cases Enter
        // commits.
        if (bMultiLine && KeyEvent.IsShiftDown() && !IsReadOnly.Get())
        {
            InsertText("\n");
            return FReply::Handled();
        }
        // Stays set while focus is cleared, because OnFocusLost would otherwise commit the same
        // text a second time.
        bCommitting = true;
        Commit(ETextCommit::OnEnter);
        if (ClearKeyboardFocusOnCommit.Get() && HasKeyboardFocus()) FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
        bCommitting = false;
        return FReply::Handled();
    }
    if (Key == EKeys::Escape)
    {
        if (RevertTextOnEscape.Get() && EditedText != TextOnFocus)
        {
            EditedText = TextOnFocus;
            Composition.Empty();
            SetCaretIndex(EditedText.Len());
            Changed();
        }
        // bCommitting isn't set here, so losing focus still commits, as OnCleared and with the
        // text restored above.
        FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
        return FReply::Handled();
    }
    if (HandleEditingKey(KeyEvent)) return FReply::Handled();
    // A key that types a character belongs to the text (its character follows as OnKeyChar), so it never
    // reaches the game's shortcuts and movement while someone types.
    const bool bTypes = !IsReadOnly.Get() && !KeyEvent.IsControlDown() && !KeyEvent.IsAltDown() && Key.TypesCharacter();
    return bTypes ? FReply::Handled() : FReply::Unhandled();
}

// --- focus

FReply SEditableText::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent)
{
    // Escape goes back to this copy, so it undoes the edits made since focus arrived.
    TextOnFocus = EditedText;
    if (SelectAllTextWhenFocused.Get()) SelectAllText();
    return FReply::Handled();
}

void SEditableText::OnFocusLost(const FFocusEvent& FocusEvent)
{
    bSelectingWithMouse = false;
    if (bCommitting)
    {
        // The Enter branch has already committed, so only the selection is left to drop.
        Anchor = INDEX_NONE;
        return;
    }
    Commit(FocusEvent.GetCause() == EFocusCause::Cleared ? ETextCommit::OnCleared : ETextCommit::OnUserMovedFocus);
    Anchor = INDEX_NONE;
}

// --- mouse

int32 SEditableText::LocalToIndex(const FGeometry& MyGeometry, const FVector2D& AbsolutePosition) const
{
    // The text is drawn shifted left by ScrollX, so the shift is added back: local x 30 with a
    // scroll of 100 is 130 in the text.
    return Layout.FindIndexAt(MyGeometry.AbsoluteToLocal(AbsolutePosition) + FVector2D(ScrollX, 0.0));
}

FReply SEditableText::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    // Layout was built with the composition spliced in, so it has to become part of EditedText
    // before indices from the hit test are used as caret positions.
    CommitComposition();
    MoveCaret(LocalToIndex(MyGeometry, MouseEvent.GetScreenSpacePosition()), MouseEvent.IsShiftDown());
    bSelectingWithMouse = true;
    // Gives a drag its fixed end; OnMouseButtonUp drops it if the pointer selected nothing. With
    // Shift held, MoveCaret has already set the anchor.
    if (!MouseEvent.IsShiftDown()) Anchor = Caret;
    return FReply::Handled().CaptureMouse(AsShared()).SetUserFocus(AsShared(), EFocusCause::Mouse);
}

// Starts no drag, so moving the pointer before the release leaves the whole text selected.
FReply SEditableText::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    SelectAllText();
    return FReply::Handled();
}

FReply SEditableText::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bSelectingWithMouse || !HasMouseCapture()) return FReply::Unhandled();
    // Set directly, because MoveCaret would clear the anchor unless told to extend.
    Caret = LocalToIndex(MyGeometry, MouseEvent.GetScreenSpacePosition());
    return FReply::Handled();
}

FReply SEditableText::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bSelectingWithMouse || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    bSelectingWithMouse = false;
    if (Anchor == Caret) Anchor = INDEX_NONE;
    return FReply::Handled().ReleaseMouseCapture();
}

// --- layout and paint

FString SEditableText::GetShownText() const
{
    // For display only: "abcd" with the caret at 2 and composition "X" shows "abXcd", while
    // EditedText stays "abcd".
    return Composition.IsEmpty() ? EditedText : EditedText.Left(Caret) + Composition + EditedText.Mid(Caret);
}

FTextLayoutSettings SEditableText::MakeSettings(float Scale, float Width) const
{
    FTextLayoutSettings Settings;
    Settings.Font = Font.Get(BaseStyle.Font);
    Settings.Scale = Scale;
    // Zero means no wrapping, which a single line gets whatever AutoWrapText says.
    Settings.WrapWidth = bMultiLine && AutoWrapText.Get() ? Width : 0.0f;
    return Settings;
}

void SEditableText::Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime)
{
    // The binding is followed only without focus, so it can't overwrite text while someone types.
    if (HasKeyboardFocus() || !BoundText.IsBound()) return;
    // Compared first, since SetText moves the caret to the end and drops the selection.
    if (BoundText.Get().ToString() != EditedText) SetText(BoundText);
}

FVector2D SEditableText::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    // The width to come isn't known while measuring, so wrapping uses the one from the last paint.
    // The scale is kept for OnPaint, which lays the text out again.
    LastScale = LayoutScaleMultiplier;
    Layout.Layout(GetShownText(), MakeSettings(LayoutScaleMultiplier, LastWidth));
    const FVector2D Size = Layout.GetSize();
    // Room for the caret after the last character.
    return {FMath::Max(Size.X + 2.0, double(MinDesiredWidth.Get())), Size.Y};
}

void SEditableText::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    LastWidth = float(AllottedGeometry.GetLocalSize().X);
    Layout.Layout(GetShownText(), MakeSettings(LastScale, LastWidth));
    const bool bFocused = HasKeyboardFocus();
    const FLinearColor TextColor = ColorAndOpacity.Get(BaseStyle.ColorAndOpacity).GetColor(Style.ForegroundColor);

    // Keep the caret in view of a single line.
    const FVector2D CaretAt = Layout.GetCaretPosition(Caret + Composition.Len());
    if (!bMultiLine)
    {
        // Scrolls just far enough to show the caret, with 2 units of room: width 100 and caret at
        // 130 give 32. Moving the caret back to 20 then scrolls to 20.
        if (CaretAt.X - ScrollX > LastWidth - 2.0f) ScrollX = float(CaretAt.X) - LastWidth + 2.0f;
        if (CaretAt.X < ScrollX) ScrollX = float(CaretAt.X);
    }
    else ScrollX = 0.0f;

    // Scrolled text reaches past the widget's edges. The clip must be popped at the end, or later
    // drawing would be cut to this area too.
    Args.DrawList.PushClip(AllottedGeometry.GetRenderBoundingRect());
    // Widened by as much as it is shifted, so its right edge stays on the widget's.
    const FGeometry TextGeometry = AllottedGeometry.MakeChild(FVector2D(-ScrollX, 0.0), AllottedGeometry.GetLocalSize() + FVector2D(ScrollX, 0.0));
    const double LineHeight = Layout.GetLineHeight();
    // Anchor and Caret index EditedText, which matches Layout only while nothing is being
    // composed.
    if (HasSelection() && Composition.IsEmpty())
    {
        const int32 Start = FMath::Min(Anchor, Caret), End = FMath::Max(Anchor, Caret);
        for (const FTextLayoutLine& Line : Layout.GetLines())
        {
            const int32 From = FMath::Max(Start, Line.Start), To = FMath::Min(End, Line.End);
            // Skips lines outside the selection but keeps an empty line within it: a blank line at
            // 5 in a selection from 2 to 8 has From and To both 5 and gets the minimum box, 4
            // wide.
            if (From >= To && !(Start <= Line.Start && End > Line.End)) continue;
            const FVector2D A = Layout.GetCaretPosition(From), B = Layout.GetCaretPosition(To);
            const FGeometry Box = TextGeometry.MakeChild(A, FVector2D(FMath::Max(B.X - A.X, 4.0), LineHeight));
            Args.DrawList.AddRoundedBox(Box.GetAbsolutePosition(), Box.GetAbsoluteSize(), Style.Apply(SelectionColor));
        }
    }

    FTextPaintStyle PaintStyle;
    // Caret and selection boxes take their positions straight from Layout, so focused text is
    // drawn left-aligned to line up with them.
    PaintStyle.Justification = bFocused ? ETextJustify::Left : Justification.Get();
    if (EditedText.IsEmpty() && Composition.IsEmpty() && !HintText.Get().IsEmpty())
    {
        // A layout of its own, so Layout keeps describing the edited text for caret moves and
        // mouse hits.
        FTextLayout Hint;
        Hint.Layout(HintText.Get().ToString(), MakeSettings(LastScale, LastWidth));
        PaintStyle.Color = HintColor.Get().GetColor(Style.ForegroundColor);
        Hint.Paint(Args.DrawList, TextGeometry, PaintStyle, Style.Opacity);
    }
    else
    {
        PaintStyle.Color = TextColor;
        Layout.Paint(Args.DrawList, TextGeometry, PaintStyle, Style.Opacity);
    }
    if (!Composition.IsEmpty())
    {
        // Underlines the composed text, which Layout holds from Caret onwards, to set it apart
        // from text already entered.
        const FVector2D A = Layout.GetCaretPosition(Caret);
        const FVector2D B = Layout.GetCaretPosition(Caret + Composition.Len());
        const FGeometry Line = TextGeometry.MakeChild(A + FVector2D(0.0, LineHeight - 2.0), FVector2D(FMath::Max(B.X - A.X, 1.0), 1.0));
        Args.DrawList.AddRoundedBox(Line.GetAbsolutePosition(), Line.GetAbsoluteSize(), Style.Apply(TextColor));
    }
    if (bFocused && !IsReadOnly.Get())
    {
        // CaretAt includes the composition's length, so the caret is drawn behind the composed
        // text.
        const FGeometry CaretBox = TextGeometry.MakeChild(CaretAt, FVector2D(1.0, LineHeight));
        Args.DrawList.AddRoundedBox(CaretBox.GetAbsolutePosition(), CaretBox.GetAbsoluteSize(), Style.Apply(CaretColor));
    }
    Args.DrawList.PopClip();
}
