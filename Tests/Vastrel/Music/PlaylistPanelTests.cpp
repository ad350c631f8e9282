// The playlist panel on a headless 1920x1080 viewport, driven by clicks and drags at its painted widgets: the
// rows, the now-playing line and time, the seek bar's one seek per drag, the bound mode colours, the volume,
// the buttons, and what a release of its widgets leaves.
#include "MusicTestWorld.h"

#include "Atmosphere/CorvanePlaylistWidget.h"
#include "Platform/DesktopPlatform.h"
#include "UI/CoreStyle.h"
#include "UI/DrawList.h"
#include "UI/SButton.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "WidgetDriver.h"

using namespace MusicTest;

namespace
{
// Expected fills, compared with what is painted. ButtonDark is the colour of a mode button whose
// mode is not the current one.
const FLinearColor ButtonDark(0.075f, 0.13f, 0.18f, 1.0f);
const FLinearColor RowActive(0.08f, 0.5f, 0.55f, 1.0f);
const FLinearColor RowOther(0.09f, 0.13f, 0.17f, 1.0f);

// A started world with the panel open on the driver's viewport.
struct FPanelWorld
{
    // Members are built in this order and destroyed in reverse, so the viewport driver exists
    // before the world can open a panel on it and outlives that world.
    FWidgetDriver Driver;
    FMusicWorld World;
    // Bound from World in the constructor's initializer list, so it must stay declared after
    // World.
    ACorvanePlayerController& Controller;
    UCorvanePlaylistWidget* Panel = nullptr;

    explicit FPanelWorld(const FMusicWorldOptions& Options = {}) : World(Options), Controller(*World.Controller())
    {
        // The order matters: the panel pointer can be read only after the toggle has opened the
        // panel, and the tests look widgets up by painted rectangle, so one frame is painted
        // before a test body runs.
        World.Start();
        Controller.TogglePlaylistPanel();
        Panel = Controller.PlaylistPanel.Get();
        Driver.Tick();
    }

    // A frame of the world with its audio, then a painted frame.
    void Advance(double Seconds)
    {
        // The world goes first so that the painted frame shows the playback position just reached;
        // the other way round each check would read the state of the step before.
        World.Advance(Seconds);
        Driver.Tick();
    }

    // Until the MP3 a click started has decoded and started or failed, then a painted frame.
    void Finish()
    {
        // A fatal assertion leaves only this helper: on a decode that does not finish, the tick is
        // skipped and the calling test still runs on.
        ASSERT_TRUE(World.FinishDecode());
        Driver.Tick();
    }

    TSharedPtr<SWidget> Tagged(FName Tag) const { return Driver.FindByTag(Tag); }

    // Filters every button of the viewport by the row tag, keeping the order in which the driver
    // finds them. The tests rely on that order matching the playlist index, so Rows()[0] is the
    // default track.
    TArray<TSharedPtr<SButton>> Rows() const
    {
        TArray<TSharedPtr<SButton>> Rows;
        for (const TSharedPtr<SButton>& Button : Driver.FindAll<SButton>())
            if (Button->GetTag() == UCorvanePlaylistWidget::TrackRowTag) Rows.Add(Button);
        return Rows;
    }

    // The texts painted inside a widget, in paint order.
    TArray<FString> TextsIn(const TSharedPtr<SWidget>& Widget) const
    {
        // Containment is judged by painted rectangles, not by parent and child, so a frame must
        // have been painted first. Edges count as inside, and a text that sticks out of the widget
        // on one side is left out.
        const FSlateRect Outer = FWidgetDriver::RectOf(Widget);
        TArray<FString> Texts;
        for (const TSharedPtr<STextBlock>& Text : Driver.FindAll<STextBlock>())
        {
            const FSlateRect Inner = FWidgetDriver::RectOf(Text);
            if (Inner.Left >= Outer.Left && Inner.Right <= Outer.Right && Inner.Top >= Outer.Top && Inner.Bottom <= Outer.Bottom)
                Texts.Add(Text->GetText().ToString());
        }
        return Texts;
    }

