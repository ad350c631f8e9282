/*
 * Derives a placed model's starting scale, wheel scale, yaw and fill light from its bounds and the
 * user's input, keeping no state between calls.
 */
#include "Import/CorvaneGlbPlacementRules.h"

#include "Core/Math/MathUtility.h"

#include <cmath>

namespace CorvaneGlb
{
namespace
{
constexpr float SmallestSize = 0.0001f;
constexpr float TinyModelCm = 5.0f;
constexpr float HugeModelCm = 5000.0f;
constexpr float HugeTargetCm = 300.0f;
constexpr float TinyTargetCm = 50.0f;
constexpr float NotchFactor = 1.15f;
constexpr float DegreesPerPixel = 0.35f;
constexpr double MinLightRadius = 100.0;
} // namespace

float DefaultScaleFromBounds(const FBoxSphereBounds& Bounds)
{
    const float Size = static_cast<float>(2.0 * FMath::Max(Bounds.BoxExtent.X, FMath::Max(Bounds.BoxExtent.Y, Bounds.BoxExtent.Z)));
    // Unusable sizes leave before the division. A 10,000 cm model gets 300 / 10,000 = 0.03; a 0.5
    // cm one gets 100, clamped to 50.
    if (!std::isfinite(Size) || Size <= SmallestSize || (Size >= TinyModelCm && Size <= HugeModelCm)) return 1.0f;
    const float Target = Size > HugeModelCm ? HugeTargetCm : TinyTargetCm;
    return FMath::Clamp(Target / Size, MinPreviewScale, MaxPreviewScale);
}

float ScaleByNotches(float Scale, float Notches)
{
    // Negative notches shrink: -1 divides by 1.15.
    return FMath::Clamp(Scale * std::pow(NotchFactor, Notches), MinPreviewScale, MaxPreviewScale);
}

float WrapYawDegrees(float Degrees)
{
    // fmod keeps the sign, so -190 becomes 170 through the first correction, and 270 becomes -90
    // through the second.
    float Wrapped = std::fmod(Degrees, 360.0f);
    if (Wrapped < 0.0f) Wrapped += 360.0f;
    if (Wrapped > 180.0f) Wrapped -= 360.0f;
    return Wrapped;
}

float YawAfterDrag(float StartYaw, const FVector2D& StartPosition, const FVector2D& Position)
{
    // Measured from the drag's start, so rounding does not build up: 100 pixels from 170 degrees
    // give 205, wrapped to -155.
    return WrapYawDegrees(StartYaw + DegreesPerPixel * static_cast<float>(Position.X - StartPosition.X));
}

FBoxSphereBounds BoundsOfMeshData(const FCorvaneGlbMeshData& Data)
{
    const FVector Extent = (Data.BoundsMax - Data.BoundsMin) * 0.5;
    return FBoxSphereBounds((Data.BoundsMin + Data.BoundsMax) * 0.5, Extent, Extent.Size());
}

FGlbFillLight MakeFillLight(const FBoxSphereBounds& Bounds)
{
    // A radius of 500 gives 1750 and 80; small models stay at the lower limits, 900 and 60.
    const double Radius = FMath::Max(Bounds.SphereRadius, MinLightRadius);
    FGlbFillLight Light;
    Light.AttenuationRadius = static_cast<float>(FMath::Clamp(3.5 * Radius, 900.0, 3000.0));
    Light.SourceRadius = static_cast<float>(FMath::Clamp(0.16 * Radius, 60.0, 180.0));
    Light.Location = Bounds.Origin + FVector(0.0, 0.0, FMath::Max(1.75 * Bounds.BoxExtent.Z, 180.0));
    return Light;
}
} // namespace CorvaneGlb
