// Project folders and path text helpers. Paths use '/'; folders come back without a trailing '/'.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

class FPaths
{
public:
    // --- project folders
    // $VASTREL_PROJECT_DIR when set, else the folder given to SetProjectDir, else the working folder.
    static FString ProjectDir();
    static void SetProjectDir(const FString& Directory);
    // <Project>/Content, and the authored settings under it, <Project>/Content/Config.
    static FString ProjectContentDir();
    static FString ProjectConfigDir();
    // The first of: the test override, -SavedDir=PATH on the command line, $XDG_DATA_HOME/Vastrel/Saved (when
    // absolute), ~/.local/share/Vastrel/Saved. Always a full path.
    static FString ProjectSavedDir();
    // An empty Directory removes the override.
    static void SetSavedDirOverride(const FString& Directory);
    // <Saved>/Logs and <Saved>/Config (the user's settings files).
    static FString ProjectLogDir();
    static FString GeneratedConfigDir();

    // --- joining and splitting
    // Joins with exactly one '/' between parts; empty parts are skipped.
    template <typename... Parts> static FString Combine(const FString& First, const Parts&... Rest)
    {
        FString Result = First;
        ((Result = CombineTwo(Result, FString(Rest))), ...);
        return Result;
    }
    // The extension of the file name (never of a folder), without or with its dot; empty when there is none.
    static FString GetExtension(const FString& Path, bool bIncludeDot = false);
    // "a/b/c.tar.gz" -> "c.tar" (bRemovePath false keeps "a/b/c.tar").
    static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
    // "a/b/c.png" -> "c.png".
    static FString GetCleanFilename(const FString& Path);
    // "a/b/c.png" -> "a/b"; empty for a bare file name; "/" stays for a file at the root.
    static FString GetPath(const FString& Path);
    // The extension may be given with or without its dot; an empty one removes the extension.
    static FString ChangeExtension(const FString& Path, const FString& NewExtension);

    // --- normalising
    // Backslashes become '/'.
    static FString NormalizeFilename(const FString& Path);
    // Removes "." parts, "folder/.." pairs and doubled '/'. False, leaving the path as it was, when a ".."
    // would climb above the path's start.
    static bool CollapseRelativeDirectories(FString& InOutPath);
    // A relative path is taken from BasePath (the working folder when empty), then collapsed.
    static FString ConvertRelativePathToFull(const FString& Path, const FString& BasePath = FString());
    static bool IsRelative(const FString& Path);
    // True when both name the same place once made full and collapsed (case-sensitive, as the file system is).
    static bool IsSamePath(const FString& A, const FString& B);
    // True when Path lies strictly inside Folder once both are made full with ".", ".." and symbolic links
    // resolved (as far as they exist); names are compared exactly, as the file system does.
    static bool IsInsideFolder(const FString& Path, const FString& Folder);
    // The one file-identity rule: the same path (IsSamePath) or two names of one existing file on disk (links).
    // Names that differ only in letter case are different files, as the file system has them.
    static bool IsSameFile(const FString& A, const FString& B);
    // Appends File unless one of Files is the same file; true when it was appended.
    static bool AddUniqueFile(TArray<FString>& Files, const FString& File);

    // --- file system queries
    static bool FileExists(const FString& Path);
    static bool DirectoryExists(const FString& Path);

private:
    static FString CombineTwo(const FString& Left, const FString& Right);
};
