// The plain values and records of unit placement: formation shapes and behaviours (held as int32 on the
// controller, set by the panel), placement groups and their undo entries.
#pragma once

#include "Core/Array.h"
#include "Object/ObjectPtr.h"

class ACorvaneWanderingAvatar;

// Panel labels: "자유", "열", "원형".
namespace ECorvaneFormationShape
{
constexpr int32 Grid = 0;
constexpr int32 Line = 1;
constexpr int32 Circle = 2;
} // namespace ECorvaneFormationShape

// Panel labels: "대기", "순찰", "추종". Patrol spawns wandering units; Idle and Follow spawn standing ones.
namespace ECorvaneUnitBehavior
{
constexpr int32 Idle = 0;
constexpr int32 Patrol = 1;
constexpr int32 Follow = 2;
} // namespace ECorvaneUnitBehavior

// The units placed together; their PlacementGroupId is the group's key.
struct FCorvaneUnitGroup
{
    TArray<TWeakObjectPtr<ACorvaneWanderingAvatar>> Units;
};

struct FCorvaneUnitPlacementUndoEntry
{
    int32 GroupId = -1;
    TArray<TWeakObjectPtr<ACorvaneWanderingAvatar>> Units;
};
