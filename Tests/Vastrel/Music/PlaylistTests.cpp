// The controller's playlist: the packaged scan, the combined list and its names, the checks of added files,
// playing and choosing the next track in each mode, the per-frame auto-advance, the open-file dialog through its
// test seam, the restore of a saved playlist, the transport's statuses, and the panel's toggle.
#include "MusicTestWorld.h"

#include "Atmosphere/CorvanePlaylistWidget.h"
#include "Platform/DesktopPlatform.h"
#include "WidgetDriver.h"

#include <cstdlib>

using namespace MusicTest;

namespace
{
// Turns the status into a plain string so that it can be compared and printed on failure.
FString StatusOf(const ACorvanePlayerController& Controller)
{
    return Controller.PlaylistStatusText.ToString();
}

// A world started with the default track, whose packaged list is Packaged (short files) instead of the scan.
struct FShortPlaylist
{
    // Declared before World and so destroyed after it: the files stay on disk for as long as the
    // world that reads them exists.
    FTempFolder Folder{"VastrelPlaylist"};
    FMusicWorld World;
    ACorvanePlayerController& Controller;
    // Files[i] is playlist entry i + 1 for packaged and user files alike, because the default
    // track takes entry 0 and the packaged files come before the user's. With two packaged files
    // and one user file, entry 3 is Files[2], shown as track2.
    TArray<FString> Files;

    explicit FShortPlaylist(int32 NumPackaged, int32 NumUser = 0, int32 MpegFrames = 12, const FMusicWorldOptions& Options = {})
        : World(Options), Controller(*World.Controller())
    {
        // The world starts first, since starting fills the packaged list from the scan; emptied
        // before that, the list would be filled again.
        World.Start();
        Controller.PackagedPlaylistFiles.Empty();
        for (int32 Index = 0; Index < NumPackaged + NumUser; ++Index)
        {
            const std::string Name = "track" + std::to_string(Index) + ".mp3";
            // The second argument runs from 1 to 9 and then starts over. Files with the same bytes
            // would still count as separate entries, because duplicates are judged by path and not
            // by content.
            Files.Add(Folder.Write(Name.c_str(), CutMp3(MpegFrames, 1 + Index % 9)));
        }
        for (int32 Index = 0; Index < NumPackaged; ++Index) Controller.PackagedPlaylistFiles.Add(Files[Index]);
        // User files go through the controller's own check, without a message, so the status stays
        // as the start left it. A refused file is reported here and would shift the indices the
        // test expects.
        for (int32 Index = NumPackaged; Index < Files.Num(); ++Index) EXPECT_TRUE(Controller.AddMp3ToPlaylist(Files[Index], false));
    }

    // Until the MP3 a play started has decoded and started or failed.
    void Finish() { ASSERT_TRUE(World.FinishDecode()); }
};

// Installs a stand-in for the open-file dialog for one test.
class FScriptedDialog
{
public:
    explicit FScriptedDialog(FOpenFileDialogResult InAnswer) : Answer(std::move(InAnswer))
    {
        // The handler keeps a pointer to this object, so the object must stay in place from here
        // until the destructor takes the handler out.
        FDesktopPlatform::SetOpenFileDialogHandler([this](const FOpenFileDialogParams& Params) {
            Requests.Add(Params);
            // Each call gets the same answer, and Requests keeps the parameters in call order, so
            // a test can also prove that no dialog was asked for.
            return Answer;
        });
    }
    // Clears the handler instead of putting back an earlier one, so two of these must not be
    // nested.
    ~FScriptedDialog() { FDesktopPlatform::SetOpenFileDialogHandler(nullptr); }

    FOpenFileDialogResult Answer;
    TArray<FOpenFileDialogParams> Requests;
};

FOpenFileDialogResult Picked(const TArray<FString>& Files)
{
    // The outcome has to be set along with the files; Cancelled and Failed answers are written out
    // by the tests that need them.
    FOpenFileDialogResult Result;
    Result.Outcome = EFileDialogOutcome::Picked;
    Result.Files = Files;
    return Result;
}
} // namespace

// --- track list

TEST(MusicPlaylist, TheScanFindsTheNinePackagedTracksInTheirOrder)
{
    FMusicWorld World;
    World.Start();
    const ACorvanePlayerController& Controller = *World.Controller();
    ASSERT_EQ(Controller.PackagedPlaylistFiles.Num(), 9);
    // Track numbers begin at 1 and the array at 0. The extra look for backslashes holds the rule
    // that stored paths use forward slashes, which matters when paths are compared as text.
    for (int32 Number = 1; Number <= 9; ++Number)
    {
        EXPECT_EQ(Controller.PackagedPlaylistFiles[Number - 1], PackagedTrack(Number));
        EXPECT_FALSE(Controller.PackagedPlaylistFiles[Number - 1].Contains(FString("\\")));
    }
    // The nine files plus the default track, which counts as an entry but is not in the packaged
    // array.
    EXPECT_EQ(Controller.GetPlaylistTrackCount(), 10);
}