    // The fill of the box painted exactly over a widget (a button's own brush).
    FLinearColor FillOf(const TSharedPtr<SWidget>& Widget) const
    {
        // A widget's colour is not asked of the widget but read from the draw list: the first
        // rounded box whose corner and size both match the widget's within 0.01 is taken as its
        // background.
        const FSlateRect Rect = FWidgetDriver::RectOf(Widget);
        for (const FDrawElement& Element : Driver.Viewport().GetDrawList().GetElements())
        {
            if (Element.Kind == EDrawElementKind::RoundedBox && Element.Position.Equals(Rect.GetTopLeft(), 0.01) &&
                Element.Size.Equals(Rect.GetSize(), 0.01))
                return Element.Color;
        }
        // The failure is recorded without stopping the test, since a function that returns a value
        // cannot use a fatal assertion; the transparent colour gives the caller something to
        // compare.
        ADD_FAILURE() << "no box painted over the widget";
        return FLinearColor::Transparent;
    }

    // The point of a slider's track at Fraction, for a handle indented by half its width (or not at all).
    static FVector2D SliderPoint(const TSharedPtr<SWidget>& Slider, float Fraction, bool bIndented)
    {
        // The centre of the handle travels only between the two indents. For example, a track from
        // 100 to 500 with a handle 16 wide has an indent of 8 and 384 of travel, so a Fraction of
        // 0.5 lands at 100 + 8 + 192 = 300, and 1.0 at 492 instead of 500.
        const FSlateRect Rect = FWidgetDriver::RectOf(Slider);
        const double Indent = bIndented ? FCoreStyle::Get().GetWidgetStyle<FSliderStyle>("Slider").NormalThumbImage.ImageSize.X * 0.5 : 0.0;
        return FVector2D(Rect.Left + Indent + (Rect.GetSize().X - 2.0 * Indent) * Fraction, (Rect.Top + Rect.Bottom) * 0.5);
    }
};

// Each channel is compared on its own, so a failure names the channel that is off.
void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-4);
    EXPECT_NEAR(Actual.G, Expected.G, 1e-4);
    EXPECT_NEAR(Actual.B, Expected.B, 1e-4);
    EXPECT_NEAR(Actual.A, Expected.A, 1e-4);
}
} // namespace

TEST(MusicPlaylistPanel, TimesReadAsWholeMinutesAndSeconds)
{
    // Seconds are cut, not rounded (59.9 stays at 00:59), and minutes never roll over into hours:
    // 6000.5 gives 100 whole minutes. Negative and NaN input must both come out as zero.
    const struct
    {
        float Seconds;
        const char* Text;
    } Cases[] = {{0.0f, "00:00"}, {59.9f, "00:59"}, {61.0f, "01:01"}, {3600.0f, "60:00"}, {6000.5f, "100:00"}, {-3.0f, "00:00"}, {std::nanf(""), "00:00"}};
    for (const auto& Case : Cases) EXPECT_EQ(UCorvanePlaylistWidget::FormatPlaybackTime(Case.Seconds), FString(Case.Text)) << Case.Seconds;
}

TEST(MusicPlaylistPanel, OnlyTheDefaultTrackMakesOneRow)
{
    FPanelWorld World;
    // Without the packaged files and with no user files, the combined list is down to the default
    // track at index 0, which is not stored in either array.
    World.Controller.PackagedPlaylistFiles.Empty();
    World.Panel->RefreshPlaylist();
    World.Driver.Tick();
    EXPECT_EQ(World.Panel->TrackRowCount, 1);
    const TArray<TSharedPtr<SButton>> Rows = World.Rows();
    ASSERT_EQ(Rows.Num(), 1);
    // A row paints three texts in this order: the mark, the track name and the state.
    EXPECT_EQ(World.TextsIn(Rows[0]), (TArray<FString>{FString("▶"), FString("Vastrel Garden Ensemble - Morning Garden (기본 음악)"), FString("재생 중")}));
}

