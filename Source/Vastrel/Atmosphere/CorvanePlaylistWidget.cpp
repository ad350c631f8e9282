// The playlist panel's tree, its per-frame display and its handlers.
//
// Sections: styles and colours; building; track rows; display; seek and volume; lifecycle.

#include "Atmosphere/CorvanePlaylistWidget.h"

#include "Atmosphere/CorvanePlaylistPlaybackMode.h"
#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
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

#include <cmath>

// The builders below put each tag on one control, except TrackRowTag, which every track row
// shares, so a search by it finds rows but not which track they play.
const FName UCorvanePlaylistWidget::AddButtonTag("PlaylistAdd");
const FName UCorvanePlaylistWidget::CloseButtonTag("PlaylistClose");
const FName UCorvanePlaylistWidget::BackButtonTag("PlaylistBack10");
const FName UCorvanePlaylistWidget::PlayPauseButtonTag("PlaylistPlayPause");
const FName UCorvanePlaylistWidget::ForwardButtonTag("PlaylistForward10");
const FName UCorvanePlaylistWidget::NextButtonTag("PlaylistNext");
const FName UCorvanePlaylistWidget::SequentialButtonTag("PlaylistModeSequential");
const FName UCorvanePlaylistWidget::RepeatOneButtonTag("PlaylistModeRepeatOne");
const FName UCorvanePlaylistWidget::ShuffleButtonTag("PlaylistModeShuffle");
const FName UCorvanePlaylistWidget::TrackRowTag("PlaylistTrackRow");

namespace
{
// --- styles and colours

const FLinearColor TextWhite(0.94f, 0.97f, 0.99f, 1.0f);
const FLinearColor TextGrey(0.6f, 0.68f, 0.74f, 1.0f);
const FLinearColor AccentCyan(0.16f, 0.88f, 0.95f, 1.0f);
const FLinearColor StatusOrange(1.0f, 0.68f, 0.24f, 1.0f);
const FLinearColor ButtonDark(0.075f, 0.13f, 0.18f, 1.0f);
const FLinearColor ButtonTeal(0.02f, 0.58f, 0.7f, 1.0f);
const FLinearColor AddButtonColor(0.1f, 0.52f, 0.58f, 1.0f);
// Indexed by the mode number, so the order is sequential, repeat one, shuffle. GetModeButtonColor
// indexes it without a range check; a new mode needs an entry here.
const FLinearColor ModeActiveColors[] = {
    FLinearColor(0.02f, 0.6f, 0.71f, 1.0f),
    FLinearColor(0.4f, 0.29f, 0.78f, 1.0f),
    FLinearColor(0.06f, 0.49f, 0.82f, 1.0f),
};
const FLinearColor RowActive(0.08f, 0.5f, 0.55f, 1.0f);
const FLinearColor RowOther(0.09f, 0.13f, 0.17f, 1.0f);
const FLinearColor VolumeBar(0.12f, 0.42f, 0.49f, 1.0f);

constexpr float TransportButtonHeight = 54.0f;
// The card is 590 wide with 24 of padding on each side, which leaves 542, so a wrapped status line
// stays inside it.
constexpr float StatusWrapWidth = 530.0f;

// A function static, because the borders are given the brush's address: it is built on the first
// call and stays at that address until the program ends.
const FSlateBrush& PanelBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.025f, 0.045f, 0.07f, 0.97f), 18.0f, FLinearColor(0.34f, 0.78f, 0.84f, 0.85f), 1.4f);
    return Brush;
}

const FSlateBrush& CardBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.045f, 0.075f, 0.105f, 0.94f), 12.0f, FLinearColor(0.22f, 0.34f, 0.42f, 0.9f), 1.0f);
    return Brush;
}

