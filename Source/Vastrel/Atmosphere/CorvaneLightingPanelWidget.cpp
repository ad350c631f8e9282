// The lighting panel: its look (colours, brushes, building blocks), the slider table, the build, the refresh
// from the controller, the controls' handlers, the position and the keys.
//
// Sections: look; slider table; building blocks; build; refresh; handlers; position; keys and release.

#include "Atmosphere/CorvaneLightingPanelWidget.h"

#include "Atmosphere/SCorvaneDraggableHeader.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Menus/CorvaneShortcutKeyText.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SOverlay.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

// --- look

namespace
{
// Linear RGBA, not sRGB bytes. The accent marks what is live or changeable (slider handles, value
// texts, the ON state), the muted colour marks subtitles, range ends and the OFF state.
const FLinearColor AccentColor(0.45f, 0.91f, 0.96f, 1.0f);
const FLinearColor TextColor(0.92f, 0.96f, 0.97f, 1.0f);
const FLinearColor MutedColor(0.48f, 0.57f, 0.6f, 1.0f);
const FLinearColor SliderBarColor(0.2f, 0.26f, 0.27f, 1.0f);
const FLinearColor DividerColor(0.16f, 0.28f, 0.3f, 0.75f);

// The brushes are function-local statics because the widgets are given their address and not a
// copy. Each is built at its first use and then stays in place, so a border may go on painting
// with it for as long as it exists.
const FSlateBrush& PanelBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.026f, 0.052f, 0.058f, 0.985f), 18.0f, FLinearColor(0.22f, 0.48f, 0.53f, 0.96f), 1.0f);
    return Brush;
}

const FSlateBrush& CardBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.032f, 0.067f, 0.073f, 0.985f), 14.0f, FLinearColor(0.16f, 0.27f, 0.29f, 1.0f), 1.0f);
    return Brush;
}

// Used for the chosen preset, and also as the plain badge behind a card's tag and behind the
// shortcut key in the header. A change made for the highlight changes those badges too.
const FSlateBrush& SelectedBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.045f, 0.15f, 0.17f, 1.0f), 8.0f, FLinearColor(0.22f, 0.48f, 0.53f, 1.0f), 1.0f);
    return Brush;
}

const FSlateBrush& ButtonBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.08f, 0.13f, 0.14f, 1.0f), 8.0f, FLinearColor(0.2f, 0.38f, 0.41f, 1.0f), 1.0f);
    return Brush;
}

// The button itself draws no frame. Each button of the panel holds an SBorder that paints the
// visible shape, which lets a preset button change its brush while it is on screen.
const FButtonStyle& BorderlessButton() { return FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder")); }

// Takes the size as given, unlike MakeUiFont: Bold(10) and MakeUiFont("Bold", 12) both ask for 10
// points. Swapping one for the other without adjusting the number changes the text by two points.
FSlateFontInfo Bold(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Bold"), Points); }
// The default typeface two points under the asked size, never below 6.
FSlateFontInfo MakeUiFont(FName Style, float Size) { return FCoreStyle::GetDefaultFontStyle(Style, FMath::Max(Size - 2.0f, 6.0f)); }
FSlateFontInfo Regular(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Points); }

// For text that is fixed when the panel is built. Texts that change later are built in place with
// SAssignNew, so that the panel keeps a pointer to them.
TSharedRef<STextBlock> MakeText(const char* Text, const FLinearColor& Color, const FSlateFontInfo& Font)
{
    return SNew(STextBlock).Text(INVTEXT(Text)).ColorAndOpacity(FSlateColor(Color)).Font(Font);
}

// Presets as the buttons show them; the index is the ECorvaneTimePreset or ECorvaneSeasonPreset value.
const char* const TimeLabels[] = {"아침", "낮", "노을", "밤"};
// MakePresetRow takes an array of exactly four labels, so a list of another length does not
// compile. Reordering the labels would make a button set a different preset from the one it names.
const char* const SeasonLabels[] = {"봄", "여름", "가을", "겨울"};

// Values the panel is built with when its owner is not the game's controller.
constexpr bool FallbackPostProcessEnabled = true;
} // namespace

