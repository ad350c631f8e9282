// The exposure of a frame from the post-process settings: metered from the picture's luminance (a histogram
// without its darkest and brightest parts, or a plain geometric average) and held within the settings' range,
// or fixed by the camera; then eased towards over time at the settings' speeds. Luminance is in cd/m^2 and
// exposure values in EV100 (ISO 100), so a metered scene's average lands near mid grey.
#pragma once

#include "Core/Array.h"
#include "World/PostProcessSettings.h"

namespace Exposure
{
// The EV100 an ISO 100 meter reads for an average luminance.
float LuminanceToEV100(float Luminance);
// The multiplier that takes luminance to the tonemapper's input at an exposure and a compensation in stops.
float EV100ToExposureScale(float EV100, float CompensationStops);
// The EV100 of the settings' camera (ISO, shutter, aperture); 0 when the physical camera does not count.
float ManualEV100(const FPostProcessSettings& Settings);
// The EV100 metered from the picture's luminances, within the settings' range. An empty picture meters as the
// low end of the range.
float MeterEV100(const TArray<float>& Luminances, const FPostProcessSettings& Settings);
} // namespace Exposure

// The eye's adaptation: the exposure in use follows the metered target at the settings' speeds.
class FEyeAdaptation
{
public:
    // The EV100 to expose this frame with. The first frame, and a frame whose game time went backwards (a new
    // world), take the target at once.
    float Update(float TargetEV100, const FPostProcessSettings& Settings, double GameTimeSeconds);
    void Reset() { bHasState = false; }

private:
    bool bHasState = false;
    float CurrentEV100 = 0.0f;
    double LastGameTime = 0.0;
};
