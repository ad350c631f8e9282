// APlayerCameraManager: the view of one player controller, spawned by it (its owner). The camera location and
// rotation are the controller's player view point (its view target's active camera, else the target itself);
// the field of view is that camera's, else 90 degrees. Without a live owner it reports its own transform.
#pragma once

#include "World/Actor.h"

class APlayerController;

class APlayerCameraManager : public AActor
{
    VASTREL_CLASS(APlayerCameraManager, AActor)

public:
    APlayerCameraManager() = default;

    // --- view
    void GetCameraViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    FVector GetCameraLocation() const;
    FRotator GetCameraRotation() const;
    float GetFOVAngle() const;
    APlayerController* GetOwningPlayerController() const;
};