// --- slider table

struct UCorvaneLightingPanelWidget::FSliderRow
{
    // The row keeps bare pointers to its strings, so they must be literals or live as long as the
    // table does.
    const char* Label;
    const char* MinLabel;
    const char* MaxLabel;
    // printf-style, of the controller's value.
    const char* Format;
    // Max must be greater than Min: the span Max - Min is the divisor in PositionOf and in the
    // step that MakeSliderRowFor hands to the slider.
    float Min;
    float Max;
    // One step of the slider, in the value's units.
    float ValueStep;
    // Shown only when the panel is built without a game controller; with one, the controller's own
    // value is used from the start.
    float FallbackValue;
    // Members of the controller, so one table serves whichever controller owns the panel. The
    // panel reads through Value but writes only through Setter, because a direct write would skip
    // what the setter does besides storing.
    float ACorvanePlayerController::*Value;
    void (ACorvanePlayerController::*Setter)(float);
    // Where the panel keeps this row's widgets. MakeSliderRow fills both pointers, refreshing goes
    // through them, and releasing clears them, so two rows must not name the same member.
    TSharedPtr<SSlider> UCorvaneLightingPanelWidget::*Slider;
    TSharedPtr<STextBlock> UCorvaneLightingPanelWidget::*Text;

    // Linear from slider position to value: for the sun's elevation, -5 to 89, position 0.5 gives
    // -5 + 0.5 * 94 = 42. PositionOf is the inverse inside the range, where 45 gives 50 / 94,
    // about 0.53.
    float ValueAt(float Position) const { return Min + Position * (Max - Min); }
    // The slider position of a value, clamped to the slider.
    float PositionOf(float InValue) const { return FMath::Clamp((InValue - Min) / (Max - Min), 0.0f, 1.0f); }
    // Format must take exactly one floating-point argument, and a literal percent sign is doubled:
    // "%.0f%%" turns 100 into "100%". The value is not clamped here.
    FText FormatValue(float InValue) const { return FText::FromString(FString::Printf(Format, InValue)); }
};

// Built once, at the first call, and constant afterwards, so references and pointers to its rows
// stay valid. The order matters: the slider cards take consecutive runs of rows by index, so a row
// moved across a boundary lands in another card.
const TArray<UCorvaneLightingPanelWidget::FSliderRow>& UCorvaneLightingPanelWidget::SliderRows()
{
    using C = ACorvanePlayerController;
    using W = UCorvaneLightingPanelWidget;
    // The shadow slider moves in half degrees while its setter keeps whole ones: a level's own angle (0.5357)
    // still shows with one decimal.
    static const TArray<FSliderRow> Rows = {
        {"빛의 세기", "0%", "300%", "%.0f%%", 0.0f, 300.0f, 1.0f, 100.0f, &C::SunIntensityPercent, &C::SetSunIntensityPercent,
         &W::SunIntensitySlider, &W::SunIntensityText},
        {"그림자 각도", "0°", "60°", "%.1f°", 0.0f, 60.0f, 0.5f, 0.5357f, &C::ShadowSourceAngleDegrees, &C::SetShadowSourceAngleDegrees,
         &W::ShadowAngleSlider, &W::ShadowAngleText},
        {"태양 고도", "-5°", "89°", "%.0f°", -5.0f, 89.0f, 1.0f, 45.0f, &C::SunElevationDegrees, &C::SetSunElevationDegrees,
         &W::SunElevationSlider, &W::SunElevationText},
        {"태양 방위각", "0°", "360°", "%.0f°", 0.0f, 360.0f, 1.0f, 180.0f, &C::SunAzimuthDegrees, &C::SetSunAzimuthDegrees,
         &W::SunAzimuthSlider, &W::SunAzimuthText},
        {"하늘 밝기", "0%", "200%", "%.0f%%", 0.0f, 200.0f, 1.0f, 100.0f, &C::SkyIntensityPercent, &C::SetSkyIntensityPercent,
         &W::SkyIntensitySlider, &W::SkyIntensityText},
        {"하늘 색온도", "1500K", "15000K", "%.0fK", 1500.0f, 15000.0f, 100.0f, 6500.0f, &C::SkyTemperatureKelvin, &C::SetSkyTemperatureKelvin,
         &W::SkyTemperatureSlider, &W::SkyTemperatureText},
        {"채도", "0%", "200%", "%.0f%%", 0.0f, 200.0f, 1.0f, 100.0f, &C::PostSaturationPercent, &C::SetPostSaturationPercent,
         &W::PostSaturationSlider, &W::PostSaturationText},
        {"대비", "50%", "200%", "%.0f%%", 50.0f, 200.0f, 1.0f, 100.0f, &C::PostContrastPercent, &C::SetPostContrastPercent,
         &W::PostContrastSlider, &W::PostContrastText},
        {"감마", "50%", "160%", "%.0f%%", 50.0f, 160.0f, 1.0f, 100.0f, &C::PostGammaPercent, &C::SetPostGammaPercent, &W::PostGammaSlider,
         &W::PostGammaText},
        {"온도", "-100", "100", "%.0f", -100.0f, 100.0f, 1.0f, 0.0f, &C::PostTemperatureAmount, &C::SetPostTemperatureAmount,
         &W::PostTemperatureSlider, &W::PostTemperatureText},
        {"색조", "-100", "100", "%.0f", -100.0f, 100.0f, 1.0f, 0.0f, &C::PostTintAmount, &C::SetPostTintAmount, &W::PostTintSlider,
         &W::PostTintText},
    };
    return Rows;
}

