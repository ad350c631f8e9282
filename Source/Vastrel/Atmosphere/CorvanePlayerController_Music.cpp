// The controller's playlist: the combined track list (default asset, packaged tracks, the user's files), playing
// and choosing the next track (an MP3 track, and the default asset before its sound has decoded, starts once the
// game mode has decoded it on its worker), the per-frame auto-advance, the open-file dialog and the checks of
// added files, the restore of a saved playlist, seek, pause, mode, volume, and the panel's toggle.
//
// Sections: track list; playing; auto-advance; adding files; restore; transport; panel.

#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Atmosphere/CorvanePlaylistPlaybackMode.h"
#include "Atmosphere/CorvanePlaylistWidget.h"
#include "Core/FileManager.h"
#include "Core/Math/MathUtility.h"
#include "Core/Paths.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvanePlayerController.h"
#include "Platform/DesktopPlatform.h"
#include "World/World.h"

namespace
{
// The packaged tracks, in playlist order (docs/content.md).
const char* const PackagedTrackNames[] = {
    "01_Garden_Path.mp3",   "02_Fennec_Trot.mp3",      "03_Gallery_Light.mp3", "04_Marble_Hall.mp3", "05_Magnolia_Rain.mp3",
    "06_Fountain_Steps.mp3", "07_Evening_Lanterns.mp3", "08_Picnic_Hill.mp3",   "09_Quiet_Terrace.mp3",
};
const char* const DefaultTrackDisplayName = "Vastrel Garden Ensemble - Morning Garden (기본 음악)";
// A track this short never advances on its own.
constexpr float AutoAdvanceMarginSeconds = 0.1f;

FText Status(const char* Utf8)
{
    return FText::FromString(FString(Utf8));
}

// Arguments go to the formatter by const reference, so the FText and FString names the callers
// pass are formatted as they are.
template <typename... Args> FText StatusPrintf(const char* Format, const Args&... Arguments)
{
    return FText::FromString(FString::Printf(Format, Arguments...));
}

// The same file: the same full path, or two names of one file (a link, or letter case on a file system that
// ignores it). Names that differ only in case are two files where the file system keeps case.
int32 FindSameFile(const TArray<FString>& Paths, const FString& Path)
{
    // Linear search where the first match wins; each comparison goes through the file system's
    // notion of sameness, not a plain string compare.
    for (int32 Index = 0; Index < Paths.Num(); ++Index)
        if (FPaths::IsSameFile(Paths[Index], Path)) return Index;
    return INDEX_NONE;
}

// Full, with forward slashes.
FString NormalizePlaylistPath(const FString& Path)
{
    return FPaths::ConvertRelativePathToFull(Path);
}

// Empty when the file may enter the playlist; otherwise the user text.
FString CheckPlaylistFile(const FString& FullPath)
{
    // The extension is tested before the size, so a file of another type is turned away without
    // being looked up on disk. "Song.MP3" passes because case is ignored.
    if (!FPaths::GetExtension(FullPath).Equals(FString("mp3"), ESearchCase::IgnoreCase)) return FString("MP3 파일(.mp3)만 추가할 수 있습니다.");
    const int64 Size = FFileManager::Get().FileSize(FullPath);
    // Catches empty files and any negative size. The limit below is inclusive: a file of exactly
    // MaxFileBytes is accepted.
    if (Size < 1) return FString("MP3 파일을 읽을 수 없습니다.");
    if (Size > FCorvaneMp3Limits().MaxFileBytes) return FString("MP3 파일은 256MB 이하만 추가할 수 있습니다.");
    return FString();
}
} // namespace

// --- track list

ACorvaneGameMode* ACorvanePlayerController::GetMusicGameMode() const
{
    // Null when there is no world or no valid game mode. Every caller in this section and below
    // checks for that, so the playlist stays usable as a list without sound.
    const UWorld* World = GetWorld();
    ACorvaneGameMode* GameMode = World ? World->GetAuthGameMode<ACorvaneGameMode>() : nullptr;
    return IsValid(GameMode) ? GameMode : nullptr;
}

