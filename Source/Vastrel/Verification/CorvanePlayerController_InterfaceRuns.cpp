// The interface runs of the bar and the frame: the background-music toggle, the controls guide with the bar's
// slide, the Scroll Lock screenshot and the frame photo picker. Each drives the operation the user's key or
// button reaches and reports what it saw in a result line.
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/World.h"

namespace
{
// Both ends of the controls run use this switch: ControlsVerify when no slide follows, and the
// slide's last step when one does.
const char* const ControlsQuitSwitch = "CorvaneControlsVerifyQuit";
constexpr float BgmQuitDelaySeconds = 1.5f;
constexpr float ControlsQuitDelaySeconds = 1.5f;
constexpr float SlideStartDelaySeconds = 0.35f;
// Half of the bar's 0.36 s slide, and well past its end.
constexpr float SlideMidwaySeconds = 0.18f;
// Counted from the start of a slide and used for both directions, first for the collapse and then
// for the expansion.
constexpr float SlideSettledSeconds = 0.6f;
constexpr float SlideExpandDelaySeconds = 0.35f;
constexpr float SlideQuitDelaySeconds = 1.0f;

// Null without a world, so the caller has to test the result before using it.
ACorvaneGameMode* MusicGameModeOf(const ACorvanePlayerController& Controller)
{
    UWorld* World = Controller.GetWorld();
    return World ? World->GetAuthGameMode<ACorvaneGameMode>() : nullptr;
}

// A missing game mode counts as silence, which lets BgmVerify take its three readings without a
// branch. They then read false, false, false, so Toggled fails along with GameMode.
bool IsMusicPlaying(const ACorvaneGameMode* GameMode)
{
    return GameMode && GameMode->IsMusicPlaying();
}

FString KeyNameOf(const ACorvanePlayerController& Controller, ECorvaneShortcutAction Action)
{
    return Controller.GetShortcutKey(Action).GetFName().ToString();
}

// The world must exist here, because it is dereferenced without a test. The lambda keeps only the
// pointer to the switch name and reads the switch when the delay is over, so the name has to
// outlive the delay, as a string literal does.
void QuitLater(ACorvanePlayerController& Controller, float DelaySeconds, const char* QuitSwitch)
{
    ArmCorvaneVerifyStep(*Controller.GetWorld(), Controller, DelaySeconds, [QuitSwitch] { QuitIfCorvaneSwitch(QuitSwitch); });
}
} // namespace

// --- background music

void ACorvanePlayerController::BgmVerify()
{
    // The default track starts once its decode has finished, which a fixed-step run can reach after its 2 s.
    RunCorvaneVerifyStepAfterMusicLoads(*GetWorld(), *this, [this] {
        ACorvaneGameMode* GameMode = MusicGameModeOf(*this);
        const FString MusicName = GameMode ? GameMode->GetBackgroundMusicName() : FString("None");
        const bool bPlayingBefore = IsMusicPlaying(GameMode);
        // Toggled twice with a reading after each, so the user's music ends as it was found.
        // Playing, silent, playing passes both checks; a toggle without effect gives playing,
        // playing, playing, which satisfies Restored and is caught by Toggled alone.
        ToggleBackgroundMusic();
        const bool bPlayingToggled = IsMusicPlaying(GameMode);
        ToggleBackgroundMusic();
        const bool bPlayingAfter = IsMusicPlaying(GameMode);

        FCorvaneVerifyChecks Checks;
        Checks.Check("GameMode", GameMode != nullptr);
        Checks.Check("Toggled", bPlayingToggled != bPlayingBefore);
        Checks.Check("Restored", bPlayingAfter == bPlayingBefore);
        const FString Fields = FString::Printf("Music=%s Before=%s Toggled=%s After=%s", MusicName, CorvaneVerifyFlag(bPlayingBefore),
                                               CorvaneVerifyFlag(bPlayingToggled), CorvaneVerifyFlag(bPlayingAfter));
        ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("BGM_VERIFY", Checks.Passed(), Fields + Checks.FailedField()));
        CaptureVerificationScreenshot(FString("BGM_Toggle"));
        QuitLater(*this, BgmQuitDelaySeconds, "CorvaneBgmVerifyQuit");
    });
}