TEST(MusicPlaylistPanel, RowsMarkTheActiveTrackAndPlayTheOneClicked)
{
    FPanelWorld World;
    ASSERT_EQ(World.Panel->TrackRowCount, 10);
    // Index 0 is the default track, so row 3 is the third packaged file, which is why the
    // now-playing line below names 03_Gallery_Light.
    World.Driver.Click(World.Rows()[3]);
    World.Finish();
    EXPECT_EQ(World.Controller.ActivePlaylistIndex, 3);
    EXPECT_TRUE(World.World.GameMode->bRuntimeMp3Active);
    // The click left the pointer on row 3. It is moved to an empty corner so that a hover brush
    // cannot stand in for the plain row colour compared below.
    World.Driver.MoveTo(FVector2D(5.0, 5.0));

    // Looked up again after the play, so that the checks read the rows as they are painted now and
    // not as they were before the click.
    const TArray<TSharedPtr<SButton>> Rows = World.Rows();
    ASSERT_EQ(Rows.Num(), 10);
    for (int32 Index = 0; Index < Rows.Num(); ++Index)
    {
        SCOPED_TRACE(Index);
        const bool bActive = Index == 3;
        ExpectColor(World.FillOf(Rows[Index]), bActive ? RowActive : RowOther);
        const TArray<FString> Texts = World.TextsIn(Rows[Index]);
        ASSERT_EQ(Texts.Num(), 3);
        EXPECT_EQ(Texts[0], FString(bActive ? "▶" : "·"));
        EXPECT_EQ(Texts[1], World.Controller.GetPlaylistTrackDisplayName(Index).ToString());
        EXPECT_EQ(Texts[2], FString(bActive ? "재생 중" : "클릭하여 재생"));
    }
    EXPECT_EQ(World.Panel->NowPlayingText->GetText().ToString(), FString("재생 중 · 03_Gallery_Light"));
}

TEST(MusicPlaylistPanel, ATrackOfNoLengthShowsZerosAndKeepsTheSeekBarAtTheStart)
{
    // With a duration of zero, position divided by length has no meaning, so the handle must rest
    // at exactly 0 even after a second of frames.
    FPanelWorld World({"FrameTestMap"});
    World.Advance(1.0);
    EXPECT_EQ(World.Panel->TimeText->GetText().ToString(), FString("00:00  /  00:00"));
    EXPECT_FLOAT_EQ(World.Panel->SeekSlider->GetValue(), 0.0f);
    EXPECT_EQ(World.Panel->PlayPauseLabel->GetText().ToString(), FString("▶   재생"));
}

TEST(MusicPlaylistPanel, TheDisplayFollowsTheMusicEveryFrame)
{
    FPanelWorld World;
    // The seek goes to 19 s and 0.9 s of play follows, so the position is about 19.9 s: the text
    // cuts it to 00:19, while the handle shows the fraction, 19.9 / 40 = 0.4975. The status keeps
    // the target of the seek, 19.0, and does not follow the position.
    World.Controller.SeekPlaylist(59.0f - 40.0f);
    World.Advance(0.9);
    EXPECT_EQ(World.Panel->TimeText->GetText().ToString(), FString("00:19  /  00:40"));
    EXPECT_NEAR(World.Panel->SeekSlider->GetValue(), 19.9f / 40.0f, 0.01f);
    EXPECT_EQ(World.Panel->VolumePercentText->GetText().ToString(), FString("100%"));
    EXPECT_FLOAT_EQ(World.Panel->VolumeSlider->GetValue(), 1.0f);
    EXPECT_EQ(World.Panel->StatusText->GetText().ToString(), FString("19.0초 위치로 이동했습니다."));
}

