/*
 * Takes a component through registration, activation, play and destruction. The constructor adds
 * it to the nearest actor among its outers, which then drives begin play, end play and ticking.
 * Registration needs a world and makes the component known to the world's observers; destruction
 * ends play first, then unregisters and leaves the owner.
 */
#include "World/ActorComponent.h"

#include "WorldLog.h"
#include "World/Actor.h"
#include "World/ComponentObserver.h"
#include "World/World.h"

UActorComponent::UActorComponent()
{
    OwnerPrivate = GetTypedOuter<AActor>();
    if (AActor* Owner = OwnerPrivate.Get()) Owner->AddOwnedComponent(this);
}

AActor* UActorComponent::GetOwner() const
{
    return OwnerPrivate.Get();
}

UWorld* UActorComponent::GetWorld() const
{
    const AActor* Owner = GetOwner();
    // A component without an owning actor can still live directly under a world.
    return Owner ? Owner->GetWorld() : GetTypedOuter<UWorld>();
}

// --- registration

void UActorComponent::RegisterComponent()
{
    if (bRegistered || bBeingDestroyed || IsPendingDestroy()) return;
    if (!GetWorld())
    {
        VASTREL_LOG(LogWorld, Warning, "RegisterComponent: %s is in no world", GetName());
        return;
    }
    // Set before the callbacks because NotifyObservers stays silent for an unregistered component.
    bRegistered = true;
    OnRegister();
    if (bAutoActivate) Activate();
    NotifyObservers([this](IComponentObserver& Observer) { Observer.OnComponentRegistered(this); });
    const AActor* Owner = GetOwner();
    // A component registered after its owner began play has missed the owner's pass, so it starts
    // here; DispatchBeginPlay ignores a second call.
    if (Owner && Owner->HasActorBegunPlay() && !Owner->IsActorBeingDestroyed()) DispatchBeginPlay();
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered) return;
    // Observers are told before OnUnregister and while bRegistered is still true; clearing the
    // flag first would drop the message.
    NotifyObservers([this](IComponentObserver& Observer) { Observer.OnComponentUnregistered(this); });
    OnUnregister();
    bRegistered = false;
    PrimaryComponentTick.UnregisterTickFunction();
}

void UActorComponent::DestroyComponent()
{
    if (bBeingDestroyed) return;
    // Set first, so a DestroyComponent call from a callback below returns at once.
    bBeingDestroyed = true;
    DispatchEndPlay(EEndPlayReason::Destroyed);
    UnregisterComponent();
    OnComponentDestroyed();
    if (AActor* Owner = GetOwner()) Owner->RemoveOwnedComponent(this);
    MarkAsGarbage();
}

void UActorComponent::NotifyObservers(const TFunction<void(IComponentObserver&)>& Function) const
{
    if (!bRegistered) return;
    if (UWorld* World = GetWorld()) World->ForEachComponentObserver(Function);
}

// --- activation

void UActorComponent::Activate(bool bReset)
{
    if (bIsActive && !bReset) return;
    bIsActive = true;
}

void UActorComponent::Deactivate()
{
    bIsActive = false;
}

// --- driven by the owner

void UActorComponent::DispatchBeginPlay()
{
    if (bHasBegunPlay) return;
    bHasBegunPlay = true;
    PrimaryComponentTick.RegisterTickFunction();
    BeginPlay();
}

void UActorComponent::DispatchEndPlay(EEndPlayReason Reason)
{
    if (!bHasBegunPlay || bHasEndedPlay) return;
    bHasEndedPlay = true;
    PrimaryComponentTick.UnregisterTickFunction();
    EndPlay(Reason);
}

void UActorComponent::TickIfDue(float DeltaSeconds, bool bWorldPaused)
{
    if (!bRegistered || !bIsActive || bBeingDestroyed) return;
    const AActor* Owner = GetOwner();
    // An owner that ticks when paused takes its components along, even those whose own flag is
    // off.
    const bool bOwnerTicksWhenPaused = Owner && Owner->PrimaryActorTick.bTickEvenWhenPaused;
    if (bWorldPaused && !PrimaryComponentTick.bTickEvenWhenPaused && !bOwnerTicksWhenPaused) return;
    float TickDelta = 0.0f;
    if (PrimaryComponentTick.ConsumeFrame(DeltaSeconds, TickDelta)) TickComponent(TickDelta);
}