// Rebuilds the packaged list from the fixed names. A name whose file is empty, unreadable or too
// large is left out, so the later tracks move down and the user's files start at a lower index.
// Playlist indexes must therefore be worked out from PackagedPlaylistFiles.Num(), not from the
// length of the name table.
void ACorvanePlayerController::ScanBundledPlaylistTracks()
{
    PackagedPlaylistFiles.Empty();
    const FString Folder = FPaths::Combine(FPaths::ProjectContentDir(), FString("Audio/Playlist"));
    const int64 MaxBytes = FCorvaneMp3Limits().MaxFileBytes;
    for (const char* Name : PackagedTrackNames)
    {
        const FString Path = FPaths::Combine(Folder, FString(Name)).Replace(FString("\\"), FString("/"));
        const int64 Size = FFileManager::Get().FileSize(Path);
        if (Size >= 1 && Size <= MaxBytes) PackagedPlaylistFiles.Add(Path);
    }
}

// The extra one is the default asset at index 0, so the count is at least 1 and the modulo in
// ChooseNextPlaylistIndex never divides by zero.
int32 ACorvanePlayerController::GetPlaylistTrackCount() const
{
    return PackagedPlaylistFiles.Num() + PlaylistMp3Files.Num() + 1;
}

// Maps a playlist index to a file: 0 is the default asset, then the packaged tracks, then the
// user's files. With 9 packaged tracks, index 9 is the last packaged one and index 10 gives 10 - 9
// - 1 = 0, the first user file. Index 0 and indexes out of range give an empty path.
FString ACorvanePlayerController::GetPlaylistTrackPath(int32 Index) const
{
    const int32 Packaged = PackagedPlaylistFiles.Num();
    if (Index >= 1 && Index <= Packaged) return PackagedPlaylistFiles[Index - 1];
    if (Index > Packaged && Index - Packaged - 1 < PlaylistMp3Files.Num()) return PlaylistMp3Files[Index - Packaged - 1];
    return FString();
}

FText ACorvanePlayerController::GetPlaylistTrackDisplayName(int32 Index) const
{
    if (Index == 0) return Status(DefaultTrackDisplayName);
    const FString Path = GetPlaylistTrackPath(Index);
    if (Path.IsEmpty()) return Status("알 수 없는 음악");
    return FText::FromString(FPaths::GetBaseFilename(Path));
}

void ACorvanePlayerController::SetPlaylistStatus(const FText& Text)
{
    PlaylistStatusText = Text;
}

void ACorvanePlayerController::RefreshPlaylistPanel()
{
    // The panel object outlives its closing, so this can also update a panel that is not on
    // screen.
    if (PlaylistPanel) PlaylistPanel->RefreshPlaylist();
}

// --- playing

bool ACorvanePlayerController::PlayPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused)
{
    return StartPlaylistTrack(Index, StartSeconds, bStartPaused, EPlaylistFollowUp::None);
}

// Needs both the remembered index and a game mode that is still decoding. A remembered index alone
// does not count, so it cannot hold up TickPlaylist once the decoding has ended.
bool ACorvanePlayerController::IsPlaylistTrackLoading() const
{
    const ACorvaneGameMode* GameMode = GetMusicGameMode();
    return LoadingPlaylistIndex != INDEX_NONE && GameMode && GameMode->IsMp3FileLoading();
}

// Common entry for every track start. It ends in FinishPlaylistTrack, either at once or from the
// decode callback. True means the track started or its decoding began; ActivePlaylistIndex changes
// only on success, so until then it still names the previous track.
bool ACorvanePlayerController::StartPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused, EPlaylistFollowUp FollowUp)
{
    ACorvaneGameMode* GameMode = GetMusicGameMode();
    if (!GameMode || Index < 0 || Index >= GetPlaylistTrackCount())
    {
        SetPlaylistStatus(Status("선택한 음악을 재생할 수 없습니다."));
        return false;
    }
    // Forget an earlier pending load first: the direct start and the failure path below never set
    // this field, and would otherwise leave the old index behind.
    LoadingPlaylistIndex = INDEX_NONE;
    // An already decoded default asset needs no worker, so its outcome is known here and the
    // loading message is skipped.
    if (Index == 0 && GameMode->IsBackgroundAssetDecoded())
    {
        const bool bStarted = GameMode->PlayBackgroundAsset(StartSeconds, bStartPaused);
        FinishPlaylistTrack(Index, StartSeconds, bStartPaused, FollowUp, bStarted, FString());
        return bStarted;
    }
    FString Error;
    // The callback can run after this controller is gone, so it holds a weak pointer and does
    // nothing when that no longer resolves.
    const TWeakObjectPtr<ACorvanePlayerController> WeakThis(this);
    // The request is captured by value because the callback outlives this call's parameters. It
    // finishes with its own Index and FollowUp, whatever the controller's fields say by then.
    const auto OnFinished = [WeakThis, Index, StartSeconds, bStartPaused, FollowUp](bool bStarted, const FString& DecodeError) {
        ACorvanePlayerController* Controller = WeakThis.Get();
        if (!Controller) return;
        Controller->LoadingPlaylistIndex = INDEX_NONE;
        Controller->FinishPlaylistTrack(Index, StartSeconds, bStartPaused, FollowUp, bStarted, DecodeError);
    };
    const bool bLoading = Index == 0 ? GameMode->LoadBackgroundAsset(StartSeconds, bStartPaused, OnFinished)
                                     : GameMode->PlayMp3File(GetPlaylistTrackPath(Index), StartSeconds, bStartPaused, Error, OnFinished);
    if (!bLoading)
    {
        // Error is filled only by the MP3 branch. For the default asset it stays empty, and
        // FinishPlaylistTrack shows its general message instead.
        FinishPlaylistTrack(Index, StartSeconds, bStartPaused, FollowUp, false, Error);
        return false;
    }
    LoadingPlaylistIndex = Index;
    SetPlaylistStatus(StatusPrintf("%s을(를) 불러오는 중입니다.", GetPlaylistTrackDisplayName(Index)));
    RefreshPlaylistPanel();
    return true;
}

