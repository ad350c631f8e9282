// The frame maker panel's tree, its size rules and its handlers.
//
// Sections: palette and brushes; sizes; building; handlers; lifecycle.

#include "Import/CorvaneFrameMakerWidget.h"

#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SCheckBox.h"
#include "UI/SEditableTextBox.h"
#include "UI/SOverlay.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

#include <cmath>

const FName UCorvaneFrameMakerWidget::CardTag("FrameMakerCard");
const FName UCorvaneFrameMakerWidget::CloseButtonTag("FrameMakerClose");
const FName UCorvaneFrameMakerWidget::PlaceButtonTag("FrameMakerPlace");
const FName UCorvaneFrameMakerWidget::PlaqueCheckTag("FrameMakerPlaque");
const FName UCorvaneFrameMakerWidget::FieldsBoxTag("FrameMakerPlaqueFields");
const FName UCorvaneFrameMakerWidget::TitleBoxTag("FrameMakerTitle");
const FName UCorvaneFrameMakerWidget::DescriptionBoxTag("FrameMakerDescription");
const FName UCorvaneFrameMakerWidget::PreviewFrameTag("FrameMakerPreviewFrame");

namespace
{
// --- palette and brushes

constexpr float MinMeters = 0.3f;
// The limits of both sides. SliderValueToMeters and MetersToSliderValue carry them again as
// numbers (470 steps from 30, and 1 / 4.7), as do SliderStep and the captions under the slider, so
// a new range means changing all of these.
constexpr float MaxMeters = 5.0f;
constexpr float SliderStep = 0.0021276595f; // one centimetre of the 470 the slider spans
constexpr float PreviewLongSide = 280.0f;
// Portrait previews are limited by height and landscape ones by width; 280 x 280 and 264 high both
// fit the 330 x 290 area that MakePreviewCard reserves.
constexpr float PreviewPortraitHeight = 264.0f;
// The preview border pads 8 on each side, so 24 still leaves 8 for the canvas of a very narrow
// frame.
constexpr float PreviewMinSide = 24.0f;

// An RRGGBBAA string, colour channels sRGB-decoded.
FLinearColor HexColor(const char* Hex)
{
    FLinearColor Color = FLinearColor::White;
    FLinearColor::FromHex(FString(Hex), Color);
    return Color;
}

const FLinearColor& TextPrimary()
{
    // Parsed on the first call rather than at program start, so it does not depend on the start-up
    // order of other files. The other colours work the same way.
    static const FLinearColor Color = HexColor("F5F2EAFF");
    return Color;
}
const FLinearColor& TextMuted()
{
    static const FLinearColor Color = HexColor("9CAAB3FF");
    return Color;
}
const FLinearColor& Accent()
{
    static const FLinearColor Color = HexColor("E8BD73FF");
    return Color;
}
const FLinearColor& Teal()
{
    static const FLinearColor Color = HexColor("65DDD0FF");
    return Color;
}
const FLinearColor& SlateBar()
{
    static const FLinearColor Color = HexColor("30444BFF");
    return Color;
}

// Built once and shared by every panel.
const FSlateBrush& PanelBrush()
{
    // The widgets are given this brush's address, not a copy, so it has to outlive them; a static
    // does, a local would not. This holds for the brushes below as well.
    static const FSlateRoundedBoxBrush Brush(HexColor("08141DF8"), 22.0f, HexColor("B89156DE"), 1.4f);
    return Brush;
}
const FSlateBrush& CloseBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("1C2B34E8"), 9.0f, HexColor("526977A8"), 1.0f);
    return Brush;
}
const FSlateBrush& CardBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("10232DEB"), 15.0f, HexColor("355866C0"), 1.0f);
    return Brush;
}
const FSlateBrush& PreviewFrameBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("5E4527FF"), 5.0f, Accent(), 2.0f);
    return Brush;
}
const FSlateBrush& PreviewCanvasBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("D8E2DEFF"), 2.0f, HexColor("8AA6A2FF"), 1.0f);
    return Brush;
}
const FSlateBrush& PlaceBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("765126FF"), 11.0f, Accent(), 1.4f);
    return Brush;
}

const FButtonStyle& BorderlessButton()
{
    return FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder"));
}

FSlateFontInfo Font(const char* Typeface, float Points)
{
    return FCoreStyle::GetDefaultFontStyle(FName(Typeface), Points);
}

