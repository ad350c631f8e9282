// APlayerStart: where a player's pawn appears. Its capsule (radius 40, half height 92) has no collision.
#pragma once

#include "World/Actor.h"

class UCapsuleComponent;

class APlayerStart : public AActor
{
    VASTREL_CLASS(APlayerStart, AActor)

public:
    APlayerStart();

    UCapsuleComponent* GetCapsuleComponent() const;

    // --- settings (reflected)
    FName PlayerStartTag;

private:
    TObjectPtr<UCapsuleComponent> CapsuleComponent;
};
