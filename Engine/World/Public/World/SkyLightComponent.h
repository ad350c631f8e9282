// USkyLightComponent: light from the sky all around. RecaptureSky asks the renderer to sample the sky again;
// the capture counter tells it that a capture was asked for.
#pragma once

#include "World/LightComponentBase.h"

class USkyLightComponent : public ULightComponentBase
{
    VASTREL_CLASS(USkyLightComponent, ULightComponentBase)

public:
    USkyLightComponent() = default;

    // --- values
    void SetLowerHemisphereColor(const FLinearColor& NewColor);
    void RecaptureSky();
    uint32 GetCaptureRequestCount() const { return CaptureRequests; }

    // --- settings (reflected)
    FLinearColor LowerHemisphereColor = FLinearColor(0, 0, 0, 1);
    bool bLowerHemisphereIsBlack = true;

private:
    uint32 CaptureRequests = 0;
};