TSharedRef<STextBlock> MakeText(const char* Utf8, const char* Typeface, float Points, const FLinearColor& Color)
{
    // For text that stays as it is. Labels that change are either bound to a getter or kept in a
    // member and set again.
    return SNew(STextBlock).Text(FText::FromString(FString(Utf8))).Font(Font(Typeface, Points)).ColorAndOpacity(Color);
}

// A borderless button of a fixed size whose face is a brushed border with Label centred on it.
TSharedRef<SWidget> MakeBrushedButton(float Width, float Height, const FSlateBrush& Face, const TSharedRef<SWidget>& Label, FName Tag, FOnClicked OnClicked)
{
    // clang-format off
    return SNew(SBox).WidthOverride(Width).HeightOverride(Height)
    [
        SNew(SButton).ButtonStyle(&BorderlessButton()).ContentPadding(FMargin(0.0f)).IsFocusable(false).Tag(Tag).OnClicked(std::move(OnClicked))
        [
            SNew(SBorder).BorderImage(&Face).HAlign(HAlign_Center).VAlign(VAlign_Center)[Label]
        ]
    ];
    // clang-format on
}

// What the box shows is what is kept: a longer text goes back into the box cut, the caret where it was or at the
// new end.
FString KeepAtMost(const FText& Typed, int32 MaxLength, const TSharedPtr<SEditableTextBox>& Box)
{
    const FString Full = Typed.ToString();
    const FString Kept = Full.Left(MaxLength);
    // With a limit of 5, "abcdefg" becomes "abcde": a caret at 7 moves to 5, a caret at 3 stays.
    // Text within the limit is not written back, so if SetText raises the change event again, the
    // second pass finds nothing to cut and the loop ends there.
    if (Box && Kept.Len() < Full.Len())
    {
        // Read before SetText, which may move the caret.
        const int32 Caret = Box->GetEditableText()->GetCaretIndex();
        Box->SetText(FText::FromString(Kept));
        Box->GetEditableText()->SetCaretIndex(FMath::Min(Caret, Kept.Len()));
    }
    return Kept;
}
} // namespace

// --- sizes

float UCorvaneFrameMakerWidget::SliderValueToMeters(float SliderValue)
{
    // Maps 0..1 to whole centimetres from 30 to 500, the extra half turning floor into rounding. A
    // slider at 0.5 gives about 235 + 30.5 = 265.5, just under it, so 265 and 2.65 m; 0 gives 0.30
    // m and 1 gives 5.00 m. A value that is not finite counts as 0.
    const float Position = std::isfinite(SliderValue) ? FMath::Clamp(SliderValue, 0.0f, 1.0f) : 0.0f;
    return std::floor(Position * 469.99997f + 30.500002f) * 0.01f;
}

float UCorvaneFrameMakerWidget::MetersToSliderValue(float Meters)
{
    // The inverse of SliderValueToMeters: 2.65 m is 2.35 above the minimum, and 2.35 x 0.21276596
    // is 0.5. Snapping first puts out-of-range input on an end of the slider.
    return FMath::Clamp((SnapMeters(Meters) - MinMeters) * 0.21276596f, 0.0f, 1.0f);
}

float UCorvaneFrameMakerWidget::SnapMeters(float Meters)
{
    // Tested before the clamp, because comparisons with NaN are false and could let it through.
    // Infinity also ends at the minimum, not the maximum.
    if (!std::isfinite(Meters)) return MinMeters;
    const float Clamped = FMath::Clamp(Meters, MinMeters, MaxMeters);
    // Rounds to the nearest centimetre: 1.234 becomes 123.4 + 0.5, floored to 123, so 1.23; 1.236
    // becomes 1.24.
    return std::floor(Clamped * 100.0f + 0.5f) * 0.01f;
}

FString UCorvaneFrameMakerWidget::FormatSize(float Meters)
{
    // 1.2 reads "1.20 m  (120 cm)". The half is added because a float metre value may lie just
    // below its centimetre, and a plain cast would then show one too few.
    return FString::Printf("%.2f m  (%d cm)", Meters, static_cast<int32>(std::floor(Meters * 100.0f + 0.5f)));
}

