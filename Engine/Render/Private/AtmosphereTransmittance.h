// How much of the sun's light reaches the ground through the atmosphere: the same exponential Rayleigh and Mie
// layers the sky is drawn with, looked through towards the sun, and nothing once the sun's disc has set below
// the horizon. Without it a sun below the horizon would still light every wall that faces it.
#pragma once

#include "RenderScene.h"

namespace AtmosphereTransmittance
{
// Per channel, 0..1. ToSun points at the sun; SunAngleDegrees is the disc's angular diameter, over which the
// sun sets gradually.
FLinearColor TowardsSun(const FAtmosphere& Air, const FVector& ToSun, float SunAngleDegrees);
} // namespace AtmosphereTransmittance
