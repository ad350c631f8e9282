// Which actors of a level a space save records, how they are found again by name, and when two transforms
// count as the same. Saving, loading and the persistence runs share these rules.
#pragma once

#include "Core/Map.h"
#include "Core/Name.h"

class AActor;
class AStaticMeshActor;
class UWorld;
struct FTransform;

// Translation and scale within 0.01 per component, rotations within 0.01 per quaternion component (q and -q are
// the same rotation).
bool AreSpaceTransformsEqual(const FTransform& A, const FTransform& B);

// A live actor of exactly AStaticMeshActor (created props and other subclasses do not count) with a mesh.
bool IsPlainLevelStaticMeshActor(const AActor* Actor);
// A live actor of a content class under "/Game/" that is no static mesh actor, no pawn, no creation object and
// no sky or terrain sphere, and that shows at least one static mesh.
bool IsSavableBlueprintActor(const AActor* Actor);
// Creation mode's delete hides an object and switches its collision off but keeps it for undo.
bool IsDeletedByCreationMode(const AActor* Actor);

// Null without a world or without a matching actor.
AStaticMeshActor* FindLevelStaticMeshActorByName(const UWorld* World, FName Name);
AActor* FindLevelBlueprintActorByName(const UWorld* World, FName Name);

// The level actors of both kinds by object name, taken once, for saves and loads that look up every baseline
// actor; the first actor of a name wins, as with the Find functions.
class FCorvaneLevelActorIndex
{
public:
    explicit FCorvaneLevelActorIndex(const UWorld* World);

    AStaticMeshActor* FindStaticMeshActor(FName Name) const;
    AActor* FindBlueprintActor(FName Name) const;

private:
    TMap<FName, AStaticMeshActor*> StaticMeshActors;
    TMap<FName, AActor*> BlueprintActors;
};
