// UMovementComponent: moves one scene component (by default the owner's root) by a velocity. It ticks right
// after its owner, before the owner's other components.
#pragma once

#include "World/ActorComponent.h"
#include "World/SceneComponent.h"

class UMovementComponent : public UActorComponent
{
    VASTREL_CLASS(UMovementComponent, UActorComponent)

public:
    UMovementComponent();

    // --- what it moves
    void SetUpdatedComponent(USceneComponent* Component) { UpdatedComponent = Component; }
    USceneComponent* GetUpdatedComponent() const { return UpdatedComponent.Get(); }

    // --- velocity
    virtual float GetMaxSpeed() const { return 0.0f; }
    virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }

    // --- lifecycle overrides
    // Picks the owner's root when nothing was set.
    void OnRegister() override;
    bool IsMovementComponent() const override { return true; }

    // --- state (reflected)
    FVector Velocity = FVector::ZeroVector;

protected:
    TObjectPtr<USceneComponent> UpdatedComponent;
};
