// FMeshBuilder: triangles grouped by material slot, authored in engine space. Every shape helper takes a
// placement (offset and rotation) and writes outward normals; the current bone tags each vertex, so a character
// is built part by part with SetBone between parts, and SetBlend shares the vertices near a joint with the bone
// on its other side.
#pragma once

#include "BuildMath.h"

#include <array>
#include <string>
#include <vector>

namespace ContentBuilder
{
struct FVertex
{
    FVec3 Position;
    FVec3 Normal;
    double U = 0, V = 0;
    int Bone = 0;
    // A second bone and its share of the vertex (Bone keeps 1 - BlendWeight).
    int BlendBone = 0;
    double BlendWeight = 0;
};

struct FMaterialSlot
{
    std::string Name;
    std::array<double, 4> BaseColor{1, 1, 1, 1};
    double Roughness = 0.7;
    double Metallic = 0.0;
    std::array<double, 3> Emissive{0, 0, 0};
    bool bBlend = false;
    bool bDoubleSided = false;
};

struct FMeshSection
{
    FMaterialSlot Material;
    std::vector<FVertex> Vertices;
    std::vector<unsigned> Indices;
};

struct FUvRect
{
    double U0 = 0, V0 = 0, U1 = 1, V1 = 1;
};

// Where a shape goes: its local origin at Offset, turned by Rotation.
struct FPlacement
{
    FVec3 Offset;
    FQuat Rotation;

    FVec3 Point(const FVec3& Local) const { return Offset + Rotation.Rotate(Local); }
    FVec3 Direction(const FVec3& Local) const { return Rotation.Rotate(Local); }
};

class FMeshBuilder
{
public:
    // --- slots and bones
    // Selects the slot later shapes go into, adding it on first use (slots keep the order they were added in).
    void UseMaterial(const FMaterialSlot& Material);
    void SetBone(int Bone) { CurrentBone = Bone; }
    // Later vertices give OtherBone a share that rises smoothly from 0 at From to 1 at To (measured along From to
    // To); a joint at the midpoint is shared half and half. ClearBlend returns to single-bone vertices.
    void SetBlend(int OtherBone, const FVec3& From, const FVec3& To);
    void ClearBlend() { BlendOther = -1; }

    // --- shapes
    // One quad A B C D (counter-clockwise seen from the side Normal points to): A gets (U0, V1), B (U1, V1),
    // C (U1, V0), D (U0, V0), so with D at the top left V runs down the picture as glTF expects.
    void AddQuad(const FVec3& A, const FVec3& B, const FVec3& C, const FVec3& D, const FVec3& Normal,
                 const FUvRect& Uv = {});
    // One triangle A B C, counter-clockwise seen from the side Normal points to.
    void AddTriangleFace(const FVec3& A, const FVec3& B, const FVec3& C, const FVec3& Normal);
    // An axis-aligned box in the placement's frame; UVs tile once per TileCm (0 stretches 0..1 over each face).
    void AddBox(const FPlacement& Where, const FVec3& HalfExtent, double TileCm = 0);
    // A solid of revolution about local Z: Profile holds (radius, z) pairs from bottom to top; a radius of 0
    // closes the end, and Caps closes the first and last rings with flat discs.
    void AddLathe(const FPlacement& Where, const std::vector<std::array<double, 2>>& Profile, int Segments, bool bCaps);
    void AddCylinder(const FPlacement& Where, double Radius, double HalfHeight, int Segments);
    void AddCone(const FPlacement& Where, double Radius, double Height, int Segments);
    // A solid of revolution smooth everywhere (normals averaged between bands), its cross-section stretched by
    // ScaleX and ScaleY: torsos. Profile as for AddLathe; a radius of 0 closes the end.
    void AddSmoothLathe(const FPlacement& Where, const std::vector<std::array<double, 2>>& Profile, int Segments, double ScaleX, double ScaleY);
    // A smooth tapered capsule from From (radius RadiusFrom) to To (RadiusTo), rounded at both ends: limbs.
    void AddCapsule(const FVec3& From, const FVec3& To, double RadiusFrom, double RadiusTo, int Segments = 20, int Rings = 8);
    // A UV sphere; Scale stretches it into an ellipsoid.
    void AddSphere(const FPlacement& Where, double Radius, int Rings, int Segments, const FVec3& Scale = {1, 1, 1});
    // A flat outline (counter-clockwise in local XY) extruded along local Z from 0 to Depth, with a fan-filled
    // cap on each side; the outline must be star-shaped around its first point's centroid.
    void AddExtrusion(const FPlacement& Where, const std::vector<std::array<double, 2>>& Outline, double Depth);

    // --- simple collision (written as convex hulls; a mesh without any collides as its bounds box)
    void AddCollisionHull(std::vector<FVec3> Points) { CollisionHulls.push_back(std::move(Points)); }
    void AddCollisionBox(const FPlacement& Where, const FVec3& HalfExtent);
    // An upright prism or frustum of Segments sides about local Z, from radius R0 at Z0 to R1 at Z1.
    void AddCollisionFrustum(const FPlacement& Where, double R0, double Z0, double R1, double Z1, int Segments = 8);

    // --- results
    const std::vector<FMeshSection>& GetSections() const { return Sections; }
    const std::vector<std::vector<FVec3>>& GetCollisionHulls() const { return CollisionHulls; }
    // Axis-aligned bounds of every vertex.
    void GetBounds(FVec3& OutMin, FVec3& OutMax) const;

private:
    unsigned AddVertex(const FVec3& Position, const FVec3& Normal, double U, double V);
    void AddTriangle(unsigned A, unsigned B, unsigned C);

    std::vector<FMeshSection> Sections;
    std::vector<std::vector<FVec3>> CollisionHulls;
    int CurrentSection = -1;
    int CurrentBone = 0;
    int BlendOther = -1;
    FVec3 BlendFrom, BlendTo;
};
} // namespace ContentBuilder
