// ACorvaneWanderingAvatar: the base class of placeable units (wandering, command moves, selection disc,
// placement group id). Levels place units of it; its behaviour arrives with the units subsystem.
#pragma once

#include "Framework/Character.h"

class ACorvaneWanderingAvatar : public ACharacter
{
    VASTREL_CLASS(ACorvaneWanderingAvatar, ACharacter)

public:
    ACorvaneWanderingAvatar();
};
