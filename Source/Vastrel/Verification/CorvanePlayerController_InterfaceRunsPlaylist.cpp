// The playlist run: the panel, the user's MP3 from the switch, every packaged track played and decoded, the
// modes, the volume, the automatic and manual advance, and a seek and pause on the user's track.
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
constexpr int32 PackagedTrackCount = 9;
constexpr float QuitDelaySeconds = 1.0f;
const FVector2D PlaylistPanelOffset(150.0, -18.0);

int32 ModeIndex(ECorvanePlaylistPlaybackMode Mode)
{
    return static_cast<int32>(Mode);
}
} // namespace

void ACorvanePlayerController::PlaylistVerify()
{
    UWorld* World = GetWorld();
    ACorvaneGameMode* GameMode = World ? World->GetAuthGameMode<ACorvaneGameMode>() : nullptr;
    const auto Play = [this](int32 Index) { return PlayPlaylistTrack(Index, 0.0f, false); };
    const auto Decoded = [GameMode] { return GameMode && GameMode->GetTrackSampleRate() > 0 && GameMode->GetTrackNumChannels() > 0 && GameMode->GetTrackDuration() > 1.0f; };
    const auto Duration = [GameMode] { return GameMode ? GameMode->GetTrackDuration() : 0.0f; };
    FCorvaneVerifyChecks Checks;

    TogglePlaylistPanel();
    const bool bPanelOpen = Checks.Check("PanelOpen", bPlaylistPanelOpen && PlaylistPanel);
    const bool bDragRoot = Checks.Check("DragRoot", bPanelOpen && PlaylistPanel->GetDraggableRoot());
    if (bDragRoot) PlaylistPanel->SetPanelOffset(PlaylistPanelOffset);
    const FVector2D Offset = PlaylistPanel ? PlaylistPanel->GetPanelOffset() : FVector2D::ZeroVector;
    Checks.Check("Draggable", bDragRoot && FMath::Abs(Offset.X - PlaylistPanelOffset.X) <= 0.1 && FMath::Abs(Offset.Y - PlaylistPanelOffset.Y) <= 0.1);

    const bool bAdded = Checks.Check("Added", AddMp3ToPlaylist(PlaylistVerifyFilePath, true));
    int32 UserIndex = -1;
    if (bAdded)
    {
        const FString Wanted = FPaths::ConvertRelativePathToFull(PlaylistVerifyFilePath).Replace(FString("\\"), FString("/"));
        for (int32 Index = 0; Index < PlaylistMp3Files.Num(); ++Index)
        {
            if (!PlaylistMp3Files[Index].Equals(Wanted, ESearchCase::IgnoreCase)) continue;
            UserIndex = 1 + PackagedPlaylistFiles.Num() + Index;
            break;
        }
    }
    const bool bHasUser = UserIndex > 0;

    bool bPackagedOk = PackagedPlaylistFiles.Num() == PackagedTrackCount;
    for (const FString& File : PackagedPlaylistFiles) bPackagedOk = bPackagedOk && FFileManager::Get().FileSize(File) > 0;
    Checks.Check("PackagedOk", bPackagedOk);
    bool bAllPackaged = bPackagedOk && GameMode;
    // Every packaged track is played, also after one failed.
    for (int32 Index = 1; Index <= PackagedPlaylistFiles.Num(); ++Index)
    {
        const bool bPlayed = Play(Index);
        bAllPackaged = bAllPackaged && bPlayed && Decoded();
    }
    Checks.Check("AllPackaged", bAllPackaged);

    const bool bUserPlay = Checks.Check("UserPlay", bHasUser && Play(UserIndex));
    Checks.Check("UserDecoded", bUserPlay && Decoded());
    Checks.Check("DefaultPlay", Play(0));
    Checks.Check("UserReplay", bHasUser && Play(UserIndex));

    SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle));
    const bool bShuffleStart = Play(0);
    PlayNextTrack(true);
    Checks.Check("ShuffleFromDefault", bShuffleStart && ActivePlaylistIndex > 0);

    SetPlaylistVolume(37.0f);
    Checks.Check("Volume", FMath::Abs(GetPlaylistVolumePercent() - 37.0f) <= 0.1f);

    SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::RepeatOne));
    int32 Before = ActivePlaylistIndex;
    PlayNextTrack(true);
    Checks.Check("RepeatOne", PlaylistPlaybackMode == ModeIndex(ECorvanePlaylistPlaybackMode::RepeatOne) && ActivePlaylistIndex == Before);

    SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle));
    Before = ActivePlaylistIndex;
    PlayNextTrack(true);
    const bool bOneTrack = GetPlaylistTrackCount() < 2;
    Checks.Check("Shuffle", PlaylistPlaybackMode == ModeIndex(ECorvanePlaylistPlaybackMode::Shuffle) && (bOneTrack || ActivePlaylistIndex != Before));

    SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Sequential));
    Checks.Check("UserPlay2", bHasUser && Play(UserIndex));
    Before = ActivePlaylistIndex;
    SeekPlaylist(Duration());
    // The per-frame step's own decision at the end of the track.
    TickPlaylist();
    Checks.Check("AutoAdvance", bOneTrack || ActivePlaylistIndex != Before);

    SetPlaylistPlaybackMode(ModeIndex(ECorvanePlaylistPlaybackMode::Sequential));
    Checks.Check("UserPlay3", bHasUser && Play(UserIndex));
    Before = ActivePlaylistIndex;
    PlayNextTrack(false);
    Checks.Check("ManualNext", bOneTrack || ActivePlaylistIndex != Before);

    Checks.Check("UserPlay4", bHasUser && Play(UserIndex));
    const float Target = FMath::Min(5.0f, Duration() * 0.25f);
    SeekPlaylist(Target);
    SetPlaylistPaused(true);
    PlaylistVerifyPausedPosition = GameMode ? GameMode->GetPlaybackPosition() : 0.0f;
    Checks.Check("PausedPosition", FMath::Abs(PlaylistVerifyPausedPosition - Target) <= 0.15f);
    Checks.Check("PanelBuilt", PlaylistPanel && PlaylistPanel->TrackRowCount >= 11 && PlaylistPanel->SeekSlider && PlaylistPanel->VolumeSlider &&
                                   PlaylistPanel->bPlaylistControlsBuilt && PlaylistPanel->bPlaylistLayoutBuilt);
    bPlaylistVerifyPassed = Checks.Passed();

    if (PlaylistPanel) PlaylistPanel->RefreshPlaylist();
    const FString Fields = FString::Printf("Tracks=%d UserIndex=%d PausedAt=%.2fs Target=%.2fs", GetPlaylistTrackCount(), UserIndex,
                                           PlaylistVerifyPausedPosition, Target);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PLAYLIST_VERIFY", bPlaylistVerifyPassed, Fields + Checks.FailedField()));
    CaptureVerificationScreenshot(FString("Playlist"));
    ArmCorvaneVerifyStep(*World, *this, QuitDelaySeconds, [] { QuitIfCorvaneSwitch("CorvanePlaylistVerifyQuit"); });
}