// --- controls guide and the bar's slide

void ACorvanePlayerController::ControlsVerify()
{
    // The guide and the toggle are read in this same call, with no delayed step in between, so the
    // bar has to be in its final state before the checks below.
    EnterCharacterMode();
    EnsureQuickAccessWidget();
    UCorvaneQuickAccessWidget* Bar = QuickAccessWidget.Get();
    if (Bar)
    {
        // The second argument is false here and true in the slide run, which expects to catch the
        // bar animating. The SlideToggle check needs the expanded bar's ">>" at once and could not
        // wait for a slide.
        Bar->SetCollapsed(false, false);
        Bar->SetControlsGuideVisible(true);
    }
    FCorvaneVerifyChecks Checks;
    // Each check tests Bar first, so a missing widget shows up as failed checks in the result line
    // instead of a null access.
    Checks.Check("Bar", Bar && Bar->IsInViewport());
    Checks.Check("GuideFrameDoubleClick", Bar && Bar->GuideMentionsFrameDoubleClick());
    Checks.Check("GuideScreenshot", Bar && Bar->GuideMentionsScreenshot());
    Checks.Check("GuideFrameMaker", Bar && Bar->GuideMentionsFrameMaker());
    Checks.Check("SlideToggle", Bar && Bar->HasSlideToggle() && Bar->GetSlideToggleText() == FString(">>"));
    // The bound keys are only reported. The user may have rebound them, so no check compares them
    // with a fixed key.
    const FString Fields = FString::Printf("InventoryKey=%s CreationKey=%s FrameMakerKey=%s", KeyNameOf(*this, ECorvaneShortcutAction::Inventory),
                                           KeyNameOf(*this, ECorvaneShortcutAction::CreationMode), KeyNameOf(*this, ECorvaneShortcutAction::FrameMaker));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("CONTROLS_VERIFY", Checks.Passed(), Fields + Checks.FailedField()));
    CaptureVerificationScreenshot(FString("ControlsGuide"));

    // With the slide switch the quit is left to QuickAccessSlideVerifyExpanded. Armed here as
    // well, it would end the program after 1.5 s, while the expanded bar is read only after about
    // 0.35 + 0.6 + 0.35 + 0.6 = 1.9 s.
    if (!HasCorvaneVerifySwitch("CorvaneQuickAccessSlideVerify")) return QuitLater(*this, ControlsQuitDelaySeconds, ControlsQuitSwitch);
    ArmCorvaneVerifyStep(*GetWorld(), *this, SlideStartDelaySeconds, [this] { QuickAccessSlideVerifyStart(); });
}

void ACorvanePlayerController::QuickAccessSlideVerifyStart()
{
    // The two flags carry what the delayed steps saw to QuickAccessSlideVerifyExpanded. They are
    // cleared first so that a step which sees nothing cannot pass on an older result.
    bQuickAccessSlideSlidingOutSeen = false;
    bQuickAccessSlideCollapsedSeen = false;
    if (QuickAccessWidget) QuickAccessWidget->SetCollapsed(true, true);
    // This step and the settled one are armed together, so both delays count from the start of the
    // collapse: 0.18 s and 0.6 s.
    ArmCorvaneVerifyStep(*GetWorld(), *this, SlideMidwaySeconds, [this] {
        const UCorvaneQuickAccessWidget* Bar = QuickAccessWidget.Get();
        // The wide band around the middle tolerates a step that fires somewhat early or late, but
        // refuses a bar that jumped straight to either end.
        bQuickAccessSlideSlidingOutSeen = Bar && Bar->IsBarAnimating() && Bar->GetSlideAlpha() > 0.1f && Bar->GetSlideAlpha() < 0.9f;
        CaptureVerificationScreenshot(FString("QuickAccessSlidingOut"));
    });
    ArmCorvaneVerifyStep(*GetWorld(), *this, SlideSettledSeconds, [this] {
        const UCorvaneQuickAccessWidget* Bar = QuickAccessWidget.Get();
        bQuickAccessSlideCollapsedSeen = Bar && Bar->HasSlideToggle() && Bar->IsBarFullyCollapsed() && Bar->GetSlideToggleText() == FString("<<");
        CaptureVerificationScreenshot(FString("QuickAccessCollapsed"));
        // Armed from inside the settled step, so the bar cannot start to expand before its
        // collapsed state has been read and its screenshot requested.
        ArmCorvaneVerifyStep(*GetWorld(), *this, SlideExpandDelaySeconds, [this] {
            if (QuickAccessWidget) QuickAccessWidget->SetCollapsed(false, true);
            ArmCorvaneVerifyStep(*GetWorld(), *this, SlideSettledSeconds, [this] { QuickAccessSlideVerifyExpanded(); });
        });
    });
}

