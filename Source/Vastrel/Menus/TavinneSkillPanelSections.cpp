// The content of the skill panel's scroll area: the movement, jump and flash-jump cards and the love-shot
// section with its toggle, built from a few blocks (icon badge, value row, range row, skill slider).
#include "Frame/CorvanePlayerController.h"
#include "Menus/TavinneSkillPanelStyle.h"
#include "Menus/TavinneSkillPanelWidget.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"

using namespace TavinneSkillStyle;

namespace
{
// The literals handed in are UTF-8, Korean labels included, and FText takes them only by way of an
// FString.
FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// Fixed 42 by 38 box with one glyph centred on the brush. The border keeps the brush's address, so
// the brush has to outlive the widget; callers pass members of Brushes(), which stay put until the
// program ends.
TSharedRef<SWidget> IconBadge(const char* Glyph, const FSlateBrush& Brush, const FLinearColor& Color)
{
    // clang-format off
    return SNew(SBox).WidthOverride(42.0f).HeightOverride(38.0f)
        [
            SNew(SBorder).BorderImage(&Brush).HAlign(HAlign_Center).VAlign(VAlign_Center)
            [
                SNew(STextBlock).Text(Text(Glyph)).Font(Bold(21.0f)).ColorAndOpacity(Color)
            ]
        ];
    // clang-format on
}

// The left text's slot fills the row and so pushes the right text to the far edge, under the
// slider's ends. Both are plain captions that nothing computes: when Low or High changes in
// SliderSpecs, the captions passed here have to be changed by hand.
TSharedRef<SWidget> RangeRow(const char* Left, const char* Right)
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(STextBlock).Text(Text(Left)).Font(Regular(9.0f)).ColorAndOpacity(Muted)]
        + SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(Text(Right)).Font(Regular(9.0f)).ColorAndOpacity(Muted)];
    // clang-format on
}

// Returned by reference because MakeSkillSlider passes the address on to each slider. The core
// style set owns the object; a local copy would leave the sliders with a dangling pointer.
const FSliderStyle& SliderStyle() { return FCoreStyle::Get().GetWidgetStyle<FSliderStyle>(FName("Slider")); }

// One row of the love-shot editor. It holds only what is drawn around the slider; range, step,
// format and access to the setting come from SliderSpecs through the Slider value.
struct FSliderRow
{
    // Points at a string literal, so the row owns nothing and needs no cleanup.
    const char* Label;
    ETavinneSkillSlider Slider;
    // Captions for the Low and High ends. They have to agree with the slider's entry in
    // SliderSpecs: "1m" and "15m" stand for 1.0 and 15.0 of the arc height.
    const char* RangeLeft;
    const char* RangeRight;
};

// Order of display, from top to bottom. It may differ from the enum's order, as each row names its
// slider. A slider should appear once in the whole panel: ValueTexts and Sliders keep one handle
// per slider, and a second row would replace the first one's handle, which would then no longer be
// refreshed.
const FSliderRow LoveShotRows[] = {
    {"포물선 높이", ETavinneSkillSlider::LoveShotArcHeight, "1m", "15m"},
    {"착지거리", ETavinneSkillSlider::LoveShotLandingDistance, "5m", "60m"},
    {"발사체 이동속도", ETavinneSkillSlider::LoveShotSpeed, "5m/s", "50m/s"},
    {"하트 총량", ETavinneSkillSlider::LoveShotHeartCount, "1개", "60개"},
    {"하트 방사 범위", ETavinneSkillSlider::LoveShotSpread, "25%", "150%"},
};
} // namespace

// --- blocks

TSharedRef<SWidget> UTavinneSkillPanelWidget::MakeValueText(ETavinneSkillSlider Slider, const FLinearColor& Accent,
                                                            float FontSize)
{
    // The enum value doubles as the index into ValueTexts and must therefore be below Count; there
    // is no check here.
    const int32 Index = static_cast<int32>(Slider);
    // The text is a fixed value, not a bound one, so the handle is kept for RefreshValueTexts to
    // replace it later. Without a controller CurrentValue gives the slider's default, and the
    // movement text starts as "100%".
    return SAssignNew(ValueTexts[Index], STextBlock)
        .Text(FText::FromString(FormatValue(Slider, CurrentValue(Slider))))
        .Font(Bold(FontSize))
        .ColorAndOpacity(Accent);
}

