// The numbers of placing a model: its starting scale, the wheel's scale steps, the drag's turn and the fill light
// that the placed prop carries. Pure functions, so the rules can be checked without a world.
#pragma once

#include "Core/Math/BoxSphereBounds.h"
#include "Core/Math/Vector2D.h"
#include "Import/CorvaneGlbMeshData.h"

namespace CorvaneGlb
{
inline constexpr float MinPreviewScale = 0.02f;
inline constexpr float MaxPreviewScale = 50.0f;

// 1 for a model between 5 cm and 50 m across (or without a usable size); larger ones start 3 m across, smaller
// ones 50 cm across, within the scale limits.
float DefaultScaleFromBounds(const FBoxSphereBounds& Bounds);
// Each notch multiplies by 1.15, within the scale limits.
float ScaleByNotches(float Scale, float Notches);
// Into (-180, 180].
float WrapYawDegrees(float Degrees);
// 0.35 degrees per pixel of horizontal travel from the drag's start.
float YawAfterDrag(float StartYaw, const FVector2D& StartPosition, const FVector2D& Position);
// The box of parsed data: origin in the middle, extent half the size, the sphere through its corners.
FBoxSphereBounds BoundsOfMeshData(const FCorvaneGlbMeshData& Data);

// The fill light of a placed model with these (world) bounds.
struct FGlbFillLight
{
    float AttenuationRadius = 0.0f;
    float SourceRadius = 0.0f;
    // World position: over the middle of the bounds.
    FVector Location = FVector::ZeroVector;
};
FGlbFillLight MakeFillLight(const FBoxSphereBounds& Bounds);
} // namespace CorvaneGlb
