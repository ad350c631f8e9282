/*
 * Owns the actors of a level and drives their lives from spawning through play to removal. Each
 * frame advances the clocks, ticks the actors by group, runs timers, then drops destroyed actors
 * and collects garbage. Loops over actors work on a snapshot list, so callbacks can spawn or
 * destroy actors while a loop runs. An actor starts play either with the world or, if play has
 * already begun, when its spawning is finished.
 */
#include "World/World.h"
#include "Object/ObjectRegistry.h"

#include "Core/Log.h"
#include "Object/ObjectGlobals.h"
#include "World/Actor.h"
#include "WorldLog.h"

UWorld::UWorld() = default;

UWorld* UWorld::CreateWorld(const FString& MapName)
{
    UWorld* World = NewObject<UWorld>(nullptr, UWorld::StaticClass(), FName(MapName), RF_Transient);
    World->SetMapName(MapName);
    return World;
}

// Keeps what follows the last slash and precedes the first dot after it: "/Game/Maps/Town.Town"
// becomes "Town".
void UWorld::SetMapName(const FString& MapPathOrName)
{
    FString Plain = MapPathOrName;
    int32 Slash = INDEX_NONE;
    if (Plain.FindLastChar(u'/', Slash)) Plain = Plain.RightChop(Slash + 1);
    int32 Dot = INDEX_NONE;
    if (Plain.FindChar(u'.', Dot)) Plain = Plain.Left(Dot);
    MapName = Plain;
}

// --- play

void UWorld::BeginPlay()
{
    if (bBegunPlay) return;
    // Set before the loop so that actors spawned by a BeginPlay callback start through
    // FinishSpawning, as they are not in this snapshot.
    bBegunPlay = true;
    for (AActor* Actor : GetLiveActors())
        if (IsValid(Actor) && !Actor->HasActorBegunPlay()) Actor->DispatchBeginPlay();
}

void UWorld::EndPlay(EEndPlayReason Reason)
{
    TArray<AActor*> Live = GetLiveActors();
    // Actors end play in the reverse of their list order, and those destroyed along the way are
    // skipped.
    for (int32 Index = Live.Num() - 1; Index >= 0; --Index)
        if (IsValid(Live[Index])) Live[Index]->DispatchEndPlay(Reason);
    bBegunPlay = false;
}

// --- frame

void UWorld::Tick(float InDeltaSeconds)
{
    ++FrameNumber;
    TimerManager.BeginFrame();
    DeltaSeconds = InDeltaSeconds;
    RealTimeSeconds += InDeltaSeconds;
    // Game time stands still during a pause, while real time and the frame number go on.
    if (!bIsPaused) TimeSeconds += InDeltaSeconds;

    // Actors are ticked even when paused, with the flag passed along so that each tick can take it
    // into account.
    TickActors(InDeltaSeconds);
    if (!bIsPaused) TimerManager.Tick(InDeltaSeconds);
    // Removal waits until actors and timers have run, and collection follows so that the list no
    // longer refers to destroyed actors.
    RemoveDestroyedActors();
    FObjectRegistry::CollectGarbage();
}

void UWorld::TickActors(float Delta)
{
    // One snapshot serves all the groups, so an actor spawned during this pass first ticks in the
    // next frame.
    const TArray<AActor*> Live = GetLiveActors();
    for (ETickingGroup Group : {ETickingGroup::First, ETickingGroup::Default, ETickingGroup::PostPhysics})
        for (AActor* Actor : Live)
            if (IsValid(Actor) && Actor->PrimaryActorTick.TickGroup == Group) Actor->TickActorAndComponents(Delta, bIsPaused);
}

void UWorld::RemoveDestroyedActors()
{
    Actors.RemoveAll([](const TObjectPtr<AActor>& Actor) { return !Actor || Actor->IsActorBeingDestroyed(); });
}

TArray<AActor*> UWorld::GetLiveActors() const
{
    TArray<AActor*> Live;
    Live.Reserve(Actors.Num());
    for (const TObjectPtr<AActor>& Actor : Actors)
        if (Actor && !Actor->IsActorBeingDestroyed()) Live.Add(Actor.Get());
    return Live;
}

// --- spawning

AActor* UWorld::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters)
{
    // Null, classes that are not actors and abstract classes are refused with a warning and a null
    // result.
    if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->IsAbstract())
    {
        VASTREL_LOG(LogWorld, Warning, "SpawnActor: %s is not a spawnable actor class", Class ? Class->GetName() : FString("null"));
        return nullptr;
    }
    AActor* Actor = static_cast<AActor*>(NewObject<AActor>(this, Class, Parameters.Name, Parameters.ObjectFlags));
    Actor->SetOwner(Parameters.Owner);
    Actor->SetInstigator(Parameters.Instigator);
    // Undefined leaves the actor's own collision handling setting as it is.
    if (Parameters.SpawnCollisionHandlingOverride != ESpawnActorCollisionHandlingMethod::Undefined)
        Actor->SpawnCollisionHandlingMethod = Parameters.SpawnCollisionHandlingOverride;
    Actors.Add(Actor);
    // The root is placed before construction finishes, so construction code already finds the
    // actor in position.
    if (USceneComponent* Root = Actor->GetRootComponent()) Root->SetWorldTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
    // With deferred construction the caller must call FinishSpawning, since until then neither
    // construction nor BeginPlay is run from here.
    if (!Parameters.bDeferConstruction) FinishSpawning(Actor, Transform);
    return Actor;
}

void UWorld::FinishSpawning(AActor* Actor, const FTransform& Transform)
{
    checkf(Actor && Actor->GetWorld() == this, "FinishSpawning: the actor was not spawned in this world");
    Actor->FinishConstruction(Transform);
    // Construction may have destroyed the actor, so its state is checked again before play starts.
    if (bBegunPlay && IsValid(Actor) && !Actor->IsActorBeingDestroyed()) Actor->DispatchBeginPlay();
}

bool UWorld::DestroyActor(AActor* Actor)
{
    return Actor && Actor->Destroy();
}

// --- actors

void UWorld::GetAllActorsOfClass(const UClass* Class, TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    // A null class matches every live actor.
    for (AActor* Actor : GetLiveActors())
        if (!Class || Actor->IsA(Class)) OutActors.Add(Actor);
}

void UWorld::GetAllActorsWithTag(FName Tag, TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (AActor* Actor : GetLiveActors())
        if (Actor->ActorHasTag(Tag)) OutActors.Add(Actor);
}

AActor* UWorld::FindActorByName(FName Name) const
{
    // The first match in list order wins.
    for (AActor* Actor : GetLiveActors())
        if (Actor->GetFName() == Name) return Actor;
    return nullptr;
}

// --- services

void UWorld::AddComponentObserver(IComponentObserver* Observer)
{
    checkf(Observer, "AddComponentObserver: null observer");
    // Adding the same observer twice registers it once, so a single removal is enough.
    Observers.AddUnique(Observer);
}

void UWorld::RemoveComponentObserver(IComponentObserver* Observer)
{
    Observers.Remove(Observer);
}
