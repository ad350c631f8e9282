// UWorld's collision queries and UPrimitiveComponent::LineTraceComponent: they describe the query and hand it
// to the registered IWorldCollision. Without one nothing is hit.
#include "World/Actor.h"
#include "World/PrimitiveComponent.h"
#include "World/World.h"

namespace
{
// Fills in what all queries share. The channel or object types are added afterwards by ByChannel
// or ByObjectType.
FWorldCollisionQuery MakeQuery(const FVector& Start, const FVector& End, const FQuat& Rotation, const FCollisionShape& Shape,
                               const FCollisionQueryParams& Params)
{
    FWorldCollisionQuery Query;
    Query.Start = Start;
    Query.End = End;
    Query.Rotation = Rotation;
    Query.Shape = Shape;
    Query.Params = Params;
    return Query;
}

// Takes the query by value, so it can wrap MakeQuery directly and return the completed copy.
FWorldCollisionQuery ByChannel(FWorldCollisionQuery Query, ECollisionChannel Channel)
{
    Query.Channel = Channel;
    return Query;
}

// The flag tells the collision side to select by ObjectParams. The channel keeps its default
// value.
FWorldCollisionQuery ByObjectType(FWorldCollisionQuery Query, const FCollisionObjectQueryParams& ObjectParams)
{
    Query.bByObjectType = true;
    Query.ObjectParams = ObjectParams;
    return Query;
}

// Shared by the single-hit line traces and sweeps. False means there is no collision service, the
// trace reported nothing, or the hit list came back empty.
bool TraceSingle(const IWorldCollision* Collision, const FWorldCollisionQuery& Query, FHitResult& OutHit)
{
    // Written first so that after a miss the caller still gets a result describing this query's
    // start and end, not leftovers from an earlier one.
    OutHit = FHitResult(Query.Start, Query.End);
    TArray<FHitResult> Hits;
    if (!Collision || !Collision->Trace(Query, false, Hits) || Hits.IsEmpty()) return false;
    // Only the first entry is passed on, so the order in which Trace fills the list decides which
    // hit the caller sees.
    OutHit = Hits[0];
    return true;
}

// The true passed to Trace asks for multiple hits. The return value is Trace's own answer and not
// a test of whether the list has entries.
bool TraceMulti(const IWorldCollision* Collision, const FWorldCollisionQuery& Query, TArray<FHitResult>& OutHits)
{
    // Cleared before the collision check, so old hits do not survive when no service is
    // registered.
    OutHits.Reset();
    return Collision && Collision->Trace(Query, true, OutHits);
}

// Follows the same pattern as TraceMulti: old results are cleared first, then Overlap's answer is
// returned unchanged.
bool OverlapMulti(const IWorldCollision* Collision, const FWorldCollisionQuery& Query, TArray<FOverlapResult>& OutOverlaps)
{
    OutOverlaps.Reset();
    return Collision && Collision->Overlap(Query, OutOverlaps);
}
} // namespace

// --- query parameters

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    // Null is allowed here, since AddIgnoredActor skips it.
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* Actor)
{
    // Actors are held weakly, so a stored query does not keep them alive. Adding the same actor
    // twice is harmless, because the list is only searched for a match.
    if (Actor) IgnoredActors.Add(TWeakObjectPtr<AActor>(Actor));
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& Actors)
{
    // Null entries in the array are skipped one by one.
    for (const AActor* Actor : Actors) AddIgnoredActor(Actor);
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* Component)
{
    if (Component) IgnoredComponents.Add(TWeakObjectPtr<UPrimitiveComponent>(Component));
}

// Null is never ignored. Without that check it would match an entry whose actor has died, because
// such a weak pointer also yields null.
bool FCollisionQueryParams::IsIgnored(const AActor* Actor) const
{
    return Actor && IgnoredActors.ContainsByPredicate([Actor](const TWeakObjectPtr<AActor>& Each) { return Each.Get() == Actor; });
}

// Looks only at the component list. A component whose actor is ignored must be caught by asking
// about the actor as well.
bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
    return Component && IgnoredComponents.ContainsByPredicate([Component](const TWeakObjectPtr<UPrimitiveComponent>& Each) { return Each.Get() == Component; });
}

