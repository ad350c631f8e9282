// The open-file dialog: the zenity path driven against a stand-in zenity on PATH (a script that records the
// argument vector it received and answers as the real one does), and the test seam that replaces the dialog.
#include "Platform/DesktopPlatform.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A folder holding an executable "zenity" that writes each argument NUL-terminated to args.bin, then acts by
// FAKE_ZENITY_MODE: pick (two paths, one with a blank), cancel, nodisplay, error.
class DesktopDialogTest : public testing::Test
{
protected:
    // PATH is replaced, not extended, so no installed zenity can be found. The script therefore
    // names /bin/sh by its full path and uses nothing but what the shell has built in. The process
    // id in the folder name keeps test processes running side by side apart.
    void SetUp() override
    {
        Folder = fs::temp_directory_path() / ("VastrelDialogTest_" + std::to_string(getpid()));
        fs::create_directories(Folder);
        ArgsFile = Folder / "args.bin";
        std::ofstream Script(Folder / "zenity");
        Script << "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$FAKE_ZENITY_ARGS\"\n"
                  "case \"$FAKE_ZENITY_MODE\" in\n"
                  "  pick) printf '/music/first song.mp3\\n/music/second.MP3\\n' ;;\n"
                  "  cancel) exit 1 ;;\n"
                  "  nodisplay) echo 'cannot open display: :9' >&2; exit 1 ;;\n"
                  "  error) echo 'broken' >&2; exit 255 ;;\n"
                  "esac\n";
        // Closed before it is run: the text has to be flushed, and Linux refuses to execute a file
        // that is still open for writing.
        Script.close();
        fs::permissions(Folder / "zenity", fs::perms::owner_all);
        Path.emplace("PATH", Folder.string().c_str());
        // A display has to be named or the dialog fails before starting zenity. Nothing connects
        // to :9, as the script opens no window.
        Display.emplace("DISPLAY", ":9");
        Wayland.emplace("WAYLAND_DISPLAY", nullptr);
        Args.emplace("FAKE_ZENITY_ARGS", ArgsFile.string().c_str());
    }
    void TearDown() override
    {
        // The other variables stay set until the fixture itself is destroyed, after the folder is
        // gone.
        Mode.reset();
        fs::remove_all(Folder);
    }

    // Emplacing destroys the earlier override before making the new one, so a test may call this
    // repeatedly in a loop.
    void SetMode(const char* Value) { Mode.emplace("FAKE_ZENITY_MODE", Value); }

    // The arguments the stand-in saw, program name excluded; empty when it never ran.
    TArray<FString> ReceivedArguments() const
    {
        // Splitting at NUL keeps an argument that contains a newline, such as the separator
        // option, in one piece. Without the file the loop body does not run.
        TArray<FString> Received;
        std::ifstream File(ArgsFile, std::ios::binary);
        std::string Argument;
        while (std::getline(File, Argument, '\0')) Received.Add(FString(Argument));
        return Received;
    }

    // The title is full of characters a shell would act on. The second filter holds what zenity's
    // own filter syntax cannot carry: a bar in the name, where the bar divides name from patterns,
    // and a blank inside a pattern, where blanks divide patterns.
    static FOpenFileDialogParams Mp3Params(bool bMultiple)
    {
        FOpenFileDialogParams Params;
        Params.Title = FString("Add \"MP3\" files; $(touch pwned) `id` | *");
        Params.InitialFolder = FString("/home/user/My Music");
        Params.Filters.Add({FString("MP3 Audio (*.mp3)"), {FString("*.mp3")}});
        Params.Filters.Add({FString("All | Files"), {FString("*"), FString("bad pattern")}});
        Params.bMultiple = bMultiple;
        return Params;
    }

    fs::path Folder;
    fs::path ArgsFile;
    std::optional<FScopedEnv> Path, Display, Wayland, Args, Mode;
};
} // namespace

