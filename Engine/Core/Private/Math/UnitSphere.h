// Uniform points on the unit sphere from two uniform fractions (Archimedes: uniform height, uniform angle).
#pragma once

#include "Core/Math/Vector.h"

namespace Vastrel::UnitSphere
{
// HeightFraction and AngleFraction in [0, 1).
inline FVector FromFractions(double HeightFraction, double AngleFraction)
{
    const double Z = 2.0 * HeightFraction - 1.0;
    const double Angle = AngleFraction * FMath::TwoPi;
    const double Radius = FMath::Sqrt(FMath::Max(0.0, 1.0 - Z * Z));
    return {Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), Z};
}
} // namespace Vastrel::UnitSphere
