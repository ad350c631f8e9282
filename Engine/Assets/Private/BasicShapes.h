// The basic shapes as static meshes, built in code: "/Engine/BasicShapes/{Cube,Sphere,Cylinder,Cone,Plane}".
// Every shape is 100 cm across and centred on the origin (the plane lies in z = 0 facing +Z, the cone has its
// base at z = -50 and its tip at z = +50). Triangles wind so that Cross(B - A, C - A) points out of the surface,
// as the vertex normals do. UVs run 0..1 across each face, or around the side from +X.
#pragma once

class FAssetRegistry;

namespace Vastrel::Assets
{
void RegisterBasicShapes(FAssetRegistry& Registry);
} // namespace Vastrel::Assets