TEST(MusicPlaylist, TheScanSkipsMissingAndEmptyFiles)
{
    FMusicWorld World;
    FTempFolder Project("VastrelPlaylistProject");
    // The world is not started here: the scan is called by hand once the folder is ready and the
    // project directory points to it.
    std::filesystem::create_directories((Project.Folder() / FString("Content/Audio/Playlist")).ToUtf8());
    const TArray<uint8> Short = CutMp3(4);
    Project.Write("Content/Audio/Playlist/02_Fennec_Trot.mp3", Short);
    // Listed by name but zero bytes long, so it must be skipped like the listed files that were
    // never written. The tenth file is the reverse: it has content, but its name is not one the
    // scan looks for.
    Project.Write("Content/Audio/Playlist/05_Magnolia_Rain.mp3", {});
    Project.Write("Content/Audio/Playlist/09_Quiet_Terrace.mp3", Short);
    Project.Write("Content/Audio/Playlist/10_Not_In_The_List.mp3", Short);

    // Copied into a string at once, because the pointer from getenv may no longer hold the old
    // value after setenv.
    const std::string Saved = std::getenv("VASTREL_PROJECT_DIR") ? std::getenv("VASTREL_PROJECT_DIR") : "";
    setenv("VASTREL_PROJECT_DIR", Project.Folder().ToUtf8().c_str(), 1);
    World.Controller()->ScanBundledPlaylistTracks();
    // A copy of the result, taken while the variable still points to the temporary project, so the
    // environment can be put back before anything is checked.
    const TArray<FString> Found = World.Controller()->PackagedPlaylistFiles;
    // The environment belongs to the whole process and later tests read it too. A variable that
    // was set but empty is treated as unset.
    if (Saved.empty()) unsetenv("VASTREL_PROJECT_DIR");
    else setenv("VASTREL_PROJECT_DIR", Saved.c_str(), 1);

    const TArray<FString> Expected = {Project.File("Content/Audio/Playlist/02_Fennec_Trot.mp3"), Project.File("Content/Audio/Playlist/09_Quiet_Terrace.mp3")};
    EXPECT_EQ(Found, Expected);
}

TEST(MusicPlaylist, TracksAreNamedByTheirPlaceInTheCombinedList)
{
    // Four entries: the default at 0, the packaged track0 and track1, and the user's track2. Index
    // 4 is therefore the first one past the end, and it gets the same fallback name as -1.
    FShortPlaylist Playlist(2, 1);
    const struct
    {
        int32 Index;
        const char* Name;
    } Cases[] = {
        {0, "Vastrel Garden Ensemble - Morning Garden (기본 음악)"},
        {1, "track0"},
        {2, "track1"},
        {3, "track2"},
        {4, "알 수 없는 음악"},
        {-1, "알 수 없는 음악"},
    };
    EXPECT_EQ(Playlist.Controller.GetPlaylistTrackCount(), 4);
    for (const auto& Case : Cases)
        EXPECT_EQ(Playlist.Controller.GetPlaylistTrackDisplayName(Case.Index).ToString(), FString(Case.Name)) << Case.Index;
}

// --- adding files

TEST(MusicPlaylist, AddedFilesAreCheckedByNameAndSizeAndKeptOnce)
{
    // The cases share one controller and run in order, so each builds on the list left by those
    // before it, and UserFiles is a running total: Upper, Lower and Junk make the final 3.
    FShortPlaylist Playlist(1);
    FTempFolder& Folder = Playlist.Folder;
    const TArray<uint8> Short = CutMp3(6);
    const FString Upper = Folder.Write("LOUD.MP3", Short);
    const FString Lower = Folder.Write("loud.mp3", Short);
    // The link has its own name but leads to a listed file. It must be recognised as a duplicate,
    // although the message uses the name that was asked for.
    std::filesystem::create_symlink(Upper.ToUtf8(), Folder.File("link.mp3").ToUtf8());
    const FString Text = Folder.Write("notes.mp3.txt", Short);
    const FString Empty = Folder.Write("empty.mp3", {});
    std::filesystem::create_directories(Folder.File("folder.mp3").ToUtf8());
    // Decoding waits for the play: a file of any bytes passes.
    const FString Junk = Folder.Write("junk.mp3", TArray<uint8>{1, 2, 3});

    const struct
    {
        const char* Name;
        FString Path;
        // A file already in the list also gives true: the result says whether the file is in the
        // playlist now, not whether it was added by this call.
        bool bResult;
        int32 UserFiles;
        FString Status;
    } Cases[] = {
        {"upper-case extension", Upper, true, 1, FString("LOUD을(를) 재생목록에 추가했습니다.")},
        {"the same path again", Upper, true, 1, FString("LOUD은(는) 이미 재생목록에 있습니다.")},
        {"a link to a listed file", Folder.File("link.mp3"), true, 1, FString("link은(는) 이미 재생목록에 있습니다.")},
        {"a packaged track", Playlist.Files[0], true, 1, FString("track0은(는) 이미 재생목록에 있습니다.")},
        // The file system keeps case: this is another file.
        {"another file whose name differs in case", Lower, true, 2, FString("loud을(를) 재생목록에 추가했습니다.")},
        {"double extension", Text, false, 2, FString("MP3 파일(.mp3)만 추가할 수 있습니다.")},
        {"empty file", Empty, false, 2, FString("MP3 파일을 읽을 수 없습니다.")},
        {"missing file", Folder.File("missing.mp3"), false, 2, FString("MP3 파일을 읽을 수 없습니다.")},
        {"a folder", Folder.File("folder.mp3"), false, 2, FString("MP3 파일을 읽을 수 없습니다.")},
        {"undecodable bytes", Junk, true, 3, FString("junk을(를) 재생목록에 추가했습니다.")},
    };
    ACorvanePlayerController& Controller = Playlist.Controller;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Set again before each case so that a change can be seen. An accepted file, duplicates
        // included, moves the remembered folder to its own; a refused one must leave it alone.
        Controller.LastPlaylistDialogFolder = FString("/before");
        EXPECT_EQ(Controller.AddMp3ToPlaylist(Case.Path, true), Case.bResult);
        EXPECT_EQ(Controller.PlaylistMp3Files.Num(), Case.UserFiles);
        EXPECT_EQ(StatusOf(Controller), Case.Status);
        EXPECT_EQ(Controller.LastPlaylistDialogFolder, Case.bResult ? Folder.Folder() : FString("/before"));
    }
    // The duplicates that came by the same path and by the link have not replaced the path stored
    // first.
    EXPECT_EQ(Controller.PlaylistMp3Files[0], Upper);
    // Nothing is said without the message flag.
    Controller.PlaylistStatusText = FText();
    EXPECT_FALSE(Controller.AddMp3ToPlaylist(Text, false));
    EXPECT_TRUE(Controller.PlaylistStatusText.IsEmpty());
}

