/*
 * Maps between world points and viewport pixels for one fixed perspective view. The constructor
 * reduces the field of view to two half-angle tangents, and the mapping methods share them with
 * the inverse or forward view rotation. Projecting divides by depth; deprojecting runs the same
 * steps backwards.
 */
#include "Physics/ViewportProjection.h"

namespace
{
// Points nearer the view plane than this project to nowhere.
constexpr double MinViewDepth = 1e-6;
} // namespace

FViewportProjection::FViewportProjection(const FVector& InLocation, const FRotator& InRotation, float InHorizontalFov, const FIntPoint& InViewportSize)
    : Location(InLocation), Rotation(InRotation), RotationQuat(InRotation.Quaternion()), ViewportSize(InViewportSize)
{
    // Both limits keep the tangent positive and finite: 0 degrees would make the projection divide
    // by zero, and 180 has no finite tangent.
    const double Fov = FMath::Clamp(static_cast<double>(InHorizontalFov), 0.001, 179.0);
    HalfTanX = FMath::Tan(FMath::DegreesToRadians(Fov) * 0.5);
    // At 90 degrees on 1920x1080, HalfTanX is 1 and HalfTanY is 0.5625.
    HalfTanY = HasArea() ? HalfTanX * ViewportSize.Y / ViewportSize.X : HalfTanX;
}

bool FViewportProjection::ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixel) const
{
    OutPixel = FVector2D(0, 0);
    // View space: X forward, Y right, Z up.
    const FVector View = RotationQuat.UnrotateVector(WorldLocation - Location);
    if (!HasArea() || View.X < MinViewDepth) return false;
    const double NdcX = View.Y / (View.X * HalfTanX);
    const double NdcY = View.Z / (View.X * HalfTanY);
    OutPixel = FVector2D((NdcX + 1.0) * 0.5 * ViewportSize.X, (1.0 - NdcY) * 0.5 * ViewportSize.Y);
    return true;
}

bool FViewportProjection::DeprojectScreenToWorld(const FVector2D& Pixel, FVector& OutOrigin, FVector& OutDirection) const
{
    OutOrigin = Location;
    OutDirection = FVector::ZeroVector;
    if (!HasArea()) return false;
    const double NdcX = Pixel.X / ViewportSize.X * 2.0 - 1.0;
    const double NdcY = 1.0 - Pixel.Y / ViewportSize.Y * 2.0;
    OutDirection = RotationQuat.RotateVector(FVector(1.0, NdcX * HalfTanX, NdcY * HalfTanY)).GetSafeNormal();
    return true;
}

double FViewportProjection::GetWorldSizeOfPixel(const FVector& WorldLocation) const
{
    if (!HasArea()) return 0.0;
    const double Depth = FMath::Max(RotationQuat.UnrotateVector(WorldLocation - Location).X, MinViewDepth);
    // At 90 degrees, depth 100 and 1000 pixels across, this gives 0.2.
    return 2.0 * HalfTanX * Depth / ViewportSize.X;
}
