// UWorld: the actors of one map, their time, timers and frame.
//
// Actor order: level-file order (the level loader spawns in file order), then spawn order. Every iteration
// (TActorRange, GetAllActorsOfClass, ticking, BeginPlay) uses it and skips actors being destroyed.
//
// One frame, Tick(DeltaSeconds):
//   1. actors of the First tick group (player controllers) tick, then every other ticking actor in actor order,
//      each followed by its ticking components (its movement components first);
//   2. timers whose time has come fire (FTimerManager's order);
//   3. destroyed actors leave the actor list, then the object registry frees what was destroyed.
// While paused, game time stands still, timers wait and only ticks with bTickEvenWhenPaused run.
//
// Map name: GetMapName() is the map's plain name: a path "/Game/Maps/Foo" or "/Game/Maps/Foo.Foo" gives "Foo".
#pragma once

#include "Core/Math/Math.h"
#include "Object/Object.h"
#include "World/Actor.h"
#include "World/ActorSpawnParameters.h"
#include "World/TimerManager.h"
#include "World/WorldCollision.h"

class AActor;
class IComponentObserver;
class IWorldCollision;

class UWorld : public UObject
{
    VASTREL_CLASS(UWorld, UObject)

public:
    UWorld();
    // A new world for MapName (the object is named after the map).
    static UWorld* CreateWorld(const FString& MapName);

    // --- map
    const FString& GetMapName() const { return MapName; }
    void SetMapName(const FString& MapPathOrName);

    // --- time (game time stands still while paused; real time does not)
    double GetTimeSeconds() const { return TimeSeconds; }
    double GetRealTimeSeconds() const { return RealTimeSeconds; }
    // The last frame's delta, also while paused.
    float GetDeltaSeconds() const { return DeltaSeconds; }
    uint64 GetFrameNumber() const { return FrameNumber; }

    // --- play
    // Begins play for every actor, in order, once. Actors spawned from there on begin play inside the spawn.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }
    // Ends play for every actor (reverse order) with Reason; for shutdown and level changes.
    void EndPlay(EEndPlayReason Reason);

    // --- frame
    void Tick(float DeltaSeconds);
    void SetPause(bool bPaused) { bIsPaused = bPaused; }
    bool IsPaused() const { return bIsPaused; }

