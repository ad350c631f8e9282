/*
 * Derives the project's directories and does path arithmetic on strings, with a few queries that
 * ask the file system. Content and its config directory hang off the project directory, logs and
 * generated config off the saved directory, so moving either root moves what lies below it. The
 * two roots are worked out anew on each call from the environment, the command line and the two
 * stored settings. Directories from outside pass through ConvertRelativePathToFull, which
 * normalises separators, prepends a base and collapses "." and "..".
 */
#include "Core/Paths.h"

#include "Core/CommandLine.h"
#include "Core/Parse.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace
{
// Set by the launcher and by tests before other threads start.
struct FPathSettings
{
    FString ProjectDir;
    FString SavedDirOverride;
};

FPathSettings& Settings()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    // Access takes no lock, which is why the setters must run before other threads start.
    static FPathSettings Instance;
    return Instance;
}

FString EnvironmentValue(const char* Name)
{
    // An unset variable and one set to nothing both come back empty, so callers need only test
    // IsEmpty().
    const char* Value = std::getenv(Name);
    return Value ? FString(Value) : FString();
}

FString HomeDir()
{
    const FString Home = EnvironmentValue("HOME");
    if (!Home.IsEmpty()) return Home;
    // Without HOME the password database decides; getpwuid gives null for a user id that has no
    // entry.
    const passwd* Entry = getpwuid(getuid());
    return Entry && Entry->pw_dir ? FString(Entry->pw_dir) : FString("/tmp");
}

FString WorkingDir()
{
    // The error_code overload does not throw when the working directory has been deleted; "/"
    // stands in for it.
    std::error_code Error;
    const std::filesystem::path Current = std::filesystem::current_path(Error);
    return Error ? FString("/") : FString(Current.string());
}

bool IsSeparator(TCHAR Unit) { return Unit == u'/' || Unit == u'\\'; }

int32 LastSeparator(const FString& Path)
{
    for (int32 Index = Path.Len() - 1; Index >= 0; --Index)
        if (IsSeparator(Path[Index])) return Index;
    return INDEX_NONE;
}

// Index of the dot that starts the file name's extension, or INDEX_NONE.
int32 ExtensionDot(const FString& Path)
{
    // Stopping at a separator keeps dots in directory names out: "/a.b/c" has no extension.
    for (int32 Index = Path.Len() - 1; Index >= 0 && !IsSeparator(Path[Index]); --Index)
        if (Path[Index] == u'.') return Index;
    return INDEX_NONE;
}

// Keeps at least one character, so "/" stays the root instead of becoming an empty, relative path.
FString WithoutTrailingSeparators(FString Path)
{
    while (Path.Len() > 1 && IsSeparator(Path[Path.Len() - 1])) Path = Path.LeftChop(1);
    return Path;
}

FString AsFullDir(const FString& Directory)
{
    return WithoutTrailingSeparators(FPaths::ConvertRelativePathToFull(Directory));
}
} // namespace

// The environment beats SetProjectDir, and the working directory is the last resort.
FString FPaths::ProjectDir()
{
    const FString FromEnvironment = EnvironmentValue("VASTREL_PROJECT_DIR");
    if (!FromEnvironment.IsEmpty()) return AsFullDir(FromEnvironment);
    if (!Settings().ProjectDir.IsEmpty()) return Settings().ProjectDir;
    return WorkingDir();
}

void FPaths::SetProjectDir(const FString& Directory)
{
    // A relative directory is resolved now, so a later change of working directory does not move
    // it. An empty one clears the setting.
    Settings().ProjectDir = Directory.IsEmpty() ? FString() : AsFullDir(Directory);
}

FString FPaths::ProjectContentDir() { return Combine(ProjectDir(), "Content"); }

FString FPaths::ProjectConfigDir() { return Combine(ProjectContentDir(), "Config"); }

// The first source that yields a directory wins: override, command line, XDG_DATA_HOME, then the
// home directory.
FString FPaths::ProjectSavedDir()
{
    if (!Settings().SavedDirOverride.IsEmpty()) return Settings().SavedDirOverride;
    FString FromCommandLine;
    if (FParse::Value(FCommandLine::Get(), "SavedDir=", FromCommandLine, false) && !FromCommandLine.IsEmpty())
        return AsFullDir(FromCommandLine);
    const FString DataHome = EnvironmentValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored rather than resolved against the working directory.
    if (!DataHome.IsEmpty() && !IsRelative(DataHome)) return Combine(AsFullDir(DataHome), "Vastrel", "Saved");
    return Combine(AsFullDir(HomeDir()), ".local/share/Vastrel/Saved");
}

void FPaths::SetSavedDirOverride(const FString& Directory)
{
    Settings().SavedDirOverride = Directory.IsEmpty() ? FString() : AsFullDir(Directory);
}

FString FPaths::ProjectLogDir() { return Combine(ProjectSavedDir(), "Logs"); }

FString FPaths::GeneratedConfigDir() { return Combine(ProjectSavedDir(), "Config"); }

