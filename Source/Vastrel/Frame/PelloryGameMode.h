// APelloryGameMode: a level may name it; it behaves exactly like ACorvaneGameMode.
#pragma once

#include "Frame/CorvaneGameMode.h"

class APelloryGameMode : public ACorvaneGameMode
{
    VASTREL_CLASS(APelloryGameMode, ACorvaneGameMode)

public:
    APelloryGameMode() = default;
};
