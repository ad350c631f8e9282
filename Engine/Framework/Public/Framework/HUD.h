// AHUD: the per-player overlay actor. The renderer calls DrawHUD once a frame after the world is drawn.
#pragma once

#include "World/Actor.h"

class APlayerController;

class AHUD : public AActor
{
    VASTREL_CLASS(AHUD, AActor)

public:
    AHUD() = default;

    // --- owner
    APlayerController* GetOwningPlayerController() const;

    // --- drawing
    virtual void DrawHUD() {}
    bool bShowHUD = true;
};
