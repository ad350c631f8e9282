// AActor: a thing placed in the world. It owns components (its inner objects that are UActorComponents); its
// transform is its root component's.
//
// Lifecycle, in order: constructor (default subobjects) -> OnConstruction -> PostInitializeComponents ->
// BeginPlay (once, when the world has begun play; inside SpawnActor or FinishSpawning when play already runs)
// -> Tick ... -> EndPlay -> Destroyed. A life span (InitialLifeSpan, SetLifeSpan) destroys the actor through a
// world timer bound to it. Destroy() makes every reference to the actor read null at once; the world
// drops it from its actor list at the end of the frame.
#pragma once

#include "Core/Math/Math.h"
#include "Core/Name.h"
#include "Object/Object.h"
#include "World/ActorComponent.h"
#include "World/EngineTypes.h"
#include "World/SceneComponent.h"
#include "World/TickFunction.h"
#include "World/TimerManager.h"

class APawn;
struct FHitResult;
class UPrimitiveComponent;
class USceneComponent;
class UWorld;

class AActor : public UObject
{
    VASTREL_CLASS(AActor, UObject)

public:
    AActor();

    // --- world
    UWorld* GetWorld() const override;
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    // Ends play (EndPlay, Destroyed), clears the actor's timers and marks it and its components destroyed.
    // Returns false when it was already being destroyed.
    bool Destroy();

    // --- owner and instigator
    AActor* GetOwner() const { return Owner.Get(); }
    virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
    // The pawn responsible for this actor (stored as an actor: pawns live in a higher module).
    AActor* GetInstigatorActor() const { return Instigator.Get(); }
    template <typename T = APawn> T* GetInstigator() const { return Cast<T>(Instigator.Get()); }
    void SetInstigator(AActor* NewInstigator) { Instigator = NewInstigator; }

    // --- tags
    bool ActorHasTag(FName Tag) const { return Tag != FName() && Tags.Contains(Tag); }

    // --- components
    USceneComponent* GetRootComponent() const { return RootComponent.Get(); }
    // The new root keeps its own relative transform; the old root stays a component of the actor.
    void SetRootComponent(USceneComponent* NewRoot);
    // Live components in creation order.
    TArray<UActorComponent*> GetComponents() const;
    void GetComponents(TArray<UActorComponent*>& OutComponents) const { OutComponents = GetComponents(); }
    template <typename T> void GetComponents(TArray<T*>& OutComponents) const;
    template <typename T> TArray<T*> GetComponentsByClass() const { TArray<T*> Found; GetComponents(Found); return Found; }
    UActorComponent* FindComponentByClass(const UClass* Class) const;
    template <typename T> T* FindComponentByClass() const { return static_cast<T*>(FindComponentByClass(T::StaticClass())); }
    UActorComponent* FindComponentByTag(const UClass* Class, FName Tag) const;
    // Registers every component not yet registered (spawning does this; call it after adding components by
    // hand to an actor that is already in play).
    void RegisterAllComponents();

    // --- visibility and collision
    // Hides every component in game; the components keep their own visibility settings.
    void SetActorHiddenInGame(bool bNewHidden);
    bool IsHidden() const { return bHidden; }
    // The actor-level switch over all its primitives; their own settings stay as they are.
    void SetActorEnableCollision(bool bNewEnabled);
    bool GetActorEnableCollision() const { return bActorEnableCollision; }

    // --- transform (through the root component; an actor without a root sits at the origin and ignores moves)
    FTransform GetActorTransform() const;
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(const FVector& NewScale);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldRotation(const FRotator& Delta, ETeleportType Teleport = ETeleportType::None);
    void AddActorLocalOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddActorLocalRotation(const FRotator& Delta, ETeleportType Teleport = ETeleportType::None);

    // --- bounds
    // Box around the registered primitives: the colliding ones, or all of them when bNonColliding; invalid
    // when there is none.
    FBox GetComponentsBoundingBox(bool bNonColliding = false) const;
    void GetActorBounds(bool bOnlyCollidingComponents, FVector& OutOrigin, FVector& OutBoxExtent) const;
    // True when any primitive was drawn on screen within Tolerance seconds of game time.
    bool WasRecentlyRendered(float Tolerance = 0.2f) const;

    // --- attachment (of the root component)
    bool AttachToActor(AActor* Parent, const FAttachmentTransformRules& Rules, FName SocketName = FName());
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName = FName());
    void DetachFromActor(const FDetachmentTransformRules& Rules);
    AActor* GetAttachParentActor() const;
    // Actors whose roots hang directly below one of this actor's components.
    void GetAttachedActors(TArray<AActor*>& OutActors) const;

    // --- ticking
    void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
    void SetActorTickInterval(float Seconds) { PrimaryActorTick.TickInterval = Seconds; }

    // --- life span
    // Destroys the actor Seconds of game time from now; 0 or less cancels. Before BeginPlay it only replaces
    // InitialLifeSpan, which BeginPlay arms.
    void SetLifeSpan(float Seconds);
    // Seconds left before the actor is destroyed; 0 when no life span runs.
    float GetLifeSpan() const;

    // --- lifecycle, driven by the world
    // Runs BeginPlay on its registered components, then on the actor, once.
    void DispatchBeginPlay();
    // Runs EndPlay once, if BeginPlay ran.
    void DispatchEndPlay(EEndPlayReason Reason);
    // Called by spawning: registers components, then OnConstruction and PostInitializeComponents.
    void FinishConstruction(const FTransform& Transform);
    // Ticks the actor (when its tick is due) and then its ticking components.
    void TickActorAndComponents(float DeltaSeconds, bool bWorldPaused);
    // Components call this from their constructor; keeps creation order.
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

    // --- overridable lifecycle
    // After components are registered, with the spawn transform; for building components from settings.
    virtual void OnConstruction(const FTransform& Transform) {}
    // After OnConstruction, before any BeginPlay.
    virtual void PostInitializeComponents() {}
    // Once when play begins for this actor.
    virtual void BeginPlay() {}
    // Every frame the tick is enabled and due.
    virtual void Tick(float DeltaSeconds) {}
    // Once when the actor leaves play; components have ended play before this runs.
    virtual void EndPlay(EEndPlayReason Reason) {}
    // Once from Destroy(), after EndPlay.
    virtual void Destroyed() {}

public:
    // --- settings and state other modules and level files read and write
    TArray<FName> Tags;
    FActorTickFunction PrimaryActorTick;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    // Seconds from BeginPlay until the actor destroys itself; 0 lives until destroyed.
    float InitialLifeSpan = 0.0f;

protected:
    TObjectPtr<USceneComponent> RootComponent;

private:
    void NotifyObserversOfComponents(bool bCollision);

    TArray<TObjectPtr<UActorComponent>> OwnedComponents;
    FTimerHandle LifeSpanTimer;
    TObjectPtr<AActor> Owner;
    TObjectPtr<AActor> Instigator;
    bool bHidden = false;
    bool bActorEnableCollision = true;
    bool bActorHasBegunPlay = false;
    bool bActorIsBeingDestroyed = false;
    bool bHasEndedPlay = false;
    bool bConstructionFinished = false;
};

template <typename T> void AActor::GetComponents(TArray<T*>& OutComponents) const
{
    OutComponents.Reset();
    for (UActorComponent* Component : GetComponents())
        if (T* Typed = Cast<T>(Component)) OutComponents.Add(Typed);
}