void UCorvaneFrameMakerWidget::SetFrameSize(float WidthMeters, float HeightMeters)
{
    // Moving a slider from code may raise its change event, and the handler would then overwrite
    // the size from the slider position. The flag makes both handlers return early, so the sizes
    // set here stand. Before the panel is built the sliders are null and only the sizes are
    // stored; RebuildWidget picks them up.
    bSuppressSliderEvents = true;
    FrameWidthMeters = SnapMeters(WidthMeters);
    FrameHeightMeters = SnapMeters(HeightMeters);
    if (WidthSlider) WidthSlider->SetValue(MetersToSliderValue(FrameWidthMeters));
    if (HeightSlider) HeightSlider->SetValue(MetersToSliderValue(FrameHeightMeters));
    bSuppressSliderEvents = false;
    RefreshSizeLabels();
}

float UCorvaneFrameMakerWidget::GetAspectRatio() const
{
    // Guards the division. Sizes set through SetFrameSize or a slider are at least 0.30 m and do
    // not reach it.
    return FrameHeightMeters <= 0.0001f ? 1.0f : FrameWidthMeters / FrameHeightMeters;
}

FVector2D UCorvaneFrameMakerWidget::GetPreviewSize() const
{
    // A frame of 2 x 1 m has aspect 2 and previews as 280 x 140; 1 x 2 m has aspect 0.5 and
    // previews as 132 x 264. At the extremes the minimum wins over the true shape: 5 x 0.3 m would
    // be 16.8 high and is shown at 24.
    const float Aspect = GetAspectRatio();
    if (Aspect >= 1.0f) return FVector2D(PreviewLongSide, FMath::Max(PreviewLongSide / Aspect, PreviewMinSide));
    return FVector2D(FMath::Max(PreviewPortraitHeight * Aspect, PreviewMinSide), PreviewPortraitHeight);
}

void UCorvaneFrameMakerWidget::RefreshSizeLabels()
{
    // The labels exist only between building the tree and releasing it, hence the null checks.
    if (WidthValueText) WidthValueText->SetText(FText::FromString(FormatSize(FrameWidthMeters)));
    if (HeightValueText) HeightValueText->SetText(FText::FromString(FormatSize(FrameHeightMeters)));
}

// --- building

FOnClicked UCorvaneFrameMakerWidget::MakeClick(void (UCorvaneFrameMakerWidget::*Handler)())
{
    // The button may outlive the panel object, so the click holds a weak pointer and looks the
    // panel up when it fires. If the panel is gone the handler is skipped, yet the click is still
    // reported as handled and does not go on to what lies behind.
    return [Weak = TWeakObjectPtr<UCorvaneFrameMakerWidget>(this), Handler] {
        if (UCorvaneFrameMakerWidget* Panel = Weak.Get()) (Panel->*Handler)();
        return FReply::Handled();
    };
}

TSharedRef<SWidget> UCorvaneFrameMakerWidget::RebuildWidget()
{
    // The panel itself takes focus; its sliders and brushed buttons are made unfocusable.
    SetIsFocusable(true);
    bPanelBuilt = false;
    // Kept so that dragging can be tied to the card. The root overlay fills the whole area but
    // does not catch clicks itself, so those beside the card pass through.
    TSharedPtr<SBox> Card;
    // clang-format off
    TSharedRef<SOverlay> Root = SNew(SOverlay).Visibility(EVisibility::SelfHitTestInvisible)
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center).Padding(22.0f)
        [
            SAssignNew(Card, SBox).WidthOverride(540.0f).HeightOverride(760.0f).Tag(CardTag)
            [
                SNew(SBorder).BorderImage(&PanelBrush()).Padding(FMargin(26.0f, 22.0f, 26.0f, 22.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[MakeHeader()]
                    + SVerticalBox::Slot().FillHeight(1.0f).Padding(0.0f, 16.0f, 0.0f, 0.0f)
                    [
                        SNew(SScrollBox)
                        + SScrollBox::Slot()
                        [
                            SNew(SVerticalBox)
                            + SVerticalBox::Slot().AutoHeight()[MakePreviewCard()]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 20.0f, 0.0f, 0.0f)
                            [
                                MakeSizeSliderRow("가로 길이", MetersToSliderValue(FrameWidthMeters), WidthSlider, WidthValueText,
                                                  &UCorvaneFrameMakerWidget::OnWidthSliderChanged)
                            ]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 17.0f, 0.0f, 0.0f)
                            [
                                MakeSizeSliderRow("세로 길이", MetersToSliderValue(FrameHeightMeters), HeightSlider, HeightValueText,
                                                  &UCorvaneFrameMakerWidget::OnHeightSliderChanged)
                            ]
                            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 20.0f, 0.0f, 0.0f)[MakePlaqueCard()]
                            + SVerticalBox::Slot().AutoHeight().VAlign(VAlign_Bottom).Padding(0.0f, 18.0f, 0.0f, 0.0f)[MakeFooter()]
                        ]
                    ]
                ]
            ]
        ];
    // clang-format on
    bPanelBuilt = true;
    // Must follow the tree above, since Card is null until SAssignNew has run.
    SetDraggableRoot(Card, DragStripHeight);
    // The size rows are built with empty value texts, and this fills them. The sliders already
    // took their positions from the stored sizes, so a rebuilt panel shows the same size as
    // before.
    RefreshSizeLabels();
    return Root;
}

