// Controls: buttons, check boxes, sliders, scroll boxes and editable text, driven through real input.
#include "WidgetDriver.h"

#include "UI/SButton.h"
#include "UI/SCheckBox.h"
#include "UI/SListView.h"
#include "UI/SEditableTextBox.h"
#include "UI/SOverlay.h"
#include "UI/SBox.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "UI/SlateApplication.h"
#include "UI/CoreStyle.h"
#include "UI/FontMeasure.h"

#include <gtest/gtest.h>

namespace
{
// Places Content at a fixed spot in the viewport. Left and top alignment keep the overlay from
// stretching it, so the padding acts as its position. With a Width of 0 the content keeps its own
// width; an offset of (100, 100) and a Width of 400 make it span x from 100 to 500.
TSharedRef<SWidget> At(const FVector2D& Offset, const TSharedRef<SWidget>& Content, float Width = 0.0f)
{
    TSharedRef<SBox> Box = SNew(SBox)[Content];
    if (Width > 0.0f) Box->SetWidthOverride(Width);
    return SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(float(Offset.X), float(Offset.Y), 0.0f, 0.0f))[Box];
}

struct FCommit
{
    FString Text;
    ETextCommit::Type Kind;
    // Lets whole arrays of commits be compared, so text, kind, number and order are checked at
    // once.
    bool operator==(const FCommit&) const = default;
};
} // namespace

TEST(UIControls, AButtonClicksOnlyWhenReleasedOverIt)
{
    struct FCase
    {
        FVector2D ReleaseOffset;
        int32 Clicks;
    };
    // The second case lets go 500 units to the right of the press, well off the button, which must
    // cancel the click.
    const FCase Cases[] = {{FVector2D(0.0, 0.0), 1}, {FVector2D(500.0, 0.0), 0}};
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        int32 Clicks = 0;
        Driver.Add(At(FVector2D(100.0, 100.0), SNew(SButton).Text(INVTEXT("파일 추가")).OnClicked_Lambda([&Clicks] {
            ++Clicks;
            return FReply::Handled();
        })));
        // Found by its label; the press on the label bubbles to the button.
        const FVector2D Center = FWidgetDriver::CenterOf(Driver.FindByText("파일 추가"));
        Driver.Press(Center);
        EXPECT_TRUE(Driver.Find<SButton>()->IsPressed());
        Driver.Release(Center + Case.ReleaseOffset);
        EXPECT_EQ(Clicks, Case.Clicks);
        // Capture has to end in both cases; a button that kept it after an outside release would
        // go on receiving the mouse.
        EXPECT_FALSE(Driver.Find<SButton>()->HasMouseCapture());
    }
}

TEST(UIControls, PressedButtonsShiftTheirContentByThePressedPadding)
{
    FWidgetDriver Driver;
    FButtonStyle Style = FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("NoBorder");
    // One unit of padding on the left and top, against none in the normal state, should move the
    // content by exactly (1, 1).
    Style.SetNormalPadding(FMargin(0.0f)).SetPressedPadding(FMargin(1.0f, 1.0f, 0.0f, 0.0f));
    TSharedPtr<STextBlock> Label;
    // Zero content padding and left and top alignment leave the style's padding as what positions
    // the label. Centred content would move by just half the added padding.
    Driver.Add(At(FVector2D(0.0, 0.0), SNew(SButton).ButtonStyle(&Style).ContentPadding(FMargin(0.0f)).HAlign(HAlign_Left).VAlign(VAlign_Top)
                                           [SAssignNew(Label, STextBlock).Text(INVTEXT("×"))]));
    const FVector2D Before = FWidgetDriver::RectOf(Label).GetTopLeft();
    Driver.Press(FWidgetDriver::CenterOf(Label));
    EXPECT_EQ(FWidgetDriver::RectOf(Label).GetTopLeft(), Before + FVector2D(1.0, 1.0));
    // The centre is measured again because the label has moved since the press.
    Driver.Release(FWidgetDriver::CenterOf(Label));
    EXPECT_EQ(FWidgetDriver::RectOf(Label).GetTopLeft(), Before);
}

