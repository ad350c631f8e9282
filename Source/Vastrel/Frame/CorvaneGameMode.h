// ACorvaneGameMode: the game mode of every level (pawn, controller and HUD classes, level preparation,
// background music, fox spawning). Its behaviour arrives with the game frame.
#pragma once

#include "Framework/GameModeBase.h"

class ACorvaneGameMode : public AGameModeBase
{
    VASTREL_CLASS(ACorvaneGameMode, AGameModeBase)

public:
    ACorvaneGameMode();
};