TEST(DesktopDialogPatterns, LettersMatchEitherCaseAndEverythingElseStays)
{
    // Digits, wildcards and punctuation get no brackets, and the bytes of the Korean letters must
    // pass through unchanged.
    const struct
    {
        const char* Pattern;
        const char* Expected;
    } Cases[] = {
        {"*.mp3", "*.[mM][pP]3"},
        {"*.GLB", "*.[gG][lL][bB]"},
        {"*", "*"},
        {"photo_??.jpeg", "[pP][hH][oO][tT][oO]_??.[jJ][pP][eE][gG]"},
        {"음악*.mp3", "음악*.[mM][pP]3"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FDesktopPlatform::MakeCaseInsensitivePattern(FString(Case.Pattern)), FString(Case.Expected)) << Case.Pattern;
}

TEST_F(DesktopDialogTest, ZenityGetsEveryArgumentAsOneUntouchedWord)
{
    // Any mode would do, since the script records its arguments before it looks at the mode.
    SetMode("cancel");
    FDesktopPlatform::OpenFileDialog(Mp3Params(true));
    // The order counts as well. The folder gains a trailing slash, which makes zenity open it
    // instead of selecting an entry called "My Music" in its parent. In the last filter the bar
    // has become a slash and the pattern with a blank is dropped.
    const TArray<FString> Expected = {
        FString("--file-selection"),
        FString("--title=Add \"MP3\" files; $(touch pwned) `id` | *"),
        FString("--multiple"),
        FString("--separator=\n"),
        FString("--filename=/home/user/My Music/"),
        FString("--file-filter=MP3 Audio (*.mp3) | *.[mM][pP]3"),
        FString("--file-filter=All / Files | *"),
    };
    EXPECT_EQ(ReceivedArguments(), Expected);
}

TEST_F(DesktopDialogTest, ExitStatusAndOutputDecideTheOutcome)
{
    // "cancel" and "nodisplay" both exit with 1, so only the message on stderr tells a user's
    // cancel from a failure. "pick" prints two paths in either case, and without bMultiple just
    // the first may come back. "silent" matches no branch of the script, which then ends with
    // status 0.
    const struct
    {
        const char* Mode;
        bool bMultiple;
        EFileDialogOutcome Outcome;
        TArray<FString> Files;
    } Cases[] = {
        {"pick", true, EFileDialogOutcome::Picked, {FString("/music/first song.mp3"), FString("/music/second.MP3")}},
        {"pick", false, EFileDialogOutcome::Picked, {FString("/music/first song.mp3")}},
        {"cancel", true, EFileDialogOutcome::Cancelled, {}},
        {"nodisplay", true, EFileDialogOutcome::Failed, {}},
        {"error", false, EFileDialogOutcome::Failed, {}},
        // Exit 0 with nothing printed: nothing was picked.
        {"silent", true, EFileDialogOutcome::Cancelled, {}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Mode);
        SetMode(Case.Mode);
        const FOpenFileDialogResult Result = FDesktopPlatform::OpenFileDialog(Mp3Params(Case.bMultiple));
        EXPECT_EQ(Result.Outcome, Case.Outcome);
        EXPECT_EQ(Result.Files, Case.Files);
        // An error text has to be there exactly when the outcome is Failed.
        EXPECT_EQ(Result.Error.IsEmpty(), Case.Outcome != EFileDialogOutcome::Failed);
    }
}

TEST_F(DesktopDialogTest, WithoutADisplayOrWithoutZenityTheDialogFails)
{
    SetMode("pick");
    {
        // WAYLAND_DISPLAY is already unset by SetUp, so this leaves no display of either kind.
        // Zenity is still on PATH, and the missing argument file proves it was not started.
        FScopedEnv NoDisplay("DISPLAY", nullptr);
        const FOpenFileDialogResult Result = FDesktopPlatform::OpenFileDialog(Mp3Params(false));
        EXPECT_EQ(Result.Outcome, EFileDialogOutcome::Failed);
        EXPECT_TRUE(ReceivedArguments().IsEmpty()) << "zenity ran without a display";
    }
    const fs::path Empty = Folder / "empty";
    fs::create_directories(Empty);
    // DISPLAY is back by now, so the failure can come only from zenity not being found, and the
    // message has to name it.
    FScopedEnv NoZenity("PATH", Empty.string().c_str());
    const FOpenFileDialogResult Result = FDesktopPlatform::OpenFileDialog(Mp3Params(false));
    EXPECT_EQ(Result.Outcome, EFileDialogOutcome::Failed);
    EXPECT_TRUE(Result.Error.Contains(FString("zenity"))) << Result.Error.ToUtf8();
}

TEST(DesktopDialogSeam, AHandlerStandsInForTheUserAndKeepsTheContract)
{
    FOpenFileDialogParams Seen;
    FOpenFileDialogResult Answer;
    // The lambda refers to this test's locals, so changing Answer below changes the next reply
    // without setting the handler again.
    FDesktopPlatform::SetOpenFileDialogHandler([&](const FOpenFileDialogParams& Params) {
        Seen = Params;
        return Answer;
    });
    FOpenFileDialogParams Params;
    Params.Title = FString("Pick");
    Params.bMultiple = false;

    Answer.Outcome = EFileDialogOutcome::Picked;
    // Two files although bMultiple is false: the result has to be cut to the first, as with the
    // real dialog.
    Answer.Files = {FString("/a.mp3"), FString("/b.mp3")};
    FOpenFileDialogResult Result = FDesktopPlatform::OpenFileDialog(Params);
    EXPECT_EQ(Seen.Title, FString("Pick"));
    EXPECT_EQ(Result.Outcome, EFileDialogOutcome::Picked);
    EXPECT_EQ(Result.Files, (TArray<FString>{FString("/a.mp3")}));

    // Picked with no file is a cancel; a cancel carries no files.
    Answer.Files.Empty();
    EXPECT_EQ(FDesktopPlatform::OpenFileDialog(Params).Outcome, EFileDialogOutcome::Cancelled);
    Answer.Outcome = EFileDialogOutcome::Cancelled;
    Answer.Files = {FString("/c.mp3")};
    EXPECT_TRUE(FDesktopPlatform::OpenFileDialog(Params).Files.IsEmpty());

    // Has to happen before Seen and Answer go out of scope, or a later dialog call in this process
    // would use dead references.
    FDesktopPlatform::SetOpenFileDialogHandler(nullptr);
}