TEST(MusicPlaylistPanel, PauseAndResumeChangeTheLabelTheRowAndTheNowPlayingLine)
{
    FPanelWorld World;
    // The same widget is clicked twice, so this test also needs the button to survive the row
    // changes that a pause brings. The rows themselves are fetched anew after each click.
    const TSharedPtr<SWidget> PlayPause = World.Tagged(UCorvanePlaylistWidget::PlayPauseButtonTag);
    ASSERT_NE(PlayPause, nullptr);
    const FString Name = World.Controller.GetPlaylistTrackDisplayName(0).ToString();
    EXPECT_EQ(World.Panel->PlayPauseLabel->GetText().ToString(), FString("Ⅱ   일시정지"));

    World.Driver.Click(PlayPause);
    EXPECT_TRUE(World.Controller.IsPlaylistPaused());
    EXPECT_EQ(World.Panel->PlayPauseLabel->GetText().ToString(), FString("▶   재생"));
    EXPECT_EQ(World.Panel->NowPlayingText->GetText().ToString(), FString("일시정지 · ") + Name);
    EXPECT_EQ(World.TextsIn(World.Rows()[0]).Last(), FString("일시정지"));

    World.Driver.Click(PlayPause);
    EXPECT_FALSE(World.Controller.IsPlaylistPaused());
    EXPECT_EQ(World.Panel->PlayPauseLabel->GetText().ToString(), FString("Ⅱ   일시정지"));
    EXPECT_EQ(World.Panel->NowPlayingText->GetText().ToString(), FString("재생 중 · ") + Name);
    EXPECT_EQ(World.TextsIn(World.Rows()[0]).Last(), FString("재생 중"));
}

TEST(MusicPlaylistPanel, APauseOutsideThePlaylistShowsAtTheNextFrameAndInTheRowAtTheNextRebuild)
{
    FPanelWorld World;
    // This pauses the music without going through the playlist's own pause, so nothing tells the
    // panel. The label and the now-playing line are read again each frame, but row texts are
    // written only when the rows are built, hence the old state in the row until RefreshPlaylist.
    World.Controller.ToggleBackgroundMusic();
    World.Driver.Tick();
    EXPECT_EQ(World.Panel->PlayPauseLabel->GetText().ToString(), FString("▶   재생"));
    EXPECT_TRUE(World.Panel->NowPlayingText->GetText().ToString().StartsWith(FString("일시정지 · ")));
    EXPECT_EQ(World.TextsIn(World.Rows()[0]).Last(), FString("재생 중"));
    World.Panel->RefreshPlaylist();
    World.Driver.Tick();
    EXPECT_EQ(World.TextsIn(World.Rows()[0]).Last(), FString("일시정지"));
}

TEST(MusicPlaylistPanel, DraggingTheSeekBarSeeksOnceAtTheRelease)
{
    FPanelWorld World;
    ACorvaneGameMode& Music = *World.World.GameMode;
    const float Duration = Music.GetTrackDuration();
    const TSharedPtr<SWidget> Seek = World.Panel->SeekSlider;
    // A seek puts a new audio component in place of the old one, so comparing this pointer tells
    // whether a seek has happened, even one that lands near the current position.
    UAudioComponent* Before = Music.BackgroundMusicComponent.Get();

    World.Driver.Press(FPanelWorld::SliderPoint(Seek, 0.1f, true));
    EXPECT_TRUE(World.Panel->bSeekDragging);
    for (const float Fraction : {0.3f, 0.5f, 0.8f})
    {
        World.Driver.MoveTo(FPanelWorld::SliderPoint(Seek, Fraction, true));
        World.Advance(0.5);
        // The music goes on, and the frame's update leaves the handle where the pointer holds it.
        EXPECT_EQ(Music.BackgroundMusicComponent.Get(), Before);
        EXPECT_NEAR(World.Panel->SeekSlider->GetValue(), Fraction, 1e-3f);
    }
    // Three steps of 0.5 s plus 2/60 s make about 1.53 s: the music ran on from its start during
    // the whole drag, far from the 80 percent mark where the handle is held.
    EXPECT_NEAR(World.Controller.GetPlaybackPosition(), 1.5f + 2.0f / 60.0f, 0.05f);

    World.Driver.Release(FPanelWorld::SliderPoint(Seek, 0.8f, true));
    EXPECT_FALSE(World.Panel->bSeekDragging);
    UAudioComponent* After = Music.BackgroundMusicComponent.Get();
    EXPECT_NE(After, Before);
    // On this track of 40 s the release at 0.8 means about 32 s.
    EXPECT_NEAR(World.Controller.GetPlaybackPosition(), 0.8f * Duration, 0.05f);
    // Further frames move the handle along with the music; the unchanged component shows that
    // those updates are not taken for a new seek.
    World.Advance(0.1);
    EXPECT_EQ(Music.BackgroundMusicComponent.Get(), After);
}