// Used where the number stands beside its own label instead of in a card header. The label fills
// the row, which keeps the number at the right edge however wide it gets.
TSharedRef<SWidget> UTavinneSkillPanelWidget::MakeValueRow(const char* Label, ETavinneSkillSlider Slider,
                                                           const FLinearColor& Accent)
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(STextBlock).Text(Text(Label)).Font(Bold(11.0f)).ColorAndOpacity(Light)]
        + SHorizontalBox::Slot().AutoWidth()[MakeValueText(Slider, Accent, 12.0f)];
    // clang-format on
}

// The slider works in positions from 0 to 1, not in metres or percent. PositionFromValue converts
// on the way in and OnSliderChanged converts back, so no unit conversion belongs here.
TSharedRef<SWidget> UTavinneSkillPanelWidget::MakeSkillSlider(ETavinneSkillSlider Slider, const FLinearColor& BarColor,
                                                              const FLinearColor& HandleColor)
{
    // The callback is stored inside the Slate widget, which may live longer than the panel object.
    // A weak pointer neither keeps the panel alive nor dangles.
    const TWeakObjectPtr<UTavinneSkillPanelWidget> WeakThis(this);
    // The stored handle lets RefreshFromController move the handle when the setting changes, for
    // instance after the setter has rounded a dragged value.
    return SAssignNew(Sliders[static_cast<int32>(Slider)], SSlider)
        .Style(&SliderStyle())
        .Value(PositionFromValue(Slider, CurrentValue(Slider)))
        .StepSize(PositionStep(Slider))
        .SliderBarColor(BarColor)
        .SliderHandleColor(HandleColor)
        .OnValueChanged(
            [WeakThis, Slider](float Position)
            {
                // The slider is captured by value, so one lambda body serves every slider; a
                // position that arrives after the panel is gone is dropped.
                if (UTavinneSkillPanelWidget* Panel = WeakThis.Get()) Panel->OnSliderChanged(Slider, Position);
            });
}

// Card for a skill with exactly one slider: badge, caption, title and large value on top, then
// slider and range captions. Accent colours the glyph, the number and the slider handle together,
// while the track keeps the neutral Bar colour.
TSharedRef<SWidget> UTavinneSkillPanelWidget::MakeHeaderCard(const char* Glyph, const FSlateBrush& BadgeBrush,
                                                             const FLinearColor& Accent, const char* Caption,
                                                             const char* Title, ETavinneSkillSlider Slider,
                                                             const char* RangeLeft, const char* RangeRight)
{
    // clang-format off
    return SNew(SBorder).BorderImage(&Brushes().Card).Padding(FMargin(18.0f, 15.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().AutoWidth().Padding(0.0f, 0.0f, 12.0f, 0.0f)[IconBadge(Glyph, BadgeBrush, Accent)]
                + SHorizontalBox::Slot().FillWidth(1.0f)
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Text(Caption)).Font(Bold(8.0f)).ColorAndOpacity(Muted)]
                    + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Text(Title)).Font(Bold(16.0f)).ColorAndOpacity(Light)]
                ]
                + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[MakeValueText(Slider, Accent, 19.0f)]
            ]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 8.0f, 0.0f, 0.0f)[MakeSkillSlider(Slider, Bar, Accent)]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 3.0f, 0.0f, 0.0f)[RangeRow(RangeLeft, RangeRight)]
        ];
    // clang-format on
}

// --- cards

TSharedRef<SWidget> UTavinneSkillPanelWidget::BuildMovementCard()
{
    // The captions repeat the movement entry of SliderSpecs, 100 to 900.
    return MakeHeaderCard("→", Brushes().VioletBadge, Violet, "MOVEMENT", "이동속도",
                          ETavinneSkillSlider::MovementSpeed, "기본 100%", "최대 900%");
}

TSharedRef<SWidget> UTavinneSkillPanelWidget::BuildJumpCard()
{
    // The captions repeat the jump entry of SliderSpecs, 1 to 10 metres.
    return MakeHeaderCard("↑", Brushes().GreenBadge, Green, "MOBILITY", "기본 점프 높이",
                          ETavinneSkillSlider::JumpHeight, "최소 1m", "최대 10m");
}

