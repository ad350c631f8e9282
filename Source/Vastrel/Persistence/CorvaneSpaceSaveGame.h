// UCorvaneSpaceSaveGame: one whole space of one level, as written to its save slot. The reflected properties and
// their names are the file; a record's defaults are what an older file without the field reads as.
#pragma once

#include "Core/Array.h"
#include "Core/DateTime.h"
#include "Core/Guid.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Transform.h"
#include "Core/String.h"
#include "Creation/CorvaneInventoryFileEntry.h"
#include "Frames/CorvaneSavedFrameImageState.h"
#include "Object/ScriptStruct.h"
#include "Object/SoftObjectPath.h"
#include "SaveGame/SaveGame.h"

// One changed or deleted level actor, or one actor created at run time.
struct FCorvaneSavedActorState
{
    VASTREL_STRUCT(FCorvaneSavedActorState)

    FString ActorName;
    FGuid RuntimeId;
    FTransform Transform;
    bool bRuntimeCreated = false;
    bool bDeleted = false;
    bool bHidden = false;
    bool bCollisionEnabled = true;
    FSoftObjectPath StaticMeshPath;
    // Set only for actors of a content class.
    FSoftObjectPath ActorClassPath;
    TArray<FSoftObjectPath> MaterialPaths;
    TArray<FCorvaneInventoryMeshState> MeshStates;
    // Non-empty marks a created prop of a GLB model.
    FString SourceGlbFile;
    bool bCustomFrame = false;
    bool bPlaque = false;
    FString PlaqueTitle;
    FString PlaqueDescription;
};

// One unit the user placed.
struct FCorvaneSavedUnitState
{
    VASTREL_STRUCT(FCorvaneSavedUnitState)

    FString UnitClassPath;
    FTransform Transform;
    int32 PlacementGroupId = -1;
    bool bWanderingEnabled = false;
};

// The key of one shortcut action (ECorvaneShortcutAction, 0 to 7).
struct FCorvaneSavedShortcutState
{
    VASTREL_STRUCT(FCorvaneSavedShortcutState)

    uint8 Action = 0;
    FName KeyName;
};

// One map object stored in the inventory.
struct FCorvaneSavedInventoryActor
{
    VASTREL_STRUCT(FCorvaneSavedInventoryActor)

    FString DisplayName;
    FString SourceActorName;
    FSoftObjectPath ActorClassPath;
    FSoftObjectPath StaticMeshPath;
    TArray<FSoftObjectPath> MaterialPaths;
    TArray<FCorvaneInventoryMeshState> MeshStates;
    FTransform SourceTransform;
    // A stored frame or plaque keeps its photo and texts through a save; older slots read these as absent.
    bool bCustomFrame = false;
    FString SourceImageFile;
    bool bPlaque = false;
    FString PlaqueTitle;
    FString PlaqueDescription;
};

// Lighting, skill, music and preset settings. The twelve lighting fields are written at their defaults and never
// applied: the look after a start is the level's own plus the saved presets.
struct FCorvaneSavedSettingsState
{
    VASTREL_STRUCT(FCorvaneSavedSettingsState)

    float SunIntensityPercent = 100.0f;
    float SunElevationDegrees = 48.0f;
    float SunAzimuthDegrees = 42.0f;
    float ShadowSourceAngleDegrees = 0.5357f;
    float SkyIntensityPercent = 100.0f;
    float SkyTemperatureKelvin = 6500.0f;
    bool bPostProcessEnabled = true;
    float PostSaturationPercent = 100.0f;
    float PostContrastPercent = 100.0f;
    float PostGammaPercent = 100.0f;
    float PostTemperatureAmount = 0.0f;
    float PostTintAmount = 0.0f;
    float MovementSpeedPercent = 100.0f;
    float JumpHeightMeters = 3.0f;
    float FlashJumpDistanceMeters = 5.0f;
    int32 FlashJumpMaxCharges = 1;
    float FireballArcHeightMeters = 4.0f;
    float FireballLandingDistanceMeters = 20.0f;
    float FireballMovementSpeedMetersPerSecond = 18.0f;
    int32 FireballImpactHeartCount = 20;
    float FireballImpactSpreadPercent = 50.0f;
    bool bBackgroundMusicEnabled = true;
    TArray<FString> PlaylistMp3Files;
    int32 ActivePlaylistIndex = 0;
    float PlaylistPositionSeconds = 0.0f;
    bool bPlaylistPaused = false;
    int32 PlaylistPlaybackMode = 2;
    float PlaylistVolumePercent = 100.0f;
    int32 TimePreset = -1;
    int32 SeasonPreset = -1;
};

class UCorvaneSpaceSaveGame : public USaveGame
{
    VASTREL_CLASS(UCorvaneSpaceSaveGame, USaveGame)

public:
    static constexpr int32 CurrentFormatVersion = 12;

    int32 FormatVersion = CurrentFormatVersion;
    FString MapName;
    FDateTime SavedAtUtc;
    TArray<FCorvaneSavedActorState> Actors;
    TArray<FCorvaneSavedUnitState> PlacedUnits;
    TArray<FCorvaneSavedShortcutState> Shortcuts;
    TArray<FString> InventoryGlbFiles;
    TArray<FCorvaneSavedInventoryActor> InventoryMapObjects;
    TArray<FCorvaneSavedFrameImageState> FrameImages;
    FCorvaneSavedSettingsState Settings;
    bool bHasPlayerTransform = false;
    FTransform PlayerTransform;
    FRotator ControlRotation = FRotator::ZeroRotator;
    float CameraDistance = 300.0f;
};
