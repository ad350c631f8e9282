// FViewportProjection: the perspective mapping between the world and a viewport's pixels, for a view at
// Location looking along Rotation with a horizontal field of view in degrees. Pixels run from (0, 0) at the
// top left to the viewport size at the bottom right; the vertical field of view follows from the aspect.
// Under -nullrhi the viewport has a logical size, so the mapping is the same headless.
#pragma once

#include "Core/Math/Math.h"

class FViewportProjection
{
public:
    FViewportProjection(const FVector& InLocation, const FRotator& InRotation, float InHorizontalFov, const FIntPoint& InViewportSize);

    // --- mapping
    // False (and OutPixel zero) for a point on or behind the view plane, or an empty viewport. Points outside the
    // view give pixels outside the viewport.
    bool ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixel) const;
    // The ray through Pixel: it starts at the view location; the direction is unit length. False for an empty
    // viewport.
    bool DeprojectScreenToWorld(const FVector2D& Pixel, FVector& OutOrigin, FVector& OutDirection) const;
    // The width in world units that one pixel covers at WorldLocation's depth, for tolerances given in pixels.
    // Points on or behind the view plane count as lying on it; 0 for an empty viewport.
    double GetWorldSizeOfPixel(const FVector& WorldLocation) const;

    // --- view
    const FVector& GetLocation() const { return Location; }
    const FRotator& GetRotation() const { return Rotation; }
    const FIntPoint& GetViewportSize() const { return ViewportSize; }

private:
    bool HasArea() const { return ViewportSize.X > 0 && ViewportSize.Y > 0; }

    FVector Location;
    FRotator Rotation;
    FQuat RotationQuat;
    FIntPoint ViewportSize;
    // tan(horizontal fov / 2) and tan(vertical fov / 2).
    double HalfTanX = 1.0;
    double HalfTanY = 1.0;
};
