// FFrustum: the six planes of a view-projection matrix, for culling bounds spheres against a view (the main view,
// the sun's shadow box, a light's cube face).
#pragma once

#include "Core/Math/Math.h"

struct FFrustum
{
    FVector4 Planes[6];

    explicit FFrustum(const FMatrix& ViewProjection);
    // Conservative: true for every sphere that reaches inside.
    bool IntersectsSphere(const FVector& Centre, double Radius) const;
};
