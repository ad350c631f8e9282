// USpotLightComponent: a cone of light along +X; full strength inside the inner cone, fading out to the outer.
#pragma once

#include "World/PointLightComponent.h"

class USpotLightComponent : public UPointLightComponent
{
    VASTREL_CLASS(USpotLightComponent, UPointLightComponent)

public:
    USpotLightComponent() = default;

    // --- cone (half angles in degrees)
    void SetInnerConeAngle(float NewAngle);
    void SetOuterConeAngle(float NewAngle);

    // --- settings (reflected)
    float InnerConeAngle = 0.0f;
    float OuterConeAngle = 44.0f;
};
