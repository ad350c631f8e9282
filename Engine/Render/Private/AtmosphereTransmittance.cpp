#include "AtmosphereTransmittance.h"

#include <cmath>

namespace
{
// Kilometres, as the sky shader: the planet, the top of the air, the viewer's height and the layers' scales.
constexpr double PlanetRadius = 6360.0;
constexpr double TopRadius = PlanetRadius + 60.0;
constexpr double ViewerHeight = 0.2;
constexpr double RayleighHeight = 8.0;
constexpr double MieHeight = 1.2;
// Mie extinction over its scattering, as the sky shader.
constexpr double MieExtinctionScale = 1.11;
constexpr int32 Steps = 32;
} // namespace

FLinearColor AtmosphereTransmittance::TowardsSun(const FAtmosphere& Air, const FVector& ToSun, float SunAngleDegrees)
{
    const FVector Direction = ToSun.GetSafeNormal();
    const double Radius = PlanetRadius + ViewerHeight;
    // The horizon sits a little below level for a viewer above the ground.
    const double HorizonElevation = -std::acos(PlanetRadius / Radius);
    const double HalfDisc = FMath::Max(0.5 * FMath::DegreesToRadians(static_cast<double>(SunAngleDegrees)), 0.002);
    const double Elevation = std::asin(FMath::Clamp(Direction.Z, -1.0, 1.0));
    const double Visible = FMath::Clamp((Elevation - (HorizonElevation - HalfDisc)) / (2.0 * HalfDisc), 0.0, 1.0);
    if (Visible <= 0.0) return FLinearColor(0, 0, 0, 1);

    // Through the air along the sun's direction, raised to the horizon while the disc is setting.
    const double MarchElevation = FMath::Max(Elevation, HorizonElevation);
    const double Up = std::sin(MarchElevation);
    const double Length = -Radius * Up + std::sqrt(Radius * Radius * Up * Up - Radius * Radius + TopRadius * TopRadius);
    const double Step = Length / Steps;
    double RayleighDepth = 0.0, MieDepth = 0.0;
    for (int32 Index = 0; Index < Steps; ++Index)
    {
        const double Along = (Index + 0.5) * Step;
        const double Height = std::sqrt(Radius * Radius + Along * Along + 2.0 * Radius * Along * Up) - PlanetRadius;
        RayleighDepth += std::exp(-Height / RayleighHeight) * Step;
        MieDepth += std::exp(-Height / MieHeight) * Step;
    }
    auto Channel = [&](float Rayleigh, float Mie) { return static_cast<float>(Visible * std::exp(-(Rayleigh * RayleighDepth + Mie * MieExtinctionScale * MieDepth))); };
    return FLinearColor(Channel(Air.Rayleigh.R, Air.Mie.R), Channel(Air.Rayleigh.G, Air.Mie.G), Channel(Air.Rayleigh.B, Air.Mie.B), 1.0f);
}
