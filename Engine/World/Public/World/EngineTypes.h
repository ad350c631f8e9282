// Small enums and rule structs shared by actors and components.
#pragma once

#include "Core/CoreTypes.h"
#include "Object/Enum.h"
#include "Object/ScriptStruct.h"

// Why an actor or component leaves play.
enum class EEndPlayReason : uint8
{
    Destroyed,
    LevelTransition,
    RemovedFromWorld,
    Quit
};

// Static parts are not meant to move once play began (the renderer and physics may treat them as fixed);
// Movable ones may. The layer stores it; moves are applied whatever the mobility.
enum class EComponentMobility : uint8
{
    Static,
    Stationary,
    Movable
};
VASTREL_ENUM(EComponentMobility, Static, Stationary, Movable)

// Teleports skip the swept move that physics would otherwise do between the old and new transform.
enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
    Undefined, // use the actor class's own SpawnCollisionHandlingMethod
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding
};

// How an attachment treats each part of the child's transform.
enum class EAttachmentRule : uint8
{
    KeepRelative, // the current relative value is kept as the new relative value
    KeepWorld,    // the current world value is kept (relative recomputed under the new parent)
    SnapToTarget  // relative becomes identity, so the child sits on the parent (or its socket)
};

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
    bool bWeldSimulatedBodies = false;

    FAttachmentTransformRules() = default;
    FAttachmentTransformRules(EAttachmentRule Rule, bool bInWeld)
        : LocationRule(Rule), RotationRule(Rule), ScaleRule(Rule), bWeldSimulatedBodies(bInWeld) {}
    FAttachmentTransformRules(EAttachmentRule Location, EAttachmentRule Rotation, EAttachmentRule Scale, bool bInWeld)
        : LocationRule(Location), RotationRule(Rotation), ScaleRule(Scale), bWeldSimulatedBodies(bInWeld) {}

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld
};

struct FDetachmentTransformRules
{
    EDetachmentRule LocationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule RotationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule ScaleRule = EDetachmentRule::KeepWorld;

    FDetachmentTransformRules() = default;
    explicit FDetachmentTransformRules(EDetachmentRule Rule) : LocationRule(Rule), RotationRule(Rule), ScaleRule(Rule) {}

    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;
};

// Which lights reach a primitive: a light lights a primitive when they share a channel.
struct FLightingChannels
{
    VASTREL_STRUCT(FLightingChannels)

    bool bChannel0 = true;
    bool bChannel1 = false;
    bool bChannel2 = false;

    bool operator==(const FLightingChannels&) const = default;
    bool SharesChannelWith(const FLightingChannels& Other) const
    {
        return (bChannel0 && Other.bChannel0) || (bChannel1 && Other.bChannel1) || (bChannel2 && Other.bChannel2);
    }
};
