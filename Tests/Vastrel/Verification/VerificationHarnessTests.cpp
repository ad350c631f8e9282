// What every verification run shares: the screenshot operation, steps on timers and their weak binding,
// quitting and exit statuses, result lines, the creation run's result file, and the file switches' values.
#include "WorldFixture.h"

#include "Core/CommandLine.h"
#include "Core/ExitRequest.h"
#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Verification/CorvaneVerificationHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
// A fresh saved folder and command line per test; the exit request is cleared on both ends.
class FVerificationTest : public testing::Test
{
protected:
    // Only names the folder and removes any leftover; it is not created here, so a test can prove
    // that the code under test made it, or that it made nothing. The process id separates test
    // programs running at once, the counter separates the tests within one.
    void SetUp() override
    {
        static int32 Counter = 0;
        Saved = std::filesystem::temp_directory_path() / ("VastrelVerifyTests_" + std::to_string(getpid()) + "_" + std::to_string(++Counter));
        std::filesystem::remove_all(Saved);
        FPaths::SetSavedDirOverride(FString(Saved.string().c_str()));
        FExitRequest::Clear();
    }
    // The exit request, command line and saved folder are shared by the whole process, so each is
    // put back for the next test. SetUp does not reset the command line and relies on this.
    void TearDown() override
    {
        FExitRequest::Clear();
        FCommandLine::Set(FString());
        FPaths::SetSavedDirOverride(FString());
        std::filesystem::remove_all(Saved);
    }

    // Reads in binary mode so that line ends and byte-order marks show up in comparisons. A file
    // that cannot be opened gives an empty string, not an error.
    static std::string ReadBytes(const std::filesystem::path& File)
    {
        std::ifstream Stream(File, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Saved;
};

// One recorded request, kept in the order of the calls.
struct FRequestedShot
{
    FString Path;
    bool bWithUI = false;
};

// Stands in for the renderer and records what was asked for; the report says "not written".
class FFakeScreenshots
{
public:
    // The installed function holds this object's address, so the object has to stay in place until
    // the destructor takes the function out again.
    FFakeScreenshots()
    {
        FCorvaneScreenshotService::SetRequestFunction([this](const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone) {
            Requests.Add({Path, bWithUI});
            // Answers within the request itself, so the log line about the unwritten file is
            // already there when a test looks for it.
            OnDone(Path, false);
        });
    }
    ~FFakeScreenshots() { FCorvaneScreenshotService::SetRequestFunction(nullptr); }

    TArray<FRequestedShot> Requests;
};

// An owner with nothing but a lifetime, which is all a step needs from it in these tests.
class UStepOwner : public UObject
{
    VASTREL_CLASS(UStepOwner, UObject)

public:
    UStepOwner() = default;
};
} // namespace

TEST_F(FVerificationTest, ScreenshotGoesToTheVerifyFolderWithTheUIAndKeepsItsName)
{
    FFakeScreenshots Shots;
    FWorldFixture World;
    ACorvanePlayerController* Controller = World.Spawn<ACorvanePlayerController>(FName("PlayerController"));
    const std::filesystem::path Folder = Saved / "TrimbalVerify";
    // Checked beforehand, since the later is_directory check would prove nothing if the folder
    // already existed.
    ASSERT_FALSE(std::filesystem::exists(Folder));

    FScopedLogCapture Log;
    Controller->CaptureVerificationScreenshot(FString("Idle"));
    Controller->CaptureVerificationScreenshot(FString("CameraSmooth"));
    Controller->CaptureVerificationScreenshot(FString("Idle"));

    EXPECT_TRUE(std::filesystem::is_directory(Folder));
    const FString Expected[] = {FString((Folder / "Corvane_Idle.png").string().c_str()), FString((Folder / "Corvane_CameraSmooth.png").string().c_str()),
                                FString((Folder / "Corvane_Idle.png").string().c_str())};
    // Asserted rather than expected: with fewer requests the loop below would index past the end
    // of the array.
    ASSERT_EQ(Shots.Requests.Num(), 3);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // The same name asks for the same file again (the engine replaces it): no running number.
        EXPECT_EQ(Shots.Requests[Index].Path, Expected[Index]);
        EXPECT_TRUE(Shots.Requests[Index].bWithUI);
    }
    // A file the engine could not write is left to the run's checks, but not silently.
    EXPECT_TRUE(Log.Contains(FString("Corvane_Idle.png was not written")));
}

