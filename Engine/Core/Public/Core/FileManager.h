// File system operations on UTF-8 paths. Operations that fail return false and log a warning naming the path;
// queries (FileSize, GetTimeStamp, DirectoryExists) answer without logging.
#pragma once

#include "Core/Array.h"
#include "Core/DateTime.h"
#include "Core/String.h"

class FFileManager
{
public:
    static FFileManager& Get();

    // --- queries
    // Size in bytes of a regular file; -1 when there is none.
    int64 FileSize(const FString& Path) const;
    // Last modification time in UTC; FDateTime() when the path does not exist.
    FDateTime GetTimeStamp(const FString& Path) const;
    bool DirectoryExists(const FString& Path) const;

    // --- changes
    // True when the folder exists afterwards. Without bTree the parent must exist already.
    bool MakeDirectory(const FString& Path, bool bTree = false) const;
    // True when no file is at Path afterwards (also when there never was one); a folder is refused.
    bool DeleteFile(const FString& Path) const;
    // Replaces a file at To. Moving across file systems copies and then deletes the source.
    bool MoveFile(const FString& To, const FString& From) const;
    // Replaces a file at To; the parent of To must exist.
    bool CopyFile(const FString& To, const FString& From) const;

    // --- listing (sorted by name, so every run sees the same order)
    // Names (not paths) of the regular files directly in Directory. Extension ("png" or ".png", any case)
    // filters; empty takes every file.
    TArray<FString> FindFiles(const FString& Directory, const FString& Extension = FString()) const;
    // Full paths of the regular files in Directory and all folders below it.
    TArray<FString> FindFilesRecursive(const FString& Directory, const FString& Extension = FString()) const;

private:
    FFileManager() = default;
};