namespace
{
// Rows of each slider card, in the table's order.
constexpr int32 LightSourceRows = 2;
constexpr int32 SkySphereRows = 4;
// The three counts must add up to the table's length, 2 + 4 + 5 = 11. A row added to the table
// needs the count of its card raised as well; otherwise the later cards start one row early and
// the last row is never shown.
constexpr int32 PostProcessRows = 5;

// --- building blocks

TSharedRef<SWidget> MakeCardHeader(const char* Tag, const char* Title, const char* Subtitle)
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 12.0f, 0.0f)
        [
            SNew(SBorder).BorderImage(&SelectedBrush()).Padding(FMargin(9.0f, 7.0f, 9.0f, 7.0f))[MakeText(Tag, AccentColor, Bold(7.0f))]
        ]
        + SHorizontalBox::Slot().FillWidth(1.0f)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[MakeText(Title, TextColor, Bold(15.0f))]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)
            [
                SNew(STextBlock).Text(INVTEXT(Subtitle)).ColorAndOpacity(FSlateColor(MutedColor)).Font(Regular(8.0f)).AutoWrapText(true)
            ]
        ];
    // clang-format on
}

// The left label takes all the spare width, which pushes the right one to the far end of the
// slider.
TSharedRef<SWidget> MakeRangeLabels(const char* MinLabel, const char* MaxLabel)
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText(MinLabel, MutedColor, Regular(8.0f))]
        + SHorizontalBox::Slot().AutoWidth()[MakeText(MaxLabel, MutedColor, Regular(8.0f))];
    // clang-format on
}

// The slider always runs from 0 to 1, whatever the row's units. InitialPosition and Step are
// therefore fractions of the range, and OnValueChanged receives a fraction that the caller has to
// turn back into a value. The two Out parameters receive the widgets that later refreshes change.
TSharedRef<SWidget> MakeSliderRow(const char* Label, const FText& ValueText, const char* MinLabel, const char* MaxLabel, float InitialPosition,
                                  float Step, TSharedPtr<SSlider>& OutSlider, TSharedPtr<STextBlock>& OutValueText,
                                  FOnFloatValueChanged OnValueChanged)
{
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText(Label, TextColor, Bold(10.0f))]
            + SHorizontalBox::Slot().AutoWidth()
            [
                SAssignNew(OutValueText, STextBlock).Text(ValueText).ColorAndOpacity(FSlateColor(AccentColor)).Font(Bold(10.0f))
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 0.0f)
        [
            SAssignNew(OutSlider, SSlider)
            .Orientation(Orient_Horizontal)
            .MinValue(0.0f)
            .MaxValue(1.0f)
            .Value(FMath::Clamp(InitialPosition, 0.0f, 1.0f))
            .StepSize(Step)
            .SliderBarColor(FSlateColor(SliderBarColor))
            .SliderHandleColor(FSlateColor(AccentColor))
            .OnValueChanged(std::move(OnValueChanged))
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)[MakeRangeLabels(MinLabel, MaxLabel)];
    // clang-format on
}