// The seven transport and mode buttons share it; each tints it with its own colour.
const FButtonStyle& TransportButtonStyle()
{
    // Starts from the core "Button" style, so whatever is not set here, such as the paddings,
    // stays as there. The white normal fill shows a button's tint unchanged, hovering lightens it
    // and pressing darkens it: the 0.58 green of ButtonTeal becomes about 0.48 when pressed (0.58
    // x 0.82).
    static const FButtonStyle Style = [] {
        FButtonStyle Built = FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button");
        Built.SetNormal(FSlateRoundedBoxBrush(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 10.0f, FLinearColor(0.22f, 0.42f, 0.5f, 0.78f), 1.0f));
        Built.SetHovered(FSlateRoundedBoxBrush(FLinearColor(1.08f, 1.08f, 1.08f, 1.0f), 10.0f, FLinearColor(0.16f, 0.88f, 0.95f, 1.0f), 1.5f));
        Built.SetPressed(FSlateRoundedBoxBrush(FLinearColor(0.76f, 0.82f, 0.86f, 1.0f), 10.0f, FLinearColor(0.78f, 0.98f, 1.0f, 1.0f), 1.5f));
        return Built;
    }();
    return Style;
}

// The default button's shape and paddings with a white fill, so that the add button and the rows show their own
// colours (the default fill is dark and would darken every tint nearly to black).
const FButtonStyle& TintedButtonStyle()
{
    static const FButtonStyle Style = [] {
        FButtonStyle Built = FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button");
        // Only the tints change; the brushes keep the core outline and margins. Values above 1
        // brighten: the add button's green of 0.52 goes to about 0.58 under the pointer.
        Built.Normal.TintColor = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
        Built.Hovered.TintColor = FSlateColor(FLinearColor(1.12f, 1.12f, 1.12f, 1.0f));
        Built.Pressed.TintColor = FSlateColor(FLinearColor(0.8f, 0.84f, 0.88f, 1.0f));
        return Built;
    }();
    return Style;
}

FSlateFontInfo Font(const char* Typeface, float Points)
{
    return FCoreStyle::GetDefaultFontStyle(FName(Typeface), Points);
}

FText Text(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

// The centring matters for the labels of two lines, such as the arrow above "-10초": it centres
// each line by itself, which the button's own alignment cannot do.
TSharedRef<STextBlock> MakeLabel(const FText& Label, const char* Typeface, float Points, const FLinearColor& Color)
{
    return SNew(STextBlock).Text(Label).Font(Font(Typeface, Points)).ColorAndOpacity(Color).Justification(ETextJustify::Center);
}

// A transport or mode button: Width x 54 around a tinted button with the label centred in it.
TSharedRef<SWidget> MakePlaylistButton(const TSharedRef<SWidget>& Content, TAttribute<FSlateColor> Color, float Width, FName Tag, FOnClicked OnClicked)
{
    // clang-format off
    return SNew(SBox).WidthOverride(Width).HeightOverride(TransportButtonHeight)
    [
        SNew(SButton)
        .ButtonStyle(&TransportButtonStyle())
        .ContentPadding(FMargin(10.0f, 5.0f))
        .ButtonColorAndOpacity(std::move(Color))
        .IsFocusable(false)
        .HAlign(HAlign_Center)
        .VAlign(VAlign_Center)
        .Tag(Tag)
        .OnClicked(std::move(OnClicked))
        [
            Content
        ]
    ];
    // clang-format on
}
} // namespace

// --- building

ACorvanePlayerController* UCorvanePlaylistWidget::GetController() const
{
    // Looked up on each use and never stored, so the panel cannot hold on to a controller that is
    // gone. The result may be null, and each caller tests it.
    return GetOwningPlayer<ACorvanePlayerController>();
}

TFunction<FReply()> UCorvanePlaylistWidget::MakeClick(TFunction<void(ACorvanePlayerController&)> Action, ERefresh Refresh)
{
    // The closure owns the action and resolves the weak pointer at each click. A button that
    // outlives the panel therefore only reports the click as handled.
    return [Weak = TWeakObjectPtr<UCorvanePlaylistWidget>(this), Action = std::move(Action), Refresh] {
        UCorvanePlaylistWidget* Panel = Weak.Get();
        ACorvanePlayerController* Controller = Panel ? Panel->GetController() : nullptr;
        if (!Controller) return FReply::Handled();
        Action(*Controller);
        // The refresh follows the action so that it reads the state the action left behind.
        // RowsAndDisplay passes both tests, Display only the second and None neither, so the close
        // button touches nothing of the panel after its action.
        if (Refresh == ERefresh::RowsAndDisplay) Panel->RebuildTrackRows();
        if (Refresh != ERefresh::None) Panel->UpdatePlaybackDisplay();
        return FReply::Handled();
    };
}

