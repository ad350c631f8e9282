/*
 * Builds two lookup maps in one walk over the world, then answers each saved record from them. A
 * record with a valid id tries the id map first and falls back to the object name when that id is
 * not found.
 */
#include "Frames/CorvaneSavedFrameIndex.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Frames/CorvaneSavedFrameImageState.h"
#include "World/ActorIterator.h"
#include "World/StaticMeshActor.h"

FCorvaneSavedFrameIndex::FCorvaneSavedFrameIndex(const UWorld* World)
{
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        // The member, not GetRuntimeId: looking must not give ids to props that have none.
        if (const ACorvaneCreatedProp* Prop = Cast<ACorvaneCreatedProp>(Actor); Prop && Prop->RuntimeId.IsValid() && !PropsById.Contains(Prop->RuntimeId))
            PropsById.Add(Prop->RuntimeId, Actor);
        // Created props are listed by name too, which is what makes that fallback work for them.
        const FString Name = Actor->GetName();
        if (!ActorsByName.Contains(Name)) ActorsByName.Add(Name, Actor);
    }
}

AStaticMeshActor* FCorvaneSavedFrameIndex::Find(const FCorvaneSavedFrameImageState& Record) const
{
    if (Record.RuntimeId.IsValid())
        if (AStaticMeshActor* const* Prop = PropsById.Find(Record.RuntimeId)) return *Prop;
    AStaticMeshActor* const* Actor = ActorsByName.Find(Record.ActorName);
    return Actor ? *Actor : nullptr;
}