TEST(MusicPlaylist, ARelativePathIsKeptFullWithForwardSlashes)
{
    FShortPlaylist Playlist(0);
    const FString Full = Playlist.Folder.Write("relative.mp3", CutMp3(4));
    // The working directory belongs to the whole process, so it is put back before the fatal
    // assertion below could leave the test early.
    const std::filesystem::path Previous = std::filesystem::current_path();
    std::filesystem::current_path(Playlist.Folder.Folder().ToUtf8());
    // There is no folder named sub, so the path has to be reduced by its text before the file is
    // looked for; asking the file system to walk through sub would fail.
    EXPECT_TRUE(Playlist.Controller.AddMp3ToPlaylist(FString("./sub/../relative.mp3"), false));
    std::filesystem::current_path(Previous);
    ASSERT_EQ(Playlist.Controller.PlaylistMp3Files.Num(), 1);
    EXPECT_EQ(Playlist.Controller.PlaylistMp3Files[0], Full);
}

// --- playing

TEST(MusicPlaylist, PlayingATrackSetsTheActiveIndexAndTheStatus)
{
    // Entries 0 to 3: the default, two packaged files and one user file. That makes 4 the first
    // index past the end in the loop below.
    FShortPlaylist Playlist(2, 1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    ACorvaneGameMode& Music = *Playlist.World.GameMode;

    ASSERT_TRUE(Controller.PlayPlaylistTrack(3, 0.0f, false));
    Playlist.Finish();
    EXPECT_EQ(Controller.ActivePlaylistIndex, 3);
    EXPECT_EQ(StatusOf(Controller), FString("track2을(를) 재생합니다."));
    EXPECT_TRUE(Music.bRuntimeMp3Active);
    EXPECT_FALSE(Controller.IsPlaylistPaused());

    // Opened paused, so the position stays at exactly 0.125 s however many ticks the decoding
    // takes. The status shows one decimal, hence 0.1.
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.125f, true));
    Playlist.Finish();
    EXPECT_EQ(StatusOf(Controller), FString("track0: 0.1초에서 일시정지로 열었습니다."));
    EXPECT_TRUE(Controller.IsPlaylistPaused());
    EXPECT_NEAR(Controller.GetPlaybackPosition(), 0.125f, 1e-4f);

    // The default track needs no decoding, so its effects are checked without Finish; the flag for
    // MP3 playback must drop at the same time.
    ASSERT_TRUE(Controller.PlayPlaylistTrack(0, 0.0f, false));
    EXPECT_FALSE(Music.bRuntimeMp3Active);
    EXPECT_EQ(StatusOf(Controller), FString("Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 재생합니다."));

    for (const int32 Outside : {-1, 4})
    {
        SCOPED_TRACE(Outside);
        // Cleared by hand because a successful play arms it: if it is still false afterwards, the
        // refused index was turned away before it touched the playback state.
        Controller.bPlaylistAutoAdvanceArmed = false;
        EXPECT_FALSE(Controller.PlayPlaylistTrack(Outside, 0.0f, false));
        EXPECT_EQ(Controller.ActivePlaylistIndex, 0);
        EXPECT_FALSE(Controller.bPlaylistAutoAdvanceArmed);
        EXPECT_EQ(StatusOf(Controller), FString("선택한 음악을 재생할 수 없습니다."));
    }
}