// Turns the outcome of a start into playlist state and status text. On failure the active index
// and the auto-advance flag stay as they were.
void ACorvanePlayerController::FinishPlaylistTrack(int32 Index, float StartSeconds, bool bStartPaused, EPlaylistFollowUp FollowUp, bool bStarted,
                                                   const FString& Error)
{
    if (!bStarted)
    {
        SetPlaylistStatus(Error.IsEmpty() ? Status("음악을 재생하지 못했습니다.") : FText::FromString(Error));
        RefreshPlaylistPanel();
        // A restore falls back to the default asset. The Index test, and the fallback starting
        // with EPlaylistFollowUp::None, keep a failing default asset from calling itself again.
        if (FollowUp == EPlaylistFollowUp::Restore && Index != 0) OpenDefaultTrackForRestore(bStartPaused);
        return;
    }
    ActivePlaylistIndex = Index;
    // A new track may advance once at its end, even if the previous one used up the flag.
    bPlaylistAutoAdvanceArmed = true;
    const FText Name = GetPlaylistTrackDisplayName(Index);
    // The follow-up is tested before the pause, so the two "next" messages win; a restored track
    // gets one of the last two texts, depending on bStartPaused.
    if (FollowUp == EPlaylistFollowUp::ManualNext) SetPlaylistStatus(StatusPrintf("다음 곡: %s", Name));
    else if (FollowUp == EPlaylistFollowUp::AutomaticNext) SetPlaylistStatus(StatusPrintf("재생 방식에 따라 %s을(를) 재생합니다.", Name));
    else if (bStartPaused) SetPlaylistStatus(StatusPrintf("%s: %.1f초에서 일시정지로 열었습니다.", Name, StartSeconds));
    else SetPlaylistStatus(StatusPrintf("%s을(를) 재생합니다.", Name));
    RefreshPlaylistPanel();
}

// Repeat-one holds only for the automatic advance; a manual "next" in that mode moves on in list
// order.
int32 ACorvanePlayerController::ChooseNextPlaylistIndex(bool bAutomatic) const
{
    const int32 Count = GetPlaylistTrackCount();
    const int32 Active = ActivePlaylistIndex;
    if (bAutomatic && PlaylistPlaybackMode == int32(ECorvanePlaylistPlaybackMode::RepeatOne)) return Active;
    if (PlaylistPlaybackMode == int32(ECorvanePlaylistPlaybackMode::Shuffle) && Count > 1)
    {
        // Only track 1 can be drawn when there are two. If it were already active, the loop below
        // would never find another candidate.
        if (Count == 2) return 1;
        // Draws over 1..Count-1 in single precision; track 0 is never drawn.
        int32 Candidate = Active;
        while (Candidate == Active)
        {
            // The mask keeps the random value in 0..32767. With Count = 12, a value of 16384 gives
            // about 5.5, cut to 5, so track 6. The top value gives 11, which Min lowers to 10, so
            // track 11; without Min it would be 12, past the end.
            const float Draw = static_cast<float>(FMath::Rand() & 0x7FFF) * static_cast<float>(Count - 1) * (1.0f / 32767.0f);
            Candidate = FMath::Min(static_cast<int32>(Draw), Count - 2) + 1;
        }
        return Candidate;
    }
    // Wraps to the default asset: with 12 tracks, 11 is followed by (11 + 1) % 12 = 0. Shuffle
    // with a single track also ends up here and gives 0.
    return (Active + 1) % Count;
}