TEST(UIControls, ADisabledButtonIgnoresClicks)
{
    FWidgetDriver Driver;
    bool bEnabled = false;
    int32 Clicks = 0;
    // The enabled state is bound to a local through a lambda, so changing bEnabled later takes
    // effect without a call on the button.
    Driver.Add(At(FVector2D(0.0, 0.0), SNew(SButton).Text(INVTEXT("배치")).IsEnabled_Lambda([&bEnabled] { return bEnabled; }).OnClicked_Lambda([&Clicks] {
        ++Clicks;
        return FReply::Handled();
    })));
    Driver.Click(Driver.Find<SButton>());
    EXPECT_EQ(Clicks, 0);
    bEnabled = true;
    Driver.Click(Driver.Find<SButton>());
    EXPECT_EQ(Clicks, 1);
}

TEST(UIControls, ASliderSetFromCodeFiresNoChangeButADragDoes)
{
    FWidgetDriver Driver;
    TArray<float> Changes;
    TSharedPtr<SSlider> Slider;
    Driver.Add(At(FVector2D(100.0, 100.0), SAssignNew(Slider, SSlider).Value(0.25f).OnValueChanged_Lambda([&Changes](float Value) { Changes.Add(Value); }),
                  400.0f));
    // Setting the value from code must stay silent; otherwise a handler that writes the value back
    // to the slider would trigger itself.
    Slider->SetValue(0.75f);
    Driver.Tick();
    EXPECT_FLOAT_EQ(Slider->GetValue(), 0.75f);
    EXPECT_TRUE(Changes.IsEmpty());

    // The handle is indented by half its width at both ends: the track runs from 104 to 496.
    const FSlateRect Rect = FWidgetDriver::RectOf(Slider);
    // Taking 4 units off each end of the 400-unit slider leaves a track of 392.
    const double Track = Rect.GetSize().X - 8.0;
    const double Y = (Rect.Top + Rect.Bottom) * 0.5;
    // The drag starts at 104 + 196 = 300, which is the value 0.5, and ends at 104 + 78.4 = 182.4,
    // which is 0.2.
    Driver.Drag(FVector2D(Rect.Left + 4.0 + Track * 0.5, Y), FVector2D(Rect.Left + 4.0 + Track * 0.2, Y), 3);
    ASSERT_FALSE(Changes.IsEmpty());
    // The first reported value belongs to the point of the press, so the slider jumps there before
    // it follows the mouse.
    EXPECT_NEAR(Changes[0], 0.5f, 1e-4);
    EXPECT_NEAR(Changes.Last(), 0.2f, 1e-4);
    EXPECT_NEAR(Slider->GetValue(), 0.2f, 1e-4);
    EXPECT_FALSE(Slider->HasMouseCapture());
    // Dragging past the end stops at the end.
    Driver.Drag(FVector2D(Rect.Left + 4.0 + Track * 0.5, Y), FVector2D(Rect.Right + 300.0, Y), 2);
    EXPECT_FLOAT_EQ(Slider->GetValue(), 1.0f);
}

TEST(UIControls, ASliderStepsWithTheArrowKeysWhileFocused)
{
    FWidgetDriver Driver;
    TSharedPtr<SSlider> Slider;
    Driver.Add(At(FVector2D(0.0, 0.0), SAssignNew(Slider, SSlider).Value(0.5f).StepSize(0.1f), 200.0f));
    // Focus is given directly, since a click would also set the value from the mouse position.
    FSlateApplication::Get().SetKeyboardFocus(Slider);
    Driver.Key(EKeys::Right);
    EXPECT_NEAR(Slider->GetValue(), 0.6f, 1e-6);
    Driver.Key(EKeys::Left);
    Driver.Key(EKeys::Left);
    // One step right and two left: 0.5, 0.6, 0.5, 0.4. The tolerance absorbs the rounding of
    // repeated 0.1 steps.
    EXPECT_NEAR(Slider->GetValue(), 0.4f, 1e-6);
}

