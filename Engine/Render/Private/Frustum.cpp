/*
 * Extracts six inward-facing planes from a view-projection matrix that transforms row vectors,
 * then tests spheres against them one plane at a time.
 */
#include "Frustum.h"

FFrustum::FFrustum(const FMatrix& ViewProjection)
{
    auto Column = [&](int32 J) { return FVector4(ViewProjection.M[0][J], ViewProjection.M[1][J], ViewProjection.M[2][J], ViewProjection.M[3][J]); };
    const FVector4 X = Column(0), Y = Column(1), Z = Column(2), W = Column(3);
    Planes[0] = W + X;
    Planes[1] = W - X;
    Planes[2] = W + Y;
    Planes[3] = W - Y;
    Planes[4] = W + Z;
    Planes[5] = W - Z;
}

bool FFrustum::IntersectsSphere(const FVector& Centre, double Radius) const
{
    for (const FVector4& Plane : Planes)
    {
        const FVector Normal(Plane.X, Plane.Y, Plane.Z);
        // The planes are left unnormalised, so the radius is scaled by the normal's length
        // instead.
        if ((Normal | Centre) + Plane.W < -Radius * Normal.Size()) return false;
    }
    return true;
}
