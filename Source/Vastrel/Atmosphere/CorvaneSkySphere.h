// ACorvaneSkySphere: the native base of the levels' sky-sphere content (BP_Sky_Sphere). The renderer draws the sky
// itself from the atmosphere and the sun; the sphere follows the sun for the materials of its own meshes. The
// environment control calls its two functions by name after a lighting preset.
#pragma once

#include "World/Actor.h"

class ADirectionalLight;

class ACorvaneSkySphere : public AActor
{
    VASTREL_CLASS(ACorvaneSkySphere, AActor)

public:
    ACorvaneSkySphere() = default;

    // --- reflected functions
    // Takes the direction towards the sun from DirectionalLightActor, else from the world's first directional
    // light; without either the last direction stays.
    void UpdateSunDirection();
    // Puts the sun's direction ("SunDirection") and height ("SunHeight") on every material slot of the sphere's
    // meshes, turning each slot into a dynamic instance the first time.
    void RefreshMaterial();

    // --- settings (reflected)
    TObjectPtr<ADirectionalLight> DirectionalLightActor;

    // --- state
    // Unit vector from the sphere towards the sun.
    FVector SunDirection = FVector(0.0, 0.0, 1.0);
    // Sine of the sun's elevation: 1 at the zenith, below 0 under the horizon.
    float SunHeight = 1.0f;
};
