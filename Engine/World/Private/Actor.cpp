/*
 * Runs an actor's life from construction through play to destruction, and forwards its transform,
 * attachment and bounds queries to its components. The root component holds the actor's place in
 * the world, so without one the movers do nothing and the getters return defaults.
 * FinishConstruction registers the components, DispatchBeginPlay starts play and ticking, and
 * Destroy ends play before it takes the actor apart. Flags make repeated begin, end and destroy
 * calls harmless. Loops go over the copy returned by GetComponents, so callbacks may add or remove
 * components meanwhile.
 */
#include "World/Actor.h"

#include "World/ComponentObserver.h"
#include "World/PrimitiveComponent.h"
#include "World/SceneComponent.h"
#include "World/World.h"

AActor::AActor() = default;

UWorld* AActor::GetWorld() const
{
    // The world is found by walking up the outer chain, so an actor with no world among its outers
    // gets null, which callers here check.
    return GetTypedOuter<UWorld>();
}

bool AActor::Destroy()
{
    // The flag is set before any callback runs, so a Destroy call from EndPlay or Destroyed
    // returns false instead of starting over.
    if (bActorIsBeingDestroyed || IsPendingDestroy()) return false;
    bActorIsBeingDestroyed = true;
    // Play ends while components are still registered and attachments intact, so the end-play
    // handlers can still use them.
    DispatchEndPlay(EEndPlayReason::Destroyed);
    Destroyed();

    // The attached actors are gathered first because detaching changes the child lists being read.
    // Keeping the world transform leaves them where they stand when this actor goes.
    TArray<AActor*> Attached;
    GetAttachedActors(Attached);
    for (AActor* Child : Attached) Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    if (USceneComponent* Root = GetRootComponent()) Root->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);

    // Timers go before the components are unregistered, so none bound to this actor fires after
    // its teardown, the life span timer included.
    if (UWorld* World = GetWorld()) World->GetTimerManager().ClearAllTimersForObject(this);
    for (UActorComponent* Component : GetComponents()) Component->UnregisterComponent();
    MarkAsGarbage();
    return true;
}

// --- components

void AActor::SetRootComponent(USceneComponent* NewRoot)
{
    // Null is allowed and leaves the actor without a root. The call only changes the pointer: it
    // neither attaches nor moves the old or new root.
    checkf(!NewRoot || NewRoot->GetOwner() == this, "SetRootComponent: the component belongs to another actor");
    RootComponent = NewRoot;
}

// Returns a new array without null entries and components being destroyed, so callers need no such
// checks of their own.
TArray<UActorComponent*> AActor::GetComponents() const
{
    TArray<UActorComponent*> Live;
    for (const TObjectPtr<UActorComponent>& Component : OwnedComponents)
        if (Component && !Component->IsBeingDestroyed()) Live.Add(Component.Get());
    return Live;
}

UActorComponent* AActor::FindComponentByClass(const UClass* Class) const
{
    for (UActorComponent* Component : GetComponents())
        if (Component->IsA(Class)) return Component;
    return nullptr;
}

// A null Class matches components of any class, leaving the tag as the only test. The first match
// in ownership order wins.
UActorComponent* AActor::FindComponentByTag(const UClass* Class, FName Tag) const
{
    for (UActorComponent* Component : GetComponents())
        if ((!Class || Component->IsA(Class)) && Component->ComponentHasTag(Tag)) return Component;
    return nullptr;
}

void AActor::RegisterAllComponents()
{
    for (UActorComponent* Component : GetComponents()) Component->RegisterComponent();
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    // AddUnique keeps a component from being listed twice, which would make it register, tick and
    // end play twice per pass.
    OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
    // Clearing the root here keeps RootComponent from pointing at a component the actor no longer
    // owns.
    if (RootComponent == Component) RootComponent = nullptr;
}

// --- visibility and collision

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
    // An unchanged value returns early, so observers hear of real changes only.
    if (bHidden == bNewHidden) return;
    bHidden = bNewHidden;
    NotifyObserversOfComponents(false);
}

void AActor::SetActorEnableCollision(bool bNewEnabled)
{
    if (bActorEnableCollision == bNewEnabled) return;
    bActorEnableCollision = bNewEnabled;
    NotifyObserversOfComponents(true);
}

