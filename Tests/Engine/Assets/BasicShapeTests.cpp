/*
 * Loads the engine's basic shapes by path and checks the geometry they carry. One test puts all
 * five shapes through the same checks of size, material, collision, shading vectors and triangle
 * winding. The other covers what sets the cone and the plane apart: where the tip is and which way
 * the surface faces.
 */
#include "AssetTestContent.h"
#include "Object/ObjectGlobals.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"

TEST_F(AssetContentTest, BasicShapesHaveTheirSizesAndAWellFormedSurface)
{
    struct FCase
    {
        const char* Path;
        FVector Min;
        FVector Max;
    };
    // Shapes are 100 units wide and centred on the origin; the plane has no thickness, so its Z
    // range is 0 to 0.
    const FCase Cases[] = {
        {"/Engine/BasicShapes/Cube.Cube", FVector(-50.0), FVector(50.0)},
        {"/Engine/BasicShapes/Sphere.Sphere", FVector(-50.0), FVector(50.0)},
        {"/Engine/BasicShapes/Cylinder.Cylinder", FVector(-50.0), FVector(50.0)},
        {"/Engine/BasicShapes/Cone.Cone", FVector(-50.0), FVector(50.0)},
        {"/Engine/BasicShapes/Plane.Plane", FVector(-50.0, -50.0, 0.0), FVector(50.0, 50.0, 0.0)},
    };
    const UMaterialInterface* ShapeMaterial = LoadObject<UMaterialInterface>(nullptr, "/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
    for (const FCase& Case : Cases)
    {
        const UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Case.Path);
        ASSERT_NE(Mesh, nullptr) << Case.Path;
        const FBox Box = Mesh->GetBoundingBox();
        EXPECT_TRUE(Box.Min.Equals(Case.Min, 1e-6) && Box.Max.Equals(Case.Max, 1e-6)) << Case.Path;
        EXPECT_FALSE(Mesh->SimpleCollision.IsEmpty()) << Case.Path;
        ASSERT_EQ(Mesh->GetNumSections(), 1) << Case.Path;
        // The single section has to cover all triangles, or part of the shape would not be drawn.
        EXPECT_EQ(Mesh->Sections[0].NumTriangles, Mesh->GetNumTriangles()) << Case.Path;
        EXPECT_EQ(Mesh->GetMaterial(0), ShapeMaterial) << Case.Path;

        for (const FStaticMeshVertex& Vertex : Mesh->Vertices)
        {
            EXPECT_NEAR(Vertex.Normal.Size(), 1.0, 1e-9) << Case.Path;
            // A dot product of 0 means that the tangent lies at a right angle to the normal, which
            // normal mapping relies on.
            EXPECT_NEAR(FVector(Vertex.Tangent.X, Vertex.Tangent.Y, Vertex.Tangent.Z) | Vertex.Normal, 0.0, 1e-9) << Case.Path;
            EXPECT_TRUE(Vertex.UV0.X >= 0.0 && Vertex.UV0.X <= 1.0 && Vertex.UV0.Y >= 0.0 && Vertex.UV0.Y <= 1.0) << Case.Path;
        }
        // Every triangle has area, and its winding faces the way its vertices' normals do.
        for (int32 Index = 0; Index < Mesh->Indices.Num(); Index += 3)
        {
            const FStaticMeshVertex& A = Mesh->Vertices[Mesh->Indices[Index]];
            const FStaticMeshVertex& B = Mesh->Vertices[Mesh->Indices[Index + 1]];
            const FStaticMeshVertex& C = Mesh->Vertices[Mesh->Indices[Index + 2]];
            // The cross product is twice the triangle's area in length and points to the side
            // given by the winding.
            const FVector Face = (B.Position - A.Position) ^ (C.Position - A.Position);
            ASSERT_GT(Face.Size(), 1e-6) << Case.Path << " triangle " << Index / 3;
            // The three normals are summed because on a curved surface a single vertex normal may
            // lean away from the flat face.
            EXPECT_GT(Face | (A.Normal + B.Normal + C.Normal), 0.0) << Case.Path << " triangle " << Index / 3;
        }
    }
}

TEST_F(AssetContentTest, ConeTipIsOnPlusZAndPlaneFacesUp)
{
    const UStaticMesh* Cone = LoadObject<UStaticMesh>(nullptr, "/Engine/BasicShapes/Cone.Cone");
    const UStaticMesh* Plane = LoadObject<UStaticMesh>(nullptr, "/Engine/BasicShapes/Plane.Plane");
    ASSERT_TRUE(Cone && Plane);
    for (const FStaticMeshVertex& Vertex : Cone->Vertices)
    {
        // Only the tip reaches the top, and the base ring is the widest part.
        if (Vertex.Position.Z > 49.999) EXPECT_NEAR(FVector(Vertex.Position.X, Vertex.Position.Y, 0.0).Size(), 0.0, 1e-9);
        // The radius shrinks evenly from 50 at the base to 0 at the tip: halfway up, at Z = 0, the
        // limit is 50 * 50 / 100 = 25.
        if (Vertex.Position.Z > -49.999) EXPECT_LT(FVector(Vertex.Position.X, Vertex.Position.Y, 0.0).Size(), 50.0 * (50.0 - Vertex.Position.Z) / 100.0 + 1e-9);
    }
    for (const FStaticMeshVertex& Vertex : Plane->Vertices) EXPECT_TRUE(Vertex.Normal.Equals(FVector::UpVector));
}
