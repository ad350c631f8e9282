/*
 * Builds five basic shapes in code and registers each as a builtin asset. A registered loader
 * creates an empty mesh, lets a build function fill in geometry and simple collision, then adds
 * the section and material. FShapeBuilder appends quads, revolved sides and discs to the same
 * vertex and index arrays, so each piece offsets its indices by the vertices already there. Pieces
 * do not share vertices, which keeps the edges between them sharp.
 */
#include "BasicShapes.h"

#include "Assets/AssetRegistry.h"
#include "Core/Math/Math.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"

namespace Vastrel::Assets
{
namespace
{
constexpr double HalfSize = 50.0;
constexpr int32 Segments = 32;
const char* const ShapeMaterialPath = "/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial";

// Appends vertices and triangles to one mesh.
class FShapeBuilder
{
public:
    explicit FShapeBuilder(UStaticMesh& InMesh) : Mesh(InMesh) {}

    // TangentU points along increasing U, BitangentV along increasing V.
    int32 AddVertex(const FVector& Position, const FVector& Normal, const FVector& TangentU, const FVector& BitangentV, const FVector2D& UV)
    {
        FStaticMeshVertex& Vertex = Mesh.Vertices.AddDefaulted_GetRef();
        Vertex.Position = Position;
        Vertex.Normal = Normal;
        // The sign records the handedness of the UV frame, so that a bitangent can be rebuilt as
        // Cross(Normal, Tangent) * Sign. For the +Z quad, Z ^ X = Y while V increases along -Y, so
        // the dot product is -1 and the sign is -1.
        const double Sign = ((Normal ^ TangentU) | BitangentV) < 0.0 ? -1.0 : 1.0;
        Vertex.Tangent = FVector4(TangentU, Sign);
        Vertex.UV0 = UV;
        return Mesh.Vertices.Num() - 1;
    }
    void AddTriangle(int32 A, int32 B, int32 C)
    {
        Mesh.Indices.Append({static_cast<uint32>(A), static_cast<uint32>(B), static_cast<uint32>(C)});
    }

    // A square of side 2 * HalfSize at Center with outward Normal = U ^ V.
    void AddQuad(const FVector& Center, const FVector& U, const FVector& V)
    {
        const FVector Normal = U ^ V;
        const int32 First = AddVertex(Center + (-U - V) * HalfSize, Normal, U, -V, FVector2D(0, 1));
        AddVertex(Center + (U - V) * HalfSize, Normal, U, -V, FVector2D(1, 1));
        AddVertex(Center + (U + V) * HalfSize, Normal, U, -V, FVector2D(1, 0));
        AddVertex(Center + (-U + V) * HalfSize, Normal, U, -V, FVector2D(0, 0));
        AddTriangle(First, First + 1, First + 2);
        AddTriangle(First, First + 2, First + 3);
    }

    // A surface of revolution about Z through the profile points (radius, z), bottom to top, with their
    // outward profile normals (radial part, z part). A row of radius 0 is a pole and gets no degenerate triangles.
    void AddRevolved(const TArray<FVector2D>& Profile, const TArray<FVector2D>& ProfileNormals)
    {
        const int32 First = Mesh.Vertices.Num();
        for (int32 Row = 0; Row < Profile.Num(); ++Row)
        {
            // The last column repeats the position of the first so that U can end at 1 there
            // instead of jumping back to 0. Each row therefore has 33 vertices for 32 segments.
            for (int32 Column = 0; Column <= Segments; ++Column)
            {
                const double Angle = 2.0 * PI * Column / Segments;
                const FVector Radial(FMath::Cos(Angle), FMath::Sin(Angle), 0.0);
                const FVector Tangent(-Radial.Y, Radial.X, 0.0);
                const FVector Normal = Radial * ProfileNormals[Row].X + FVector(0, 0, ProfileNormals[Row].Y);
                AddVertex(Radial * Profile[Row].X + FVector(0, 0, Profile[Row].Y), Normal, Tangent, FVector(0, 0, -1),
                          FVector2D(double(Column) / Segments, 1.0 - double(Row) / (Profile.Num() - 1)));
            }
        }
        const int32 Stride = Segments + 1;
        for (int32 Row = 0; Row + 1 < Profile.Num(); ++Row)
        {
            for (int32 Column = 0; Column < Segments; ++Column)
            {
                // A and A + 1 lie on the lower row, D and D + 1 directly above them. At a pole one
                // edge of this quad has no length, so only the triangle on the other row's edge is
                // added: a cone side gets 32 triangles, a cylinder side 64.
                const int32 A = First + Row * Stride + Column;
                const int32 D = A + Stride;
                if (Profile[Row + 1].X > 0.0) AddTriangle(A, D + 1, D);
                if (Profile[Row].X > 0.0) AddTriangle(A, A + 1, D + 1);
            }
        }
    }

