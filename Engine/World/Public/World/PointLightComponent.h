// UPointLightComponent: light in every direction from a point (or a sphere of SourceRadius).
#pragma once

#include "World/LightComponent.h"

class UPointLightComponent : public ULocalLightComponent
{
    VASTREL_CLASS(UPointLightComponent, ULocalLightComponent)

public:
    UPointLightComponent() = default;

    void SetSourceRadius(float NewRadius);

    // --- settings (reflected)
    float SourceRadius = 0.0f;
};
