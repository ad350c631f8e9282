/*
 * Loads each named ini file on first request and hands out the same in-memory copy afterwards;
 * changes reach the disk only through Flush.
 */
#include "Core/ConfigFile.h"

#include "Core/Paths.h"

FConfigCache& FConfigCache::Get()
{
    static FConfigCache Cache;
    return Cache;
}

FConfigFile& FConfigCache::GetFile(const FString& Name)
{
    if (TUniquePtr<FCachedFile>* Found = Files.Find(Name)) return (*Found)->File;
    auto Cached = MakeUnique<FCachedFile>();
    Cached->Path = FPaths::Combine(FPaths::GeneratedConfigDir(), Name + ".ini");
    // A first run has no settings yet; that is not worth a warning.
    if (FPaths::FileExists(Cached->Path)) Cached->File.Read(Cached->Path);
    return Files.Add(Name, std::move(Cached))->File;
}

bool FConfigCache::Flush(const FString& Name)
{
    TUniquePtr<FCachedFile>* Found = Files.Find(Name);
    if (!Found) return false;
    FCachedFile& Cached = **Found;
    // A file without unsaved changes counts as flushed and is not written.
    return !Cached.File.IsDirty() || Cached.File.Write(Cached.Path);
}

void FConfigCache::Unload(const FString& Name)
{
    // Nothing is written first, so unflushed changes are lost.
    Files.Remove(Name);
}