// Builds a new tree on each call. SAssignNew stores the widgets that are written to later in the
// members, and everything else in the tree stays fixed until the next build. The track list has
// the only FillHeight slot of the card's column, so it takes what the other parts leave of the 780
// units and scrolls within that.
TSharedRef<SWidget> UCorvanePlaylistWidget::RebuildWidget()
{
    // Clicking the panel should not take the keyboard focus. The buttons and the volume slider
    // refuse it too; the seek bar does not, since its handler also serves keyboard steps.
    SetIsFocusable(false);
    bPlaylistLayoutBuilt = true;
    bPlaylistControlsBuilt = true;

    // Filled while the tree is built and then given to SetDraggableRoot: the card is what gets
    // dragged, not the overlay that centres it.
    TSharedPtr<SBox> Card;
    // clang-format off
    TSharedRef<SOverlay> Root = SNew(SOverlay)
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center).Padding(0.0f, 10.0f, 0.0f, 10.0f)
        [
            SAssignNew(Card, SBox).WidthOverride(590.0f).HeightOverride(780.0f)
            [
                SNew(SBorder).BorderImage(&PanelBrush()).Padding(FMargin(24.0f, 22.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[MakeHeader()]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 18.0f, 0.0f, 0.0f)
                    [
                        SNew(SButton)
                        .ButtonStyle(&TintedButtonStyle())
                        .ContentPadding(FMargin(16.0f, 10.0f))
                        .ButtonColorAndOpacity(AddButtonColor)
                        .IsFocusable(false)
                        .HAlign(HAlign_Center)
                        .Tag(AddButtonTag)
                        .OnClicked(MakeClick([](ACorvanePlayerController& Controller) { Controller.OpenPlaylistFileDialog(); }, ERefresh::RowsAndDisplay))
                        [
                            MakeLabel(Text("+ MP3 파일 추가"), "Bold", 14.0f, TextWhite)
                        ]
                    ]
                    + SVerticalBox::Slot().FillHeight(1.0f).Padding(0.0f, 14.0f, 0.0f, 0.0f)
                    [
                        SNew(SBorder).BorderImage(&CardBrush()).Padding(FMargin(10.0f))
                        [
                            SNew(SScrollBox) + SScrollBox::Slot()[SAssignNew(TrackListBox, SVerticalBox)]
                        ]
                    ]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 14.0f, 0.0f, 0.0f)[MakeNowPlayingCard()]
                    + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
                    [
                        SAssignNew(StatusText, STextBlock).Font(Font("Regular", 11.0f)).ColorAndOpacity(StatusOrange).WrapTextAt(StatusWrapWidth)
                    ]
                ]
            ]
        ];
    // clang-format on
    SetDraggableRoot(Card, DragStripHeight);
    // These two come after the tree because they write into the widgets it has just assigned.
    // Called earlier, they would find null pointers or the widgets of the previous build.
    RebuildTrackRows();
    UpdatePlaybackDisplay();
    return Root;
}

// The header begins 22 units below the card's top edge because of the panel's padding, so 70 of
// the 92 units of the drag strip lie below that padding. The title column fills the width that the
// drag hint and the close button leave.
TSharedRef<SWidget> UCorvanePlaylistWidget::MakeHeader()
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()
            [
                SNew(STextBlock).Text(Text("재생목록")).Font(Font("Bold", 28.0f)).ColorAndOpacity(TextWhite)
            ]
            + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 4.0f, 0.0f, 0.0f)
            [
                SNew(STextBlock).Text(Text("내 컴퓨터의 MP3를 추가하고 원하는 곡과 재생 위치를 선택하세요.")).Font(Font("Regular", 12.0f)).ColorAndOpacity(TextGrey)
            ]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 14.0f, 0.0f)
        [
            SNew(STextBlock).Text(Text(":::  상단을 드래그하여 이동")).Font(Font("Regular", 10.0f)).ColorAndOpacity(TextGrey)
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top)
        [
            SNew(SButton)
            .ContentPadding(FMargin(12.0f, 7.0f))
            .IsFocusable(false)
            .Tag(CloseButtonTag)
            .OnClicked(MakeClick([](ACorvanePlayerController& Controller) { Controller.ClosePlaylistPanel(); }, ERefresh::None))
            [
                SNew(STextBlock).Text(Text("닫기")).ColorAndOpacity(TextWhite)
            ]
        ];
    // clang-format on
}