TEST(UIControls, AClickFocusesASliderOnlyWhenItIsFocusable)
{
    for (const bool bFocusable : {true, false})
    {
        SCOPED_TRACE(bFocusable);
        FWidgetDriver Driver;
        TSharedPtr<SSlider> Slider;
        Driver.Add(At(FVector2D(0.0, 0.0), SAssignNew(Slider, SSlider).Value(0.5f).StepSize(0.1f).IsFocusable(bFocusable), 200.0f));
        // The centre of the slider corresponds to 0.5, its starting value, so the click can change
        // the focus without disturbing the value that the arrow key then starts from.
        Driver.Click(FWidgetDriver::CenterOf(Slider));
        EXPECT_NEAR(Slider->GetValue(), 0.5f, 1e-3);
        EXPECT_EQ(Slider->HasKeyboardFocus(), bFocusable);
        // The arrows reach only the focused slider.
        Driver.Key(EKeys::Right);
        EXPECT_NEAR(Slider->GetValue(), bFocusable ? 0.6f : 0.5f, 1e-3);
    }
}

TEST(UIControls, ACheckBoxFlipsAndReportsItsState)
{
    FWidgetDriver Driver;
    TArray<ECheckBoxState> States;
    Driver.Add(At(FVector2D(0.0, 0.0), SNew(SCheckBox).OnCheckStateChanged_Lambda([&States](ECheckBoxState State) { States.Add(State); })
                                           [SNew(STextBlock).Text(INVTEXT("후처리 적용"))]));
    Driver.Click(Driver.Find<SCheckBox>());
    // The second click lands on the label, which shows that the content toggles the box just as
    // the box itself does.
    Driver.Click(Driver.FindByText("후처리 적용"));
    EXPECT_EQ(States, (TArray<ECheckBoxState>{ECheckBoxState::Checked, ECheckBoxState::Unchecked}));
    EXPECT_FALSE(Driver.Find<SCheckBox>()->IsChecked());
}

TEST(UIControls, AScrollBoxScrollsByTheWheelWithinItsContent)
{
    FWidgetDriver Driver;
    TSharedPtr<SScrollBox> Scroll;
    // Five rows of 100 units in a box 200 high give 500 units of content and a largest offset of
    // 300.
    Driver.Add(At(FVector2D(0.0, 0.0), SNew(SBox).HeightOverride(200.0f)[SAssignNew(Scroll, SScrollBox).WheelScrollMultiplier(96.0f)], 300.0f));
    for (int32 Index = 0; Index < 5; ++Index) Scroll->AddSlot()[SNew(SBox).HeightOverride(100.0f).Tag(FName(*FString::FromInt(Index)))];
    // The rows were added after the driver took the widget, so a frame has to lay them out before
    // the wheel has a range to scroll in.
    Driver.Tick();
    const FVector2D Inside(100.0, 100.0);
    // A negative wheel step scrolls down, here by 1 × 96 units.
    EXPECT_TRUE(Driver.Wheel(Inside, -1.0f));
    EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 96.0f);
    // Row 1 begins at 100 in the content, and 100 - 96 = 4.
    EXPECT_NEAR(FWidgetDriver::RectOf(Driver.FindByTag("1")).Top, 4.0, 1e-6);
    // Five more steps would reach 96 + 480 = 576, which is clamped to 300.
    Driver.Wheel(Inside, -5.0f);
    EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 300.0f);
    // At the end the wheel is left to others.
    EXPECT_FALSE(Driver.Wheel(Inside, -1.0f));
    // Scrolled-out content is cut to the box.
    EXPECT_EQ(Driver.Viewport().GetDrawList().GetClipRects()[0], FSlateRect(0, 0, 300, 200));
}

