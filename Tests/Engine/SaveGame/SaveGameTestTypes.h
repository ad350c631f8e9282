// Save-game classes shared by the save-game tests. UTestSaveWide and UTestSaveThin have class paths of the
// same length, so a test can relabel a file of one as the other and read it as an older or newer version.
#pragma once

#include "Core/Map.h"
#include "Core/Math/Transform.h"
#include "Object/ScriptStruct.h"
#include "Object/SoftObjectPath.h"
#include "SaveGame/SaveGame.h"

struct FTestActorRecord
{
    VASTREL_STRUCT(FTestActorRecord)

    FString ActorName;
    FSoftObjectPath ClassPath;
    FTransform Transform;
    int32 GroupId = -1;
    bool bCollisionEnabled = true;
    TArray<FString> Notes;

    bool operator==(const FTestActorRecord& Other) const
    {
        return ActorName == Other.ActorName && ClassPath == Other.ClassPath && Transform.Equals(Other.Transform) &&
               GroupId == Other.GroupId && bCollisionEnabled == Other.bCollisionEnabled && Notes == Other.Notes;
    }
};

struct FTestSettings
{
    VASTREL_STRUCT(FTestSettings)

    float Volume = 100.0f;
    FTestActorRecord Favourite;
    TMap<FName, int32> Counters;
};

class UTestSaveWide : public USaveGame
{
    VASTREL_CLASS(UTestSaveWide, USaveGame)

public:
    int32 FormatVersion = 12;
    FString MapName;
    TArray<FTestActorRecord> Actors;
    TMap<FString, FTestActorRecord> ActorsByName;
    FTestSettings Settings;
    float CameraDistance = 300.0f;
    // Not in UTestSaveThin: a property that an older build does not know.
    int32 Extra = 7;
};

class UTestSaveThin : public USaveGame
{
    VASTREL_CLASS(UTestSaveThin, USaveGame)

public:
    int32 FormatVersion = 12;
    FString MapName;
    float CameraDistance = 300.0f;
};

// Same name, other type: CameraDistance is text here.
class UTestSaveText : public USaveGame
{
    VASTREL_CLASS(UTestSaveText, USaveGame)

public:
    int32 FormatVersion = 12;
    FString CameraDistance = "far";
};
