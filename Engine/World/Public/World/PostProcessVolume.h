// APostProcessVolume: post-process settings for the space inside its box, or everywhere when bUnbound. Of
// several enabled volumes the renderer blends by Priority (higher last) and BlendWeight.
#pragma once

#include "World/Actor.h"
#include "World/PostProcessSettings.h"

class UBoxComponent;

class APostProcessVolume : public AActor
{
    VASTREL_CLASS(APostProcessVolume, AActor)

public:
    APostProcessVolume();

    // Whether the volume counts at all: enabled with a weight above zero.
    bool IsActive() const { return bEnabled && BlendWeight > 0.0f; }

    // --- settings (reflected)
    FPostProcessSettings Settings;
    bool bEnabled = true;
    bool bUnbound = false;
    float BlendWeight = 1.0f;
    float Priority = 0.0f;

private:
    TObjectPtr<UBoxComponent> Bounds;
};