TEST(UIControls, AScrollBoxScrollsTheLeastThatShowsADescendant)
{
    // A 200-unit box over five 100-unit rows; the third row holds a 40-unit child 30 units down; row 5 is
    // collapsed until a case shows it, as a section opens.
    struct FCase
    {
        const char* Name;
        float StartOffset;
        const char* Target;
        bool bShowLastRow;
        float ExpectedOffset;
    };
    // The rows begin at 0, 100, 200, 300 and 400 (the tall one, 300 high), and row "4" at 700 once
    // it is shown. A target below the box is aligned to the bottom edge: row "3" ends at 400, so
    // 400 - 200 = 200; "inner" covers 230 to 270, so 70; row "4" ends at 800, so 600. A target
    // above is aligned to the top, and so is the tall row, which cannot fit whole.
    const FCase Cases[] = {
        {"a row below the box", 0.0f, "3", false, 200.0f},
        {"a row above the box", 250.0f, "1", false, 100.0f},
        {"a row already shown whole", 100.0f, "2", false, 100.0f},
        {"a nested child below the box", 0.0f, "inner", false, 70.0f},
        {"a row longer than the box shows its start", 0.0f, "tall", false, 400.0f},
        {"a row that only now becomes visible", 0.0f, "4", true, 600.0f},
        {"a widget outside the box", 100.0f, "outside", false, 100.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FWidgetDriver Driver;
        TSharedPtr<SScrollBox> Scroll;
        TSharedPtr<SBox> LastRow;
        Driver.Add(At(FVector2D(0.0, 0.0), SNew(SBox).HeightOverride(200.0f)[SAssignNew(Scroll, SScrollBox)], 300.0f));
        // Stands to the right of the 300-unit scroll box and is no descendant of it, so asking for
        // it must leave the offset alone.
        Driver.Add(At(FVector2D(400.0, 0.0), SNew(SBox).HeightOverride(20.0f).Tag(FName("outside"))));
        Scroll->AddSlot()[SNew(SBox).HeightOverride(100.0f).Tag(FName("0"))];
        Scroll->AddSlot()[SNew(SBox).HeightOverride(100.0f).Tag(FName("1"))];
        // Padding of 30 above and below the 40-unit child fills the row's 100 units exactly.
        Scroll->AddSlot()[SNew(SBox).HeightOverride(100.0f).Tag(FName("2")).Padding(FMargin(0.0f, 30.0f, 0.0f, 30.0f))
                              [SNew(SBox).HeightOverride(40.0f).Tag(FName("inner"))]];
        Scroll->AddSlot()[SNew(SBox).HeightOverride(100.0f).Tag(FName("3"))];
        Scroll->AddSlot()[SNew(SBox).HeightOverride(300.0f).Tag(FName("tall"))];
        Scroll->AddSlot()[SAssignNew(LastRow, SBox).HeightOverride(100.0f).Tag(FName("4")).Visibility(EVisibility::Collapsed)];
        Scroll->SetScrollOffset(Case.StartOffset);
        Driver.Tick();
        // No frame runs between showing the row and asking for it, so the row has no layout yet at
        // the time of the request. The scroll therefore has to be worked out during the next
        // frame; computing it at once would use the old layout.
        if (Case.bShowLastRow) LastRow->SetVisibility(EVisibility::Visible);
        Scroll->ScrollDescendantIntoView(Driver.FindByTag(FName(Case.Target)));
        Driver.Tick();
        EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), Case.ExpectedOffset);
        // One request, one scroll: the next frames leave the offset alone.
        Scroll->SetScrollOffset(Case.StartOffset);
        Driver.Tick();
        EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), Case.StartOffset);
    }
}

TEST(UIControls, ATextBoxCommitsWithTheKindOfCommit)
{
    struct FCase
    {
        const char* Name;
        // Runs after typing "abc" into the focused box.
        TFunction<void(FWidgetDriver&)> Finish;
        FCommit Expected;
    };
    // The click at (1500, 900) is far from the box, which spans x from 50 to 350. Escape also
    // reports the typed "abc", told apart from the others just by its kind, so a handler that
    // wants to cancel must look at the kind.
    const TArray<FCase> Cases = {
        {"Enter", [](FWidgetDriver& Driver) { Driver.Key(EKeys::Enter); }, {"abc", ETextCommit::OnEnter}},
        {"click elsewhere", [](FWidgetDriver& Driver) { Driver.Click(FVector2D(1500.0, 900.0)); }, {"abc", ETextCommit::OnUserMovedFocus}},
        {"Escape", [](FWidgetDriver& Driver) { Driver.Key(EKeys::Escape); }, {"abc", ETextCommit::OnCleared}},
    };
    for (const FCase& Case : Cases)
    {
        FWidgetDriver Driver;
        TArray<FCommit> Commits;
        TSharedPtr<SEditableTextBox> Box;
        Driver.Add(At(FVector2D(50.0, 50.0), SAssignNew(Box, SEditableTextBox).HintText(INVTEXT("새 이름을 입력하세요")).OnTextCommitted_Lambda(
                                                 [&Commits](const FText& Text, ETextCommit::Type Kind) { Commits.Add({Text.ToString(), Kind}); }),
                      300.0f));
        Driver.Click(Box);
        // Focus goes to the editable text inside the box, so the inner widget is the one asked.
        ASSERT_TRUE(Box->GetEditableText()->HasKeyboardFocus()) << Case.Name;
        EXPECT_TRUE(Driver.Viewport().IsTextInputActive());
        Driver.TypeText("abc");
        Case.Finish(Driver);
        // Exactly one commit is expected. Enter and Escape also take the focus away, and that loss
        // must not add a second commit of kind OnUserMovedFocus.
        EXPECT_EQ(Commits, TArray<FCommit>{Case.Expected}) << Case.Name;
        EXPECT_FALSE(Box->GetEditableText()->HasKeyboardFocus()) << Case.Name;
    }
}

