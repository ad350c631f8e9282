// UCorvanePlaylistWidget: the floating music panel. It lists the tracks with the active one marked, shows the
// now-playing line, a seek bar and the time, and has transport buttons (-10 s, play/pause, +10 s), the three
// playback modes with a next button, a volume slider and the playlist's status line. It keeps no playlist
// state: every control calls the owning ACorvanePlayerController and then refreshes from it.
//
// Contracts:
// - Dragged by the top 92 units of its card (UCorvaneDraggablePanelWidget).
// - While shown, the texts and sliders follow the music every frame; the track rows change only on a rebuild of
//   the rows (RefreshPlaylist, or after the panel's own clicks).
// - A drag of the seek bar seeks once, at the release; the per-frame update leaves the handle alone meanwhile.
// - Without an owning Corvane controller the panel shows nothing new and its clicks do nothing.
#pragma once

#include "Core/Text.h"
#include "Frame/CorvaneDraggablePanelWidget.h"
#include "UI/SlateColor.h"

class ACorvanePlayerController;
class SSlider;
class STextBlock;
class SVerticalBox;

class UCorvanePlaylistWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvanePlaylistWidget, UCorvaneDraggablePanelWidget)

public:
    UCorvanePlaylistWidget() = default;

    // --- refresh (the controller calls RefreshPlaylist after every playlist action)
    void RefreshPlaylist();
    // One row per track; the row count lands in TrackRowCount.
    void RebuildTrackRows();
    // Texts and sliders from the controller.
    void UpdatePlaybackDisplay();

    // "mm:ss" of whole seconds, minutes not capped (an hour is "60:00"); negative times read "00:00".
    static FString FormatPlaybackTime(float Seconds);

    // Tags of the controls, for finding them.
    static const FName AddButtonTag;
    static const FName CloseButtonTag;
    static const FName BackButtonTag;
    static const FName PlayPauseButtonTag;
    static const FName ForwardButtonTag;
    static const FName NextButtonTag;
    static const FName SequentialButtonTag;
    static const FName RepeatOneButtonTag;
    static const FName ShuffleButtonTag;
    static const FName TrackRowTag;

    // Drag strip height of the card.
    static constexpr float DragStripHeight = 92.0f;

    // --- lifecycle overrides
    // Drops the held widgets after the base lets go of the drag root.
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    // Builds the whole card, then the rows and the display.
    TSharedRef<SWidget> RebuildWidget() override;
    // Every frame while shown: the display follows the music.
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
    ACorvanePlayerController* GetController() const;
    TSharedRef<SWidget> MakeHeader();
    TSharedRef<SWidget> MakeNowPlayingCard();
    TSharedRef<SWidget> MakeTransportRow();
    TSharedRef<SWidget> MakeModeRow();
    TSharedRef<SWidget> MakeVolumeRow();
    TSharedRef<SWidget> MakeTrackRow(int32 Index, bool bActive, bool bPaused, const FText& Name);
    FSlateColor GetModeButtonColor(int32 Mode) const;
    enum class ERefresh : uint8
    {
        None,
        Display,
        RowsAndDisplay
    };
    // A click handler bound weakly to the panel: it runs Action on the controller (nothing without one), then
    // refreshes as asked, and always reports the click handled.
    TFunction<FReply()> MakeClick(TFunction<void(ACorvanePlayerController&)> Action, ERefresh Refresh);
    void OnSeekCaptureBegin();
    void OnSeekValueChanged(float Value);
    void OnSeekCaptureEnd();
    void OnVolumeValueChanged(float Value);

public:
    // --- held widgets (null until built and after a release)
    TSharedPtr<SVerticalBox> TrackListBox;
    TSharedPtr<SSlider> SeekSlider;
    TSharedPtr<SSlider> VolumeSlider;
    TSharedPtr<STextBlock> NowPlayingText;
    TSharedPtr<STextBlock> TimeText;
    TSharedPtr<STextBlock> PlayPauseLabel;
    TSharedPtr<STextBlock> VolumePercentText;
    TSharedPtr<STextBlock> StatusText;

    // --- state
    // The last value the user gave the seek bar, 0..1.
    float SeekSliderValue = 0.0f;
    int32 TrackRowCount = 0;
    bool bSeekDragging = false;
    // Raised by every build and lowered by every release; the playlist verification run reads them.
    bool bPlaylistLayoutBuilt = false;
    bool bPlaylistControlsBuilt = false;
};