void ACorvanePlayerController::QuickAccessSlideVerifyExpanded()
{
    // The end of the chain. Only the expanded state is read here; the other two verdicts come from
    // the flags, because the bar has long left those states.
    const UCorvaneQuickAccessWidget* Bar = QuickAccessWidget.Get();
    const bool bExpanded = Bar && Bar->HasSlideToggle() && Bar->IsBarFullyExpanded() && Bar->GetSlideToggleText() == FString(">>");
    FCorvaneVerifyChecks Checks;
    Checks.Check("SlidingOut", bQuickAccessSlideSlidingOutSeen);
    Checks.Check("Collapsed", bQuickAccessSlideCollapsedSeen);
    Checks.Check("Expanded", bExpanded);
    const FString Fields = FString::Printf("SlidingOut=%s Collapsed=%s Expanded=%s", CorvaneVerifyFlag(bQuickAccessSlideSlidingOutSeen),
                                           CorvaneVerifyFlag(bQuickAccessSlideCollapsedSeen), CorvaneVerifyFlag(bExpanded));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("QUICK_ACCESS_SLIDE_VERIFY", Checks.Passed(), Fields + Checks.FailedField()));
    CaptureVerificationScreenshot(FString("QuickAccessExpanded"));
    QuitLater(*this, SlideQuitDelaySeconds, ControlsQuitSwitch);
}

// --- Scroll Lock screenshot

void ACorvanePlayerController::ScreenshotVerify()
{
    EnterCharacterMode();
    EnsureQuickAccessWidget();
    // Shown before the key is sent, so that the guide is already up when the screenshot is
    // requested.
    if (QuickAccessWidget) QuickAccessWidget->SetControlsGuideVisible(true);
    // The key hook takes the Desktop screenshot and, with the quit switch, ends the program once it is written.
    SendCorvaneVerifyKey(*this, EKeys::ScrollLock, true);
    // The path is read straight after the key press, so the key hook has to fill ScreenshotPath
    // within that call. An empty path means the press requested no screenshot and fails the run.
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("SCREENSHOT_VERIFY", !ScreenshotPath.IsEmpty(), FString("Requested=") + ScreenshotPath));
}

// --- the frame photo picker

void ACorvanePlayerController::BrandingDialogVerify()
{
    // Only the first frame found is used: the return at the end of the loop body keeps a level
    // with several frames from opening one dialog after another.
    for (AActor* Actor : TActorRange<AActor>(GetWorld()))
    {
        if (!IsFrameActor(Actor)) continue;
        // Modal: the game waits here until the dialog closes.
        const bool bApplied = PickFramePhoto(Actor);
        // A report without a verdict: what the user picks is not the run's to judge.
        ReportCorvaneVerifyLine(FString::Printf("TRIMBAL_BRANDING_DIALOG_VERIFY Frame=%s PhotoApplied=%s", CorvaneVerifyNameOf(Actor), CorvaneVerifyFlag(bApplied)));
        return;
    }
    // Reached only when the loop met no frame, so the run still leaves a result line.
    ReportCorvaneVerifyLine(FString("TRIMBAL_BRANDING_DIALOG_VERIFY Frame=None"));
}