TEST(MusicPlaylist, AFailedPlayKeepsTheIndexAndTheMusicAndSaysWhy)
{
    FShortPlaylist Playlist(1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    const FString Junk = Playlist.Folder.Write("junk.mp3", TArray<uint8>{1, 2, 3, 4});
    // Adding does not look at the content, so four junk bytes become entry 2 and fail only when
    // played.
    ASSERT_TRUE(Controller.AddMp3ToPlaylist(Junk, false));
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.0f, false));
    Playlist.Finish();
    // Kept to show that the running track is not stopped or replaced while the new one turns out
    // to be unusable.
    UAudioComponent* Playing = Playlist.World.GameMode->BackgroundMusicComponent.Get();
    Controller.bPlaylistAutoAdvanceArmed = false;

    // The file is read and decoded on the worker; the failure comes with the tick after it.
    EXPECT_TRUE(Controller.PlayPlaylistTrack(2, 0.0f, false));
    Playlist.Finish();
    EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
    EXPECT_FALSE(Controller.bPlaylistAutoAdvanceArmed);
    EXPECT_EQ(StatusOf(Controller), FString("재생 가능한 MP3 오디오 데이터가 없습니다."));
    EXPECT_EQ(Playlist.World.GameMode->BackgroundMusicComponent.Get(), Playing);
    EXPECT_TRUE(Playlist.World.GameMode->IsMusicPlaying());
}

TEST(MusicPlaylist, TheNextTrackFollowsTheModeAndWhoAsked)
{
    // The values the controller stores as its playback mode, in the same numbering that the
    // panel's buttons use.
    const int32 Sequential = 0, RepeatOne = 1, Shuffle = 2;
    const struct
    {
        const char* Name;
        // Counts the default track, so entry n is named track(n - 1). Sequential from 3 of 4
        // therefore wraps to 0, and from 1 goes to entry 2, which is track1.
        int32 Tracks;
        int32 Mode;
        int32 Active;
        // Separates the end of a track from the listener's own request. It changes the opening
        // words of the status and, in repeat one, also the choice: from 3 the automatic step stays
        // at 3, while the manual one from 2 goes to 3.
        bool bAutomatic;
        int32 Next;
        const char* Status;
    } Cases[] = {
        {"sequential moves on", 4, Sequential, 1, true, 2, "재생 방식에 따라 track1을(를) 재생합니다."},
        {"sequential wraps to the default", 4, Sequential, 3, true, 0, "재생 방식에 따라 Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 재생합니다."},
        {"repeat one repeats at the end", 4, RepeatOne, 3, true, 3, "재생 방식에 따라 track2을(를) 재생합니다."},
        {"a manual next in repeat one moves on", 4, RepeatOne, 2, false, 3, "다음 곡: track2"},
        {"shuffle of two plays the other", 2, Shuffle, 0, true, 1, "재생 방식에 따라 track0을(를) 재생합니다."},
        {"shuffle of two repeats the only one", 2, Shuffle, 1, false, 1, "다음 곡: track0"},
        {"shuffle of one is sequential", 1, Shuffle, 0, true, 0, "재생 방식에 따라 Vastrel Garden Ensemble - Morning Garden (기본 음악)을(를) 재생합니다."},
        {"one track in every mode", 1, RepeatOne, 0, false, 0, "다음 곡: Vastrel Garden Ensemble - Morning Garden (기본 음악)"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // One default, one packaged and Tracks - 2 user files: 4 gives two user files, 2 gives
        // none. A count of 1 cannot be reached this way, so the packaged file is removed again
        // below.
        FShortPlaylist Playlist(1, Case.Tracks - 2 > 0 ? Case.Tracks - 2 : 0);
        ACorvanePlayerController& Controller = Playlist.Controller;
        if (Case.Tracks == 1) Controller.PackagedPlaylistFiles.Empty();
        ASSERT_EQ(Controller.GetPlaylistTrackCount(), Case.Tracks);
        ASSERT_TRUE(Controller.PlayPlaylistTrack(Case.Active, 0.0f, false));
        Playlist.Finish();
        // Set after the starting track is playing, so that the mode bears only on the choice of
        // the next one.
        Controller.PlaylistPlaybackMode = Case.Mode;
        Controller.PlayNextTrack(Case.bAutomatic);
        Playlist.Finish();
        EXPECT_EQ(Controller.ActivePlaylistIndex, Case.Next);
        EXPECT_EQ(StatusOf(Controller), FString(Case.Status));
    }
}

TEST(MusicPlaylist, ShuffleNeverPlaysTheDefaultTrackNorTheSameTrackTwice)
{
    // A fixed seed gives the same sequence of draws on every run.
    FMath::RandInit(7);
    // Two packaged and two user files make entries 1 to 4. Four MPEG frames each keep the sixty
    // decodes short.
    FShortPlaylist Playlist(2, 2, 4);
    ACorvanePlayerController& Controller = Playlist.Controller;
    Controller.PlaylistPlaybackMode = 2;
    TArray<int32> Seen;
    // Starts as 0, the default track, so the first step is checked against it as well.
    int32 Previous = Controller.ActivePlaylistIndex;
    for (int32 Step = 0; Step < 60; ++Step)
    {
        Controller.PlayNextTrack(true);
        Playlist.Finish();
        const int32 Next = Controller.ActivePlaylistIndex;
        // Fatal, so the loop ends at the first wrong draw and names its step.
        ASSERT_NE(Next, 0) << "step " << Step;
        ASSERT_NE(Next, Previous) << "step " << Step;
        Seen.AddUnique(Next);
        Previous = Next;
    }
    // All four entries came up, so shuffle draws from packaged and user files alike and leaves
    // none out.
    EXPECT_EQ(Seen.Num(), 4);
}

TEST(MusicPlaylist, AFailedNextLeavesTheStatusOfTheFailure)
{
    FShortPlaylist Playlist(1, 1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.0f, false));
    Playlist.Finish();
    // The file was checked when it was added, but it can disappear later, so a play has to cope
    // with a listed path that leads nowhere.
    std::filesystem::remove(Playlist.Files[1].ToUtf8());
    Controller.PlaylistPlaybackMode = 0;
    // A missing file fails within the call, unlike junk bytes, which fail after the decoding, so
    // no Finish is needed. The usual text for a next track must not be written over the error.
    Controller.PlayNextTrack(false);
    EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
    EXPECT_EQ(StatusOf(Controller), FString("MP3 파일을 읽을 수 없습니다."));
}

