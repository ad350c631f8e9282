// ACorvaneModel2Avatar, ACorvaneModel3Avatar: the wandering unit with another character mesh and its four
// locomotion sequences; they add and override nothing else.
#pragma once

#include "Units/CorvaneWanderingAvatar.h"

class ACorvaneModel2Avatar : public ACorvaneWanderingAvatar
{
    VASTREL_CLASS(ACorvaneModel2Avatar, ACorvaneWanderingAvatar)

public:
    ACorvaneModel2Avatar();
};

class ACorvaneModel3Avatar : public ACorvaneWanderingAvatar
{
    VASTREL_CLASS(ACorvaneModel3Avatar, ACorvaneWanderingAvatar)

public:
    ACorvaneModel3Avatar();
};
