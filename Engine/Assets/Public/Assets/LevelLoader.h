// FLevelLoader: fills a world from a level file, Content/Maps/<Map>.json (format in docs/engine.md, "Levels").
// Actors are spawned in file order with the names the file gives them, so they keep those names run after run.
// A level that fails to load leaves no actor of it in the world, and the result says why: a missing file,
// damaged JSON (with line and column), nesting deeper than 64 levels, an unknown class or component, a name
// given twice, or a property value its property cannot read.
#pragma once

#include "Core/String.h"

class UWorld;

struct FLevelLoadResult
{
    bool bSuccess = false;
    // Names the file and what is wrong with it; empty on success.
    FString Error;
    int32 ActorCount = 0;
    // The level's "gameMode", empty when it names none; resolving it is the caller's part.
    FString GameModeClassPath;
};

class FLevelLoader
{
public:
    // MapName is a plain map name ("ModernArtMuseum") or its path ("/Game/Maps/ModernArtMuseum").
    static FLevelLoadResult Load(UWorld& World, const FString& MapName);
    // The level file at FilePath.
    static FLevelLoadResult LoadFile(UWorld& World, const FString& FilePath);
    // <Content>/Maps/<Map>.json; empty for a name that is not a plain file name.
    static FString GetMapFilePath(const FString& MapName);
};