TEST(UIControls, HangulCompositionShowsInProgressAndCommitsAsText)
{
    FWidgetDriver Driver;
    TArray<FString> Changes;
    TSharedPtr<SEditableText> Text;
    Driver.Add(At(FVector2D(0.0, 0.0), SAssignNew(Text, SEditableText).Text(INVTEXT("이름")).OnTextChanged_Lambda([&Changes](const FText& Value) {
        Changes.Add(Value.ToString());
    }), 300.0f));
    FSlateApplication::Get().SetKeyboardFocus(Text);
    // The input method composes ㅎ, 하, 한, then commits 한 and starts 글.
    const struct
    {
        const char* Composition;
        const char* Committed;
        const char* Shown;
    } Steps[] = {
        {"ㅎ", nullptr, "이름ㅎ"},
        {"하", nullptr, "이름하"},
        {"한", nullptr, "이름한"},
        {"", "한", "이름한"},
        {"그", nullptr, "이름한그"},
        {"글", nullptr, "이름한글"},
        {"", "글", "이름한글"},
    };
    for (const auto& Step : Steps)
    {
        // The finished syllable goes in before the composition is updated, so the next composition
        // starts behind it.
        if (Step.Committed) Driver.TypeText(Step.Committed);
        Driver.Compose(Step.Composition);
        // GetText leaves out the syllable in progress, so the visible string is rebuilt by
        // inserting the composition at the caret. With the text "이름한", the caret at 3 and "그" in
        // progress this gives "이름한그". The first step already requires the caret to be at the end
        // of the initial text.
        const FString Shown = Text->GetText().ToString().Left(Text->GetCaretIndex()) + Text->GetComposition() + Text->GetText().ToString().Mid(Text->GetCaretIndex());
        EXPECT_EQ(Shown, FString(Step.Shown)) << Step.Composition;
    }
    // Only committed syllables change the text.
    EXPECT_EQ(Changes, (TArray<FString>{"이름한", "이름한글"}));
}

TEST(UIControls, EditingKeysMoveTheCaretSelectAndUseTheClipboard)
{
    FWidgetDriver Driver;
    TSharedPtr<SEditableText> Text;
    Driver.Add(At(FVector2D(0.0, 0.0), SAssignNew(Text, SEditableText).Text(INVTEXT("유닛 배치")), 300.0f));
    FSlateApplication::Get().SetKeyboardFocus(Text);
    FModifierKeysState Shift, Control;
    Shift.bLeftShift = true;
    Control.bLeftControl = true;

    // From caret 0, two steps right with Shift held select the first two characters.
    Driver.Key(EKeys::Home);
    Driver.Key(EKeys::Right, Shift);
    Driver.Key(EKeys::Right, Shift);
    EXPECT_EQ(Text->GetSelectedText(), FString("유닛"));
    Driver.Key(EKeys::C, Control);
    // End drops the selection along with moving the caret, so the paste is appended and does not
    // replace the copied word.
    Driver.Key(EKeys::End);
    Driver.Key(EKeys::V, Control);
    EXPECT_EQ(Text->GetText().ToString(), FString("유닛 배치유닛"));
    // The text has 7 characters with the caret at 7. BackSpace removes the last one, Left moves
    // the caret from 6 to 5, and Delete removes the character behind it, which leaves the original
    // 5.
    Driver.Key(EKeys::BackSpace);
    Driver.Key(EKeys::Left);
    Driver.Key(EKeys::Delete);
    EXPECT_EQ(Text->GetText().ToString(), FString("유닛 배치"));
    Driver.Key(EKeys::A, Control);
    Driver.Key(EKeys::X, Control);
    EXPECT_EQ(Text->GetText().ToString(), FString());
    // The cut must replace the "유닛" that the earlier copy put on the clipboard.
    EXPECT_EQ(FSlateApplication::Get().ClipboardPaste(), FString("유닛 배치"));
}

