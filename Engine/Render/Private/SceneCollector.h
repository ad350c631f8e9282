// FSceneCollector: fills an FRenderScene from a world and a view. Culls primitives against the view frustum
// (by bounds sphere) and stamps the visible ones with the world's game time as their last render time.
#pragma once

#include "RenderScene.h"

class UWorld;
struct FSceneView;

class FSceneCollector
{
public:
    static void Collect(UWorld& World, const FSceneView& View, double Aspect, FRenderScene& OutScene);
    // Blends the active volumes' overridden settings over the defaults, by priority (higher last) and weight;
    // unbound volumes count everywhere, bound ones only when ViewLocation is inside their box.
    static FPostProcessSettings BlendPostProcess(const UWorld& World, const FVector& ViewLocation);
};
