// The frames saved photo records name, found again after one walk over the world: a created prop by its runtime
// id, else a static mesh actor by its object name (exact case). The first actor of an id or a name wins, and
// actors being destroyed are not listed. The index holds while no actor is spawned or destroyed.
#pragma once

#include "Core/Guid.h"
#include "Core/Map.h"
#include "Core/String.h"

class AStaticMeshActor;
class UWorld;
struct FCorvaneSavedFrameImageState;

class FCorvaneSavedFrameIndex
{
public:
    explicit FCorvaneSavedFrameIndex(const UWorld* World);

    // Null when neither the id nor the name is found.
    AStaticMeshActor* Find(const FCorvaneSavedFrameImageState& Record) const;

private:
    TMap<FGuid, AStaticMeshActor*> PropsById;
    TMap<FString, AStaticMeshActor*> ActorsByName;
};