// Painted every frame, so the highlight follows the controller's presets without a refresh.
const FSlateBrush* GetPresetButtonBrush(const TWeakObjectPtr<ACorvanePlayerController>& WeakController, int32 Index, bool bTime)
{
    // The brush callback can run after the controller is gone; then no button is highlighted.
    const ACorvanePlayerController* Controller = WeakController.Get();
    // A preset value that is not one of the indices 0 to 3 matches no button, so the whole row is
    // shown unselected.
    const bool bSelected = Controller && (bTime ? Controller->TimePreset : Controller->SeasonPreset) == Index;
    return bSelected ? &SelectedBrush() : &ButtonBrush();
}

// Both lambdas copy the weak pointer, so the button neither keeps the controller alive nor depends
// on it being there.
TSharedRef<SWidget> MakePresetButton(const TWeakObjectPtr<ACorvanePlayerController>& WeakController, const char* Label, int32 Index, bool bTime)
{
    // clang-format off
    return SNew(SButton)
        .ButtonStyle(&BorderlessButton())
        .ContentPadding(FMargin(0.0f))
        .OnClicked_Lambda([WeakController, Index, bTime] {
            // Without a live controller the click changes nothing, but it is still reported as
            // handled.
            if (ACorvanePlayerController* Controller = WeakController.Get())
            {
                if (bTime) Controller->SetTimePreset(Index);
                else Controller->SetSeasonPreset(Index);
            }
            return FReply::Handled();
        })
        [
            SNew(SBorder)
            .BorderImage_Lambda([WeakController, Index, bTime] { return GetPresetButtonBrush(WeakController, Index, bTime); })
            .Padding(FMargin(7.0f, 8.0f, 7.0f, 8.0f))
            .HAlign(HAlign_Center)
            [
                MakeText(Label, TextColor, Bold(11.0f))
            ]
        ];
    // clang-format on
}

// The loop index serves both as the label's place and as the preset value that the button sets.
// Each slot has the same fill weight, so the four buttons share the width equally.
TSharedRef<SWidget> MakePresetRow(const TWeakObjectPtr<ACorvanePlayerController>& WeakController, const char* const (&Labels)[4], bool bTime)
{
    TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Row->AddSlot().FillWidth(1.0f).Padding(FMargin(2.0f))[MakePresetButton(WeakController, Labels[Index], Index, bTime)];
    }
    return Row;
}

// No gap is put between header and body. Each body brings its own top padding, 13 for the presets
// and 14 for the sliders.
TSharedRef<SWidget> MakeCard(const char* Tag, const char* Title, const char* Subtitle, const TSharedRef<SWidget>& Body)
{
    // clang-format off
    return SNew(SBorder).BorderImage(&CardBrush()).Padding(FMargin(17.0f, 15.0f, 17.0f, 15.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[MakeCardHeader(Tag, Title, Subtitle)]
            + SVerticalBox::Slot().AutoHeight()[Body]
        ];
    // clang-format on
}

// A null controller is accepted: the weak pointer is then empty, and the buttons are shown but do
// nothing.
TSharedRef<SWidget> MakePresetCard(ACorvanePlayerController* Controller)
{
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(Controller);
    // clang-format off
    TSharedRef<SWidget> Body = SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 13.0f, 0.0f, 6.0f)[MakeText("시간", TextColor, Bold(10.0f))]
        + SVerticalBox::Slot().AutoHeight()[MakePresetRow(WeakController, TimeLabels, true)]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 6.0f)[MakeText("계절 분위기", TextColor, MakeUiFont(FName("Bold"), 12.0f))]
        + SVerticalBox::Slot().AutoHeight()[MakePresetRow(WeakController, SeasonLabels, false)];
    // clang-format on
    return MakeCard("PELLORY SCENE", "시간과 계절", "하늘·빛·색감이 함께 바뀝니다", Body);
}