// The texts start empty and the slider at 0; UpdatePlaybackDisplay fills them. The seek bar runs
// over 0..1 as a share of the track and not in seconds, so a track of another length needs no new
// range. Its three handlers work as a set: capture begin, value changes, capture end.
TSharedRef<SWidget> UCorvanePlaylistWidget::MakeNowPlayingCard()
{
    // clang-format off
    return SNew(SBorder).BorderImage(&CardBrush()).Padding(FMargin(16.0f, 14.0f))
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
        [
            SAssignNew(NowPlayingText, STextBlock).Font(Font("Bold", 14.0f)).ColorAndOpacity(TextWhite).AutoWrapText(true)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
        [
            SAssignNew(SeekSlider, SSlider)
            .MinValue(0.0f)
            .MaxValue(1.0f)
            .Value(0.0f)
            .OnMouseCaptureBegin(this, &UCorvanePlaylistWidget::OnSeekCaptureBegin)
            .OnValueChanged(this, &UCorvanePlaylistWidget::OnSeekValueChanged)
            .OnMouseCaptureEnd(this, &UCorvanePlaylistWidget::OnSeekCaptureEnd)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 5.0f, 0.0f, 0.0f)
        [
            SAssignNew(TimeText, STextBlock).Font(Font("Regular", 11.0f)).ColorAndOpacity(TextGrey)
        ]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 0.0f)[MakeTransportRow()]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)[MakeModeRow()]
        + SVerticalBox::Slot().AutoHeight().Padding(0.0f, 12.0f, 0.0f, 0.0f)[MakeVolumeRow()]
    ];
    // clang-format on
}

// The row has 510 units: 542 inside the panel, less 16 of card padding on each side. Two side
// buttons of 92 and two gaps of 10 leave 306, so the middle button of 300 fits.
TSharedRef<SWidget> UCorvanePlaylistWidget::MakeTransportRow()
{
    // Makes one handler per step and copies Delta into it. Display is refreshed right after the
    // seek, so the time and the handle follow the click without waiting for the next tick, and the
    // rows are left in place.
    const auto Seek = [this](float Delta) {
        return MakeClick([Delta](ACorvanePlayerController& Controller) { Controller.SeekPlaylistRelative(Delta); }, ERefresh::Display);
    };
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().AutoWidth()
        [
            MakePlaylistButton(MakeLabel(Text("↶\n-10초"), "Bold", 13.0f, AccentCyan), FSlateColor(ButtonDark), 92.0f, BackButtonTag, Seek(-10.0f))
        ]
        + SHorizontalBox::Slot().FillWidth(1.0f).Padding(10.0f, 0.0f)
        [
            MakePlaylistButton(SAssignNew(PlayPauseLabel, STextBlock).Font(Font("Bold", 14.0f)).ColorAndOpacity(TextWhite).Justification(ETextJustify::Center),
                               FSlateColor(ButtonTeal), 300.0f, PlayPauseButtonTag,
                               MakeClick([](ACorvanePlayerController& Controller) { Controller.TogglePlaylistPaused(); }, ERefresh::RowsAndDisplay))
        ]
        + SHorizontalBox::Slot().AutoWidth()
        [
            MakePlaylistButton(MakeLabel(Text("↷\n+10초"), "Bold", 13.0f, AccentCyan), FSlateColor(ButtonDark), 92.0f, ForwardButtonTag, Seek(10.0f))
        ];
    // clang-format on
}

