// ADefaultPawn: a flying sphere (radius 35, "Pawn" profile) with floating movement; used when a game names
// no pawn of its own.
#pragma once

#include "Framework/Pawn.h"

class UFloatingPawnMovement;
class USphereComponent;

class ADefaultPawn : public APawn
{
    VASTREL_CLASS(ADefaultPawn, APawn)

public:
    ADefaultPawn();

    // --- components
    USphereComponent* GetCollisionComponent() const;
    UPawnMovementComponent* GetMovementComponent() const override;

private:
    TObjectPtr<USphereComponent> CollisionComponent;
    TObjectPtr<UFloatingPawnMovement> MovementComponent;
};