// The label and the colour are used both by the build and by UpdateValueTexts, so the switch looks
// the same whichever of them set it last.
FText PostProcessStateLabel(bool bEnabled) { return INVTEXT(bEnabled ? "ON" : "OFF"); }
FSlateColor PostProcessStateColor(bool bEnabled) { return FSlateColor(bEnabled ? AccentColor : MutedColor); }

// A click handler that calls Method while the panel lives; a click is handled either way.
FOnClicked HandledClick(UCorvaneLightingPanelWidget* Panel, void (UCorvaneLightingPanelWidget::*Method)())
{
    // The handler is stored in a Slate button, which can outlive the panel object. A captured raw
    // pointer could then dangle, whereas the weak one is checked at each click.
    return [Weak = TWeakObjectPtr<UCorvaneLightingPanelWidget>(Panel), Method] {
        if (UCorvaneLightingPanelWidget* Live = Weak.Get()) (Live->*Method)();
        return FReply::Handled();
    };
}

} // namespace

// Tags the fixed-size panel box, not the overlay around it that fills the viewport.
const FName UCorvaneLightingPanelWidget::RootBoxTag("LightingPanelRoot");

// --- build

TSharedRef<SWidget> UCorvaneLightingPanelWidget::MakeSliderRowFor(const FSliderRow& Row, ACorvanePlayerController* Controller)
{
    const float Value = Controller ? Controller->*Row.Value : Row.FallbackValue;
    // The table lives for the program, so the handler may keep the row.
    const FSliderRow* RowPtr = &Row;
    // The step is scaled to the slider's 0 to 1 range: half a degree of 60 becomes 0.5 / 60, about
    // 0.0083, and 100 K of the 13500 K span about 0.0074. Passing ValueStep itself would make one
    // step cover the whole slider or half of it.
    return MakeSliderRow(Row.Label, Row.FormatValue(Value), Row.MinLabel, Row.MaxLabel, Row.PositionOf(Value), Row.ValueStep / (Row.Max - Row.Min),
                         this->*Row.Slider, this->*Row.Text, [Weak = TWeakObjectPtr<UCorvaneLightingPanelWidget>(this), RowPtr](float Position) {
                             if (UCorvaneLightingPanelWidget* Panel = Weak.Get()) Panel->OnSliderChanged(*RowPtr, Position);
                         });
}

// FirstRow and RowCount must describe a run inside the table. Lead is an optional control placed
// above the sliders; when it is null, the first slider takes the larger top padding in its place.
TSharedRef<SWidget> UCorvaneLightingPanelWidget::MakeSliderCard(const char* Tag, const char* Title, const char* Subtitle, int32 FirstRow,
                                                                int32 RowCount, ACorvanePlayerController* Controller,
                                                                const TSharedPtr<SWidget>& Lead)
{
    TSharedRef<SVerticalBox> Body = SNew(SVerticalBox);
    // The first control sits 14 below the card's header, the others 12 below the one before.
    float TopPadding = 14.0f;
    if (Lead)
    {
        Body->AddSlot().AutoHeight().Padding(0.0f, TopPadding, 0.0f, 0.0f)[Lead];
        TopPadding = 12.0f;
    }
    for (int32 Index = FirstRow; Index < FirstRow + RowCount; ++Index)
    {
        Body->AddSlot().AutoHeight().Padding(0.0f, TopPadding, 0.0f, 0.0f)[MakeSliderRowFor(SliderRows()[Index], Controller)];
        TopPadding = 12.0f;
    }
    return MakeCard(Tag, Title, Subtitle, Body);
}