TSharedRef<SWidget> UCorvanePlaylistWidget::MakeModeRow()
{
    // The position in this table is the mode number: it goes to SetPlaylistPlaybackMode and is
    // compared in GetModeButtonColor. The order must therefore match ECorvanePlaylistPlaybackMode,
    // for example index 1 for repeat one.
    const struct
    {
        const char* Label;
        FName Tag;
    } Modes[] = {{"≡▶\n순차", SequentialButtonTag}, {"↻ 1\n한 곡", RepeatOneButtonTag}, {"⇄\n랜덤", ShuffleButtonTag}};
    TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
    for (int32 Mode = 0; Mode < 3; ++Mode)
    {
        // Read at every paint, so a mode change shows without a rebuild.
        const TAttribute<FSlateColor> Color = TAttribute<FSlateColor>::Create([Weak = TWeakObjectPtr<UCorvanePlaylistWidget>(this), Mode] {
            // The colour is asked for by the button, which may outlive the panel object; without a
            // panel it falls back to the inactive colour.
            const UCorvanePlaylistWidget* Panel = Weak.Get();
            return Panel ? Panel->GetModeButtonColor(Mode) : FSlateColor(ButtonDark);
        });
        Row->AddSlot().AutoWidth().Padding(Mode == 0 ? 0.0f : 8.0f, 0.0f, 0.0f, 0.0f)
            [MakePlaylistButton(MakeLabel(Text(Modes[Mode].Label), "Bold", 11.0f, TextWhite), Color, 122.0f, Modes[Mode].Tag,
                                MakeClick([Mode](ACorvanePlayerController& Controller) { Controller.SetPlaylistPlaybackMode(Mode); }, ERefresh::RowsAndDisplay))];
    }
    // Next shares the row but is no mode, so it has a fixed colour and never shows as active.
    Row->AddSlot().AutoWidth().Padding(8.0f, 0.0f, 0.0f, 0.0f)
        [MakePlaylistButton(MakeLabel(Text("▶│\n다음"), "Bold", 11.0f, TextWhite), FSlateColor(ButtonTeal), 122.0f, NextButtonTag,
                            MakeClick([](ACorvanePlayerController& Controller) { Controller.PlayNextTrack(false); }, ERefresh::RowsAndDisplay))];
    return Row;
}

// The slider works in 0..1 and the controller in percent. OnVolumeValueChanged multiplies by 100
// and UpdatePlaybackDisplay by 0.01, and the two must stay inverse: a handle at 0.35 is stored as
// 35 and shown at 0.35 again. The starting value of 1 lasts only until the first display update
// that finds a controller.
TSharedRef<SWidget> UCorvanePlaylistWidget::MakeVolumeRow()
{
    // clang-format off
    return SNew(SHorizontalBox)
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
        [
            SNew(STextBlock).Text(Text("♪  볼륨")).Font(Font("Bold", 12.0f)).ColorAndOpacity(TextWhite)
        ]
        + SHorizontalBox::Slot().FillWidth(1.0f).Padding(14.0f, 0.0f).VAlign(VAlign_Center)
        [
            SAssignNew(VolumeSlider, SSlider)
            .MinValue(0.0f)
            .MaxValue(1.0f)
            .Value(1.0f)
            .SliderBarColor(VolumeBar)
            .SliderHandleColor(AccentCyan)
            .IndentHandle(false)
            .IsFocusable(false)
            .OnValueChanged(this, &UCorvanePlaylistWidget::OnVolumeValueChanged)
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
        [
            SAssignNew(VolumePercentText, STextBlock).Font(Font("Bold", 12.0f)).ColorAndOpacity(AccentCyan)
        ];
    // clang-format on
}

// Compares the controller's mode as it stands, without clamping, so a value outside 0..2 lights no
// button. Mode itself comes from the loop in MakeModeRow and stays within the colour table.
FSlateColor UCorvanePlaylistWidget::GetModeButtonColor(int32 Mode) const
{
    const ACorvanePlayerController* Controller = GetController();
    return Controller && Controller->PlaylistPlaybackMode == Mode ? ModeActiveColors[Mode] : ButtonDark;
}

// --- track rows

void UCorvanePlaylistWidget::RefreshPlaylist()
{
    RebuildTrackRows();
    UpdatePlaybackDisplay();
}

// Throws away all rows and makes them anew. A row's name, colours, state text and track index are
// fixed when it is made, so a change of the active track, of the pause or of the list shows only
// after this has run.
void UCorvanePlaylistWidget::RebuildTrackRows()
{
    // The list box is null before the first build and after a release; a refresh at such a time is
    // dropped, and the next build fills the rows itself.
    if (!TrackListBox) return;
    TrackListBox->ClearChildren();
    // Reset before the controller is looked up, so that without one the empty list and the count
    // still agree.
    TrackRowCount = 0;
    const ACorvanePlayerController* Controller = GetController();
    if (!Controller) return;
    // Compared with each index below, so a value outside the list simply marks no row.
    const int32 Active = Controller->ActivePlaylistIndex;
    const bool bPaused = Controller->IsPlaylistPaused();
    const int32 Count = Controller->GetPlaylistTrackCount();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // The gap of 6 sits above each row but the first, which keeps the list flush with the top
        // of its box.
        TrackListBox->AddSlot().AutoHeight().Padding(0.0f, Index == 0 ? 0.0f : 6.0f, 0.0f, 0.0f)
            [MakeTrackRow(Index, Index == Active, bPaused, Controller->GetPlaylistTrackDisplayName(Index))];
        ++TrackRowCount;
    }
}

