// ACorvaneMoveDestinationMarker: the green disc that marks where the last move order sends the units. It
// pulses 2.7 times a second, fades out and destroys itself 1.6 s after it was spawned.
#pragma once

#include "World/Actor.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class USceneComponent;
class UStaticMeshComponent;

class ACorvaneMoveDestinationMarker : public AActor
{
    VASTREL_CLASS(ACorvaneMoveDestinationMarker, AActor)

public:
    ACorvaneMoveDestinationMarker();

    static constexpr float LifeSeconds = 1.6f;

    // Stands the marker 3 cm over Point, so the disc never fights the floor.
    void SetMarkerLocation(const FVector& Point);
    float GetMarkerAge() const { return MarkerAge; }

    // --- lifecycle overrides
    // Makes the marker's own instance of the emissive material.
    void BeginPlay() override;
    // Pulse, fade and the end of life.
    void Tick(float DeltaSeconds) override;

    // --- reflected
    TObjectPtr<USceneComponent> SceneRoot;
    TObjectPtr<UStaticMeshComponent> MarkerDisc;
    TObjectPtr<UMaterialInterface> MarkerBaseMaterial;
    TObjectPtr<UMaterialInstanceDynamic> MarkerMaterial;

private:
    float MarkerAge = 0.0f;
};
