/*
 * Copies the look of an actor's static-mesh components into plain records and puts such records
 * back onto an actor. Capture stores meshes and materials as asset paths, so a record holds no
 * pointer to the actor it came from; apply loads those paths again and sets what it finds on the
 * matching components. Both directions list components with GetComponents, and the index fallback
 * relies on that list having the same order both times. Two further helpers tell map-object
 * entries from file entries and look one up by its source actor's name.
 */
#include "Creation/CorvaneInventoryMeshStates.h"

#include "World/Actor.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

bool IsCorvaneAssetObject(const UObject* Object)
{
    // The validity test comes first because the flag tests read the object.
    if (!IsValid(Object) || !Object->HasAnyFlags(RF_Public) || Object->HasAnyFlags(RF_ClassDefaultObject | RF_Transient)) return false;
    const UObject* Package = Object->GetOuter();
    // A mesh directly inside a loaded package passes, since the package has no outer. An object
    // inside an actor fails, because its outer, the actor, has an outer itself.
    return IsValid(Package) && !Package->GetOuter() && !Package->HasAnyFlags(RF_Transient);
}

FSoftObjectPath MakeCorvaneAssetPath(const UObject* Object)
{
    return IsCorvaneAssetObject(Object) ? FSoftObjectPath(Object) : FSoftObjectPath();
}

void CaptureInventoryMeshStates(const AActor* Actor, TArray<FCorvaneInventoryMeshState>& OutStates)
{
    OutStates.Empty();
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) return;
    TArray<UStaticMeshComponent*> Components;
    Actor->GetComponents(Components);
    for (int32 Index = 0; Index < Components.Num(); ++Index)
    {
        const UStaticMeshComponent* Component = Components[Index];
        if (!IsValid(Component)) continue;
        const UStaticMesh* Mesh = Component->GetStaticMesh();
        if (!IsCorvaneAssetObject(Mesh)) continue;
        FCorvaneInventoryMeshState& State = OutStates.AddDefaulted_GetRef();
        State.ComponentName = Component->GetFName();
        // The position in the full list is stored, not the position in OutStates. If component 0
        // has no mesh and component 1 does, the first record carries 1.
        State.ComponentIndex = Index;
        State.MeshPath = FSoftObjectPath(Mesh);
        State.RelativeTransform = Component->GetRelativeTransform();
        State.CollisionProfile = Component->GetCollisionProfileName();
        // Two flags fold into one here, and apply writes the result back through SetVisibility
        // alone; it does not touch bHiddenInGame.
        State.bVisible = Component->IsVisible() && !Component->bHiddenInGame;
        State.bCastShadow = Component->CastShadow;
        // A slot without an asset keeps its place as an empty path.
        for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot) State.MaterialPaths.Add(MakeCorvaneAssetPath(Component->GetMaterial(Slot)));
    }
}

namespace
{
UStaticMeshComponent* FindStateComponent(const TArray<UStaticMeshComponent*>& Components, const FCorvaneInventoryMeshState& State)
{
    for (UStaticMeshComponent* Component : Components)
    {
        if (Component && Component->GetFName() == State.ComponentName) return Component;
    }
    // Reached when no component has the recorded name. The default index of -1 is not valid, so
    // such a record yields null and is skipped.
    return Components.IsValidIndex(State.ComponentIndex) ? Components[State.ComponentIndex] : nullptr;
}
} // namespace

void ApplyInventoryMeshStates(AActor* Actor, const TArray<FCorvaneInventoryMeshState>& States)
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || States.IsEmpty()) return;
    TArray<UStaticMeshComponent*> Components;
    Actor->GetComponents(Components);
    for (const FCorvaneInventoryMeshState& State : States)
    {
        UStaticMeshComponent* Component = FindStateComponent(Components, State);
        if (!IsValid(Component)) continue;
        // A mesh that fails to load leaves the component's present mesh in place, and the rest of
        // the record is still applied.
        if (UStaticMesh* Mesh = Cast<UStaticMesh>(State.MeshPath.TryLoad())) Component->SetStaticMesh(Mesh);
        Component->SetRelativeTransform(State.RelativeTransform);
        for (int32 Slot = 0; Slot < State.MaterialPaths.Num(); ++Slot)
        {
            // Slot numbers stay aligned with the capture: with an empty path in slot 1, slot 1
            // keeps its material and slot 2 still gets its own.
            if (UMaterialInterface* Material = Cast<UMaterialInterface>(State.MaterialPaths[Slot].TryLoad())) Component->SetMaterial(Slot, Material);
        }
        // An unset profile name means nothing was recorded, so the component keeps its collision.
        if (State.CollisionProfile != FName()) Component->SetCollisionProfileName(State.CollisionProfile);
        // False stops the change from spreading to attached children, which would overwrite the
        // visibility their own records set.
        Component->SetVisibility(State.bVisible, false);
        Component->SetCastShadow(State.bCastShadow);
    }
}

bool IsMapObjectInventoryEntry(const FCorvaneInventoryFileEntry& Entry)
{
    return !Entry.ActorClassPath.GetLongPackageName().IsEmpty() || !Entry.StaticMeshPath.GetLongPackageName().IsEmpty();
}

const FCorvaneInventoryFileEntry* FindMapInventoryEntryBySourceActor(const TArray<FCorvaneInventoryFileEntry>& Entries,
                                                                     const FCorvaneInventoryFileEntry& Probe)
{
    for (const FCorvaneInventoryFileEntry& Entry : Entries)
    {
        // File entries are passed over even when their name matches. The result points into
        // Entries, so it must not be kept across a change to that array.
        if (IsMapObjectInventoryEntry(Entry) && Entry.SourceActorName.Equals(Probe.SourceActorName, ESearchCase::IgnoreCase)) return &Entry;
    }
    return nullptr;
}