// Index is copied into the click handler and means a place in the list, not a certain track, so
// rows kept after a reorder would play the wrong one. Clicking the active row makes the same call
// as clicking the others; it does not toggle the pause.
TSharedRef<SWidget> UCorvanePlaylistWidget::MakeTrackRow(int32 Index, bool bActive, bool bPaused, const FText& Name)
{
    const FLinearColor MarkColor = bActive ? AccentCyan : TextGrey;
    // The pause counts only for the active row: it reads "일시정지" or "재생 중", while the others invite
    // a click whatever the music does.
    const char* State = !bActive ? "클릭하여 재생" : (bPaused ? "일시정지" : "재생 중");
    // clang-format off
    return SNew(SButton)
        .ButtonStyle(&TintedButtonStyle())
        .ContentPadding(FMargin(12.0f, 10.0f))
        .ButtonColorAndOpacity(bActive ? RowActive : RowOther)
        .IsFocusable(false)
        .Tag(TrackRowTag)
        .OnClicked(MakeClick([Index](ACorvanePlayerController& Controller) { Controller.PlayPlaylistTrack(Index, 0.0f, false); }, ERefresh::RowsAndDisplay))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(STextBlock).Text(Text(bActive ? "▶" : "·")).Font(Font("Bold", 13.0f)).ColorAndOpacity(MarkColor)
            ]
            + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(10.0f, 0.0f, 10.0f, 0.0f)
            [
                SNew(STextBlock).Text(Name).Font(Font("Bold", 13.0f)).ColorAndOpacity(TextWhite).AutoWrapText(true)
            ]
            + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
            [
                SNew(STextBlock).Text(Text(State)).Font(Font("Regular", 11.0f)).ColorAndOpacity(MarkColor)
            ]
        ];
    // clang-format on
}

// --- display

FString UCorvanePlaylistWidget::FormatPlaybackTime(float Seconds)
{
    // NaN and infinity read as 0. The cap of 2.0e9 comes before the cast, because converting a
    // float above the int32 range is undefined. Flooring drops the fraction: 125.9 gives 125, and
    // -0.5 gives -1, which the outer Max lifts to 0.
    const int32 Whole = std::isfinite(Seconds) ? FMath::Max(static_cast<int32>(std::floor(FMath::Min(Seconds, 2.0e9f))), 0) : 0;
    // Two digits are a minimum width, not a limit: 125 seconds read "02:05" and 3661 read "61:01".
    return FString::Printf("%02d:%02d", Whole / 60, Whole % 60);
}

