// AGameStateBase: game-wide state the game mode spawns at the start of play.
#pragma once

#include "World/Actor.h"

class AGameStateBase : public AActor
{
    VASTREL_CLASS(AGameStateBase, AActor)

public:
    AGameStateBase() = default;
};
