// USkyAtmosphereComponent: parameters of the analytic sky the renderer draws from the sun's direction.
#pragma once

#include "World/SceneComponent.h"

class USkyAtmosphereComponent : public USceneComponent
{
    VASTREL_CLASS(USkyAtmosphereComponent, USceneComponent)

public:
    USkyAtmosphereComponent() = default;

    // --- values
    void SetSkyLuminanceFactor(const FLinearColor& NewFactor);
    void SetRayleighScattering(const FLinearColor& NewScattering);
    void SetMieScattering(const FLinearColor& NewScattering);

    // --- settings (reflected)
    // Multiplies the sky's brightness per channel.
    FLinearColor SkyLuminanceFactor = FLinearColor(1, 1, 1, 1);
    // Per-kilometre scattering coefficients and the heights (km) over which their density halves.
    FLinearColor RayleighScattering = FLinearColor(0.175287f, 0.409607f, 1.0f, 1.0f);
    float RayleighScatteringScale = 0.0331f;
    float RayleighExponentialDistribution = 8.0f;
    FLinearColor MieScattering = FLinearColor(1, 1, 1, 1);
    float MieScatteringScale = 0.003996f;
    float MieAnisotropy = 0.8f;
    float MieExponentialDistribution = 1.2f;
    FLinearColor GroundAlbedo = FLinearColor(0.4f, 0.4f, 0.4f, 1.0f);
    float BottomRadius = 6360.0f;
    float AtmosphereHeight = 60.0f;
};
