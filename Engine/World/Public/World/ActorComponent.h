// UActorComponent: a part of an actor. Its outer chain leads to its owning actor, which lists it in creation
// order. Default subobjects are registered when their actor is spawned; a component made at run time with
// NewObject<T>(Actor) takes part only after RegisterComponent().
//
// Lifecycle: constructor -> OnRegister (registration) -> BeginPlay (when the owner is in play) ->
// TickComponent ... -> EndPlay -> OnUnregister. DestroyComponent ends play, unregisters and marks it destroyed.
#pragma once

#include "Core/Name.h"
#include "Core/Templates.h"
#include "Object/Object.h"
#include "World/EngineTypes.h"
#include "World/TickFunction.h"

class AActor;
class IComponentObserver;
class UWorld;

class UActorComponent : public UObject
{
    VASTREL_CLASS(UActorComponent, UObject)

public:
    UActorComponent();

    // --- owner and world
    AActor* GetOwner() const;
    UWorld* GetWorld() const override;

    // --- registration
    // Joins the owner's world: OnRegister, then BeginPlay when the owner already plays. Repeat calls do nothing.
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }
    // Ends play, unregisters, leaves the owner and marks the component (and its inner objects) destroyed.
    void DestroyComponent();
    bool IsBeingDestroyed() const { return bBeingDestroyed; }

    // --- activation (an inactive component does not tick)
    void Activate(bool bReset = false);
    void Deactivate();
    void SetActive(bool bNewActive) { bNewActive ? Activate() : Deactivate(); }
    bool IsActive() const { return bIsActive; }
    bool bAutoActivate = true;

    // --- ticking
    void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

    // --- tags
    bool ComponentHasTag(FName Tag) const { return Tag != FName() && ComponentTags.Contains(Tag); }

    // --- driven by the owner
    void DispatchBeginPlay();
    void DispatchEndPlay(EEndPlayReason Reason);
    void TickIfDue(float DeltaSeconds, bool bWorldPaused);
    bool HasBegunPlay() const { return bHasBegunPlay; }

    // --- overridable lifecycle
    // When the component joins its world (spawn or RegisterComponent).
    virtual void OnRegister() {}
    // When it leaves its world (unregister, destroy, actor destroyed).
    virtual void OnUnregister() {}
    // Once, after the owner's BeginPlay started (or at registration when the owner already plays).
    virtual void BeginPlay() {}
    // Every frame while active, registered and its tick is enabled and due.
    virtual void TickComponent(float DeltaSeconds) {}
    // Once, when the component or its owner leaves play.
    virtual void EndPlay(EEndPlayReason Reason) {}
    // Movement components tick right after their owner and before its other components, so arms and cameras
    // follow the moved actor in the same frame.
    virtual bool IsMovementComponent() const { return false; }

    // --- settings
    TArray<FName> ComponentTags;
    FActorComponentTickFunction PrimaryComponentTick;

protected:
    // From DestroyComponent, after the component left play and its world, before it is marked destroyed.
    virtual void OnComponentDestroyed() {}
    // Tells the world's observers; nothing when the component is not registered or has no world.
    void NotifyObservers(const TFunction<void(IComponentObserver&)>& Function) const;

private:
    TObjectPtr<AActor> OwnerPrivate;
    bool bRegistered = false;
    bool bIsActive = false;
    bool bHasBegunPlay = false;
    bool bHasEndedPlay = false;
    bool bBeingDestroyed = false;
};

