/*
 * Decides which level actors a space save covers and finds them again by object name. Two kinds
 * are kept apart: plain static mesh actors, and content-class actors with a usable mesh. The
 * single lookups walk the world on each call, while FCorvaneLevelActorIndex walks it once and
 * answers from two maps. Both use the same two predicates, so a change to those shifts saving and
 * loading together.
 */
#include "Persistence/CorvaneSpaceActors.h"

#include "Framework/Pawn.h"
#include "World/ActorIterator.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

namespace
{
// The engine's transform tolerance of 0.01, as the single-precision value it is given in.
constexpr double TransformTolerance = static_cast<double>(0.01f);
const FName CreationObjectTag("Corvane.CreationObject");

bool IsLive(const AActor* Actor)
{
    return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

bool HasUsableMesh(const UStaticMeshComponent* Component)
{
    return IsValid(Component) && IsValid(Component->GetStaticMesh());
}
} // namespace

bool AreSpaceTransformsEqual(const FTransform& A, const FTransform& B)
{
    return A.Equals(B, TransformTolerance);
}

bool IsPlainLevelStaticMeshActor(const AActor* Actor)
{
    if (!IsLive(Actor) || Actor->GetClass() != AStaticMeshActor::StaticClass()) return false;
    // The exact class comparison above is what makes this static_cast valid.
    return HasUsableMesh(static_cast<const AStaticMeshActor*>(Actor)->GetStaticMeshComponent());
}

bool IsSavableBlueprintActor(const AActor* Actor)
{
    if (!IsLive(Actor) || Actor->IsA<AStaticMeshActor>() || Actor->IsA<APawn>() || Actor->ActorHasTag(CreationObjectTag)) return false;
    // The path is that of the actor's class, not of the actor, whose own path would lie in its
    // level.
    const FString ClassPath = Actor->GetClass()->GetPathName();
    if (!ClassPath.StartsWith(FString("/Game/"), ESearchCase::IgnoreCase)) return false;
    const FString ClassName = Actor->GetClass()->GetName();
    if (ClassName.Contains(FString("Sky_Sphere"), ESearchCase::IgnoreCase) || ClassName.Contains(FString("terrain_sphere"), ESearchCase::IgnoreCase))
        return false;
    // One component with a valid mesh is enough; components without a mesh are passed over.
    for (const UStaticMeshComponent* Component : Actor->GetComponentsByClass<UStaticMeshComponent>())
        if (HasUsableMesh(Component)) return true;
    return false;
}

bool IsDeletedByCreationMode(const AActor* Actor)
{
    // Both conditions must hold, so an actor that is merely hidden does not count as deleted.
    // Actor must not be null.
    return Actor->IsHidden() && !Actor->GetActorEnableCollision();
}

AStaticMeshActor* FindLevelStaticMeshActorByName(const UWorld* World, FName Name)
{
    // An actor with the right name but the wrong kind does not end the search.
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
        if (Actor->GetFName() == Name && IsPlainLevelStaticMeshActor(Actor)) return Actor;
    return nullptr;
}

AActor* FindLevelBlueprintActorByName(const UWorld* World, FName Name)
{
    for (AActor* Actor : TActorRange<AActor>(World))
        if (Actor->GetFName() == Name && IsSavableBlueprintActor(Actor)) return Actor;
    return nullptr;
}

FCorvaneLevelActorIndex::FCorvaneLevelActorIndex(const UWorld* World)
{
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        if (IsPlainLevelStaticMeshActor(Actor))
        {
            // The Contains test keeps the first actor of a name, where a plain Add could let a
            // later one take its place.
            if (!StaticMeshActors.Contains(Actor->GetFName())) StaticMeshActors.Add(Actor->GetFName(), static_cast<AStaticMeshActor*>(Actor));
        }
        else if (IsSavableBlueprintActor(Actor) && !BlueprintActors.Contains(Actor->GetFName()))
        {
            BlueprintActors.Add(Actor->GetFName(), Actor);
        }
    }
}

AStaticMeshActor* FCorvaneLevelActorIndex::FindStaticMeshActor(FName Name) const
{
    AStaticMeshActor* const* Found = StaticMeshActors.Find(Name);
    // The map is a snapshot, so an actor may have become invalid since; the lookup then gives null
    // and does not search for another of that name.
    return Found && IsValid(*Found) ? *Found : nullptr;
}

AActor* FCorvaneLevelActorIndex::FindBlueprintActor(FName Name) const
{
    AActor* const* Found = BlueprintActors.Find(Name);
    return Found && IsValid(*Found) ? *Found : nullptr;
}