// The hint is bound to GetHintText rather than set once, so a changed shortcut key shows without a
// rebuild. The close button goes through MakeClick to OnCloseClicked.
TSharedRef<SWidget> UCorvaneFrameMakerWidget::MakeHeader()
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[MakeText("액자만들기", "Bold", 24.0f, TextPrimary())]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 4.0f, 0.0f, 0.0f)
            [
                SNew(STextBlock).Text(this, &UCorvaneFrameMakerWidget::GetHintText).Font(Font("Regular", 11.0f)).ColorAndOpacity(TextMuted())
            ]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top)
        [
            MakeBrushedButton(38.0f, 38.0f, CloseBrush(), MakeText("×", "Bold", 18.0f, TextPrimary()), CloseButtonTag,
                              MakeClick(&UCorvaneFrameMakerWidget::OnCloseClicked))
        ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneFrameMakerWidget::MakePreviewCard()
{
    // Bound, so that the preview follows every size change.
    const auto PreviewWidth = [Weak = TWeakObjectPtr<UCorvaneFrameMakerWidget>(this)] {
        // Asked again whenever the box is laid out, so neither the slider handlers nor
        // SetFrameSize need to touch the preview. If the panel object is gone, both lambdas fall
        // back to 280, a square that still fits.
        return FOptionalSize(Weak.IsValid() ? static_cast<float>(Weak->GetPreviewSize().X) : PreviewLongSide);
    };
    const auto PreviewHeight = [Weak = TWeakObjectPtr<UCorvaneFrameMakerWidget>(this)] {
        return FOptionalSize(Weak.IsValid() ? static_cast<float>(Weak->GetPreviewSize().Y) : PreviewLongSide);
    };
    // clang-format off
    return SNew(SBorder).BorderImage(&CardBrush()).Padding(FMargin(18.0f, 15.0f, 18.0f, 15.0f))
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0.0f, 0.0f, 0.0f, 7.0f)
        [
            SNew(SBox).WidthOverride(330.0f).HeightOverride(290.0f).HAlign(HAlign_Center).VAlign(VAlign_Center)
            [
                SNew(SBox).WidthOverride_Lambda(PreviewWidth).HeightOverride_Lambda(PreviewHeight)
                [
                    SNew(SBorder).BorderImage(&PreviewFrameBrush()).Padding(FMargin(8.0f)).Tag(PreviewFrameTag)
                    [
                        SNew(SBorder).BorderImage(&PreviewCanvasBrush())
                    ]
                ]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[MakeText("미리보기", "Regular", 10.0f, TextMuted())]
    ];
    // clang-format on
}

// Builds one row for either side. The slider and the value text go out through the references into
// members, because SetFrameSize later moves the slider and RefreshSizeLabels writes the text. The
// slider runs from 0 to 1, not in metres, so the caller converts the start value and OnChanged has
// to convert back.
TSharedRef<SWidget> UCorvaneFrameMakerWidget::MakeSizeSliderRow(const char* Label, float SliderValue, TSharedPtr<SSlider>& OutSlider,
                                                                 TSharedPtr<STextBlock>& OutValueText, void (UCorvaneFrameMakerWidget::*OnChanged)(float))
{
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText(Label, "Bold", 13.0f, TextPrimary())]
            + SHorizontalBox::Slot().AutoWidth()[SAssignNew(OutValueText, STextBlock).Font(Font("Bold", 13.0f)).ColorAndOpacity(Teal())]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 8.0f, 0.0f, 0.0f)
        [
            SAssignNew(OutSlider, SSlider)
            .MinValue(0.0f)
            .MaxValue(1.0f)
            .Value(SliderValue)
            .StepSize(SliderStep)
            .IndentHandle(false)
            .SliderBarColor(SlateBar())
            .SliderHandleColor(Teal())
            .IsFocusable(false)
            .OnValueChanged(this, OnChanged)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 4.0f, 0.0f, 0.0f)
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[MakeText("0.30 m", "Regular", 10.0f, TextMuted())]
            + SHorizontalBox::Slot().AutoWidth()[MakeText("5.00 m", "Regular", 10.0f, TextMuted())]
        ];
    // clang-format on
}

