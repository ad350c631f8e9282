// The playlist run: the panel, the user's MP3 from the switch, every packaged track played and decoded, the
// modes, the volume, the automatic and manual advance, and a seek and pause on the user's track. Its steps run
// one after another, each once the MP3 the one before it played has decoded.
#include "Atmosphere/CorvanePlaylistPlaybackMode.h"
#include "Atmosphere/CorvanePlaylistWidget.h"
#include "Core/FileManager.h"
#include "Core/Math/MathUtility.h"
#include "Core/Paths.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvanePlayerController.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/World.h"

namespace
{
// Sets how many play and judge steps are built and how many files PackagedOk expects, so it has to
// change together with the packaged tracks.
constexpr int32 PackagedTrackCount = 9;
constexpr float QuitDelaySeconds = 1.0f;
const FVector2D PlaylistPanelOffset(150.0, -18.0);
// Between two steps.
constexpr float StepGapSeconds = 0.05f;

// The controller takes and stores the mode as an integer, so the enum is converted both for
// setting and for comparing.
int32 ModeIndex(ECorvanePlaylistPlaybackMode Mode)
{
    return static_cast<int32>(Mode);
}

// What the run's steps share.
struct FPlaylistRun
{
    FCorvaneVerifyChecks Checks;
    // Filled completely by PlaylistVerify before the first step runs; RunPlaylistStep then only
    // reads it by index.
    TArray<TFunction<void()>> Steps;
    // Position in the whole playlist: 0 is the default track, then come the packaged tracks, then
    // the user's files. It stays -1 when the user's file was not found.
    int32 UserIndex = -1;
    bool bHasUser = false;
    bool bAllPackaged = false;
    // Whether the latest start was accepted. The step that starts a track sets it and the
    // following step judges it, once the track has loaded.
    bool bPlayed = false;
    // The active index just before an advance, for the next step to compare with.
    int32 Before = 0;
};

// Runs the step at Next once no track loads any more, then the one after it.
void RunPlaylistStep(ACorvanePlayerController& Controller, const TSharedPtr<FPlaylistRun>& Run, int32 Next)
{
    // Without a world, or past the last step, nothing more is armed. The chain then lets go of its
    // last reference and the run is freed.
    UWorld* World = Controller.GetWorld();
    if (!World || Next >= Run->Steps.Num()) return;
    RunCorvaneVerifyStepAfterMusicLoads(*World, Controller, [World, &Controller, Run, Next] {
        Run->Steps[Next]();
        // Armed after the step has run, so the next wait for loading also covers a track this step
        // has just started. Arming both together would let the next step judge the previous track.
        ArmCorvaneVerifyStep(*World, Controller, StepGapSeconds, [&Controller, Run, Next] { RunPlaylistStep(Controller, Run, Next + 1); });
    });
}
} // namespace