    // --- spawning
    // Null (with a warning) for a null, abstract or non-actor class.
    AActor* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters = {});
    template <typename T> T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters = {})
    {
        return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), Transform, Parameters));
    }
    template <typename T> T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& Parameters = {})
    {
        return SpawnActor<T>(Class, FTransform(Rotation, Location), Parameters);
    }
    template <typename T> T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& Parameters = {})
    {
        return SpawnActor<T>(T::StaticClass(), FTransform(Rotation, Location), Parameters);
    }
    template <typename T> T* SpawnActor(const FActorSpawnParameters& Parameters = {})
    {
        return SpawnActor<T>(T::StaticClass(), FTransform(), Parameters);
    }
    // Stops after the constructor; set fields, then call FinishSpawning (on the actor or here).
    template <typename T> T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, AActor* Instigator = nullptr,
                                                ESpawnActorCollisionHandlingMethod Handling = ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters Parameters;
        Parameters.Owner = Owner;
        Parameters.Instigator = Instigator;
        Parameters.SpawnCollisionHandlingOverride = Handling;
        Parameters.bDeferConstruction = true;
        return SpawnActor<T>(Class, Transform, Parameters);
    }
    // Completes a deferred spawn: components, OnConstruction, PostInitializeComponents, and BeginPlay when the
    // world plays. Misuse when the actor was not spawned deferred or was finished already.
    void FinishSpawning(AActor* Actor, const FTransform& Transform);
    // Same as Actor->Destroy().
    bool DestroyActor(AActor* Actor);

    // --- actors (live ones, in actor order)
    const TArray<TObjectPtr<AActor>>& GetActorList() const { return Actors; }
    void GetAllActorsOfClass(const UClass* Class, TArray<AActor*>& OutActors) const;
    template <typename T> TArray<T*> GetAllActorsOfClass() const;
    void GetAllActorsWithTag(FName Tag, TArray<AActor*>& OutActors) const;
    // By object name (case-insensitive, as names are); null when no live actor has it.
    AActor* FindActorByName(FName Name) const;

    // --- game framework (held as actors: the framework lives in a higher module)
    void SetAuthGameMode(AActor* GameMode) { AuthGameMode = GameMode; }
    AActor* GetAuthGameModeActor() const { return AuthGameMode.Get(); }
    template <typename T> T* GetAuthGameMode() const { return Cast<T>(AuthGameMode.Get()); }

    // --- collision queries (answered by the registered collision, see WorldCollision.h; without it nothing is
    // hit). Single queries fill OutHit with the first blocking hit; multi queries return the overlaps met before
    // it, nearest first, then the blocking hit. All return true when a blocking hit was found.
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                  const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                 const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectParams,
                                     const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectParams,
                                    const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rotation, ECollisionChannel Channel,
                              const FCollisionShape& Shape, const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rotation, ECollisionChannel Channel,
                             const FCollisionShape& Shape, const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rotation,
                                 const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                 const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rotation,
                                const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    // Every component overlapping Shape at Location that does not ignore Channel (or is of a queried object
    // type). Returns true when one of them blocks.
    bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Location, const FQuat& Rotation, ECollisionChannel Channel,
                               const FCollisionShape& Shape, const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Location, const FQuat& Rotation,
                                  const FCollisionObjectQueryParams& ObjectParams, const FCollisionShape& Shape,
                                  const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool OverlapBlockingTestByChannel(const FVector& Location, const FQuat& Rotation, ECollisionChannel Channel, const FCollisionShape& Shape,
                                      const FCollisionQueryParams& Params = FCollisionQueryParams()) const;
    bool OverlapAnyTestByChannel(const FVector& Location, const FQuat& Rotation, ECollisionChannel Channel, const FCollisionShape& Shape,
                                 const FCollisionQueryParams& Params = FCollisionQueryParams()) const;

    // --- services
    FTimerManager& GetTimerManager() { return TimerManager; }
    const FTimerManager& GetTimerManager() const { return TimerManager; }
    // Registered by the physics module; null until then. The world does not own it.
    void SetCollision(IWorldCollision* InCollision) { Collision = InCollision; }
    IWorldCollision* GetCollision() const { return Collision; }
    // Observers are not owned and must be removed before they go away.
    void AddComponentObserver(IComponentObserver* Observer);
    void RemoveComponentObserver(IComponentObserver* Observer);
    // Calls Function on every observer (components use this to report changes).
    template <typename F> void ForEachComponentObserver(F&& Function) const
    {
        // Components report every move: the snapshot stays on the stack unless there are many observers.
        constexpr int32 InlineObservers = 8;
        if (Observers.Num() > InlineObservers)
        {
            const TArray<IComponentObserver*> Snapshot = Observers;
            for (IComponentObserver* Observer : Snapshot)
                if (Observers.Contains(Observer)) Function(*Observer);
            return;
        }
        IComponentObserver* Snapshot[InlineObservers];
        const int32 Count = Observers.Num();
        for (int32 Index = 0; Index < Count; ++Index) Snapshot[Index] = Observers[Index];
        for (int32 Index = 0; Index < Count; ++Index)
            if (Observers.Contains(Snapshot[Index])) Function(*Snapshot[Index]);
    }

    // --- lifecycle overrides
    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

private:
    // Snapshot of the live actors in order, so ticks and BeginPlay may spawn and destroy.
    TArray<AActor*> GetLiveActors() const;
    void TickActors(float Delta);
    void RemoveDestroyedActors();

    FString MapName;
    TArray<TObjectPtr<AActor>> Actors;
    TObjectPtr<AActor> AuthGameMode;
    FTimerManager TimerManager;
    IWorldCollision* Collision = nullptr;
    TArray<IComponentObserver*> Observers;

    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    float DeltaSeconds = 0.0f;
    uint64 FrameNumber = 0;
    bool bBegunPlay = false;
    bool bIsPaused = false;
};

template <typename T> TArray<T*> UWorld::GetAllActorsOfClass() const
{
    TArray<AActor*> Found;
    GetAllActorsOfClass(T::StaticClass(), Found);
    TArray<T*> Typed;
    for (AActor* Actor : Found) Typed.Add(static_cast<T*>(Actor));
    return Typed;
}
