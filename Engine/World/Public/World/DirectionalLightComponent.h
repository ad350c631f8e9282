// UDirectionalLightComponent: the sun, shining along the component's +X. Intensity is in lux.
#pragma once

#include "World/LightComponent.h"

class UDirectionalLightComponent : public ULightComponent
{
    VASTREL_CLASS(UDirectionalLightComponent, ULightComponent)

public:
    UDirectionalLightComponent();

    // --- values
    // Angular diameter of the sun in degrees; softens shadows.
    void SetLightSourceAngle(float NewAngle);
    // Drives the sky atmosphere's sun disc and colour.
    void SetAtmosphereSunLight(bool bNewValue);
    void SetAtmosphereSunLightIndex(int32 NewIndex);

    // --- settings (reflected)
    float LightSourceAngle = 0.5357f;
    bool bAtmosphereSunLight = true;
    int32 AtmosphereSunLightIndex = 0;
};