TEST(MusicPlaylistPanel, TheModeButtonsShowTheModeWithoutARebuild)
{
    FPanelWorld World;
    // Both arrays are ordered by mode number, so one index serves for the mode, its button and its
    // active colour.
    const TSharedPtr<SWidget> Buttons[] = {World.Tagged(UCorvanePlaylistWidget::SequentialButtonTag), World.Tagged(UCorvanePlaylistWidget::RepeatOneButtonTag),
                                           World.Tagged(UCorvanePlaylistWidget::ShuffleButtonTag)};
    const FLinearColor Active[] = {FLinearColor(0.02f, 0.6f, 0.71f, 1.0f), FLinearColor(0.4f, 0.29f, 0.78f, 1.0f), FLinearColor(0.06f, 0.49f, 0.82f, 1.0f)};
    // Straight into the member: nothing rebuilds, only the painted colours can follow.
    for (const int32 Mode : {0, 1, 2})
    {
        SCOPED_TRACE(Mode);
        World.Controller.PlaylistPlaybackMode = Mode;
        World.Driver.Tick();
        // All three buttons are checked for each mode, so a colour left behind on the previous
        // button would fail too.
        for (int32 Other = 0; Other < 3; ++Other) ExpectColor(World.FillOf(Buttons[Other]), Other == Mode ? Active[Other] : ButtonDark);
    }
    // The loop ended in mode 2, so a click on the middle button is a real change to 1. It goes
    // through the controller, which also sets the status that the direct writes above did not.
    World.Driver.Click(Buttons[1]);
    EXPECT_EQ(World.Controller.PlaylistPlaybackMode, 1);
    EXPECT_EQ(World.Panel->StatusText->GetText().ToString(), FString("재생 방식: 한 곡 반복"));
}

TEST(MusicPlaylistPanel, TheVolumeSliderSetsThePercentAtOnce)
{
    FPanelWorld World;
    const TSharedPtr<SWidget> Volume = World.Panel->VolumeSlider;
    // This slider is measured without an indent, so 0.5 of its full width is 50 percent. No frame
    // is advanced before the checks: the text must change with the click itself.
    World.Driver.Click(FPanelWorld::SliderPoint(Volume, 0.5f, false));
    EXPECT_NEAR(World.Controller.GetPlaylistVolumePercent(), 50.0f, 0.2f);
    EXPECT_EQ(World.Panel->VolumePercentText->GetText().ToString(), FString("50%"));
    // The percent is not the component's multiplier: 50 percent arrives there as 0.225.
    EXPECT_NEAR(World.World.GameMode->BackgroundMusicComponent->GetVolumeMultiplier(), 0.225f, 0.001f);
    // Not focusable: the keys stay with the game.
    EXPECT_FALSE(World.Panel->VolumeSlider->HasKeyboardFocus());
}

TEST(MusicPlaylistPanel, TheButtonsReachTheController)
{
    FPanelWorld World;
    FTempFolder Folder("VastrelPanelAdd");
    const FString Added = Folder.Write("added.mp3", CutMp3(20, 5));
    // The handler is shared by the whole process and captures Added by reference, so it must be
    // taken out before this test returns.
    FDesktopPlatform::SetOpenFileDialogHandler([&Added](const FOpenFileDialogParams&) {
        FOpenFileDialogResult Result;
        Result.Outcome = EFileDialogOutcome::Picked;
        Result.Files = {Added};
        return Result;
    });
    World.Driver.Click(World.Tagged(UCorvanePlaylistWidget::AddButtonTag));
    // It can go right after the click because the dialog is answered during the click; only the
    // decoding of the picked file is still to come.
    FDesktopPlatform::SetOpenFileDialogHandler(nullptr);
    World.Finish();
    // The default track and nine packaged files fill indices 0 to 9, so the first user file gets
    // index 10 and makes the eleventh row.
    EXPECT_EQ(World.Controller.ActivePlaylistIndex, 10);
    EXPECT_EQ(World.Panel->TrackRowCount, 11);
    EXPECT_EQ(World.TextsIn(World.Rows()[10])[1], FString("added"));

    // Back to the start of the default track, which is long enough for the ten-second steps below;
    // no time is advanced between them, so the positions are close to exact.
    World.Controller.PlayPlaylistTrack(0, 0.0f, false);
    World.Driver.Click(World.Tagged(UCorvanePlaylistWidget::ForwardButtonTag));
    EXPECT_NEAR(World.Controller.GetPlaybackPosition(), 10.0f, 0.01f);
    World.Driver.Click(World.Tagged(UCorvanePlaylistWidget::BackButtonTag));
    EXPECT_NEAR(World.Controller.GetPlaybackPosition(), 0.0f, 0.01f);

    // Shuffle by default: the next track is never the default one.
    World.Driver.Click(World.Tagged(UCorvanePlaylistWidget::NextButtonTag));
    World.Finish();
    EXPECT_GT(World.Controller.ActivePlaylistIndex, 0);
    EXPECT_TRUE(World.Panel->StatusText->GetText().ToString().StartsWith(FString("다음 곡: ")));

    World.Driver.Click(World.Tagged(UCorvanePlaylistWidget::CloseButtonTag));
    EXPECT_FALSE(World.Controller.bPlaylistPanelOpen);
    EXPECT_FALSE(World.Panel->IsInViewport());
}

