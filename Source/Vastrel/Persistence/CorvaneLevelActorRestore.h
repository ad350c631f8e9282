// The states a load leaves the level actors in: the baseline first, the saved records over it, folded per actor
// and applied once at the end, so an actor that ends where it stands is not moved away and back (each move
// updates its physics body and render state).
#pragma once

#include "Core/Array.h"
#include "Core/Map.h"
#include "Core/Math/Transform.h"

class AActor;

class FCorvaneLevelActorRestore
{
public:
    // As a level actor's saved state is applied: the transform only when the actor is not within the save's
    // tolerance of it, the hidden flag and collision always.
    void MoveWithinTolerance(AActor& Actor, const FTransform& Transform, bool bHidden, bool bCollision);
    // The transform set as given, without the tolerance test.
    void SetExactly(AActor& Actor, const FTransform& Transform, bool bHidden, bool bCollision);
    // Hidden and without collision where it stands, as a deleted level actor is.
    void HideAndDisableCollision(AActor& Actor);
    // Every planned actor gets its final state; a transform identical to the one it has is not set again.
    void Apply() const;

private:
    struct FPlannedState
    {
        AActor* Actor = nullptr;
        FTransform Transform;
        bool bHidden = false;
        bool bCollision = true;
        bool bSetExactly = false;
    };

    FPlannedState& Plan(AActor& Actor);

    TArray<FPlannedState> Planned;
    TMap<AActor*, int32> PlannedIndex;
};