// Two owners get a step each, and one of them is marked as garbage before its delay is over. Small
// ticks then close in on the other's two seconds from below.
TEST_F(FVerificationTest, StepsRunOnceAtTheirDelayAndOnlyWhileTheirOwnerLives)
{
    FWorldFixture World;
    UStepOwner* Kept = NewObject<UStepOwner>(World.Get());
    UStepOwner* Lost = NewObject<UStepOwner>(World.Get());
    int32 KeptRuns = 0;
    int32 LostRuns = 0;
    ArmCorvaneVerifyStep(*World.Get(), *Kept, 2.0f, [&KeptRuns] { ++KeptRuns; });
    ArmCorvaneVerifyStep(*World.Get(), *Lost, 1.0f, [&LostRuns] { ++LostRuns; });
    // Marked after arming, so the step is already waiting when its owner goes. Its delay of 1.0 s
    // passes during the first ticks, which makes the zero count at the end meaningful.
    Lost->MarkAsGarbage();

    World.Tick(0.5f, 3); // 1.5 s
    EXPECT_EQ(KeptRuns, 0);
    World.Tick(0.49f, 1); // 1.99 s
    EXPECT_EQ(KeptRuns, 0);
    World.Tick(0.01f, 1); // 2.0 s
    EXPECT_EQ(KeptRuns, 1);
    // Five more seconds reach 7.0 s. A repeating timer of 2 s would have fired again at 4 and 6
    // and left the count at 3.
    World.Tick(1.0f, 5);
    EXPECT_EQ(KeptRuns, 1);
    EXPECT_EQ(LostRuns, 0);
}

// Quitting shows up as a recorded request, which is why the test can go on and read it. Two ticks
// reach 1.0 s and must leave it unset; the third reaches the 1.5 s delay.
TEST_F(FVerificationTest, TheQuitStepEndsTheProgramWithStatusZeroAtItsDelay)
{
    FWorldFixture World;
    ArmCorvaneQuitStep(*World.Get(), 1.5f);
    World.Tick(0.5f, 2);
    EXPECT_FALSE(FExitRequest::IsRequested());
    World.Tick(0.5f, 1);
    EXPECT_TRUE(FExitRequest::IsRequested());
    EXPECT_EQ(FExitRequest::GetExitCode(), 0);
}