// --- auto-advance

TEST(MusicPlaylist, TheEndOfATrackAdvancesOnce)
{
    FShortPlaylist Playlist(1, 1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    // Repeat one keeps the index the same, so the restart has to be recognised by a new audio
    // component.
    Controller.PlaylistPlaybackMode = 1;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(2, 0.0f, false));
    Playlist.Finish();
    const float Duration = Controller.GetTrackDuration();
    // Makes sure that the first advance below has a length above zero and that the track is longer
    // than the 0.1 s window at its end.
    ASSERT_GT(Duration, 0.2f);
    UAudioComponent* First = Playlist.World.GameMode->BackgroundMusicComponent.Get();

    // Before the last 0.1 s nothing happens; at it the track starts again (RepeatOne), exactly once.
    Playlist.World.Advance(Duration - 0.1f - 0.05f, 0.01f);
    EXPECT_EQ(Playlist.World.GameMode->BackgroundMusicComponent.Get(), First);
    Playlist.World.Advance(0.08f, 0.01f);
    Playlist.Finish();
    UAudioComponent* Second = Playlist.World.GameMode->BackgroundMusicComponent.Get();
    EXPECT_NE(Second, First);
    EXPECT_EQ(Controller.ActivePlaylistIndex, 2);
    EXPECT_EQ(StatusOf(Controller), FString("재생 방식에 따라 track1을(를) 재생합니다."));
    // A position this near the start fits one restart within the short time since the window was
    // reached.
    EXPECT_LT(Controller.GetPlaybackPosition(), 0.1f);
}

TEST(MusicPlaylist, AFailedAdvanceLeavesTheTrackSilentAtItsEnd)
{
    FShortPlaylist Playlist(1, 1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    Controller.PlaylistPlaybackMode = 0;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.0f, false));
    Playlist.Finish();
    // Sequential goes to the user file next, which is gone by then.
    std::filesystem::remove(Playlist.Files[1].ToUtf8());
    UAudioComponent* Playing = Playlist.World.GameMode->BackgroundMusicComponent.Get();
    // Two seconds run well past the end of this short track, so many frames pass after the failed
    // attempt.
    Playlist.World.Advance(2.0);
    EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
    // The attempt disarms the advance and the failure does not arm it again, so the missing file
    // is not tried anew on each of those frames.
    EXPECT_FALSE(Controller.bPlaylistAutoAdvanceArmed);
    EXPECT_EQ(Playlist.World.GameMode->BackgroundMusicComponent.Get(), Playing);
    // The position stops at the duration and does not count on past it.
    EXPECT_FLOAT_EQ(Controller.GetPlaybackPosition(), Controller.GetTrackDuration());
    EXPECT_EQ(StatusOf(Controller), FString("MP3 파일을 읽을 수 없습니다."));
}

TEST(MusicPlaylist, ATrackOfATenthOfASecondOrLessNeverAdvances)
{
    // Three MPEG frames make a track that lies wholly inside the 0.1 s end window. If such a track
    // could advance, it would do so from its first frame and run through the list without a break.
    FShortPlaylist Playlist(1, 0, 3);
    ACorvanePlayerController& Controller = Playlist.Controller;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.0f, false));
    Playlist.Finish();
    ASSERT_LE(Controller.GetTrackDuration(), 0.1f);
    Playlist.World.Advance(1.0);
    EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
    // Still armed after a second, well past the end: no advance was even attempted, as an attempt
    // would have cleared this.
    EXPECT_TRUE(Controller.bPlaylistAutoAdvanceArmed);
}

TEST(MusicPlaylist, APausedTrackDoesNotAdvance)
{
    FShortPlaylist Playlist(1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.3f, true));
    Playlist.Finish();
    // The seek puts the position inside the end window, where a playing track would be due to
    // advance; here the track stays paused.
    Controller.SeekPlaylist(Controller.GetTrackDuration());
    Playlist.World.Advance(0.5);
    EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
}

// --- dialog

