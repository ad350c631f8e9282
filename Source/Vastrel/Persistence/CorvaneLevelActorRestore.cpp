/*
 * Gathers one final state per actor and touches the actors only in Apply. Plan starts an entry
 * from the actor's current state and the other methods write over it, so the order of calls
 * decides what an actor ends with.
 */
#include "Persistence/CorvaneLevelActorRestore.h"

#include "Persistence/CorvaneSpaceActors.h"
#include "World/Actor.h"

namespace
{
bool AreIdentical(const FVector& A, const FVector& B)
{
    return A.X == B.X && A.Y == B.Y && A.Z == B.Z;
}

bool AreIdentical(const FTransform& A, const FTransform& B)
{
    // Opposite-signed quaternions of the same rotation count as different, which costs only a
    // repeated set.
    const FQuat& QA = A.GetRotation();
    const FQuat& QB = B.GetRotation();
    return AreIdentical(A.GetLocation(), B.GetLocation()) && AreIdentical(A.GetScale3D(), B.GetScale3D()) && QA.X == QB.X && QA.Y == QB.Y &&
           QA.Z == QB.Z && QA.W == QB.W;
}
} // namespace

void FCorvaneLevelActorRestore::MoveWithinTolerance(AActor& Actor, const FTransform& Transform, bool bHidden, bool bCollision)
{
    FPlannedState& State = Plan(Actor);
    // Measured against the planned transform, not the actor's: for an actor at X 500 with baseline
    // X 0 and record X 500, the plan goes to 0 and back to 500, and Apply finds nothing to move.
    if (!AreSpaceTransformsEqual(State.Transform, Transform))
    {
        State.Transform = Transform;
        State.bSetExactly = true;
    }
    State.bHidden = bHidden;
    State.bCollision = bCollision;
}

void FCorvaneLevelActorRestore::SetExactly(AActor& Actor, const FTransform& Transform, bool bHidden, bool bCollision)
{
    FPlannedState& State = Plan(Actor);
    State.Transform = Transform;
    State.bSetExactly = true;
    State.bHidden = bHidden;
    State.bCollision = bCollision;
}

void FCorvaneLevelActorRestore::HideAndDisableCollision(AActor& Actor)
{
    // A move planned earlier, such as one to the baseline, still takes place.
    FPlannedState& State = Plan(Actor);
    State.bHidden = true;
    State.bCollision = false;
}

void FCorvaneLevelActorRestore::Apply() const
{
    for (const FPlannedState& State : Planned)
    {
        if (!IsValid(State.Actor)) continue;
        if (State.bSetExactly && !AreIdentical(State.Actor->GetActorTransform(), State.Transform))
            State.Actor->SetActorTransform(State.Transform, false, nullptr, ETeleportType::TeleportPhysics);
        State.Actor->SetActorHiddenInGame(State.bHidden);
        State.Actor->SetActorEnableCollision(State.bCollision);
    }
}

// The returned reference holds only until the next Plan, which may grow the array and move its
// entries.
FCorvaneLevelActorRestore::FPlannedState& FCorvaneLevelActorRestore::Plan(AActor& Actor)
{
    if (const int32* Found = PlannedIndex.Find(&Actor)) return Planned[*Found];
    FPlannedState State;
    State.Actor = &Actor;
    State.Transform = Actor.GetActorTransform();
    State.bHidden = Actor.IsHidden();
    State.bCollision = Actor.GetActorEnableCollision();
    PlannedIndex.Add(&Actor, Planned.Num());
    return Planned[Planned.Add(State)];
}