TEST_F(FVerificationTest, ARunQuitsOnlyWithItsQuitSwitch)
{
    struct FCase
    {
        const char* CommandLine;
        bool bQuits;
    };
    // The switch has to match as a whole word: letter case is ignored and either "-" or "/" may
    // lead, but a longer name or an attached "=1" does not count. The run's own switch alone does
    // not quit either.
    const FCase Cases[] = {
        {"", false},
        {"-CorvaneCameraVerify", false},
        {"-CorvaneCameraVerify -CorvaneCameraVerifyQuit", true},
        {"-corvanecameraverifyquit", true},
        {"/CorvaneCameraVerifyQuit", true},
        {"-CorvaneCameraVerifyQuitNow", false},
        {"-CorvaneCameraVerifyQuit=1", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        // A case that quits leaves its request standing, and the next case would then seem to quit
        // as well.
        FExitRequest::Clear();
        FCommandLine::Set(FString(Case.CommandLine));
        EXPECT_EQ(QuitIfCorvaneSwitch("CorvaneCameraVerifyQuit"), Case.bQuits);
        EXPECT_EQ(FExitRequest::IsRequested(), Case.bQuits);
        if (Case.bQuits) EXPECT_EQ(FExitRequest::GetExitCode(), 0);
    }
}

TEST_F(FVerificationTest, ExitStatusesOfThePersistenceRunsReachTheLauncher)
{
    for (const int32 Status : {0, 2, 3})
    {
        SCOPED_TRACE(Status);
        FExitRequest::Clear();
        RequestCorvaneVerifyExitWithStatus(Status);
        EXPECT_TRUE(FExitRequest::IsRequested());
        EXPECT_EQ(FExitRequest::GetExitCode(), Status);
    }
    // The first verdict of a start is the one the process ends with.
    FExitRequest::Clear();
    // The second request arrives while status 3 already stands and must not replace it, so a run's
    // failure status survives an ordinary quit that follows.
    RequestCorvaneVerifyExitWithStatus(3);
    RequestCorvaneVerifyQuit();
    EXPECT_EQ(FExitRequest::GetExitCode(), 3);
}

// A line is built from the "TRIMBAL_" prefix, the run's name, PASS or FAIL, and the fields after
// one blank. With empty fields that blank is left out too, as the BGM case shows.
TEST_F(FVerificationTest, ResultLinesNameTheRunAndTheVerdictAndReachTheLog)
{
    struct FCase
    {
        const char* Run;
        bool bPass;
        const char* Fields;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"CAMERA_SMOOTH_VERIFY", true, "Distance=412.5 Smooth=true", "TRIMBAL_CAMERA_SMOOTH_VERIFY PASS Distance=412.5 Smooth=true"},
        {"CAMERA_SMOOTH_VERIFY", false, "Distance=0.0 Smooth=false", "TRIMBAL_CAMERA_SMOOTH_VERIFY FAIL Distance=0.0 Smooth=false"},
        {"BGM_VERIFY", false, "", "TRIMBAL_BGM_VERIFY FAIL"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(MakeCorvaneVerifyLine(Case.Run, Case.bPass, FString(Case.Fields)), FString(Case.Expected));
    EXPECT_EQ(FString::Printf("Flash=%s Jumped=%s", CorvaneVerifyFlag(true), CorvaneVerifyFlag(false)), FString("Flash=true Jumped=false"));

    FScopedLogCapture Log;
    ReportCorvaneVerifyLine(FString(Cases[0].Expected));
    // Matching from the bracket onwards pins the Display level and shows that nothing stands
    // between the level and the line.
    EXPECT_TRUE(Log.Contains(FString("] Display: TRIMBAL_CAMERA_SMOOTH_VERIFY PASS Distance=412.5 Smooth=true")));
}

// Check hands back the condition it was given and remembers the names of those that failed.
// FailedField is empty while all hold; otherwise it starts with a blank, so it can be appended
// straight to a line's other fields.
TEST_F(FVerificationTest, AFailedVerdictNamesItsFailedCriteriaInOrder)
{
    FCorvaneVerifyChecks AllHold;
    EXPECT_TRUE(AllHold.Check("Forward", true));
    EXPECT_TRUE(AllHold.Passed());
    EXPECT_EQ(AllHold.FailedField(), FString());

    FCorvaneVerifyChecks SomeFail;
    EXPECT_FALSE(SomeFail.Check("RunSpeed", false));
    // A passing criterion between two failing ones, to show that it leaves neither its name nor a
    // spare comma in the list.
    SomeFail.Check("Landing", true);
    SomeFail.Check("JumpHeight", false);
    EXPECT_FALSE(SomeFail.Passed());
    EXPECT_EQ(SomeFail.FailedField(), FString(" Failed=RunSpeed,JumpHeight"));
}

// The refusal is reported with and without the quit switch; the FAIL line must appear both times,
// while the exit request follows the switch alone.
TEST_F(FVerificationTest, ARunThatCannotStartSaysWhyAndQuitsOnItsSwitch)
{
    for (const bool bQuit : {false, true})
    {
        SCOPED_TRACE(bQuit ? "with the quit switch" : "without it");
        FExitRequest::Clear();
        FCommandLine::Set(FString(bQuit ? "-CorvaneVerify -CorvaneVerifyQuit" : "-CorvaneVerify"));
        FScopedLogCapture Log;
        ReportCorvaneVerifyRefusal("CORVANE_VERIFY", FString("NoCharacter"), "CorvaneVerifyQuit");
        EXPECT_TRUE(Log.Contains(FString("] Display: TRIMBAL_CORVANE_VERIFY FAIL Reason=NoCharacter")));
        EXPECT_EQ(FExitRequest::IsRequested(), bQuit);
    }
}

TEST_F(FVerificationTest, CreationResultFileHoldsExactlyTheLine)
{
    const std::filesystem::path Folder = Saved / "results with blanks" / "deeper";
    const std::filesystem::path File = Folder / "creation.txt";
    // The quotes keep the value whole, because the folder's name contains blanks.
    FCommandLine::Set(FString::Printf("-CorvaneCreationVerify -CorvaneCreationVerifyResult=\"%s\"", File.string()));
    // An older, longer file is replaced whole; the folders are made.
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("an older and much longer result line\n"), FString(File.string().c_str())));

    // The comparison below covers the complete file, so a line end added after the text, or a rest
    // of the older content, would fail it.
    EXPECT_TRUE(SaveCorvaneCreationResultLine(FString("TRIMBAL_CREATION_VERIFY PASS Props=3")));
    EXPECT_EQ(ReadBytes(File), "TRIMBAL_CREATION_VERIFY PASS Props=3");

    // Text beyond ASCII stays UTF-8, without a byte-order mark.
    EXPECT_TRUE(SaveCorvaneCreationResultLine(FString("TRIMBAL_CREATION_VERIFY FAIL Name=타빈")));
    // The expected bytes are written as escapes, three for each of the two syllables, so the check
    // does not depend on how the compiler reads this source file.
    EXPECT_EQ(ReadBytes(File), "TRIMBAL_CREATION_VERIFY FAIL Name=\xED\x83\x80\xEB\xB9\x88");
}

