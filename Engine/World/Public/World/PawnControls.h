// What components of a pawn ask their owner: the control rotation and the movement input. APawn (in the
// framework module, above this one) implements it; movement and camera components find it on their owner.
#pragma once

#include "Core/Math/Math.h"

struct FHitResult;

class IPawnControls
{
public:
    virtual ~IPawnControls() = default;

    // The controller's rotation, or the pawn's own when it has no controller.
    virtual FRotator GetControlRotation() const = 0;
    // A controller possesses the pawn (movement may wait for one).
    virtual bool IsControlled() const = 0;
    // Returns the movement input added since the last call and clears it.
    virtual FVector ConsumeMovementInputVector() = 0;
    virtual FVector GetPendingMovementInputVector() const = 0;
    // A movement component reports a landing (falling ended on a walkable floor).
    virtual void NotifyLanded(const FHitResult& Hit) {}
};
