// FCorvaneCreationUndoEntry: one recorded edit of creation mode, held by value in its undo and redo stacks.
#pragma once

#include "Core/Math/Transform.h"
#include "Core/String.h"
#include "Object/ObjectPtr.h"

class AActor;

struct FCorvaneCreationUndoEntry
{
    // What the edit was; any value of 3 or more counts as a delete.
    static constexpr uint8 KindTransform = 0;
    static constexpr uint8 KindDuplicate = 1;
    // A copy stands in for a level object that is hidden.
    static constexpr uint8 KindReplacement = 2;
    static constexpr uint8 KindDelete = 3;

    uint8 Kind = KindTransform;
    // The picked actor (duplicate and replacement: the object that was copied).
    TWeakObjectPtr<AActor> Source;
    // The actor that moved, appeared or was deleted.
    TWeakObjectPtr<AActor> Target;
    FTransform Before;
    FTransform After;
    // The source's hidden and collision flags before a copy replaced it.
    bool SourceHidden = false;
    bool SourceCollision = false;
    // The target's flags when recorded.
    bool TargetHidden = false;
    bool TargetCollision = false;
    FString Label;
};