// Right is always placed below Left, even when it starts with a separator: "/a/" and "/b" give
// "/a/b". If one side is empty, the other comes back unchanged.
FString FPaths::CombineTwo(const FString& Left, const FString& Right)
{
    if (Left.IsEmpty()) return Right;
    if (Right.IsEmpty()) return Left;
    int32 Skip = 0;
    while (Skip < Right.Len() && IsSeparator(Right[Skip])) ++Skip;
    const FString Head = WithoutTrailingSeparators(Left);
    // Head still ends in a separator only when it is a bare root, and then "/" and "b" must give
    // "/b", not "//b".
    return (IsSeparator(Head[Head.Len() - 1]) ? Head : Head + "/") + Right.RightChop(Skip);
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
    const int32 Dot = ExtensionDot(Path);
    // A trailing dot ("file.") is no extension.
    if (Dot == INDEX_NONE || Dot == Path.Len() - 1) return FString();
    return Path.RightChop(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
    // The extension goes first, then the directory: "a/b.tar.gz" becomes "a/b.tar", then "b.tar".
    const int32 Dot = ExtensionDot(Path);
    const FString WithoutExtension = Dot == INDEX_NONE ? Path : Path.Left(Dot);
    return bRemovePath ? GetCleanFilename(WithoutExtension) : WithoutExtension;
}

FString FPaths::GetCleanFilename(const FString& Path)
{
    // Relies on INDEX_NONE being -1: without a separator nothing is chopped and the whole path is
    // the name.
    return Path.RightChop(LastSeparator(Path) + 1);
}

FString FPaths::GetPath(const FString& Path)
{
    const int32 Separator = LastSeparator(Path);
    if (Separator == INDEX_NONE) return FString();
    // The root keeps its separator, so "/file" gives "/", while "a/b" gives "a".
    return Separator == 0 ? Path.Left(1) : Path.Left(Separator);
}

FString FPaths::ChangeExtension(const FString& Path, const FString& NewExtension)
{
    // Unlike GetExtension, this counts a trailing dot, so "file." with "png" becomes "file.png"
    // and not "file..png".
    const int32 Dot = ExtensionDot(Path);
    const FString Stem = Dot == INDEX_NONE ? Path : Path.Left(Dot);
    if (NewExtension.IsEmpty()) return Stem;
    return Stem + (NewExtension.StartsWith(".") ? NewExtension : "." + NewExtension);
}

FString FPaths::NormalizeFilename(const FString& Path)
{
    return Path.Replace("\\", "/", ESearchCase::CaseSensitive);
}

// Resolves "." and ".." by text alone, using Kept as a stack: for "a/./b/../c" it pushes a and b,
// pops b and pushes c, giving "a/c". When ".." finds the stack empty, as in "../x", it returns
// false and leaves InOutPath untouched.
bool FPaths::CollapseRelativeDirectories(FString& InOutPath)
{
    const FString Path = NormalizeFilename(InOutPath);
    TArray<FString> Parts;
    Path.ParseIntoArray(Parts, "/");
    TArray<FString> Kept;
    for (const FString& Part : Parts)
    {
        if (Part == ".") continue;
        if (Part != "..")
        {
            Kept.Add(Part);
            continue;
        }
        if (Kept.IsEmpty()) return false;
        Kept.Pop();
    }
    InOutPath = (IsRelative(Path) ? FString() : FString("/")) + FString::Join(Kept, "/");
    return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& Path, const FString& BasePath)
{
    const FString Normalized = NormalizeFilename(Path);
    FString Full = IsRelative(Normalized) ? Combine(BasePath.IsEmpty() ? WorkingDir() : NormalizeFilename(BasePath), Normalized) : Normalized;
    // The result may be ignored: on failure Full simply keeps its uncollapsed form.
    CollapseRelativeDirectories(Full);
    return Full;
}

bool FPaths::IsRelative(const FString& Path)
{
    // The empty test also guards Path[0].
    return Path.IsEmpty() || !IsSeparator(Path[0]);
}

bool FPaths::IsSamePath(const FString& A, const FString& B)
{
    return ConvertRelativePathToFull(A) == ConvertRelativePathToFull(B);
}

// Compares resolved paths, so symbolic links are followed; weakly_canonical also accepts a path
// whose last parts do not exist yet. The folder itself does not count as inside, and a file system
// error gives false.
bool FPaths::IsInsideFolder(const FString& Path, const FString& Folder)
{
    std::error_code Error;
    const std::string Root = std::filesystem::weakly_canonical(std::filesystem::path(ConvertRelativePathToFull(Folder).ToUtf8()), Error).generic_string();
    if (Error || Root.empty()) return false;
    const std::string Resolved = std::filesystem::weakly_canonical(std::filesystem::path(ConvertRelativePathToFull(Path).ToUtf8()), Error).generic_string();
    if (Error) return false;
    // The closing slash keeps "/database" from passing as inside "/data"; the root already has
    // one.
    const std::string Prefix = Root.back() == '/' ? Root : Root + "/";
    return Resolved.size() > Prefix.size() && Resolved.compare(0, Prefix.size(), Prefix) == 0;
}

bool FPaths::IsSameFile(const FString& A, const FString& B)
{
    // Equal text settles it without touching the disk, so this also works for files that do not
    // exist. Otherwise equivalent() recognises two names of one file, such as links, and gives
    // false on an error.
    if (IsSamePath(A, B)) return true;
    std::error_code Error;
    return std::filesystem::equivalent(std::filesystem::path(NormalizeFilename(A).ToUtf8()), std::filesystem::path(NormalizeFilename(B).ToUtf8()), Error);
}

bool FPaths::AddUniqueFile(TArray<FString>& Files, const FString& File)
{
    // Compares File with the listed ones in turn, possibly asking the file system for each; the
    // spelling added first is the one that stays.
    if (Files.ContainsByPredicate([&File](const FString& Listed) { return IsSameFile(Listed, File); })) return false;
    Files.Add(File);
    return true;
}

bool FPaths::FileExists(const FString& Path)
{
    std::error_code Error;
    return std::filesystem::is_regular_file(std::filesystem::path(Path.ToUtf8()), Error);
}

bool FPaths::DirectoryExists(const FString& Path)
{
    std::error_code Error;
    return std::filesystem::is_directory(std::filesystem::path(Path.ToUtf8()), Error);
}
