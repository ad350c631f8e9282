// ACorvanePlayerController: the player controller of every level and the hub of the running game. Its members
// and operations arrive with the game frame and the subsystems that own them.
#pragma once

#include "Framework/PlayerController.h"

class ACorvanePlayerController : public APlayerController
{
    VASTREL_CLASS(ACorvanePlayerController, APlayerController)

public:
    ACorvanePlayerController();
};