void ACorvanePlayerController::PlaylistVerify()
{
    UWorld* World = GetWorld();
    ACorvaneGameMode* GameMode = World ? World->GetAuthGameMode<ACorvaneGameMode>() : nullptr;
    const auto Play = [this](int32 Index) { return PlayPlaylistTrack(Index, 0.0f, false); };
    // Looks at the track the game mode holds now, so it is meaningful only in the step after a
    // start. A null game mode counts as not decoded.
    const auto Decoded = [GameMode] { return GameMode && GameMode->GetTrackSampleRate() > 0 && GameMode->GetTrackNumChannels() > 0 && GameMode->GetTrackDuration() > 1.0f; };
    const auto Duration = [GameMode] { return GameMode ? GameMode->GetTrackDuration() : 0.0f; };
    // The steps hold the run by pointer; the chain of armed steps keeps it alive.
    const TSharedPtr<FPlaylistRun> SharedRun = MakeShared<FPlaylistRun>();
    // The steps are stored inside the run, so they capture this plain pointer. A shared pointer in
    // them would make the run own itself, and it would never be freed.
    FPlaylistRun* const Run = SharedRun.get();
    TArray<TFunction<void()>>& Steps = Run->Steps;

    Steps.Add([this, Run, GameMode] {
        TogglePlaylistPanel();
        const bool bPanelOpen = Run->Checks.Check("PanelOpen", bPlaylistPanelOpen && PlaylistPanel);
        const bool bDragRoot = Run->Checks.Check("DragRoot", bPanelOpen && PlaylistPanel->GetDraggableRoot());
        if (bDragRoot) PlaylistPanel->SetPanelOffset(PlaylistPanelOffset);
        const FVector2D Offset = PlaylistPanel ? PlaylistPanel->GetPanelOffset() : FVector2D::ZeroVector;
        Run->Checks.Check("Draggable", bDragRoot && FMath::Abs(Offset.X - PlaylistPanelOffset.X) <= 0.1 && FMath::Abs(Offset.Y - PlaylistPanelOffset.Y) <= 0.1);

        if (Run->Checks.Check("Added", AddMp3ToPlaylist(PlaylistVerifyFilePath, true)))
        {
            // The playlist entries are compared as full paths with forward slashes and without
            // regard to case, so C:\Music\A.mp3 from the switch matches C:/music/a.mp3 in the
            // list.
            const FString Wanted = FPaths::ConvertRelativePathToFull(PlaylistVerifyFilePath).Replace(FString("\\"), FString("/"));
            for (int32 Index = 0; Index < PlaylistMp3Files.Num() && Run->UserIndex < 0; ++Index)
            {
                // The default track and the packaged ones come first: with nine packaged files,
                // the user's first file has index 1 + 9 + 0 = 10. The loop ends at the first
                // match.
                if (PlaylistMp3Files[Index].Equals(Wanted, ESearchCase::IgnoreCase)) Run->UserIndex = 1 + PackagedPlaylistFiles.Num() + Index;
            }
        }
        Run->bHasUser = Run->UserIndex > 0;

        bool bPackagedOk = PackagedPlaylistFiles.Num() == PackagedTrackCount;
        for (const FString& File : PackagedPlaylistFiles) bPackagedOk = bPackagedOk && FFileManager::Get().FileSize(File) > 0;
        Run->Checks.Check("PackagedOk", bPackagedOk);
        // Starts the verdict the judging steps narrow down. It can only turn from true to false,
        // so a wrong file count or a missing game mode fails AllPackaged whatever is played later.
        Run->bAllPackaged = bPackagedOk && GameMode;
    });
    // Every packaged track is played, also after one failed.
    for (int32 Index = 1; Index <= PackagedTrackCount; ++Index)
    {
        // One step starts the track and a second one judges it, because decoding finishes only
        // between the steps. Index is captured by value, as the loop has ended long before they
        // run.
        Steps.Add([Run, Play, Index] { Run->bPlayed = Play(Index); });
        Steps.Add([this, Run, Decoded, Index] { Run->bAllPackaged = Run->bAllPackaged && Run->bPlayed && ActivePlaylistIndex == Index && Decoded(); });
    }
    // Without a user track bPlayed becomes false and Play is not called with -1, so the following
    // UserPlays check fails cleanly. The helpers are copied into the steps because these locals
    // are gone when the steps run.
    const auto PlayUser = [this, Run, Play] { Run->bPlayed = Run->bHasUser && Play(Run->UserIndex); };
    const auto UserPlays = [this, Run] { return Run->bPlayed && ActivePlaylistIndex == Run->UserIndex; };
    Steps.Add([Run, PlayUser] {
        Run->Checks.Check("AllPackaged", Run->bAllPackaged);
        PlayUser();
    });
    Steps.Add([Run, Play, PlayUser, UserPlays, Decoded] {
        const bool bUserPlay = Run->Checks.Check("UserPlay", UserPlays());
        Run->Checks.Check("UserDecoded", bUserPlay && Decoded());
        // The default track is started and at once replaced by the user's. UserReplay in the next
        // step confirms that the later start won.
        Run->Checks.Check("DefaultPlay", Play(0));
        PlayUser();
    });
    Steps.Add([this, Run, Play, UserPlays] {
        Run->Checks.Check("UserReplay", UserPlays());
        SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle));
        // Shuffle starts from index 0, so any index above 0 in the next step shows that the
        // advance left the default track.
        Run->bPlayed = Play(0);
        PlayNextTrack(true);
    });
    Steps.Add([this, Run] {
        Run->Checks.Check("ShuffleFromDefault", Run->bPlayed && ActivePlaylistIndex > 0);
        SetPlaylistVolume(37.0f);
        Run->Checks.Check("Volume", FMath::Abs(GetPlaylistVolumePercent() - 37.0f) <= 0.1f);
        // The mode is set before the advance and the index noted in between: repeating one track
        // must end on the same index, while shuffle in the following step must leave it.
        SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::RepeatOne));
        Run->Before = ActivePlaylistIndex;
        PlayNextTrack(true);
    });
    Steps.Add([this, Run] {
        Run->Checks.Check("RepeatOne", PlaylistPlaybackMode == ModeIndex(ECorvanePlaylistPlaybackMode::RepeatOne) && ActivePlaylistIndex == Run->Before);
        SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle));
        Run->Before = ActivePlaylistIndex;
        PlayNextTrack(true);
    });
    Steps.Add([this, Run, PlayUser] {
        // A playlist with a single track has nowhere to go, so staying on it is accepted. The two
        // advance checks further down make the same allowance.
        const bool bOneTrack = GetPlaylistTrackCount() < 2;
        Run->Checks.Check("Shuffle", PlaylistPlaybackMode == ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle) && (bOneTrack || ActivePlaylistIndex != Run->Before));
        SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Sequential));
        PlayUser();
    });
    Steps.Add([this, Run, UserPlays, Duration] {
        Run->Checks.Check("UserPlay2", UserPlays());
        Run->Before = ActivePlaylistIndex;
        // Seeking to the full length puts the track at its end, and calling the tick by hand makes
        // it decide on the advance here, before the next step compares the index.
        SeekPlaylist(Duration());
        // The per-frame step's own decision at the end of the track.
        TickPlaylist();
    });
    Steps.Add([this, Run, PlayUser] {
        Run->Checks.Check("AutoAdvance", GetPlaylistTrackCount() < 2 || ActivePlaylistIndex != Run->Before);
        SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Sequential));
        PlayUser();
    });
    Steps.Add([this, Run, UserPlays] {
        Run->Checks.Check("UserPlay3", UserPlays());
        Run->Before = ActivePlaylistIndex;
        PlayNextTrack(false);
    });
    Steps.Add([this, Run, PlayUser] {
        Run->Checks.Check("ManualNext", GetPlaylistTrackCount() < 2 || ActivePlaylistIndex != Run->Before);
        PlayUser();
    });
    Steps.Add([this, Run, GameMode, UserPlays, Duration] {
        Run->Checks.Check("UserPlay4", UserPlays());
        // A quarter of the track, at most 5 s, so that the target lies well inside a short track
        // too: 180 s gives 5 s, 12 s gives 3 s.
        const float Target = FMath::Min(5.0f, Duration() * 0.25f);
        SeekPlaylist(Target);
        // Paused before the position is read, so playback cannot carry it away from the target
        // while the check is made.
        SetPlaylistPaused(true);
        PlaylistVerifyPausedPosition = GameMode ? GameMode->GetPlaybackPosition() : 0.0f;
        Run->Checks.Check("PausedPosition", FMath::Abs(PlaylistVerifyPausedPosition - Target) <= 0.15f);
        // Eleven rows are the default track, the nine packaged ones and at least one file of the
        // user's.
        Run->Checks.Check("PanelBuilt", PlaylistPanel && PlaylistPanel->TrackRowCount >= 11 && PlaylistPanel->SeekSlider && PlaylistPanel->VolumeSlider &&
                                       PlaylistPanel->bPlaylistControlsBuilt && PlaylistPanel->bPlaylistLayoutBuilt);
        // Read after the last check, since a check added below this line would be missing from the
        // verdict.
        bPlaylistVerifyPassed = Run->Checks.Passed();

        if (PlaylistPanel) PlaylistPanel->RefreshPlaylist();
        const FString Fields = FString::Printf("Tracks=%d UserIndex=%d PausedAt=%.2fs Target=%.2fs", GetPlaylistTrackCount(), Run->UserIndex,
                                               PlaylistVerifyPausedPosition, Target);
        ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PLAYLIST_VERIFY", bPlaylistVerifyPassed, Fields + Run->Checks.FailedField()));
        CaptureVerificationScreenshot(FString("Playlist"));
        if (UWorld* RunWorld = GetWorld()) ArmCorvaneVerifyStep(*RunWorld, *this, QuitDelaySeconds, [] { QuitIfCorvaneSwitch("CorvanePlaylistVerifyQuit"); });
    });
    // Only starts the chain. This method returns while most steps are still to come, and from then
    // on the armed steps hold the run.
    RunPlaylistStep(*this, SharedRun, 0);
}
