/*
 * Builds meshes from simple solids, keeping vertices and triangle indices in one section per
 * material name. The solids reduce to AddVertex and AddTriangle, which write to the section chosen
 * last by UseMaterial, and AddVertex also stamps the current bone and blend on the vertex. Indices
 * count within their section, so the material must not change between adding vertices and joining
 * them. Triangles run counter-clockwise seen from the side their normal faces, and collision
 * shapes are handed over separately as point sets.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <limits>

namespace ContentBuilder
{
// Sections are matched by name alone. Returning to a known name appends to its section and keeps
// the properties given at its first use, even if Material differs in them now.
void FMeshBuilder::UseMaterial(const FMaterialSlot& Material)
{
    for (size_t Index = 0; Index < Sections.size(); ++Index)
    {
        if (Sections[Index].Material.Name == Material.Name)
        {
            CurrentSection = static_cast<int>(Index);
            return;
        }
    }
    Sections.push_back({Material, {}, {}});
    CurrentSection = static_cast<int>(Sections.size()) - 1;
}

// Returns the vertex's index within the current section, which is what AddTriangle expects.
// Normals are normalised here, so callers may pass them at other lengths.
unsigned FMeshBuilder::AddVertex(const FVec3& Position, const FVec3& Normal, double U, double V)
{
    if (CurrentSection < 0) UseMaterial({"M_Default"});
    FMeshSection& Section = Sections[CurrentSection];
    FVertex Vertex{Position, Normal.Normal(), U, V, CurrentBone};
    if (BlendOther >= 0)
    {
        // The position is projected on the line from BlendFrom to BlendTo and the fraction eased
        // by smoothstep: a quarter of the way gives 0.0625 * 2.5 = 0.156 for the other bone,
        // halfway gives 0.5. Positions before or past the line clamp to 0 or 1. The 1e-12 keeps
        // coinciding ends from dividing by zero.
        const FVec3 Axis = BlendTo - BlendFrom;
        const double T = std::clamp((Position - BlendFrom).Dot(Axis) / std::max(Axis.Dot(Axis), 1e-12), 0.0, 1.0);
        Vertex.BlendBone = BlendOther;
        Vertex.BlendWeight = T * T * (3 - 2 * T);
    }
    Section.Vertices.push_back(Vertex);
    return static_cast<unsigned>(Section.Vertices.size() - 1);
}

// Applies to vertices added afterwards, not to those already stored. From and To are compared with
// final vertex positions, after any placement, so they must be in mesh space. A negative OtherBone
// turns blending off.
void FMeshBuilder::SetBlend(int OtherBone, const FVec3& From, const FVec3& To)
{
    BlendOther = OtherBone;
    BlendFrom = From;
    BlendTo = To;
}

// A section must already be selected; unlike AddVertex, this does not create the default one.
void FMeshBuilder::AddTriangle(unsigned A, unsigned B, unsigned C)
{
    std::vector<unsigned>& Indices = Sections[CurrentSection].Indices;
    Indices.insert(Indices.end(), {A, B, C});
}

// Corners go counter-clockwise seen from the side Normal points to. Normal only affects shading
// and does not correct the winding, so the two have to agree. Edge AB receives V1 and edge CD
// receives V0.
void FMeshBuilder::AddQuad(const FVec3& A, const FVec3& B, const FVec3& C, const FVec3& D, const FVec3& Normal,
                           const FUvRect& Uv)
{
    const unsigned IA = AddVertex(A, Normal, Uv.U0, Uv.V1);
    const unsigned IB = AddVertex(B, Normal, Uv.U1, Uv.V1);
    const unsigned IC = AddVertex(C, Normal, Uv.U1, Uv.V0);
    const unsigned ID = AddVertex(D, Normal, Uv.U0, Uv.V0);
    AddTriangle(IA, IB, IC);
    AddTriangle(IA, IC, ID);
}

void FMeshBuilder::AddTriangleFace(const FVec3& A, const FVec3& B, const FVec3& C, const FVec3& Normal)
{
    const unsigned IA = AddVertex(A, Normal, 0, 1);
    const unsigned IB = AddVertex(B, Normal, 1, 1);
    const unsigned IC = AddVertex(C, Normal, 1, 0);
    AddTriangle(IA, IB, IC);
}

void FMeshBuilder::AddBox(const FPlacement& Where, const FVec3& E, double TileCm)
{
    // Each face: outward normal and two in-plane axes chosen so that U x V points along the normal.
    struct FFace
    {
        FVec3 N, U, V;
        double Du, Dv;
    };
    const FFace Faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, E.Y, E.Z},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, E.Y, E.Z},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, E.X, E.Z}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, E.X, E.Z},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, E.X, E.Y},  {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, E.X, E.Y},
    };
    for (const FFace& F : Faces)
    {
        const FVec3 Centre = F.N.Scaled(E);
        const FVec3 U = F.U * F.Du, V = F.V * F.Dv;
        // Du and Dv are half sizes, so a half extent of 400 with a 100 cm tile repeats the texture
        // 2 * 400 / 100 = 8 times. Without a tile size the texture spans each face once.
        const double US = TileCm > 0 ? 2 * F.Du / TileCm : 1, VS = TileCm > 0 ? 2 * F.Dv / TileCm : 1;
        AddQuad(Where.Point(Centre - U - V), Where.Point(Centre + U - V), Where.Point(Centre + U + V),
                Where.Point(Centre - U + V), Where.Direction(F.N), {0, 0, US, VS});
    }
}

void FMeshBuilder::AddCollisionBox(const FPlacement& Where, const FVec3& E)
{
    std::vector<FVec3> Corners;
    for (const double X : {-E.X, E.X})
        for (const double Y : {-E.Y, E.Y})
            for (const double Z : {-E.Z, E.Z}) Corners.push_back(Where.Point({X, Y, Z}));
    AddCollisionHull(std::move(Corners));
}

// The points lie on the circles, so the flat sides between them cut slightly inside: with 8
// segments the middle of a side is at about 0.92 of the radius.
void FMeshBuilder::AddCollisionFrustum(const FPlacement& Where, double R0, double Z0, double R1, double Z1, int Segments)
{
    std::vector<FVec3> Points;
    for (int S = 0; S < Segments; ++S)
    {
        const double A = 2 * std::numbers::pi * S / Segments;
        Points.push_back(Where.Point({std::cos(A) * R0, std::sin(A) * R0, Z0}));
        Points.push_back(Where.Point({std::cos(A) * R1, std::sin(A) * R1, Z1}));
    }
    AddCollisionHull(std::move(Points));
}

// Turns a (radius, z) profile about the placement's Z axis. The direction of the profile decides
// which side faces out: a band going up faces away from the axis, one going down faces towards it.
// The step {185, 60} to {185, 10} gives Nr = -50 and so forms the inner wall of a basin.
void FMeshBuilder::AddLathe(const FPlacement& Where, const std::vector<std::array<double, 2>>& Profile, int Segments,
                            bool bCaps)
{
    const size_t Rings = Profile.size();
    for (size_t R = 0; R + 1 < Rings; ++R)
    {
        const double R0 = Profile[R][0], Z0 = Profile[R][1], R1 = Profile[R + 1][0], Z1 = Profile[R + 1][1];
        // The slope normal of this band in the (radius, z) plane.
        const double Nr = Z1 - Z0, Nz = R0 - R1;
        for (int S = 0; S < Segments; ++S)
        {
            const double A0 = 2 * std::numbers::pi * S / Segments, A1 = 2 * std::numbers::pi * (S + 1) / Segments;
            const FVec3 D0{std::cos(A0), std::sin(A0), 0}, D1{std::cos(A1), std::sin(A1), 0};
            // Smooth around the axis, sharp between bands: profile corners (rims, steps) stay crisp.
            const FVec3 N0 = Where.Direction(D0 * Nr + FVec3{0, 0, Nz}), N1 = Where.Direction(D1 * Nr + FVec3{0, 0, Nz});
            const unsigned IA = AddVertex(Where.Point(D0 * R0 + FVec3{0, 0, Z0}), N0, double(S) / Segments, 1.0 - double(R) / (Rings - 1));
            const unsigned IB = AddVertex(Where.Point(D1 * R0 + FVec3{0, 0, Z0}), N1, double(S + 1) / Segments, 1.0 - double(R) / (Rings - 1));
            const unsigned IC = AddVertex(Where.Point(D1 * R1 + FVec3{0, 0, Z1}), N1, double(S + 1) / Segments, 1.0 - double(R + 1) / (Rings - 1));
            const unsigned ID = AddVertex(Where.Point(D0 * R1 + FVec3{0, 0, Z1}), N0, double(S) / Segments, 1.0 - double(R + 1) / (Rings - 1));
            // A ring of radius 0 collapses to a point, which would leave one of the band's two
            // triangles without area, so that one is dropped.
            if (R0 > 0) AddTriangle(IA, IB, IC);
            if (R1 > 0) AddTriangle(IA, IC, ID);
        }
    }
    if (!bCaps) return;
    // Caps have vertices of their own because their flat normal differs from that of the wall. The
    // first profile point is closed facing down and the last facing up, so a capped profile has to
    // run upwards. An end of radius 0 is already closed and gets none.
    const auto Cap = [&](double Radius, double Z, double Sign) {
        if (Radius <= 0) return;
        const FVec3 N = Where.Direction({0, 0, Sign});
        const unsigned Centre = AddVertex(Where.Point({0, 0, Z}), N, 0.5, 0.5);
        for (int S = 0; S < Segments; ++S)
        {
            const double A0 = 2 * std::numbers::pi * S / Segments, A1 = 2 * std::numbers::pi * (S + 1) / Segments;
            const unsigned I0 = AddVertex(Where.Point({Radius * std::cos(A0), Radius * std::sin(A0), Z}), N,
                                          0.5 + 0.5 * std::cos(A0), 0.5 + 0.5 * std::sin(A0));
            const unsigned I1 = AddVertex(Where.Point({Radius * std::cos(A1), Radius * std::sin(A1), Z}), N,
                                          0.5 + 0.5 * std::cos(A1), 0.5 + 0.5 * std::sin(A1));
            if (Sign > 0) AddTriangle(Centre, I0, I1);
            else AddTriangle(Centre, I1, I0);
        }
    };
    Cap(Profile.front()[0], Profile.front()[1], -1);
    Cap(Profile.back()[0], Profile.back()[1], 1);
}

void FMeshBuilder::AddCylinder(const FPlacement& Where, double Radius, double HalfHeight, int Segments)
{
    // The cylinder is centred on its placement, whereas AddCone stands with its base there.
    AddLathe(Where, {{Radius, -HalfHeight}, {Radius, HalfHeight}}, Segments, true);
}

void FMeshBuilder::AddCone(const FPlacement& Where, double Radius, double Height, int Segments)
{
    AddLathe(Where, {{Radius, 0}, {0, Height}}, Segments, true);
}

// Unlike AddLathe, neighbouring bands share the vertices of the ring between them, so shading runs
// smoothly over the profile's corners. ScaleX and ScaleY stretch the round section into an ellipse
// and must not be 0, as the normals are divided by them.
void FMeshBuilder::AddSmoothLathe(const FPlacement& Where, const std::vector<std::array<double, 2>>& Profile, int Segments, double ScaleX, double ScaleY)
{
    const size_t Rings = Profile.size();
    // The (radius, z) normal of each ring: the mean of its bands' slope normals.
    std::vector<std::array<double, 2>> RingNormals(Rings, {0, 0});
    for (size_t R = 0; R + 1 < Rings; ++R)
    {
        const double Nr = Profile[R + 1][1] - Profile[R][1], Nz = Profile[R][0] - Profile[R + 1][0];
        // Dividing by the length gives long and short bands equal weight in a ring's normal.
        // Repeated profile points have length 0; the limit turns them into a zero contribution
        // instead of a division by zero.
        const double L = std::max(std::hypot(Nr, Nz), 1e-12);
        // Each band adds to the rings at both its ends, so an inner ring gets two shares and an
        // end ring one. The sum is left as it is, since AddVertex normalises it.
        for (const size_t K : {R, R + 1})
        {
            RingNormals[K][0] += Nr / L;
            RingNormals[K][1] += Nz / L;
        }
    }
    // Indices below are offsets from the section's present vertex count, so this must be read
    // before vertices are added. With no section selected, the first AddVertex creates one and
    // counting starts at 0.
    const unsigned First = static_cast<unsigned>(CurrentSection < 0 ? 0 : Sections[CurrentSection].Vertices.size());
    for (size_t R = 0; R < Rings; ++R)
        for (int S = 0; S <= Segments; ++S)
        {
            const double A = 2 * std::numbers::pi * S / Segments;
            const FVec3 Radial{std::cos(A), std::sin(A), 0};
            const FVec3 Point{Radial.X * Profile[R][0] * ScaleX, Radial.Y * Profile[R][0] * ScaleY, Profile[R][1]};
            // Normals take the inverse of the stretch to stay perpendicular to the surface: a
            // ScaleX of 2 doubles the point's X but halves the normal's.
            const FVec3 Normal{Radial.X * RingNormals[R][0] / ScaleX, Radial.Y * RingNormals[R][0] / ScaleY, RingNormals[R][1]};
            AddVertex(Where.Point(Point), Where.Direction(Normal), double(S) / Segments, 1.0 - double(R) / (Rings - 1));
        }
    const unsigned Row = static_cast<unsigned>(Segments + 1);
    for (unsigned R = 0; R + 1 < Rings; ++R)
        for (unsigned S = 0; S < unsigned(Segments); ++S)
        {
            // A grid cell: with 8 segments a row has 9 vertices, so ring 1, segment 2 gives
            // offsets A 11, B 12, C 21 and D 20.
            const unsigned A = First + R * Row + S, B = A + 1, C = A + Row + 1, D = A + Row;
            if (Profile[R][0] > 0) AddTriangle(A, B, C);
            if (Profile[R + 1][0] > 0) AddTriangle(A, C, D);
        }
}

void FMeshBuilder::AddCapsule(const FVec3& From, const FVec3& To, double RadiusFrom, double RadiusTo, int Segments, int Rings)
{
    const FVec3 Axis = (To - From).Normal();
    // The helper must not be nearly parallel to the axis, or the cross product below would shrink
    // towards zero and leave no usable side direction.
    const FVec3 Helper = std::abs(Axis.Z) < 0.9 ? FVec3{0, 0, 1} : FVec3{1, 0, 0};
    const FVec3 Side = Axis.Cross(Helper).Normal();
    // Side, Other and Axis form a right-handed frame, so angles run counter-clockwise about the
    // axis and the triangle order matches that of the lathes.
    const FVec3 Other = Axis.Cross(Side);
    // Rings from the pole at From (latitude -90) round the From end, then round the To end to its pole.
    struct FRing
    {
        FVec3 Centre;
        double Radius, Latitude;
    };
    std::vector<FRing> Profile;
    // Four rings give latitudes -90, -67.5, -45, -22.5 and 0 here, then 0 to 90 at the other end.
    // The two rings at latitude 0 have different centres, and the band between them forms the
    // capsule's straight or tapering wall. Rings must be at least 1 because it divides.
    for (int R = 0; R <= Rings; ++R) Profile.push_back({From, RadiusFrom, -90.0 + 90.0 * R / Rings});
    for (int R = 0; R <= Rings; ++R) Profile.push_back({To, RadiusTo, 90.0 * R / Rings});
    const unsigned First = static_cast<unsigned>(CurrentSection < 0 ? 0 : Sections[CurrentSection].Vertices.size());
    for (size_t R = 0; R < Profile.size(); ++R)
    {
        const double Lat = Radians(Profile[R].Latitude);
        for (int S = 0; S <= Segments; ++S)
        {
            const double A = 2 * std::numbers::pi * S / Segments;
            const FVec3 N = (Side * std::cos(A) + Other * std::sin(A)) * std::cos(Lat) + Axis * std::sin(Lat);
            AddVertex(Profile[R].Centre + N * Profile[R].Radius, N, double(S) / Segments, 1.0 - double(R) / (Profile.size() - 1));
        }
    }
    const unsigned Row = static_cast<unsigned>(Segments + 1);
    for (unsigned R = 0; R + 1 < Profile.size(); ++R)
        for (unsigned S = 0; S < unsigned(Segments); ++S)
        {
            const unsigned A = First + R * Row + S, B = A + 1, C = A + Row + 1, D = A + Row;
            // The pole rows collapse to a point: one triangle each.
            if (R > 0) AddTriangle(A, B, C);
            if (R + 2 < Profile.size()) AddTriangle(A, C, D);
        }
}

// Built as separate patches running from the lower pole (T 0) to the upper. Patches do not share
// vertices, but touching corners compute the same normal, so the surface still shades smoothly.
// Scale is applied before the placement's rotation, and none of its components may be 0.
void FMeshBuilder::AddSphere(const FPlacement& Where, double Radius, int Rings, int Segments, const FVec3& Scale)
{
    for (int R = 0; R < Rings; ++R)
    {
        const double T0 = std::numbers::pi * R / Rings, T1 = std::numbers::pi * (R + 1) / Rings;
        for (int S = 0; S < Segments; ++S)
        {
            const double A0 = 2 * std::numbers::pi * S / Segments, A1 = 2 * std::numbers::pi * (S + 1) / Segments;
            const auto Dir = [](double T, double A) {
                return FVec3{std::sin(T) * std::cos(A), std::sin(T) * std::sin(A), -std::cos(T)};
            };
            const FVec3 Ds[4] = {Dir(T0, A0), Dir(T0, A1), Dir(T1, A1), Dir(T1, A0)};
            unsigned I[4];
            for (int K = 0; K < 4; ++K)
            {
                // An ellipsoid's normal is the sphere normal divided by the stretch.
                const FVec3 N{Ds[K].X / Scale.X, Ds[K].Y / Scale.Y, Ds[K].Z / Scale.Z};
                const double U = (K == 1 || K == 2) ? double(S + 1) / Segments : double(S) / Segments;
                const double V = 1.0 - (K < 2 ? double(R) : double(R + 1)) / Rings;
                I[K] = AddVertex(Where.Point((Ds[K] * Radius).Scaled(Scale)), Where.Direction(N), U, V);
            }
            if (R > 0) AddTriangle(I[0], I[1], I[2]);
            if (R + 1 < Rings) AddTriangle(I[0], I[2], I[3]);
        }
    }
}

// Expects the outline counter-clockwise seen from +Z and a Depth above 0: the winding sets the
// outward side of the walls, and the sign test below tells the upper end from the lower by Z > 0.
void FMeshBuilder::AddExtrusion(const FPlacement& Where, const std::vector<std::array<double, 2>>& Outline, double Depth)
{
    const size_t Count = Outline.size();
    double Cx = 0, Cy = 0;
    for (const auto& P : Outline)
    {
        // The mean of the corners becomes the hub of both end fans, so each outline edge has to be
        // visible from it. Convex outlines meet this; a deeply notched one may not.
        Cx += P[0] / Count;
        Cy += P[1] / Count;
    }
    for (const double Z : {0.0, Depth})
    {
        const double Sign = Z > 0 ? 1 : -1;
        const FVec3 N = Where.Direction({0, 0, Sign});
        const unsigned Centre = AddVertex(Where.Point({Cx, Cy, Z}), N, 0.5, 0.5);
        for (size_t I = 0; I < Count; ++I)
        {
            const auto& P0 = Outline[I];
            const auto& P1 = Outline[(I + 1) % Count];
            const unsigned A = AddVertex(Where.Point({P0[0], P0[1], Z}), N, 0, 0);
            const unsigned B = AddVertex(Where.Point({P1[0], P1[1], Z}), N, 1, 0);
            if (Sign > 0) AddTriangle(Centre, A, B);
            else AddTriangle(Centre, B, A);
        }
    }
    for (size_t I = 0; I < Count; ++I)
    {
        const auto& P0 = Outline[I];
        const auto& P1 = Outline[(I + 1) % Count];
        const FVec3 Edge{P1[0] - P0[0], P1[1] - P0[1], 0};
        // For a counter-clockwise outline this points outwards: a bottom edge along +X gives (1,
        // 0, 0) x (0, 0, 1) = (0, -1, 0).
        const FVec3 N = Where.Direction(Edge.Cross({0, 0, 1}));
        AddQuad(Where.Point({P0[0], P0[1], 0}), Where.Point({P1[0], P1[1], 0}), Where.Point({P1[0], P1[1], Depth}),
                Where.Point({P0[0], P0[1], Depth}), N);
    }
}

// Covers the vertices of all sections, whether or not a triangle uses them, but not collision
// shapes. A mesh without vertices returns the inverted starting values, with OutMin above OutMax,
// so callers can recognise it by that.
void FMeshBuilder::GetBounds(FVec3& OutMin, FVec3& OutMax) const
{
    constexpr double Big = std::numeric_limits<double>::max();
    OutMin = {Big, Big, Big};
    OutMax = {-Big, -Big, -Big};
    for (const FMeshSection& Section : Sections)
    {
        for (const FVertex& V : Section.Vertices)
        {
            OutMin = {std::min(OutMin.X, V.Position.X), std::min(OutMin.Y, V.Position.Y), std::min(OutMin.Z, V.Position.Z)};
            OutMax = {std::max(OutMax.X, V.Position.X), std::max(OutMax.Y, V.Position.Y), std::max(OutMax.Z, V.Position.Z)};
        }
    }
}
} // namespace ContentBuilder