// The next track starts from its beginning and unpaused, even when the current one is paused.
void ACorvanePlayerController::PlayNextTrack(bool bAutomatic)
{
    StartPlaylistTrack(ChooseNextPlaylistIndex(bAutomatic), 0.0f, false, bAutomatic ? EPlaylistFollowUp::AutomaticNext : EPlaylistFollowUp::ManualNext);
}

// --- auto-advance

void ACorvanePlayerController::TickPlaylist()
{
    // The track the user chose is on its way; the one that still plays must not replace it at its end.
    if (IsPlaylistTrackLoading()) return;
    const float Duration = GetTrackDuration();
    // Without a game mode the duration is 0, so this also ends the tick when there is nothing to
    // play.
    if (Duration <= AutoAdvanceMarginSeconds || IsPlaylistPaused()) return;
    // A 180-second track counts as ended from 179.9 seconds. Any earlier position arms the flag
    // again, so seeking back from the end allows another advance.
    if (GetPlaybackPosition() < Duration - AutoAdvanceMarginSeconds)
    {
        bPlaylistAutoAdvanceArmed = true;
        return;
    }
    // One advance per arrival at the end. Without the flag, a next track that fails to start would
    // be tried again on every frame spent in the last tenth of a second.
    if (!bPlaylistAutoAdvanceArmed) return;
    // Cleared before the call, because a start that completes at once arms it again in
    // FinishPlaylistTrack; clearing it afterwards would undo that.
    bPlaylistAutoAdvanceArmed = false;
    PlayNextTrack(true);
}

// --- adding files

bool ACorvanePlayerController::AddMp3ToPlaylist(const FString& Path, bool bShowMessage)
{
    // Checks and stores the full path, so later comparisons do not depend on the working
    // directory. The result is true for a duplicate as well: it says the file is usable, not that
    // the list grew.
    const FString FullPath = NormalizePlaylistPath(Path);
    const FString Error = CheckPlaylistFile(FullPath);
    if (!Error.IsEmpty())
    {
        if (bShowMessage) SetPlaylistStatus(FText::FromString(Error));
        return false;
    }
    const bool bDuplicate = FindSameFile(PackagedPlaylistFiles, FullPath) != INDEX_NONE || FindSameFile(PlaylistMp3Files, FullPath) != INDEX_NONE;
    if (!bDuplicate) PlaylistMp3Files.Add(FullPath);
    // Only an accepted file, new or duplicate, moves the folder in which the next dialog opens.
    LastPlaylistDialogFolder = FPaths::GetPath(FullPath);
    if (bShowMessage)
    {
        const FString Name = FPaths::GetBaseFilename(FullPath);
        SetPlaylistStatus(bDuplicate ? StatusPrintf("%s은(는) 이미 재생목록에 있습니다.", Name) : StatusPrintf("%s을(를) 재생목록에 추가했습니다.", Name));
    }
    return true;
}