    // A flat disc of radius HalfSize at height Z facing +Z (bUp) or -Z.
    void AddDisc(double Z, bool bUp)
    {
        const FVector Normal(0, 0, bUp ? 1.0 : -1.0);
        // V runs against Y on the upper disc and along Y on the lower one, matching the UVs below,
        // so the texture is not mirrored on either when seen from outside.
        const FVector Bitangent(0, bUp ? -1.0 : 1.0, 0);
        const int32 Center = AddVertex(FVector(0, 0, Z), Normal, FVector(1, 0, 0), Bitangent, FVector2D(0.5, 0.5));
        for (int32 Column = 0; Column <= Segments; ++Column)
        {
            const double Angle = 2.0 * PI * Column / Segments;
            const double X = FMath::Cos(Angle);
            const double Y = FMath::Sin(Angle);
            AddVertex(FVector(X * HalfSize, Y * HalfSize, Z), Normal, FVector(1, 0, 0), Bitangent,
                      FVector2D(0.5 + X * 0.5, bUp ? 0.5 - Y * 0.5 : 0.5 + Y * 0.5));
            if (Column == 0) continue;
            // Rim vertex Column has index Center + 1 + Column, so this is the rim vertex before
            // it. Column 0 has none and adds no triangle. The lower disc swaps the two rim
            // vertices to face down.
            const int32 Previous = Center + Column;
            if (bUp) AddTriangle(Center, Previous, Previous + 1);
            else AddTriangle(Center, Previous + 1, Previous);
        }
    }

private:
    UStaticMesh& Mesh;
};

// The points of the two rings (and the tip, when given) as a convex hull.
FKConvexElem RingHull(bool bTopRing, bool bTip)
{
    FKConvexElem Hull;
    for (int32 Column = 0; Column < Segments; ++Column)
    {
        const double Angle = 2.0 * PI * Column / Segments;
        const FVector Ring(FMath::Cos(Angle) * HalfSize, FMath::Sin(Angle) * HalfSize, 0.0);
        Hull.VertexData.Add(Ring + FVector(0, 0, -HalfSize));
        if (bTopRing) Hull.VertexData.Add(Ring + FVector(0, 0, HalfSize));
    }
    if (bTip) Hull.VertexData.Add(FVector(0, 0, HalfSize));
    return Hull;
}

// Each pair of axes is chosen so that U ^ V points outward, for example -X ^ Z = Y. Faces have
// their own corners, 24 vertices in all, because each corner needs three different normals.
void BuildCube(UStaticMesh& Mesh)
{
    FShapeBuilder Builder(Mesh);
    const FVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    Builder.AddQuad(X * HalfSize, Y, Z);
    Builder.AddQuad(-X * HalfSize, -Y, Z);
    Builder.AddQuad(Y * HalfSize, -X, Z);
    Builder.AddQuad(-Y * HalfSize, X, Z);
    Builder.AddQuad(Z * HalfSize, X, Y);
    Builder.AddQuad(-Z * HalfSize, -X, Y);
    Mesh.SimpleCollision.BoxElems.Add({FVector::ZeroVector, FRotator::ZeroRotator, 2 * HalfSize, 2 * HalfSize, 2 * HalfSize});
}

void BuildSphere(UStaticMesh& Mesh)
{
    constexpr int32 Rings = 16;
    TArray<FVector2D> Profile;
    TArray<FVector2D> Normals;
    // 17 rows are 11.25 degrees apart, with the equator at Ring 8. On a sphere about the origin
    // the unit position is also the normal, so one pair of values serves both arrays.
    for (int32 Ring = 0; Ring <= Rings; ++Ring)
    {
        // From the south pole up; the pole radii are exactly zero so they count as poles.
        const double Latitude = -PI / 2 + PI * Ring / Rings;
        const double Radial = (Ring == 0 || Ring == Rings) ? 0.0 : FMath::Cos(Latitude);
        Normals.Add(FVector2D(Radial, FMath::Sin(Latitude)));
        Profile.Add(FVector2D(Radial * HalfSize, FMath::Sin(Latitude) * HalfSize));
    }
    FShapeBuilder(Mesh).AddRevolved(Profile, Normals);
    Mesh.SimpleCollision.SphereElems.Add({FVector::ZeroVector, HalfSize});
}

void BuildCylinder(UStaticMesh& Mesh)
{
    FShapeBuilder Builder(Mesh);
    Builder.AddRevolved({FVector2D(HalfSize, -HalfSize), FVector2D(HalfSize, HalfSize)}, {FVector2D(1, 0), FVector2D(1, 0)});
    Builder.AddDisc(HalfSize, true);
    Builder.AddDisc(-HalfSize, false);
    Mesh.SimpleCollision.ConvexElems.Add(RingHull(true, false));
}

// The side runs from (50, -50) to (0, 50), a direction of (-50, 100). (2, 1) is perpendicular to
// it, as 2 * -50 + 1 * 100 = 0, and dividing by the square root of 5 makes it a unit vector.
void BuildCone(UStaticMesh& Mesh)
{
    // The side's normal leans up by the slope: radius 50 over height 100.
    const FVector2D SideNormal = FVector2D(2.0, 1.0) / FMath::Sqrt(5.0);
    FShapeBuilder Builder(Mesh);
    Builder.AddRevolved({FVector2D(HalfSize, -HalfSize), FVector2D(0.0, HalfSize)}, {SideNormal, SideNormal});
    Builder.AddDisc(-HalfSize, false);
    Mesh.SimpleCollision.ConvexElems.Add(RingHull(false, true));
}

// The slab is centred at z = -0.5 with height 1, which puts its top exactly at z = 0.
void BuildPlane(UStaticMesh& Mesh)
{
    FShapeBuilder(Mesh).AddQuad(FVector::ZeroVector, FVector(1, 0, 0), FVector(0, 1, 0));
    // A 1 cm slab just below the surface, so what collides is what shows.
    Mesh.SimpleCollision.BoxElems.Add({FVector(0, 0, -0.5), FRotator::ZeroRotator, 2 * HalfSize, 2 * HalfSize, 1.0});
}

UObject* MakeShape(const FAssetLoadRequest& Request, void (*Build)(UStaticMesh&))
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    Build(*Mesh);
    // Must follow Build, since the single section covers the triangles counted at this point.
    Mesh->Sections.Add({0, 0, Mesh->GetNumTriangles()});
    Mesh->StaticMaterials.Add({FName("BasicShapeMaterial"), LoadObject<UMaterialInterface>(nullptr, ShapeMaterialPath)});
    Mesh->MarkGeometryChanged();
    return Mesh;
}
} // namespace

void RegisterBasicShapes(FAssetRegistry& Registry)
{
    const TPair<const char*, void (*)(UStaticMesh&)> Shapes[] = {
        {"Cube", &BuildCube}, {"Sphere", &BuildSphere}, {"Cylinder", &BuildCylinder}, {"Cone", &BuildCone}, {"Plane", &BuildPlane},
    };
    for (const auto& [Name, Build] : Shapes)
    {
        // The material is looked up when a shape is first requested, not here, where the registry
        // is still being constructed. The init-capture copies the function pointer out of the
        // structured binding.
        Registry.RegisterBuiltin(FString::Printf("/Engine/BasicShapes/%s.%s", Name, Name),
                                 [Build = Build](const FAssetLoadRequest& Request) { return MakeShape(Request, Build); });
    }
}
} // namespace Vastrel::Assets