TEST(MusicPlaylist, TheDialogAddsEveryPickedFileAndPlaysTheFirstNewOne)
{
    FShortPlaylist Playlist(1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    const FString A = Playlist.Folder.Write("a.mp3", CutMp3(8, 2));
    const FString B = Playlist.Folder.Write("b.mp3", CutMp3(8, 3));
    const FString C = Playlist.Folder.Write("c.mp3", CutMp3(8, 4));
    // A takes entry 2, after the default and the packaged track. B and C will follow as 3 and 4.
    ASSERT_TRUE(Controller.AddMp3ToPlaylist(A, false));
    Controller.LastPlaylistDialogFolder = FString("/music/last");
    // The answer mixes a file already listed, two new ones and a name with the wrong extension, so
    // one refused file must not stop the others from being added.
    FScriptedDialog Dialog(Picked({A, B, C, Playlist.Folder.File("d.txt")}));

    Controller.OpenPlaylistFileDialog();
    // The dialog is answered inside the call above, but the file it starts still has to be decoded
    // before the index and the status are final.
    Playlist.Finish();
    ASSERT_EQ(Dialog.Requests.Num(), 1);
    const FOpenFileDialogParams& Request = Dialog.Requests[0];
    EXPECT_EQ(Request.Title, FString("Add MP3 files to playlist"));
    // The dialog opens in the folder remembered before the call; the accepted files then replace
    // it, as the last check shows.
    EXPECT_EQ(Request.InitialFolder, FString("/music/last"));
    EXPECT_TRUE(Request.bMultiple);
    ASSERT_EQ(Request.Filters.Num(), 2);
    EXPECT_EQ(Request.Filters[0].Description, FString("MP3 Audio (*.mp3)"));
    EXPECT_EQ(Request.Filters[0].Patterns, TArray<FString>{FString("*.mp3")});
    EXPECT_EQ(Request.Filters[1].Description, FString("All Files (*.*)"));

    // The panel opens for the dialog; A was there already, so B is the first new file.
    EXPECT_TRUE(Controller.bPlaylistPanelOpen);
    EXPECT_EQ(Controller.PlaylistMp3Files, (TArray<FString>{A, B, C}));
    EXPECT_EQ(Controller.ActivePlaylistIndex, 3);
    EXPECT_FALSE(Controller.IsPlaylistPaused());
    EXPECT_NEAR(Controller.GetPlaybackPosition(), 0.0f, 1e-4f);
    // The play speaks last, so its message replaces those about the duplicate A and the refused
    // text file.
    EXPECT_EQ(StatusOf(Controller), FString("b을(를) 재생합니다."));
    EXPECT_EQ(Controller.LastPlaylistDialogFolder, Playlist.Folder.Folder());
}

TEST(MusicPlaylist, ADialogThatAddsNothingNewPlaysNothing)
{
    FShortPlaylist Playlist(1, 1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    ASSERT_TRUE(Controller.PlayPlaylistTrack(1, 0.0f, false));
    Playlist.Finish();
    const struct
    {
        const char* Name;
        // A duplicate leaves its own message in place because no play follows it. A cancelled
        // dialog changes nothing, not even the status. A failed one gives a general message and
        // does not show the reason, here "no display".
        FOpenFileDialogResult Answer;
        FString Status;
    } Cases[] = {
        {"only a duplicate", Picked({Playlist.Files[1]}), FString("track1은(는) 이미 재생목록에 있습니다.")},
        {"cancelled", FOpenFileDialogResult{EFileDialogOutcome::Cancelled, {}, FString()}, FString("before")},
        {"failed", FOpenFileDialogResult{EFileDialogOutcome::Failed, {}, FString("no display")}, FString("MP3 파일 선택 창을 열지 못했습니다.")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Controller.PlaylistStatusText = FText::FromString(FString("before"));
        // Lives for one pass of the loop, so the handler of one case is gone before the next one
        // installs its own.
        FScriptedDialog Dialog(Case.Answer);
        Controller.OpenPlaylistFileDialog();
        EXPECT_EQ(Controller.PlaylistMp3Files.Num(), 1);
        // The track already playing keeps its index in all three cases.
        EXPECT_EQ(Controller.ActivePlaylistIndex, 1);
        EXPECT_EQ(StatusOf(Controller), Case.Status);
    }
}

TEST(MusicPlaylist, WithoutACharacterTheDialogDoesNotOpen)
{
    FMusicWorldOptions Options;
    Options.bSpawnCharacter = false;
    // The options come last in the constructor, so the defaults of no user files and twelve frames
    // are written out.
    FShortPlaylist Playlist(1, 0, 12, Options);
    FScriptedDialog Dialog(Picked({Playlist.Files[0]}));
    Playlist.Controller.OpenPlaylistFileDialog();
    // Answering with a usable file would not help: the refusal comes before the dialog is asked
    // for, and the panel stays closed as well.
    EXPECT_TRUE(Dialog.Requests.IsEmpty());
    EXPECT_FALSE(Playlist.Controller.bPlaylistPanelOpen);
    EXPECT_EQ(StatusOf(Playlist.Controller), FString("재생목록을 열 수 없습니다."));
}

// --- restore

TEST(MusicPlaylist, ARestoreRebuildsTheUserFilesAndOpensTheSavedTrack)
{
    const struct
    {
        const char* Name;
        // Files[0] is the packaged track, so 1 to 4 mean u1 to u4, of which u3 has bytes that do
        // not decode. Saved entries are numbered from 2 in the playlist, after the default and the
        // packaged track.
        TArray<int32> SavedFiles;   // indices into the playlist's files, user part only
        TArray<int32> RemovedFiles; // deleted before the restore
        // Refers to the list as it was saved. With u1, u2 and u4 saved, 3 means u2; once u1 is
        // gone, u2 moves to entry 2, and the restore must follow the file and not the number.
        int32 Active;
        bool bPaused;
        int32 ExpectedIndex;
        // Files missing from the disk are dropped, but one that only fails to decode stays: u1 and
        // u3 still count as 2 after the fallback to the default.
        int32 ExpectedUserFiles;
        const char* ExpectedStatus; // null: the play message of the expected track
    } Cases[] = {
        {"the saved track", {1, 2}, {}, 3, true, 3, 2, nullptr},
        {"an index past the list clamps to the last entry", {1, 2}, {}, 9, false, 3, 2, nullptr},
        {"a negative index is the default", {1}, {}, -4, false, 0, 1, nullptr},
        {"an earlier file is gone: the saved track still plays", {1, 2, 4}, {1}, 3, false, 2, 2, nullptr},
        {"the saved file is gone: the default opens", {1, 2}, {2}, 3, true, 0, 1, "저장된 MP3 파일을 찾지 못해 기본 음악을 열었습니다."},
        {"the saved file no longer decodes", {1, 3}, {}, 3, false, 0, 2, "저장된 MP3 파일을 찾지 못해 기본 음악을 열었습니다."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FShortPlaylist Playlist(1, 0);
        ACorvanePlayerController& Controller = Playlist.Controller;
        Playlist.Files.Add(Playlist.Folder.Write("u1.mp3", CutMp3(12, 2)));
        Playlist.Files.Add(Playlist.Folder.Write("u2.mp3", CutMp3(12, 3)));
        Playlist.Files.Add(Playlist.Folder.Write("u3.mp3", TArray<uint8>{9, 9, 9}));
        Playlist.Files.Add(Playlist.Folder.Write("u4.mp3", CutMp3(12, 4)));
        // Something else in the list before the restore, which it replaces.
        ASSERT_TRUE(Controller.AddMp3ToPlaylist(Playlist.Folder.Write("old.mp3", CutMp3(5)), false));
        TArray<FString> Saved;
        for (const int32 File : Case.SavedFiles) Saved.Add(Playlist.Files[File]);
        for (const int32 File : Case.RemovedFiles) std::filesystem::remove(Playlist.Files[File].ToUtf8());

        // Mode 7 and volume 250 lie outside their ranges on purpose and must come back as 2 and
        // 100. The position of 0.05 s is early enough to lie inside each of these short tracks.
        Controller.RestorePlaylistState(Saved, Case.Active, 0.05f, Case.bPaused, 7, 250.0f);
        Playlist.Finish();
        EXPECT_EQ(Controller.PlaylistMp3Files.Num(), Case.ExpectedUserFiles);
        EXPECT_EQ(Controller.ActivePlaylistIndex, Case.ExpectedIndex);
        // The saved pause also holds when the default track had to be opened instead.
        EXPECT_EQ(Controller.IsPlaylistPaused(), Case.bPaused);
        EXPECT_EQ(Controller.PlaylistPlaybackMode, 2);
        EXPECT_FLOAT_EQ(Controller.GetPlaylistVolumePercent(), 100.0f);
        const FString Name = Controller.GetPlaylistTrackDisplayName(Case.ExpectedIndex).ToString();
        // The position is printed with one decimal. As a float, 0.05 is slightly more than 0.05,
        // so it rounds up to 0.1.
        const FString Played = Case.bPaused ? FString::Printf("%s: 0.1초에서 일시정지로 열었습니다.", Name) : FString::Printf("%s을(를) 재생합니다.", Name);
        EXPECT_EQ(StatusOf(Controller), Case.ExpectedStatus ? FString(Case.ExpectedStatus) : Played);
        // Checked only where the saved track itself was opened; for the fallback to the default,
        // this test sets no rule about the position.
        if (!Case.ExpectedStatus) EXPECT_NEAR(Controller.GetPlaybackPosition(), 0.05f, 0.01f);
    }
}

// --- transport

TEST(MusicPlaylist, TransportActionsReportWhatTheyDid)
{
    FShortPlaylist Playlist(1);
    ACorvanePlayerController& Controller = Playlist.Controller;
    // The default track is used because the seeks below reach 10 s, far beyond the length of the
    // short files.
    ASSERT_TRUE(Controller.PlayPlaylistTrack(0, 0.0f, false));

    Controller.SeekPlaylist(5.0f);
    EXPECT_EQ(StatusOf(Controller), FString("5.0초 위치로 이동했습니다."));
    // Ten seconds back from 5 would be -5; the target is held at 0, and the status reports the
    // place reached, not the one asked for.
    Controller.SeekPlaylistRelative(-10.0f);
    EXPECT_EQ(StatusOf(Controller), FString("0.0초 위치로 이동했습니다."));
    Controller.SeekPlaylistRelative(10.0f);
    EXPECT_NEAR(Controller.GetPlaybackPosition(), 10.0f, 1e-4f);

    // No earlier call paused the track, so the toggle leads to a pause; the explicit false that
    // follows then starts it again.
    Controller.TogglePlaylistPaused();
    EXPECT_TRUE(Controller.IsPlaylistPaused());
    EXPECT_EQ(StatusOf(Controller), FString("재생을 일시정지했습니다."));
    Controller.SetPlaylistPaused(false);
    EXPECT_EQ(StatusOf(Controller), FString("재생을 시작했습니다."));

    const struct
    {
        int32 Mode;
        int32 Stored;
        const char* Status;
    } Modes[] = {{7, 2, "재생 방식: 랜덤 재생"}, {-1, 0, "재생 방식: 순차 재생"}, {1, 1, "재생 방식: 한 곡 반복"}};
    // A mode above the range becomes the highest, 2, and one below it becomes 0. The status is
    // made from the stored value, so it names a real mode in each case.
    for (const auto& Case : Modes)
    {
        Controller.SetPlaylistPlaybackMode(Case.Mode);
        EXPECT_EQ(Controller.PlaylistPlaybackMode, Case.Stored);
        EXPECT_EQ(StatusOf(Controller), FString(Case.Status));
    }

    Controller.SetPlaylistVolume(37.0f);
    EXPECT_EQ(StatusOf(Controller), FString("볼륨: 37%"));
    // The message, too, must show the limited value of 100 and not the 180 that was passed in.
    Controller.SetPlaylistVolume(180.0f);
    EXPECT_EQ(StatusOf(Controller), FString("볼륨: 100%"));
    EXPECT_FLOAT_EQ(Controller.GetPlaylistVolumePercent(), 100.0f);
}

TEST(MusicPlaylist, WithoutAGameModeEveryOperationHoldsStill)
{
    FMusicWorldOptions Options;
    // The controller plays its music through the game mode, so without one each call has to find
    // nothing to act on and return without a crash.
    Options.bSpawnGameMode = false;
    FMusicWorld World(Options);
    World.Start();
    ACorvanePlayerController& Controller = *World.Controller();
    EXPECT_FALSE(Controller.PlayPlaylistTrack(0, 0.0f, false));
    EXPECT_EQ(StatusOf(Controller), FString("선택한 음악을 재생할 수 없습니다."));
    // With nothing to play, the state reads as paused, the times as zero and the volume as full,
    // which gives the panel values it can display.
    EXPECT_TRUE(Controller.IsPlaylistPaused());
    EXPECT_FLOAT_EQ(Controller.GetTrackDuration(), 0.0f);
    EXPECT_FLOAT_EQ(Controller.GetPlaybackPosition(), 0.0f);
    EXPECT_FLOAT_EQ(Controller.GetPlaylistVolumePercent(), 100.0f);
    Controller.SetPlaylistVolume(20.0f);
    Controller.SeekPlaylist(3.0f);
    Controller.SetPlaylistPaused(false);
    // A next track has nothing to play on either, so the status still holds the refusal; the 20
    // percent asked for above is not kept, and the volume reads 100 as before.
    Controller.PlayNextTrack(false);
    EXPECT_EQ(StatusOf(Controller), FString("선택한 음악을 재생할 수 없습니다."));
    EXPECT_FLOAT_EQ(Controller.GetPlaylistVolumePercent(), 100.0f);
}

// --- panel toggle

TEST(MusicPlaylist, ThePlaylistKeyOpensAndClosesThePanelAboveTheOthers)
{
    // Built before the world so that a viewport is ready when the key opens the panel, and torn
    // down after it.
    FWidgetDriver Driver;
    FMusicWorld World;
    World.Start();
    ACorvanePlayerController& Controller = *World.Controller();
    World.Frame.Input->Tap(EKeys::F7);
    ASSERT_TRUE(Controller.bPlaylistPanelOpen);
    UCorvanePlaylistWidget* Panel = Controller.PlaylistPanel.Get();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->IsInViewport());
    // The last widget in the viewport's list lies on top of the others.
    EXPECT_EQ(Driver.Viewport().GetViewportWidgets().Last(), Panel->GetCachedWidget());
    EXPECT_EQ(Panel->TrackRowCount, 10);

    // The same key closes the panel. It leaves the viewport, but the controller keeps the object,
    // so the pointer taken above remains usable.
    World.Frame.Input->Tap(EKeys::F7);
    EXPECT_FALSE(Controller.bPlaylistPanelOpen);
    EXPECT_FALSE(Panel->IsInViewport());
    EXPECT_EQ(Controller.PlaylistPanel.Get(), Panel);
    // Closing a panel that is already closed must do nothing.
    Controller.ClosePlaylistPanel();
    EXPECT_FALSE(Controller.bPlaylistPanelOpen);

    Controller.TogglePlaylistPanel();
    // Opening again shows the object made the first time; no second panel is created.
    EXPECT_EQ(Controller.PlaylistPanel.Get(), Panel);
    EXPECT_TRUE(Panel->IsInViewport());
}
