// ACorvaneEditableCollision: an editable collision box of creation mode. Its behaviour arrives with the
// creation subsystem; the demo level's preparation destroys every one it finds.
#pragma once

#include "World/Actor.h"

class ACorvaneEditableCollision : public AActor
{
    VASTREL_CLASS(ACorvaneEditableCollision, AActor)

public:
    ACorvaneEditableCollision() = default;
};