void ACorvanePlayerController::OpenPlaylistFileDialog()
{
    // The outcome is reported through the panel, so the dialog opens only if the panel could be
    // shown; opening fails without a controlled character.
    if (!bPlaylistPanelOpen) TogglePlaylistPanel();
    if (!bPlaylistPanelOpen) return;

    FOpenFileDialogParams Params;
    Params.Title = FString("Add MP3 files to playlist");
    Params.InitialFolder = LastPlaylistDialogFolder;
    Params.Filters.Add({FString("MP3 Audio (*.mp3)"), {FString("*.mp3")}});
    Params.Filters.Add({FString("All Files (*.*)"), {FString("*")}});
    Params.bMultiple = true;
    const FOpenFileDialogResult Picked = FDesktopPlatform::OpenFileDialog(Params);
    if (Picked.Outcome != EFileDialogOutcome::Picked)
    {
        // A cancelled dialog leaves the status text alone; only a real failure is reported.
        if (Picked.Outcome == EFileDialogOutcome::Failed) SetPlaylistStatus(Status("MP3 파일 선택 창을 열지 못했습니다."));
        RefreshPlaylistPanel();
        return;
    }

    int32 FirstAddedIndex = INDEX_NONE;
    for (const FString& Path : Picked.Files)
    {
        const int32 UserFilesBefore = PlaylistMp3Files.Num();
        AddMp3ToPlaylist(Path, true);
        // The list length is compared because AddMp3ToPlaylist also returns true for duplicates.
        if (FirstAddedIndex == INDEX_NONE && PlaylistMp3Files.Num() > UserFilesBefore)
        {
            // The file just added is the last track, so its index is the sum without the extra
            // one: 9 packaged and 3 user files give index 12 of 13 tracks.
            FirstAddedIndex = PackagedPlaylistFiles.Num() + PlaylistMp3Files.Num();
        }
    }
    // Remembers the folder of the first picked file even if every file was refused. Relies on a
    // Picked outcome holding at least one file.
    LastPlaylistDialogFolder = FPaths::GetPath(NormalizePlaylistPath(Picked.Files[0]));
    // Several new files start only the first of them. If nothing new was added, the current track
    // plays on.
    if (FirstAddedIndex != INDEX_NONE) PlayPlaylistTrack(FirstAddedIndex, 0.0f, false);
    RefreshPlaylistPanel();
}

// --- restore

void ACorvanePlayerController::RestorePlaylistState(const TArray<FString>& Files, int32 ActiveIndex, float PositionSeconds, bool bPaused, int32 Mode,
                                                    float VolumePercent)
{
    // The saved number may lie outside the known modes, so it is clamped before
    // ChooseNextPlaylistIndex compares it.
    PlaylistPlaybackMode = ClampPlaylistPlaybackMode(Mode);
    SetPlaylistVolume(VolumePercent);
    // The user's list is replaced, not extended, and must be refilled before
    // FindRestoredPlaylistIndex searches it. Files that no longer pass the checks drop out without
    // a message.
    PlaylistMp3Files.Empty();
    for (const FString& File : Files) AddMp3ToPlaylist(File, false);
    const int32 Index = FindRestoredPlaylistIndex(Files, ActiveIndex);
    if (Index == INDEX_NONE) return OpenDefaultTrackForRestore(bPaused);
    // A negative saved position becomes 0. The Restore follow-up brings in the default asset if
    // this file turns out not to decode.
    StartPlaylistTrack(Index, FMath::Max(PositionSeconds, 0.0f), bPaused, EPlaylistFollowUp::Restore);
}

void ACorvanePlayerController::OpenDefaultTrackForRestore(bool bPaused)
{
    // Comes before the status line because starting a track writes a status of its own, which
    // would replace this one.
    PlayPlaylistTrack(0, 0.0f, bPaused);
    SetPlaylistStatus(Status("저장된 MP3 파일을 찾지 못해 기본 음악을 열었습니다."));
}

int32 ACorvanePlayerController::FindRestoredPlaylistIndex(const TArray<FString>& SavedFiles, int32 ActiveIndex) const
{
    // The saved index counted the saved files: one that dropped out shifts the ones after it, and when it is the
    // saved track itself that track is gone.
    const int32 SavedSlot = ActiveIndex - PackagedPlaylistFiles.Num() - 1;
    // Outside the saved files the index means the default asset or a packaged track, and is only
    // clamped to the present list.
    if (SavedSlot < 0 || SavedSlot >= SavedFiles.Num()) return FMath::Clamp(ActiveIndex, 0, GetPlaylistTrackCount() - 1);
    // With 9 packaged tracks, saved index 12 is slot 12 - 9 - 1 = 2. If the first saved file has
    // dropped out, that path is now in slot 1, so the result is 9 + 1 + 1 = 11.
    const int32 Slot = FindSameFile(PlaylistMp3Files, NormalizePlaylistPath(SavedFiles[SavedSlot]));
    return Slot == INDEX_NONE ? INDEX_NONE : PackagedPlaylistFiles.Num() + 1 + Slot;
}

// --- transport

void ACorvanePlayerController::SeekPlaylist(float Seconds)
{
    ACorvaneGameMode* GameMode = GetMusicGameMode();
    if (GameMode && GameMode->SeekBackgroundMusic(Seconds))
    {
        // Shows the position read back from the game mode, not the requested one. A refused seek
        // keeps the old text, but the panel is still refreshed.
        SetPlaylistStatus(StatusPrintf("%.1f초 위치로 이동했습니다.", GameMode->GetPlaybackPosition()));
    }
    RefreshPlaylistPanel();
}