// --- line traces

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                      const FCollisionQueryParams& Params) const
{
    // A line trace is a sweep without a shape: the rotation is identity and the shape is left at
    // its default.
    return TraceSingle(Collision, ByChannel(MakeQuery(Start, End, FQuat::Identity, {}, Params), Channel), OutHit);
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                     const FCollisionQueryParams& Params) const
{
    // Differs from the single version only in asking for multiple hits and returning the whole
    // list.
    return TraceMulti(Collision, ByChannel(MakeQuery(Start, End, FQuat::Identity, {}, Params), Channel), OutHits);
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                         const FCollisionObjectQueryParams& ObjectParams, const FCollisionQueryParams& Params) const
{
    // Object type queries replace the channel with a set of types and otherwise run the same way.
    return TraceSingle(Collision, ByObjectType(MakeQuery(Start, End, FQuat::Identity, {}, Params), ObjectParams), OutHit);
}

bool UWorld::LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                        const FCollisionObjectQueryParams& ObjectParams, const FCollisionQueryParams& Params) const
{
    return TraceMulti(Collision, ByObjectType(MakeQuery(Start, End, FQuat::Identity, {}, Params), ObjectParams), OutHits);
}

// --- sweeps

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rotation, ECollisionChannel Channel,
                                  const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    // Unlike a line trace, a sweep passes on the caller's shape and rotation, and both travel
    // unchanged from start to end.
    return TraceSingle(Collision, ByChannel(MakeQuery(Start, End, Rotation, Shape, Params), Channel), OutHit);
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rotation,
                                 ECollisionChannel Channel, const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    return TraceMulti(Collision, ByChannel(MakeQuery(Start, End, Rotation, Shape, Params), Channel), OutHits);
}

bool UWorld::SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rotation,
                                     const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                     const FCollisionQueryParams& Params) const
{
    // The hit is chosen as in the single line trace: the first entry, or a result holding only
    // start and end on a miss.
    return TraceSingle(Collision, ByObjectType(MakeQuery(Start, End, Rotation, Shape, Params), ObjectParams), OutHit);
}

bool UWorld::SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rotation,
                                    const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                    const FCollisionQueryParams& Params) const
{
    return TraceMulti(Collision, ByObjectType(MakeQuery(Start, End, Rotation, Shape, Params), ObjectParams), OutHits);
}

// --- overlaps

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Location, const FQuat& Rotation,
                                   ECollisionChannel Channel, const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    // An overlap has no path, so the same location serves as start and end.
    return OverlapMulti(Collision, ByChannel(MakeQuery(Location, Location, Rotation, Shape, Params), Channel), OutOverlaps);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Location, const FQuat& Rotation,
                                      const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                      const FCollisionQueryParams& Params) const
{
    // Combines the fixed location of an overlap with selection by object type.
    return OverlapMulti(Collision, ByObjectType(MakeQuery(Location, Location, Rotation, Shape, Params), ObjectParams), OutOverlaps);
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Location, const FQuat& Rotation, ECollisionChannel Channel,
                                          const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    TArray<FOverlapResult> Overlaps;
    // The overlaps are discarded and Overlap's own return value is the answer, which need not
    // agree with whether the list has entries.
    return OverlapMultiByChannel(Overlaps, Location, Rotation, Channel, Shape, Params);
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Location, const FQuat& Rotation, ECollisionChannel Channel,
                                     const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    TArray<FOverlapResult> Overlaps;
    OverlapMultiByChannel(Overlaps, Location, Rotation, Channel, Shape, Params);
    // Here the list decides and the return value is dropped, so any reported overlap counts even
    // if the query itself returned false.
    return !Overlaps.IsEmpty();
}

// --- one component

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                             const FCollisionQueryParams& Params) const
{
    // Gives a miss, a component without a world or a world without collision the same defined
    // result.
    OutHit = FHitResult(Start, End);
    const UWorld* World = GetWorld();
    const IWorldCollision* Collision = World ? World->GetCollision() : nullptr;
    // This goes to TraceComponent and not through a world query, so only this component is named
    // as the target.
    return Collision && Collision->TraceComponent(this, Start, End, Params, OutHit);
}
