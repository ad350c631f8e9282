/*
 * Checks FPaths from two sides: pure text work such as splitting, joining and collapsing, and
 * lookups that depend on environment variables, the command line or the disk. The text tests walk
 * tables of literals in which each row stands alone. The lookup tests change process-wide state,
 * so they undo it, variables through a scope guard and the saved or project folder by setting an
 * empty string at the end. Tests that need real files work inside an FScopedTempDir, which removes
 * them afterwards.
 */
#include "Core/CommandLine.h"
#include "Core/Paths.h"
#include "ScopedTempDir.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <string>

namespace
{
// Sets an environment variable for one scope and puts the old value back.
class FScopedEnvironment
{
public:
    // A null Value removes the variable for the scope, which is not the same as setting it to an
    // empty string. InName is kept as a bare pointer, so it must outlive the object, as a string
    // literal does.
    FScopedEnvironment(const char* InName, const char* Value) : Name(InName)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the environment changes.
        if (const char* Old = std::getenv(Name)) Previous = Old;
        if (Value) setenv(Name, Value, 1);
        else unsetenv(Name);
    }
    ~FScopedEnvironment()
    {
        // No stored value means the variable did not exist before, so it is removed again instead
        // of being left behind empty.
        if (Previous) setenv(Name, Previous->c_str(), 1);
        else unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Previous;
};
} // namespace