// Stores the state text in PostProcessStateText, which is how UpdateValueTexts later changes the
// word and its colour without rebuilding the switch.
TSharedRef<SWidget> UCorvaneLightingPanelWidget::MakePostProcessSwitch(ACorvanePlayerController* Controller)
{
    const bool bEnabled = Controller ? Controller->bPostProcessEnabled : FallbackPostProcessEnabled;
    // clang-format off
    return SNew(SButton)
        .ButtonStyle(&BorderlessButton())
        .ContentPadding(FMargin(0.0f))
        .OnClicked(HandledClick(this, &UCorvaneLightingPanelWidget::OnPostProcessSwitchClicked))
        [
            SNew(SBorder).BorderImage(&ButtonBrush()).Padding(FMargin(12.0f, 8.0f, 12.0f, 8.0f))
            [
                SNew(SHorizontalBox)
                + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText("후처리 적용", TextColor, MakeUiFont(FName("Bold"), 12.0f))]
                + SHorizontalBox::Slot().AutoWidth()
                [
                    SAssignNew(PostProcessStateText, STextBlock)
                    .Text(PostProcessStateLabel(bEnabled))
                    .ColorAndOpacity(PostProcessStateColor(bEnabled))
                    .Font(MakeUiFont(FName("Bold"), 12.0f))
                ]
            ]
        ];
    // clang-format on
}

// Builds the whole tree from the controller's current values, so no refresh is needed straight
// afterwards. On the way it fills RootBox, PostProcessStateText and each row's slider and text
// pointers, on which the refresh and position methods rely.
TSharedRef<SWidget> UCorvaneLightingPanelWidget::RebuildWidget()
{
    // The panel must be able to take keyboard focus for NativeOnKeyDown to receive its keys.
    SetIsFocusable(true);
    ACorvanePlayerController* Controller = GetGameController();
    const TSharedRef<SWidget> PostProcessSwitch = MakePostProcessSwitch(Controller);
    // clang-format off
    const TSharedRef<SWidget> Header = SNew(SCorvaneDraggableHeader).OnDrag(this, &UCorvaneLightingPanelWidget::OnHeaderDragged)
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().AutoHeight()[MakeText("WORLD LIGHTING SYSTEM", AccentColor, Bold(8.0f))]
                + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)[MakeText("환경 설정", TextColor, Bold(23.0f))]
            ]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 9.0f, 0.0f)
            [
                SNew(SBorder).BorderImage(&SelectedBrush()).Padding(FMargin(10.0f, 5.0f, 10.0f, 5.0f))
                [
                    SNew(STextBlock).Text(MakeShortcutKeyTextAttribute(*this, ECorvaneShortcutAction::Lighting, INVTEXT("O")))
                    .ColorAndOpacity(FSlateColor(TextColor)).Font(Bold(11.0f))
                ]
            ]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(SButton).ButtonStyle(&BorderlessButton()).ContentPadding(FMargin(0.0f))
                .OnClicked(HandledClick(this, &UCorvaneLightingPanelWidget::OnCloseClicked))
                [
                    SNew(SBorder).BorderImage(&ButtonBrush()).Padding(FMargin(10.0f, 5.0f, 10.0f, 5.0f))[MakeText("×", TextColor, Bold(16.0f))]
                ]
            ]
        ];

    // With the row counts above, the three slider cards take rows 0 to 1, 2 to 5 and 6 to 10. Each
    // start is the sum of the counts before it.
    const TSharedRef<SWidget> Cards = SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()[MakePresetCard(Controller)]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
        [
            MakeSliderCard("LIGHT SOURCE", "빛 조절", "빛의 세기와 그림자 모양", 0, LightSourceRows, Controller)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
        [
            MakeSliderCard("SKY SPHERE", "하늘 만들기", "태양의 위치, 하늘 밝기와 색온도", LightSourceRows, SkySphereRows, Controller)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
        [
            MakeSliderCard("POST PROCESS VOLUME", "빛 후처리", "최종 화면의 색과 명암 보정", LightSourceRows + SkySphereRows, PostProcessRows,
                           Controller, PostProcessSwitch)
        ];

    // The first layer fills the viewport without catching the pointer, so the panel's geometry is the
    // viewport's, which the offset is clamped to.
    TSharedRef<SWidget> Root = SNew(SOverlay)
        + SOverlay::Slot()
        [
            SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush(FName("NoBorder"))).Visibility(EVisibility::HitTestInvisible)
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center).Padding(FMargin(EdgeMargin))
        [
            SAssignNew(RootBox, SBox).WidthOverride(PanelWidth).HeightOverride(PanelHeight).Tag(RootBoxTag)
            [
                SNew(SBorder).BorderImage(&PanelBrush()).Padding(FMargin(25.0f, 20.0f, 25.0f, 20.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[Header]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 14.0f, 0.0f, 12.0f)
                    [
                        SNew(SBorder).BorderImage(FCoreStyle::Get().GetBrush(FName("WhiteBrush"))).BorderBackgroundColor(FSlateColor(DividerColor))
                        .Padding(FMargin(0.0f, 0.6f, 0.0f, 0.6f))
                    ]
                    + SVerticalBox::Slot().FillHeight(1.0f)[SNew(SScrollBox) + SScrollBox::Slot()[Cards]]
                ]
            ]
        ];
    // clang-format on
    ApplyPanelOffset();
    return Root;
}