TEST(UIControls, MultiLineTextBreaksOnShiftEnterAndCommitsOnEnter)
{
    FWidgetDriver Driver;
    TArray<FCommit> Commits;
    TSharedPtr<SMultiLineEditableText> Text;
    Driver.Add(At(FVector2D(0.0, 0.0), SAssignNew(Text, SMultiLineEditableText).OnTextCommitted_Lambda([&Commits](const FText& Value, ETextCommit::Type Kind) {
        Commits.Add({Value.ToString(), Kind});
    }), 300.0f));
    FSlateApplication::Get().SetKeyboardFocus(Text);
    FModifierKeysState Shift;
    Shift.bLeftShift = true;
    Driver.TypeText("제목");
    // With Shift held, Enter puts a line break into the text; the plain Enter below commits it.
    Driver.Key(EKeys::Enter, Shift);
    Driver.TypeText("설명");
    EXPECT_TRUE(Commits.IsEmpty());
    Driver.Key(EKeys::Enter);
    EXPECT_EQ(Commits, (TArray<FCommit>{{"제목\n설명", ETextCommit::OnEnter}}));
    // A height above one and a half lines shows that the break is laid out as a second line,
    // without fixing the exact line spacing.
    EXPECT_GT(Text->GetDesiredSize().Y, FSlateFontMeasure::GetMaxCharacterHeight(FCoreStyle::GetDefaultFontStyle("Regular", 10.0f)) * 1.5);
}

TEST(UIControls, AListViewMakesARowPerItemAndSelectsOnClick)
{
    FWidgetDriver Driver;
    TArray<TSharedPtr<FString>> Items{MakeShared<FString>("여우"), MakeShared<FString>("기사")};
    TArray<FString> Selected;
    TSharedPtr<SListView<TSharedPtr<FString>>> List;
    Driver.Add(At(FVector2D(0.0, 0.0), SNew(SBox).HeightOverride(300.0f)
               [
                   SAssignNew(List, SListView<TSharedPtr<FString>>)
                       .ListItemsSource(&Items)
                       .OnGenerateRow_Lambda([](TSharedPtr<FString> Item, const TSharedRef<STableViewBase>&) -> TSharedRef<ITableRow> {
                           return SNew(STableRow<TSharedPtr<FString>>).Padding(FMargin(4.0f))[SNew(STextBlock).Text(FText::FromString(*Item))];
                       })
                       .OnSelectionChanged_Lambda([&Selected](TSharedPtr<FString> Item, ESelectInfo::Type) { Selected.Add(*Item); })
               ], 200.0f));
    // The rows already exist here without a separate Tick in the test.
    EXPECT_EQ(List->GetNumGeneratedRows(), 2);
    Driver.Click(Driver.FindByText("기사"));
    EXPECT_EQ(Selected, TArray<FString>{"기사"});
    // Changes the source array without telling the list; the frames that follow must notice the
    // new item and make its row.
    Items.Add(MakeShared<FString>("궁수"));
    Driver.Tick();
    Driver.Tick();
    EXPECT_EQ(List->GetNumGeneratedRows(), 3);
    // Stops the test if the row is missing, since the next line needs the widget's rectangle.
    ASSERT_TRUE(Driver.FindByText("궁수"));
    // Rows follow the order of the array, so the appended item must stand below the earlier ones.
    EXPECT_GT(FWidgetDriver::RectOf(Driver.FindByText("궁수")).Top, FWidgetDriver::RectOf(Driver.FindByText("기사")).Top);
}
