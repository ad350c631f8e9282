#include "Units/CorvaneWanderingAvatar.h"

ACorvaneWanderingAvatar::ACorvaneWanderingAvatar()
{
    PrimaryActorTick.bCanEverTick = true;
}