// Three ways of having no path: no switches at all, the run's switch without a result switch, and
// a result switch with nothing after the equals sign. Each must return false.
TEST_F(FVerificationTest, CreationResultFileNeedsANamedPath)
{
    for (const char* CommandLine : {"", "-CorvaneCreationVerify", "-CorvaneCreationVerify -CorvaneCreationVerifyResult="})
    {
        SCOPED_TRACE(CommandLine);
        FCommandLine::Set(FString(CommandLine));
        EXPECT_FALSE(SaveCorvaneCreationResultLine(FString("TRIMBAL_CREATION_VERIFY PASS")));
    }
    // SetUp leaves the saved folder uncreated, so its absence shows that the refused calls made
    // nothing there.
    EXPECT_FALSE(std::filesystem::exists(Saved));
}

TEST_F(FVerificationTest, FileSwitchValuesReachTheControllerAlsoWhenEmpty)
{
    struct FCase
    {
        const char* CommandLine;
        const char* Glb;
        const char* FrameImage;
        const char* Playlist;
    };
    // A missing switch and an empty value both end as an empty string. A quoted value loses its
    // quotes but keeps its blank, and an unquoted one ends at the next blank.
    const FCase Cases[] = {
        {"-nullrhi", "", "", ""},
        {"-nullrhi -CorvaneGlbVerifyFile=", "", "", ""},
        {"-nullrhi -CorvaneGlbVerifyFile=\"/tmp/my models/chair.glb\" -CorvaneFrameImageVerifyFile=/tmp/a.png -CorvanePlaylistVerifyFile=song.mp3",
         "/tmp/my models/chair.glb", "/tmp/a.png", "song.mp3"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        FCommandLine::Set(FString(Case.CommandLine));
        // Built anew for each case and only after the command line is set, so the values are in
        // place whenever the controller reads them.
        FWorldFixture World;
        ACorvanePlayerController* Controller = World.Spawn<ACorvanePlayerController>(FName("PlayerController"));
        World->BeginPlay();
        EXPECT_EQ(Controller->GlbVerifyFilePath, FString(Case.Glb));
        EXPECT_EQ(Controller->FrameImageVerifyFilePath, FString(Case.FrameImage));
        EXPECT_EQ(Controller->PlaylistVerifyFilePath, FString(Case.Playlist));
    }
}