// The check box and the visibility of the fields both read bCreatePlaque through bindings, so
// ticking the box shows or hides the fields with no refresh call. The two text boxes differ: they
// get their text once, when built, and afterwards SetPlaqueFields has to write to them.
TSharedRef<SWidget> UCorvaneFrameMakerWidget::MakePlaqueCard()
{
    // clang-format off
    return SNew(SBorder).BorderImage(&CardBrush()).Padding(FMargin(16.0f, 14.0f, 16.0f, 14.0f))
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SNew(SCheckBox)
            .IsChecked(this, &UCorvaneFrameMakerWidget::GetPlaqueCheckState)
            .OnCheckStateChanged(this, &UCorvaneFrameMakerWidget::OnPlaqueCheckChanged)
            .Tag(PlaqueCheckTag)
            [
                MakeText("명패 달기", "Bold", 14.0f, Accent())
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(25.0f, 4.0f, 0.0f, 0.0f)[MakeText("명패를 액자 옆에 함께 배치합니다.", "Regular", 10.0f, TextMuted())]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 0.0f)
        [
            SNew(SVerticalBox).Visibility(this, &UCorvaneFrameMakerWidget::GetPlaqueFieldsVisibility).Tag(FieldsBoxTag)
            + SVerticalBox::Slot().AutoHeight()
            [
                SAssignNew(TitleTextBox, SEditableTextBox)
                .HintText(FText::FromString(FString("작품 제목")))
                .Text(FText::FromString(PlaqueTitle))
                .Font(Font("Bold", 13.0f))
                .Tag(TitleBoxTag)
                .OnTextChanged(this, &UCorvaneFrameMakerWidget::OnTitleChanged)
            ]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 9.0f, 0.0f, 0.0f)
            [
                SNew(SBox).HeightOverride(86.0f)
                [
                    SAssignNew(DescriptionTextBox, SMultiLineEditableTextBox)
                    .HintText(FText::FromString(FString("작품 설명")))
                    .Text(FText::FromString(PlaqueDescription))
                    .Font(Font("Regular", 12.0f))
                    .AutoWrapText(true)
                    .Tag(DescriptionBoxTag)
                    .OnTextChanged(this, &UCorvaneFrameMakerWidget::OnDescriptionChanged)
                ]
            ]
        ]
    ];
    // clang-format on
}

// The card is 540 wide with 26 of padding on each side, which leaves 488. The button takes 142 and
// its gap 18, so at most 328 remains for the note, and wrapping at 270 keeps it clear of the
// button.
TSharedRef<SWidget> UCorvaneFrameMakerWidget::MakeFooter()
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
        [
            SNew(STextBlock)
            .Text(FText::FromString(FString("배치 후 창조모드에서 위치와 크기를 다시 조절할 수 있습니다.")))
            .Font(Font("Regular", 10.0f))
            .ColorAndOpacity(TextMuted())
            .WrapTextAt(270.0f)
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Bottom).Padding(18.0f, 0.0f, 0.0f, 0.0f)
        [
            MakeBrushedButton(142.0f, 48.0f, PlaceBrush(), MakeText("액자 배치", "Bold", 14.0f, TextPrimary()), PlaceButtonTag,
                              MakeClick(&UCorvaneFrameMakerWidget::OnPlaceFrameClicked))
        ];
    // clang-format on
}

// --- handlers