void ACorvanePlayerController::SeekPlaylistRelative(float DeltaSeconds)
{
    // The sum is not limited here and can be negative or past the end; it goes to the game mode as
    // it is.
    SeekPlaylist(GetPlaybackPosition() + DeltaSeconds);
}

void ACorvanePlayerController::SetPlaylistPaused(bool bPaused)
{
    ACorvaneGameMode* GameMode = GetMusicGameMode();
    if (GameMode && GameMode->SetBackgroundMusicPaused(bPaused))
    {
        SetPlaylistStatus(Status(bPaused ? "재생을 일시정지했습니다." : "재생을 시작했습니다."));
    }
    RefreshPlaylistPanel();
}

void ACorvanePlayerController::TogglePlaylistPaused()
{
    SetPlaylistPaused(!IsPlaylistPaused());
}

void ACorvanePlayerController::SetPlaylistPlaybackMode(int32 Mode)
{
    // Does not touch the playing track; the mode counts when the next one is chosen.
    PlaylistPlaybackMode = ClampPlaylistPlaybackMode(Mode);
    SetPlaylistStatus(FText::Format(Status("재생 방식: {0}"), GetPlaylistPlaybackModeLabel(PlaylistPlaybackMode)));
    RefreshPlaylistPanel();
}

void ACorvanePlayerController::SetPlaylistVolume(float Percent)
{
    ACorvaneGameMode* GameMode = GetMusicGameMode();
    if (!GameMode) return;
    GameMode->SetBackgroundMusicVolume(Percent);
    // The volume is kept in the game mode, and the text shows its stored value rather than the
    // argument. Unlike the other setters, this one does not refresh the panel.
    SetPlaylistStatus(StatusPrintf("볼륨: %.0f%%", GameMode->MusicVolumePercent));
}

float ACorvanePlayerController::GetTrackDuration() const
{
    const ACorvaneGameMode* GameMode = GetMusicGameMode();
    return GameMode ? GameMode->GetTrackDuration() : 0.0f;
}

float ACorvanePlayerController::GetPlaybackPosition() const
{
    const ACorvaneGameMode* GameMode = GetMusicGameMode();
    return GameMode ? GameMode->GetPlaybackPosition() : 0.0f;
}

float ACorvanePlayerController::GetPlaylistVolumePercent() const
{
    const ACorvaneGameMode* GameMode = GetMusicGameMode();
    // Full volume is reported when there is no game mode to ask.
    return GameMode ? GameMode->MusicVolumePercent : 100.0f;
}

bool ACorvanePlayerController::IsPlaylistPaused() const
{
    const ACorvaneGameMode* GameMode = GetMusicGameMode();
    // No game mode counts as paused, which also keeps TickPlaylist from advancing.
    return !GameMode || GameMode->IsMusicStopped();
}

// --- panel

void ACorvanePlayerController::TogglePlaylistPanel()
{
    if (bPlaylistPanelOpen) return ClosePlaylistPanel();
    OpenPlaylistPanel();
}

bool ACorvanePlayerController::OpenPlaylistPanel()
{
    // The character may not have been bound yet, so binding is tried once more before giving up.
    if (!ControlledCharacter) BindControlledCharacter();
    if (!ControlledCharacter)
    {
        SetPlaylistStatus(Status("재생목록을 열 수 없습니다."));
        return false;
    }
    // Created on the first opening and reused later, since closing only takes it off its parent.
    if (!PlaylistPanel) PlaylistPanel = CreateWidget<UCorvanePlaylistWidget>(this);
    if (!PlaylistPanel)
    {
        SetPlaylistStatus(Status("재생목록 패널을 만들지 못했습니다."));
        return false;
    }
    ShowPanelWidget(PlaylistPanel.Get(), PlaylistPanelZOrder);
    RefreshPlaylistPanel();
    // Set only after both checks have passed; OpenPlaylistFileDialog reads it to learn whether the
    // toggle worked.
    bPlaylistPanelOpen = true;
    return true;
}

void ACorvanePlayerController::ClosePlaylistPanel()
{
    if (!bPlaylistPanelOpen) return;
    bPlaylistPanelOpen = false;
    if (PlaylistPanel) PlaylistPanel->RemoveFromParent();
    RefreshInputModeForPanels();
}