// Tells the world's observers about each registered component the change concerns: primitives for
// collision, all scene components for visibility. Unregistered ones are skipped, as observers have
// not been told of them.
void AActor::NotifyObserversOfComponents(bool bCollision)
{
    UWorld* World = GetWorld();
    if (!World) return;
    for (UActorComponent* Component : GetComponents())
    {
        if (!Component->IsRegistered()) continue;
        if (bCollision)
        {
            if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
                World->ForEachComponentObserver([Primitive](IComponentObserver& Observer) { Observer.OnCollisionSettingsChanged(Primitive); });
        }
        else if (USceneComponent* Scene = Cast<USceneComponent>(Component))
        {
            World->ForEachComponentObserver([Scene](IComponentObserver& Observer) { Observer.OnRenderStateChanged(Scene); });
        }
    }
}

// --- transform

FTransform AActor::GetActorTransform() const
{
    // Without a root this is a default FTransform, and the location, rotation, scale and axis
    // getters below all derive from it.
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform();
}

FVector AActor::GetActorLocation() const { return GetActorTransform().GetLocation(); }
FRotator AActor::GetActorRotation() const { return GetActorTransform().Rotator(); }
FQuat AActor::GetActorQuat() const { return GetActorTransform().GetRotation(); }
FVector AActor::GetActorScale3D() const { return GetActorTransform().GetScale3D(); }
FVector AActor::GetActorForwardVector() const { return GetActorTransform().GetUnitAxisX(); }
FVector AActor::GetActorRightVector() const { return GetActorTransform().GetUnitAxisY(); }
FVector AActor::GetActorUpVector() const { return GetActorTransform().GetUnitAxisZ(); }

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent) return false;
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    // True means only that there was a root to move. A sweep stopped by a hit also returns true,
    // so read OutSweepHitResult to learn about blocking.
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent) return false;
    // Rotation is applied without a sweep, so it yields no hit result.
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent) return false;
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent) return false;
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale)
{
    if (RootComponent) RootComponent->SetWorldScale3D(NewScale);
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent) return false;
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::AddActorWorldOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (RootComponent) RootComponent->AddWorldOffset(Delta, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorWorldRotation(const FRotator& Delta, ETeleportType Teleport)
{
    if (RootComponent) RootComponent->AddWorldRotation(Delta, false, nullptr, Teleport);
}

void AActor::AddActorLocalOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (RootComponent) RootComponent->AddLocalOffset(Delta, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorLocalRotation(const FRotator& Delta, ETeleportType Teleport)
{
    if (RootComponent) RootComponent->AddLocalRotation(Delta, false, nullptr, Teleport);
}

// --- bounds

FBox AActor::GetComponentsBoundingBox(bool bNonColliding) const
{
    FBox Box;
    for (UActorComponent* Component : GetComponents())
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        // Unregistered primitives do not count. If nothing qualifies, the box stays invalid, which
        // GetActorBounds turns into zero vectors.
        if (Primitive && Primitive->IsRegistered() && (bNonColliding || Primitive->IsCollisionEnabled()))
            Box += Primitive->GetBounds().GetBox();
    }
    return Box;
}

void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& OutOrigin, FVector& OutBoxExtent) const
{
    // The flag is inverted: asking for colliding components only means passing false for
    // bNonColliding.
    const FBox Box = GetComponentsBoundingBox(!bOnlyCollidingComponents);
    OutOrigin = Box.IsValid() ? Box.GetCenter() : FVector::ZeroVector;
    OutBoxExtent = Box.IsValid() ? Box.GetExtent() : FVector::ZeroVector;
}

bool AActor::WasRecentlyRendered(float Tolerance) const
{
    for (UActorComponent* Component : GetComponents())
        if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
            if (Primitive->WasRecentlyRendered(Tolerance)) return true;
    return false;
}

// --- attachment