TEST(PathsTest, SplittingHelpers)
{
    struct FCase
    {
        const char* Path;
        const char* Extension;
        const char* Base;
        const char* BaseKeepingPath;
        const char* Clean;
        const char* Folder;
    };
    // Only the last dot of the file name counts: "a/b/c.tar.gz" gives extension "gz" and base
    // "c.tar", while the dot in "dir.v2/file" belongs to the folder and gives no extension. A
    // trailing slash means an empty file name, and a backslash separates folders as a slash does.
    const FCase Cases[] = {
        {"/a/b/c.png", "png", "c", "/a/b/c", "c.png", "/a/b"},
        {"a/b/c.tar.gz", "gz", "c.tar", "a/b/c.tar", "c.tar.gz", "a/b"},
        {"dir.v2/file", "", "file", "dir.v2/file", "file", "dir.v2"},
        {"file.", "", "file", "file", "file.", ""},
        {"/root.txt", "txt", "root", "/root", "root.txt", "/"},
        {"C:\\Users\\사용자\\모델.glb", "glb", "모델", "C:\\Users\\사용자\\모델", "모델.glb", "C:\\Users\\사용자"},
        {"a/b/", "", "", "a/b/", "", "a/b"},
        {"", "", "", "", "", ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        const FString Path(Case.Path);
        EXPECT_EQ(FPaths::GetExtension(Path), FString(Case.Extension));
        // The dot is added only when there is an extension, so "file." yields an empty string here
        // and not ".".
        EXPECT_EQ(FPaths::GetExtension(Path, true), FString(*Case.Extension ? "." : "") + Case.Extension);
        EXPECT_EQ(FPaths::GetBaseFilename(Path), FString(Case.Base));
        EXPECT_EQ(FPaths::GetBaseFilename(Path, false), FString(Case.BaseKeepingPath));
        EXPECT_EQ(FPaths::GetCleanFilename(Path), FString(Case.Clean));
        EXPECT_EQ(FPaths::GetPath(Path), FString(Case.Folder));
    }
}

TEST(PathsTest, JoiningAndChangingExtensions)
{
    EXPECT_EQ(FPaths::Combine("/saved/", "/TrimbalVerify", "Corvane_Idle.png"), FString("/saved/TrimbalVerify/Corvane_Idle.png"));
    // An empty piece adds no slash of its own, and the double slash after "b" shrinks to one.
    EXPECT_EQ(FPaths::Combine("a", "", "b//", "c"), FString("a/b/c"));
    EXPECT_EQ(FPaths::Combine("", "b"), FString("b"));
    EXPECT_EQ(FPaths::Combine("/", "etc"), FString("/etc"));
    EXPECT_EQ(FPaths::Combine(FString("한글"), FString("폴더")), FString("한글/폴더"));

    struct FCase
    {
        const char* Path;
        const char* Extension;
        const char* Expected;
    };
    // The new extension may come with or without its dot. In "a.d/b" the dot is in the folder, so
    // ".png" is appended, and an empty extension takes off only the last one: "b.tar.gz" becomes
    // "b.tar".
    const FCase Cases[] = {
        {"a/b.glb", "png", "a/b.png"},
        {"a/b.glb", ".png", "a/b.png"},
        {"a/b", "png", "a/b.png"},
        {"a.d/b", "png", "a.d/b.png"},
        {"a/b.tar.gz", "", "a/b.tar"},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FPaths::ChangeExtension(Case.Path, Case.Extension), FString(Case.Expected)) << Case.Path;
}

TEST(PathsTest, CollapsingAndFullPaths)
{
    struct FCase
    {
        const char* Path;
        bool bCollapses;
        const char* Expected;
    };
    // A ".." with nothing left to remove makes the call return false and leave the text alone. In
    // "/a/../.." the first ".." could remove "a" but the second would climb above the root, so the
    // path is not even half collapsed.
    const FCase Cases[] = {
        {"/a/./b/../c", true, "/a/c"},
        {"a//b/./", true, "a/b"},
        {"a\\b\\..\\c", true, "a/c"},
        {"a/..", true, ""},
        {"../a", false, "../a"},
        {"/a/../..", false, "/a/../.."},
        {"/", true, "/"},
    };
    for (const FCase& Case : Cases)
    {
        // The call edits its argument in place, so each row works on its own copy.
        FString Path(Case.Path);
        EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapses) << Case.Path;
        EXPECT_EQ(Path, FString(Case.Expected)) << Case.Path;
    }

    // The relative path is put after the base and then collapsed: "/a/b/../c/./d" becomes
    // "/a/c/d". A path that is already absolute ignores the base.
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("../c/./d", "/a/b"), FString("/a/c/d"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("/x/y", "/a/b"), FString("/x/y"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("x"), FString(std::filesystem::current_path().string()) + "/x");
    EXPECT_TRUE(FPaths::IsRelative("a/b"));
    EXPECT_FALSE(FPaths::IsRelative("/a/b"));
    EXPECT_TRUE(FPaths::IsSamePath("/a/b/../c/", "/a/c"));
    EXPECT_FALSE(FPaths::IsSamePath("/a/C", "/a/c"));
    EXPECT_EQ(FPaths::NormalizeFilename("C:\\a\\b.png"), FString("C:/a/b.png"));
}

TEST(PathsTest, SavedDirComesFromOverrideCommandLineOrXdg)
{
    // HOME is fixed so that the rows ending in the default folder have a known result on every
    // machine.
    const FScopedEnvironment Home("HOME", "/home/tester");
    struct FCase
    {
        const char* Override;
        const char* CommandLine;
        const char* DataHome;
        const char* Expected;
    };
    // The rows go down the order of precedence: override, then -SavedDir, then XDG_DATA_HOME, then
    // the folder under HOME. A relative XDG_DATA_HOME is passed over, and a quoted -SavedDir may
    // hold spaces.
    const FCase Cases[] = {
        {"/tmp/override", "-SavedDir=/tmp/cli", "/xdg", "/tmp/override"},
        {"", "Map -SavedDir=\"/tmp/with space/\" -nullrhi", "/xdg", "/tmp/with space"},
        {"", "-SavedDir=/a/b/../c", nullptr, "/a/c"},
        {"", "-nullrhi", "/xdg/data", "/xdg/data/Vastrel/Saved"},
        {"", "-nullrhi", "relative/data", "/home/tester/.local/share/Vastrel/Saved"},
        {"", "", nullptr, "/home/tester/.local/share/Vastrel/Saved"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Expected);
        const FScopedEnvironment DataHome("XDG_DATA_HOME", Case.DataHome);
        FPaths::SetSavedDirOverride(Case.Override);
        FCommandLine::Set(FString(Case.CommandLine));
        EXPECT_EQ(FPaths::ProjectSavedDir(), FString(Case.Expected));
        EXPECT_EQ(FPaths::ProjectLogDir(), FString(Case.Expected) + "/Logs");
        EXPECT_EQ(FPaths::GeneratedConfigDir(), FString(Case.Expected) + "/Config");
    }
    // Both settings outlive the test, so without these two calls later tests in the same process
    // would see the last row.
    FPaths::SetSavedDirOverride(FString());
    FCommandLine::Set(FString());
}

TEST(PathsTest, ProjectDirPrefersTheEnvironment)
{
    FPaths::SetProjectDir("/opt/vastrel/");
    {
        const FScopedEnvironment Project("VASTREL_PROJECT_DIR", "/srv/project/");
        EXPECT_EQ(FPaths::ProjectDir(), FString("/srv/project"));
        EXPECT_EQ(FPaths::ProjectContentDir(), FString("/srv/project/Content"));
        EXPECT_EQ(FPaths::ProjectConfigDir(), FString("/srv/project/Content/Config"));
    }
    {
        // Passing null hides a value the caller's environment may hold, so the folder given to
        // SetProjectDir is used.
        const FScopedEnvironment Project("VASTREL_PROJECT_DIR", nullptr);
        EXPECT_EQ(FPaths::ProjectDir(), FString("/opt/vastrel"));
    }
    FPaths::SetProjectDir(FString());
}

TEST(PathsTest, ExistenceQueriesTellFilesFromFolders)
{
    FScopedTempDir Temp;
    std::filesystem::create_directories(Temp.Path("폴더").ToUtf8());
    std::FILE* File = std::fopen(Temp.Path("파일.txt").ToUtf8().c_str(), "w");
    // This must stop the test, since fclose on a null pointer is undefined.
    ASSERT_NE(File, nullptr);
    std::fclose(File);

    EXPECT_TRUE(FPaths::FileExists(Temp.Path("파일.txt")));
    EXPECT_FALSE(FPaths::DirectoryExists(Temp.Path("파일.txt")));
    EXPECT_TRUE(FPaths::DirectoryExists(Temp.Path("폴더")));
    EXPECT_FALSE(FPaths::FileExists(Temp.Path("폴더")));
    EXPECT_FALSE(FPaths::FileExists(Temp.Path("missing")));
    EXPECT_FALSE(FPaths::DirectoryExists(Temp.Path("missing")));
}

// Folder checks compare exact paths after ".", ".." and symbolic links are resolved.
TEST(PathsTest, InsideFolderResolvesDotsAndLinksAndKeepsCase)
{
    FScopedTempDir Temp;
    namespace fs = std::filesystem;
    // "m" differs from "M" only in case and "Mx" merely starts with the same letter, so both catch
    // a check that compares loosely. The file system must tell upper and lower case apart.
    for (const char* Folder : {"M/sub", "m", "Mx"}) fs::create_directories(Temp.Path(Folder).ToUtf8());
    // One link lies inside M and leads out, the other lies outside and leads in. The result has to
    // follow the target, not the place of the link.
    fs::create_directory_symlink(Temp.Path("m").ToUtf8(), Temp.Path("M/out-link").ToUtf8());
    fs::create_directory_symlink(Temp.Path("M/sub").ToUtf8(), Temp.Path("in-link").ToUtf8());
    const FString Folder = Temp.Path("M");
    // None of the x.png files is ever created, so the check must also work for a file that does
    // not exist yet. The folder does not count as being inside itself.
    const struct
    {
        const char* Path;
        bool bInside;
    } Cases[] = {
        {"M/x.png", true},          {"M/sub/../x.png", true},    {"M/./sub/x.png", true},  {"in-link/x.png", true},
        {"M/../m/x.png", false},    {"m/x.png", false},          {"Mx/x.png", false},      {"M", false},
        {"M/out-link/x.png", false}, {"M/sub/../../x.png", false},
    };
    for (const auto& Case : Cases) EXPECT_EQ(FPaths::IsInsideFolder(Temp.Path(Case.Path), Folder), Case.bInside) << Case.Path;
    EXPECT_TRUE(FPaths::IsInsideFolder(Temp.Path("M/x.png"), Folder + "/"));
    EXPECT_TRUE(FPaths::IsInsideFolder(Temp.Path("in-link/x.png"), Temp.Path("M/./sub/..")));
}

// The test runner gives every test process a home of its own: the default saved folder is never the user's.
TEST(PathsTest, TestsNeverReachTheUsersOwnSavedFolder)
{
    // The home folder is read from the user database and not from HOME, because the runner may
    // have changed HOME.
    const passwd* User = getpwuid(getuid());
    ASSERT_NE(User, nullptr);
    FPaths::SetSavedDirOverride(FString());
    const FString Saved = FPaths::ProjectSavedDir();
    // The added slash keeps a sibling such as "/home/ab" from matching the home "/home/a".
    EXPECT_FALSE(Saved.StartsWith(FString(User->pw_dir) + "/", ESearchCase::CaseSensitive)) << Saved.ToUtf8();
    EXPECT_TRUE(Saved.EndsWith(FString("/Vastrel/Saved"))) << Saved.ToUtf8();
}