// Copies the controller's state into the widgets and changes nothing in the controller. It runs on
// every tick, after most clicks and at the end of a build. Each widget is tested by itself, since
// all are null outside the time between a build and a release.
void UCorvanePlaylistWidget::UpdatePlaybackDisplay()
{
    const ACorvanePlayerController* Controller = GetController();
    if (!Controller) return;
    const float Duration = Controller->GetTrackDuration();
    const float Position = Controller->GetPlaybackPosition();
    const bool bPaused = Controller->IsPlaylistPaused();
    const float Volume = Controller->GetPlaylistVolumePercent();
    const FText Name = Controller->GetPlaylistTrackDisplayName(Controller->ActivePlaylistIndex);

    if (NowPlayingText) NowPlayingText->SetText(FText::Format(Text(bPaused ? "일시정지 · {0}" : "재생 중 · {0}"), Name));
    if (TimeText)
    {
        // A position of 65.4 in a track of 200 seconds reads "01:05  /  03:20".
        TimeText->SetText(FText::FromString(FString::Printf("%s  /  %s", FormatPlaybackTime(Position), FormatPlaybackTime(Duration))));
    }
    // The button names what a click will do, while the now-playing line above names the current
    // state, so the two show opposite words.
    if (PlayPauseLabel) PlayPauseLabel->SetText(Text(bPaused ? "▶   재생" : "Ⅱ   일시정지"));
    if (VolumeSlider) VolumeSlider->SetValue(FMath::Clamp(Volume * 0.01f, 0.0f, 1.0f));
    if (VolumePercentText) VolumePercentText->SetText(FText::FromString(FString::Printf("%.0f%%", Volume)));
    if (StatusText) StatusText->SetText(Controller->PlaylistStatusText);
    // During a drag the handle belongs to the user; writing the position here would pull it back
    // on each tick. The test on Duration avoids dividing by zero when there is no length and puts
    // the handle at the start. Otherwise 50 seconds of 200 give 0.25.
    if (SeekSlider && !bSeekDragging) SeekSlider->SetValue(Duration > 0.0001f ? FMath::Clamp(Position / Duration, 0.0f, 1.0f) : 0.0f);
}

// --- seek and volume

void UCorvanePlaylistWidget::OnSeekCaptureBegin()
{
    // Has to be set before the first value of the drag arrives, or that value would seek at once.
    // It also stops UpdatePlaybackDisplay from moving the handle.
    bSeekDragging = true;
}

void UCorvanePlaylistWidget::OnSeekValueChanged(float Value)
{
    // Stored before the drag test because the release handler gets no value of its own and seeks
    // to this one.
    SeekSliderValue = FMath::Clamp(Value, 0.0f, 1.0f);
    // A drag seeks once, at the release; keyboard steps seek at once.
    if (bSeekDragging) return;
    if (ACorvanePlayerController* Controller = GetController()) Controller->SeekPlaylist(Controller->GetTrackDuration() * Value);
}

void UCorvanePlaylistWidget::OnSeekCaptureEnd()
{
    // Lowered before the controller is looked up, so a missing controller cannot leave the bar
    // frozen, and before the display update below, which would otherwise skip the handle.
    bSeekDragging = false;
    ACorvanePlayerController* Controller = GetController();
    if (!Controller) return;
    // The share becomes seconds with the length read now, so a track that changed during the drag
    // is sought by its own length: 0.25 of 200 seconds is 50.
    Controller->SeekPlaylist(Controller->GetTrackDuration() * SeekSliderValue);
    UpdatePlaybackDisplay();
}

// Unlike a seek, the volume is applied at each step of a drag, so the change is heard while the
// handle moves.
void UCorvanePlaylistWidget::OnVolumeValueChanged(float Value)
{
    ACorvanePlayerController* Controller = GetController();
    if (!Controller) return;
    Controller->SetPlaylistVolume(FMath::Clamp(Value, 0.0f, 1.0f) * 100.0f);
    // Reads the volume back instead of printing Value, so the label shows what the controller
    // kept.
    if (VolumePercentText) VolumePercentText->SetText(FText::FromString(FString::Printf("%.0f%%", Controller->GetPlaylistVolumePercent())));
}

// --- lifecycle

void UCorvanePlaylistWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
    Super::NativeTick(MyGeometry, InDeltaTime);
    // The rows are left out on purpose: rebuilding them here would replace each row button on
    // every frame, even one being pressed.
    UpdatePlaybackDisplay();
}

void UCorvanePlaylistWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    // Without these resets the panel would keep widgets of the released tree alive and go on
    // writing to them. Once they are null, the refresh methods skip their work until RebuildWidget
    // assigns new ones.
    TrackListBox.reset();
    SeekSlider.reset();
    VolumeSlider.reset();
    NowPlayingText.reset();
    TimeText.reset();
    PlayPauseLabel.reset();
    VolumePercentText.reset();
    StatusText.reset();
    TrackRowCount = 0;
    bPlaylistLayoutBuilt = false;
    bPlaylistControlsBuilt = false;
}