// Laid out by hand because it holds two sliders, and MakeHeaderCard has room for one. The header
// therefore shows no number; each value sits in its own MakeValueRow above its slider. The 11
// units under the first range row separate the two groups.
TSharedRef<SWidget> UTavinneSkillPanelWidget::BuildFlashJumpCard()
{
    // clang-format off
    return SNew(SBorder).BorderImage(&Brushes().FlashCard).Padding(FMargin(18.0f, 15.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 10.0f)
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().AutoWidth().Padding(0.0f, 0.0f, 12.0f, 0.0f)[IconBadge("⚡", Brushes().CyanBadge, Cyan)]
                + SHorizontalBox::Slot().FillWidth(1.0f)
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Text("FLASH JUMP")).Font(Bold(8.0f)).ColorAndOpacity(Muted)]
                    + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Text("플래시점프")).Font(Bold(16.0f)).ColorAndOpacity(Light)]
                ]
            ]
            + SVerticalBox::Slot().AutoHeight()[MakeValueRow("이동 거리", ETavinneSkillSlider::FlashJumpDistance, Cyan)]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 0.0f)[MakeSkillSlider(ETavinneSkillSlider::FlashJumpDistance, Bar, Cyan)]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 11.0f)[RangeRow("1m", "10m")]
            + SVerticalBox::Slot().AutoHeight()[MakeValueRow("연속 횟수", ETavinneSkillSlider::FlashJumpCharges, Cyan)]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 0.0f)[MakeSkillSlider(ETavinneSkillSlider::FlashJumpCharges, Bar, Cyan)]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)[RangeRow("1회", "10회")]
        ];
    // clang-format on
}

// Builds the toggle button and, below it, the bordered editor it opens. The toggle label gets no
// text here and the editor no visibility: ApplyLoveShotEditorState sets both, so it has to run
// after this method, as RebuildWidget does.
TSharedRef<SWidget> UTavinneSkillPanelWidget::BuildLoveShotSection()
{
    // Filled before the tree is declared, because the slots come from a loop; the finished box is
    // then placed inside LoveShotSection.
    TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox);
    Rows->AddSlot().AutoHeight()
        [SNew(STextBlock).Text(Text("LOVE SHOT / 하트 비행 설정")).Font(Bold(14.0f)).ColorAndOpacity(Pink)];
    // Row has to be a reference into the array: the first and last tests below compare addresses,
    // and a copy would match neither.
    for (const FSliderRow& Row : LoveShotRows)
    {
        // With five rows this is true for the element at index 4; it follows the array when rows
        // are added.
        const bool bLast = &Row == &LoveShotRows[std::size(LoveShotRows) - 1];
        // Only the first row needs space above it, 14 units below the heading. Later rows get
        // their gap from the 12 units under the range row before them.
        Rows->AddSlot().AutoHeight().Padding(0.0f, &Row == &LoveShotRows[0] ? 14.0f : 0.0f, 0.0f,
                                             0.0f)[MakeValueRow(Row.Label, Row.Slider, Pink)];
        Rows->AddSlot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 0.0f)[MakeSkillSlider(Row.Slider, PinkBar, Pink)];
        // The last row adds nothing below, since the border's own padding of 16 already closes the
        // card.
        Rows->AddSlot().AutoHeight().Padding(0.0f, 2.0f, 0.0f,
                                             bLast ? 0.0f : 12.0f)[RangeRow(Row.RangeLeft, Row.RangeRight)];
    }

    // Same reason as in MakeSkillSlider: the click callback must not depend on the panel still
    // existing.
    const TWeakObjectPtr<UTavinneSkillPanelWidget> WeakThis(this);
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SButton).ButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder"))).ContentPadding(FMargin(0.0f)).IsFocusable(false)
            .OnClicked([WeakThis] {
                // The button is not focusable, so a click leaves keyboard focus where it is and
                // the panel's own keys go on working.
                if (UTavinneSkillPanelWidget* Panel = WeakThis.Get()) Panel->ToggleLoveShotEditor();
                // Answered as handled even when the panel is gone, so the click does not pass to
                // what lies beneath.
                return FReply::Handled();
            })
            [
                SNew(SBorder).BorderImage(&Brushes().PinkBadge).Padding(FMargin(16.0f, 12.0f))
                [
                    SNew(SHorizontalBox)
                    + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 12.0f, 0.0f)[IconBadge("Q", Brushes().PinkBadge, Pink)]
                    + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
                    [
                        SAssignNew(LoveShotToggleLabel, STextBlock).Font(Bold(14.0f)).ColorAndOpacity(Light)
                    ]
                    // The subtitle takes what the label leaves and wraps there, so the two never overlap.
                    + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(8.0f, 0.0f, 0.0f, 0.0f)
                    [
                        SNew(STextBlock).Text(Text("포물선 · 사거리 · 속도")).Font(Bold(9.0f)).ColorAndOpacity(Pink)
                        .AutoWrapText(true).Justification(ETextJustify::Right)
                    ]
                ]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 8.0f, 0.0f, 0.0f)
        [
            SAssignNew(LoveShotSection, SBorder).BorderImage(&Brushes().LoveShotCard).Padding(FMargin(18.0f, 16.0f))[Rows]
        ];
    // clang-format on
}
