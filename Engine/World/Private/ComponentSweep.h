// Swept moves of scene components: only a primitive with query collision in a world with collision sweeps; any
// other component moves straight to its target.
#pragma once

#include "Core/Math/Math.h"

class USceneComponent;
struct FHitResult;

namespace ComponentSweep
{
// Sweeps Component from where it is to InOutTarget's location. On a blocking hit, InOutTarget's location
// becomes where the component stops, OutHit describes the hit and the result is true.
bool SweepMove(const USceneComponent& Component, FTransform& InOutTarget, FHitResult& OutHit);
// Tells the moved component and the one it ran into (each sees the other as "other").
void DispatchBlockingHit(USceneComponent& Moved, const FHitResult& Hit);
} // namespace ComponentSweep