// --- refresh

ACorvanePlayerController* UCorvaneLightingPanelWidget::GetGameController() const { return GetOwningPlayer<ACorvanePlayerController>(); }

// Copies controller to panel, the opposite direction to OnSliderChanged. It does nothing without a
// controller, and widgets that are not built are skipped.
void UCorvaneLightingPanelWidget::RefreshFromController()
{
    const ACorvanePlayerController* Controller = GetGameController();
    if (!Controller) return;
    // While this is set, OnSliderChanged returns at once. A change callback raised by SetValue
    // would otherwise send the slider's value back through the setter, which refreshes this panel
    // again and turns the presets custom.
    bSyncingFromController = true;
    for (const FSliderRow& Row : SliderRows())
    {
        if (const TSharedPtr<SSlider>& Slider = this->*Row.Slider) Slider->SetValue(Row.PositionOf(Controller->*Row.Value));
    }
    // Cleared before returning on the only path that sets it; left set, it would make the sliders
    // ignore the user.
    bSyncingFromController = false;
    UpdateValueTexts();
}

void UCorvaneLightingPanelWidget::UpdateValueTexts()
{
    const ACorvanePlayerController* Controller = GetGameController();
    if (!Controller) return;
    for (const FSliderRow& Row : SliderRows())
    {
        // The text comes from the controller's value and not from the slider's position. A value
        // outside the row's range, say 320 on a 0 to 300 slider, leaves the handle at the end
        // while the text still reads 320%.
        if (const TSharedPtr<STextBlock>& Text = this->*Row.Text) Text->SetText(Row.FormatValue(Controller->*Row.Value));
    }
    if (PostProcessStateText)
    {
        PostProcessStateText->SetText(PostProcessStateLabel(Controller->bPostProcessEnabled));
        PostProcessStateText->SetColorAndOpacity(PostProcessStateColor(Controller->bPostProcessEnabled));
    }
}

// --- handlers

void UCorvaneLightingPanelWidget::OnSliderChanged(const FSliderRow& Row, float Position)
{
    if (bSyncingFromController) return;
    ACorvanePlayerController* Controller = GetGameController();
    if (!Controller) return;
    // The setter stores, applies, makes the presets custom and refreshes this panel.
    (Controller->*Row.Setter)(Row.ValueAt(FMath::Clamp(Position, 0.0f, 1.0f)));
    // Reads the values back after the setter has run, so the text shows what the controller kept,
    // for instance a rounded angle, and not what the slider asked for.
    UpdateValueTexts();
}

void UCorvaneLightingPanelWidget::OnPostProcessSwitchClicked()
{
    ACorvanePlayerController* Controller = GetGameController();
    if (!Controller) return;
    // Flips the controller's own flag instead of the word on the switch, so a panel that is out of
    // date cannot send the wrong state.
    Controller->SetPostProcessEnabled(!Controller->bPostProcessEnabled);
    RefreshFromController();
}