bool AActor::AttachToActor(AActor* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
    // A parent actor without a root passes null on to AttachToComponent, which then returns false.
    return Parent && AttachToComponent(Parent->GetRootComponent(), Rules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
    return RootComponent && Parent && RootComponent->AttachToComponent(Parent, Rules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& Rules)
{
    if (RootComponent) RootComponent->DetachFromComponent(Rules);
}

AActor* AActor::GetAttachParentActor() const
{
    const USceneComponent* Parent = RootComponent ? RootComponent->GetAttachParent() : nullptr;
    return Parent ? Parent->GetOwner() : nullptr;
}

void AActor::GetAttachedActors(TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (UActorComponent* Component : GetComponents())
        if (const USceneComponent* Scene = Cast<USceneComponent>(Component))
            for (USceneComponent* Child : Scene->GetAttachChildren())
            {
                AActor* ChildOwner = Child->GetOwner();
                // Counts a child only if it is the root of another actor, which leaves out this
                // actor's own nested components. Only direct attachments are found: with C
                // attached to B and B to A, A reports B alone.
                if (ChildOwner && ChildOwner != this && ChildOwner->GetRootComponent() == Child) OutActors.AddUnique(ChildOwner);
            }
}

// --- lifecycle

void AActor::FinishConstruction(const FTransform& Transform)
{
    checkf(!bConstructionFinished, "FinishSpawning: the actor was finished already");
    bConstructionFinished = true;
    // The transform is set before registration, so components register at their final place. It is
    // a teleport, not a movement through the space between.
    if (RootComponent) RootComponent->SetWorldTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
    RegisterAllComponents();
    OnConstruction(Transform);
    PostInitializeComponents();
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || bActorIsBeingDestroyed) return;
    // Set before the rest because SetLifeSpan starts its timer only once this flag is true.
    bActorHasBegunPlay = true;
    PrimaryActorTick.RegisterTickFunction();
    for (UActorComponent* Component : GetComponents())
        if (Component->IsRegistered()) Component->DispatchBeginPlay();
    if (InitialLifeSpan > 0.0f) SetLifeSpan(InitialLifeSpan);
    BeginPlay();
}

// --- life span

void AActor::SetLifeSpan(float Seconds)
{
    // Before play the value is only stored. For example, SetLifeSpan(5) during construction starts
    // no timer; DispatchBeginPlay later passes the stored 5 back in and the countdown begins. Zero
    // or less cancels a running countdown.
    InitialLifeSpan = Seconds;
    UWorld* World = GetWorld();
    if (!bActorHasBegunPlay || !World) return;
    FTimerManager& Timers = World->GetTimerManager();
    if (Seconds <= 0.0f)
    {
        Timers.ClearTimer(LifeSpanTimer);
        return;
    }
    Timers.SetTimer(LifeSpanTimer, FTimerDelegate::CreateWeakLambda(this, [this]() { Destroy(); }), Seconds, false);
}

float AActor::GetLifeSpan() const
{
    const UWorld* World = GetWorld();
    // Without a running timer the result is 0, also before play when a life span is already
    // stored.
    if (!World || !World->GetTimerManager().IsTimerActive(LifeSpanTimer)) return 0.0f;
    return World->GetTimerManager().GetTimerRemaining(LifeSpanTimer);
}

void AActor::DispatchEndPlay(EEndPlayReason Reason)
{
    // An actor that never began play gets no EndPlay, and one that did gets it once.
    if (!bActorHasBegunPlay || bHasEndedPlay) return;
    bHasEndedPlay = true;
    PrimaryActorTick.UnregisterTickFunction();
    for (UActorComponent* Component : GetComponents()) Component->DispatchEndPlay(Reason);
    EndPlay(Reason);
}

void AActor::TickActorAndComponents(float DeltaSeconds, bool bWorldPaused)
{
    float TickDelta = 0.0f;
    // While paused, ConsumeFrame is not called unless the actor ticks when paused, so that time is
    // not handed to it.
    if ((!bWorldPaused || PrimaryActorTick.bTickEvenWhenPaused) && PrimaryActorTick.ConsumeFrame(DeltaSeconds, TickDelta))
        Tick(TickDelta);
    const TArray<UActorComponent*> Components = GetComponents();
    // Movement components tick first, so the others see this frame's position. The destroyed flag
    // is tested for each component because any tick may destroy the actor.
    for (bool bMovementPass : {true, false})
        for (UActorComponent* Component : Components)
            if (Component->IsMovementComponent() == bMovementPass && !bActorIsBeingDestroyed)
                Component->TickIfDue(DeltaSeconds, bWorldPaused);
}