void UCorvaneFrameMakerWidget::OnWidthSliderChanged(float SliderValue)
{
    // Set while SetFrameSize moves the sliders; the size is already stored by then.
    if (bSuppressSliderEvents) return;
    // Only the stored size is snapped to a centimetre; the slider handle stays where the user left
    // it.
    FrameWidthMeters = SliderValueToMeters(SliderValue);
    RefreshSizeLabels();
}

void UCorvaneFrameMakerWidget::OnHeightSliderChanged(float SliderValue)
{
    if (bSuppressSliderEvents) return;
    // Width and height are independent: neither handler changes the other side, so the aspect
    // ratio is free.
    FrameHeightMeters = SliderValueToMeters(SliderValue);
    RefreshSizeLabels();
}

void UCorvaneFrameMakerWidget::OnPlaqueCheckChanged(ECheckBoxState State)
{
    // An undetermined state counts as off.
    bCreatePlaque = State == ECheckBoxState::Checked;
}

void UCorvaneFrameMakerWidget::OnTitleChanged(const FText& Text)
{
    // The box is passed along so that an overlong text is cut on screen as well, keeping what is
    // shown equal to what OnPlaceFrameClicked sends.
    PlaqueTitle = KeepAtMost(Text, MaxTitleLength, TitleTextBox);
}

void UCorvaneFrameMakerWidget::OnDescriptionChanged(const FText& Text)
{
    // Same rule as the title, with the longer text's own limit.
    PlaqueDescription = KeepAtMost(Text, MaxDescriptionLength, DescriptionTextBox);
}

void UCorvaneFrameMakerWidget::OnCloseClicked()
{
    // Closing is left to the controller; without an owning player of that class the click does
    // nothing.
    if (ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>()) Controller->CloseFrameMakerPanel();
}

void UCorvaneFrameMakerWidget::OnPlaceFrameClicked()
{
    // Sizes go over in metres, already snapped. The plaque texts are sent even when the box is
    // unticked, so the receiver has to go by bCreatePlaque and not by whether the texts are empty.
    if (ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>())
        Controller->CreateFrame(FrameWidthMeters, FrameHeightMeters, bCreatePlaque, PlaqueTitle, PlaqueDescription);
}

void UCorvaneFrameMakerWidget::SetPlaqueFields(bool bPlaque, const FString& Title, const FString& Description)
{
    bCreatePlaque = bPlaque;
    // Cut to the same limits as typed text before the boxes are filled, so a change event raised
    // by SetText finds nothing to cut. The check box needs no call here, as it reads bCreatePlaque
    // itself.
    PlaqueTitle = Title.Left(MaxTitleLength);
    PlaqueDescription = Description.Left(MaxDescriptionLength);
    if (TitleTextBox) TitleTextBox->SetText(FText::FromString(PlaqueTitle));
    if (DescriptionTextBox) DescriptionTextBox->SetText(FText::FromString(PlaqueDescription));
}

ECheckBoxState UCorvaneFrameMakerWidget::GetPlaqueCheckState() const
{
    return bCreatePlaque ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
}

EVisibility UCorvaneFrameMakerWidget::GetPlaqueFieldsVisibility() const
{
    // Collapsed fields take up no room, so the footer moves up. Their text is kept and returns
    // when the box is ticked again.
    return bCreatePlaque ? EVisibility::Visible : EVisibility::Collapsed;
}

FText UCorvaneFrameMakerWidget::GetHintText() const
{
    const ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>();
    // The key text comes from the controller at each call; "G" stands in when there is no
    // controller to ask.
    const FString Key = Controller ? Controller->GetShortcutKeyText(ECorvaneShortcutAction::FrameMaker).ToString() : FString("G");
    return FText::FromString(FString("윗부분을 드래그해 패널 이동  ·  ") + Key + FString("로 열기/닫기"));
}

// --- lifecycle

void UCorvaneFrameMakerWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    // These members are shared pointers, and each would keep its widget alive after the tree is
    // let go. Once reset, the null checks in SetFrameSize, RefreshSizeLabels and SetPlaqueFields
    // skip the missing widgets. The sizes, the plaque flag and the texts stay in the panel, and
    // the next RebuildWidget starts from them.
    Super::ReleaseSlateResources(bReleaseChildren);
    WidthSlider.reset();
    HeightSlider.reset();
    WidthValueText.reset();
    HeightValueText.reset();
    TitleTextBox.reset();
    DescriptionTextBox.reset();
    bPanelBuilt = false;
}