TEST(MusicPlaylistPanel, ClosingReleasesTheWidgetsAndOpeningBuildsThemAgain)
{
    FPanelWorld World;
    EXPECT_TRUE(World.Panel->bPlaylistLayoutBuilt);
    EXPECT_TRUE(World.Panel->bPlaylistControlsBuilt);
    // The panel object itself stays alive after closing, which lets the test read its members;
    // what goes is the widget tree and the counters that describe it.
    World.Controller.ClosePlaylistPanel();
    World.Driver.Tick();
    EXPECT_FALSE(World.Panel->bPlaylistLayoutBuilt);
    EXPECT_FALSE(World.Panel->bPlaylistControlsBuilt);
    EXPECT_EQ(World.Panel->TrackRowCount, 0);
    EXPECT_EQ(World.Panel->SeekSlider, nullptr);
    EXPECT_EQ(World.Panel->StatusText, nullptr);
    // Refreshes of a released panel find nothing to fill.
    World.Panel->RefreshPlaylist();
    EXPECT_EQ(World.Panel->TrackRowCount, 0);

    // The same panel object is used again, so the pointer taken at the start still serves, and its
    // rows are rebuilt from the controller's list.
    World.Controller.TogglePlaylistPanel();
    World.Driver.Tick();
    EXPECT_TRUE(World.Panel->bPlaylistLayoutBuilt);
    EXPECT_EQ(World.Panel->TrackRowCount, 10);
    ASSERT_NE(World.Panel->SeekSlider, nullptr);
}

TEST(MusicPlaylistPanel, TheTitleStripDragsThePanel)
{
    FPanelWorld World;
    // The quick-access bar names the panel too: the title is the one on the close button's row.
    const FSlateRect Close = FWidgetDriver::RectOf(World.Tagged(UCorvanePlaylistWidget::CloseButtonTag));
    TSharedPtr<SWidget> Title;
    for (const TSharedPtr<STextBlock>& Text : World.Driver.FindAll<STextBlock>())
        if (Text->GetText().ToString() == FString("재생목록") && FMath::Abs(FWidgetDriver::RectOf(Text).Top - Close.Top) < 60.0) Title = Text;
    // Stops here if no title was found, since the rectangle of a null widget is needed next.
    ASSERT_NE(Title, nullptr);
    // Taken before the drag, because CenterOf reads the current layout and would give the moved
    // place afterwards.
    const FVector2D Start = FWidgetDriver::CenterOf(Title);
    World.Driver.Drag(Start, Start + FVector2D(120.0, -40.0));
    // The drag's full distance must arrive in the offset, with a negative Y meaning upwards. The
    // painted title is checked as well, so an offset that is stored but not applied to the layout
    // would fail.
    EXPECT_NEAR(World.Panel->GetPanelOffset().X, 120.0, 0.5);
    EXPECT_NEAR(World.Panel->GetPanelOffset().Y, -40.0, 0.5);
    EXPECT_NEAR(FWidgetDriver::CenterOf(Title).X, Start.X + 120.0, 0.5);
}