void UCorvaneLightingPanelWidget::OnCloseClicked()
{
    if (ACorvanePlayerController* Controller = GetGameController()) Controller->CloseLightingPanel();
}

// --- position

void UCorvaneLightingPanelWidget::SetPanelPosition(const FVector2D& Offset)
{
    // The offset is counted from the centred position, so zero means the middle. It is stored even
    // before the panel is built; RebuildWidget then applies it.
    PanelOffset = Offset;
    ApplyPanelOffset();
}

// Adds to an offset that ApplyPanelOffset has already clamped. Dragging beyond the edge therefore
// builds up no hidden distance, and the panel moves as soon as the pointer's movement turns back.
void UCorvaneLightingPanelWidget::OnHeaderDragged(const FVector2D& Delta)
{
    PanelOffset += Delta;
    ApplyPanelOffset();
}

void UCorvaneLightingPanelWidget::ApplyPanelOffset()
{
    if (!RootBox) return;
    const FVector2D Area = GetCachedGeometry().GetLocalSize();
    const FVector2D Box = RootBox->GetPaintSpaceGeometry().GetLocalSize();
    // Before the first layout the sizes are unknown and the offset goes on unclamped.
    if (Area.X > 1.0 && Area.Y > 1.0 && Box.X > 1.0 && Box.Y > 1.0)
    {
        // The box is centred, so it may move half the spare room each way, less the margin; none when too narrow.
        const double ReachX = FMath::Max((Area.X - Box.X) * 0.5 - EdgeMargin, 0.0);
        // With an area 1080 high and a box 800 high, (1080 - 800) * 0.5 leaves 140 each way before
        // the margin comes off. A box 1100 high gives a negative number, which becomes 0 and keeps
        // the panel centred; without that floor the clamp's limits would be reversed.
        const double ReachY = FMath::Max((Area.Y - Box.Y) * 0.5 - EdgeMargin, 0.0);
        PanelOffset.X = FMath::Clamp(PanelOffset.X, -ReachX, ReachX);
        PanelOffset.Y = FMath::Clamp(PanelOffset.Y, -ReachY, ReachY);
    }
    // A render transform moves the painted box without changing its layout, so the sizes measured
    // above do not depend on the offset.
    RootBox->SetRenderTransform(FSlateRenderTransform(PanelOffset));
}

void UCorvaneLightingPanelWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
    // Repeated each tick because the sizes can change without a drag: the first layout makes them
    // known, and a resized viewport changes the reach. An offset set before then is clamped here.
    ApplyPanelOffset();
}

// Null before the panel is built and again after its Slate resources are released.
TSharedPtr<SWidget> UCorvaneLightingPanelWidget::GetCardWidget() const
{
    return RootBox;
}

// --- keys and release

FReply UCorvaneLightingPanelWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // A held key acts once; the repeats go on to the game, which ignores them too.
    if (InKeyEvent.IsRepeat()) return FReply::Unhandled();
    ACorvanePlayerController* Controller = GetGameController();
    if (!Controller) return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    const FKey& Key = InKeyEvent.GetKey();
    // Tested first, so if the creation-mode shortcut is set to one of the fixed keys below,
    // creation mode wins and the fixed action is not run.
    if (Key == Controller->GetShortcutKey(ECorvaneShortcutAction::CreationMode)) Controller->ToggleCreationMode();
    else if (Key == EKeys::One) Controller->EnterCharacterMode();
    else if (Key == EKeys::O || Key == EKeys::Escape) Controller->CloseLightingPanel();
    else if (Key == EKeys::K) Controller->ToggleSkillPanel();
    else return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    return FReply::Handled();
}

void UCorvaneLightingPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    // The panel's shared pointers would otherwise keep the released widgets alive. Once they are
    // null, ApplyPanelOffset and the refresh methods skip them, until RebuildWidget fills them
    // again.
    RootBox.reset();
    PostProcessStateText.reset();
    // Going through the table clears the widgets of each row, so a new row needs no extra line
    // here.
    for (const FSliderRow& Row : SliderRows())
    {
        (this->*Row.Slider).reset();
        (this->*Row.Text).reset();
    }
}
