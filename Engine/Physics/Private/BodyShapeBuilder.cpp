/*
 * Builds the collision shapes of one component by choosing a builder for its type, scaling its
 * geometry and wrapping the result in Bullet objects. Bullet links shapes and mesh data by raw
 * pointer, so whatever a returned shape points into is also pushed to Owned in the same
 * FBodyShapes, and the two must be kept together. Static mesh triangles go through a cache of weak
 * pointers and get their scale from a light wrapper, while procedural triangles are scaled and
 * built anew on each call. A null shape means nothing usable was found, which callers here use to
 * pick a fallback.
 */
#include "BodyShapeBuilder.h"

#include "BulletMath.h"
#include "World/BoxComponent.h"
#include "World/CapsuleComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/SphereComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

// Triangles and their BVH; the vertex and index arrays must outlive the shape that points into them.
struct FTriangleMesh
{
    // Packed x, y, z triples, so the vertex count is a third of the size; Indices likewise holds
    // three entries per triangle.
    std::vector<btScalar> Vertices;
    std::vector<int> Indices;
    btTriangleIndexVertexArray Array;
    // Declared last so that it is destroyed first, while the array it points to still exists.
    std::unique_ptr<btBvhTriangleMeshShape> Shape;
};

namespace
{
// Bullet rounds convex shapes by their margin; a hair keeps GJK stable without moving surfaces noticeably.
constexpr btScalar ConvexMargin = 0.01;
// Thinner boxes are thickened to this half extent so that GJK has a volume to work with.
constexpr double MinBoxHalfExtent = 0.01;

std::shared_ptr<btCollisionShape> MakeBox(const FVector& HalfExtent)
{
    // The margin stays at or below half the thinnest half extent, so the core inside it keeps a
    // positive size. Half extents (50, 50, 0) become (50, 50, 0.01) with a margin of 0.005.
    const FVector Safe = HalfExtent.GetAbs().ComponentMax(FVector(MinBoxHalfExtent));
    auto Box = std::make_shared<btBoxShape>(ToBullet(Safe));
    Box->setMargin(FMath::Min<double>(ConvexMargin, Safe.GetMin() * 0.5));
    return Box;
}

std::shared_ptr<btCollisionShape> MakeCapsule(double Radius, double HalfHeight)
{
    // HalfHeight includes the round caps, but Bullet wants the distance between the cap centres:
    // radius 34 and half height 88 give 2 * (88 - 34) = 108. A half height below the radius gives
    // 0, which is a sphere.
    const double SafeRadius = FMath::Max(Radius, 0.001);
    return std::make_shared<btCapsuleShapeZ>(SafeRadius, 2.0 * FMath::Max(0.0, HalfHeight - SafeRadius));
}

std::shared_ptr<btCollisionShape> MakeBoundsBox(const FBox& LocalBox, const FVector& Scale, FBodyShapes& Owner)
{
    // A Bullet box is centred on its origin, so a compound carries the offset. A negative scale
    // mirrors the centre while MakeBox drops the sign of the extent: 0..10 on an axis scaled by -2
    // has centre -10 and half extent 10, so it covers -20..0.
    if (!LocalBox.IsValid()) return nullptr;
    std::shared_ptr<btCollisionShape> Box = MakeBox(LocalBox.GetExtent() * Scale);
    auto Compound = std::make_shared<btCompoundShape>(false, 1);
    Compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(LocalBox.GetCenter() * Scale)), Box.get());
    Owner.Owned.push_back(Box);
    return Compound;
}

std::shared_ptr<FTriangleMesh> MakeTriangleMesh(std::vector<btScalar> Vertices, std::vector<int> Indices)
{
    if (Indices.size() < 3) return nullptr;
    auto Mesh = std::make_shared<FTriangleMesh>();
    // The arrays move to their final home before their addresses are taken, because Bullet keeps
    // the pointers without copying the data. They must not be resized afterwards.
    Mesh->Vertices = std::move(Vertices);
    Mesh->Indices = std::move(Indices);
    btIndexedMesh Part;
    Part.m_numTriangles = static_cast<int>(Mesh->Indices.size() / 3);
    Part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(Mesh->Indices.data());
    Part.m_triangleIndexStride = 3 * sizeof(int);
    Part.m_numVertices = static_cast<int>(Mesh->Vertices.size() / 3);
    Part.m_vertexBase = reinterpret_cast<const unsigned char*>(Mesh->Vertices.data());
    Part.m_vertexStride = 3 * sizeof(btScalar);
    Part.m_indexType = PHY_INTEGER;
    // Has to agree with btScalar, the element type of Vertices, which is therefore expected to be
    // double.
    Part.m_vertexType = PHY_DOUBLE;
    Mesh->Array.addIndexedMesh(Part, PHY_INTEGER);
    // The constructor builds the BVH at once, so the indexed mesh must already be added.
    Mesh->Shape = std::make_unique<btBvhTriangleMeshShape>(&Mesh->Array, true);
    return Mesh;
}

// Indices outside the vertex range would make Bullet read out of bounds: such triangles are dropped.
void AppendTriangles(const TArray<FVector>& Positions, const uint32* Indices, int32 NumIndices, std::vector<btScalar>& OutVertices,
                     std::vector<int>& OutIndices)
{
    // Lets several sections share one vertex array: after a section of 4 vertices, index 2 of the
    // next becomes 6. Every position is appended, even if its triangles are dropped, to keep this
    // numbering right.
    const int Base = static_cast<int>(OutVertices.size() / 3);
    for (const FVector& Position : Positions) OutVertices.insert(OutVertices.end(), {Position.X, Position.Y, Position.Z});
    // An incomplete last triangle is ignored: 7 indices give two triangles.
    for (int32 Index = 0; Index + 2 < NumIndices; Index += 3)
    {
        const uint32 A = Indices[Index], B = Indices[Index + 1], C = Indices[Index + 2];
        const uint32 Count = static_cast<uint32>(Positions.Num());
        if (A >= Count || B >= Count || C >= Count) continue;
        OutIndices.insert(OutIndices.end(), {Base + static_cast<int>(A), Base + static_cast<int>(B), Base + static_cast<int>(C)});
    }
}

std::shared_ptr<btCollisionShape> ScaledTriangles(const std::shared_ptr<FTriangleMesh>& Mesh, const FVector& Scale, FBodyShapes& Owner)
{
    // The cache holds only a weak pointer and the scaled wrapper a raw one, so this entry is what
    // keeps the triangles alive for the body.
    Owner.Owned.push_back(Mesh);
    // A shape owned by the mesh must not be freed by the body: alias it without ownership.
    if (Scale.Equals(FVector::OneVector, 1e-9)) return std::shared_ptr<btCollisionShape>(Mesh, Mesh->Shape.get());
    // Scaling in the wrapper leaves the BVH untouched, so components of different scale can share
    // it.
    return std::make_shared<btScaledBvhTriangleMeshShape>(Mesh->Shape.get(), ToBullet(Scale));
}
} // namespace

FBodyShapes FBodyShapeBuilder::Build(const UPrimitiveComponent& Component, const FVector& Scale)
{
    FBodyShapes Shapes;
    // Primitives need positive sizes, whereas the mesh builders get the signed scale so that
    // mirrored meshes stay mirrored. A sphere cannot stretch and takes the smallest axis: radius
    // 50 at scale (2, 3, 1) stays 50.
    const FVector AbsScale = Scale.GetAbs();
    if (const UBoxComponent* Box = Cast<UBoxComponent>(&Component))
        Shapes.Simple = MakeBox(Box->GetUnscaledBoxExtent() * AbsScale);
    else if (const USphereComponent* Sphere = Cast<USphereComponent>(&Component))
        Shapes.Simple = std::make_shared<btSphereShape>(FMath::Max(0.001, Sphere->GetUnscaledSphereRadius() * AbsScale.GetMin()));
    else if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(&Component))
        Shapes.Simple = MakeCapsule(Capsule->GetUnscaledCapsuleRadius() * FMath::Min(AbsScale.X, AbsScale.Y),
                                    Capsule->GetUnscaledCapsuleHalfHeight() * AbsScale.Z);
    else if (const UStaticMeshComponent* StaticMesh = Cast<UStaticMeshComponent>(&Component))
        Shapes = BuildStaticMesh(*StaticMesh, Scale);
    else if (const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(&Component))
        Shapes = BuildProceduralMesh(*Procedural, Scale);
    return Shapes;
}

// Scale is not part of the key, so a change of scale has to be noticed separately.
uint64 FBodyShapeBuilder::GeometryKey(const UPrimitiveComponent& Component)
{
    if (const UStaticMeshComponent* StaticMesh = Cast<UStaticMeshComponent>(&Component))
    {
        const UStaticMesh* Mesh = StaticMesh->GetStaticMesh();
        return Mesh ? (static_cast<uint64>(static_cast<uint32>(Mesh->GetUniqueID())) << 32) | Mesh->GetGeometryVersion() : 0;
    }
    // The switch sits above the version bits because flipping it makes Build choose another simple
    // shape from the same geometry.
    if (const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(&Component))
        return (static_cast<uint64>(Procedural->bUseComplexAsSimpleCollision) << 32) | Procedural->GetGeometryVersion();
    return 0;
}

FBodyShapes FBodyShapeBuilder::BuildStaticMesh(const UStaticMeshComponent& Component, const FVector& Scale)
{
    FBodyShapes Shapes;
    const UStaticMesh* Mesh = Component.GetStaticMesh();
    if (!Mesh) return Shapes;
    if (std::shared_ptr<FTriangleMesh> Triangles = FindOrBuildTriangles(*Mesh)) Shapes.Complex = ScaledTriangles(Triangles, Scale, Shapes);
    Shapes.Simple = Mesh->SimpleCollision.IsEmpty() ? MakeBoundsBox(Mesh->GetBoundingBox(), Scale, Shapes)
                                                    : BuildSimpleElements(Mesh->SimpleCollision, Scale, Shapes);
    // Reached with null when the bounds are invalid or no collision element was usable; the
    // triangles then serve as both shapes.
    if (!Shapes.Simple) Shapes.Simple = Shapes.Complex;
    return Shapes;
}

FBodyShapes FBodyShapeBuilder::BuildProceduralMesh(const UProceduralMeshComponent& Component, const FVector& Scale)
{
    std::vector<btScalar> Vertices;
    std::vector<int> Indices;
    FBox Box;
    for (int32 SectionIndex = 0; SectionIndex < Component.GetNumSections(); ++SectionIndex)
    {
        const FProcMeshSection* Section = Component.GetProcMeshSection(SectionIndex);
        if (!Section || !Section->bEnableCollision) continue;
        TArray<FVector> Positions;
        for (const FProcMeshVertex& Vertex : Section->ProcVertexBuffer)
        {
            Positions.Add(Vertex.Position * Scale);
            // Left unscaled because MakeBoundsBox applies the scale itself, unlike the positions
            // above, which are scaled here.
            Box += Vertex.Position;
        }
        AppendTriangles(Positions, Section->ProcIndexBuffer.GetData(), Section->ProcIndexBuffer.Num(), Vertices, Indices);
    }
    FBodyShapes Shapes;
    std::shared_ptr<FTriangleMesh> Triangles = MakeTriangleMesh(std::move(Vertices), std::move(Indices));
    if (!Triangles) return Shapes;
    // The vertices already contain the scale, so passing it again would apply it twice.
    Shapes.Complex = ScaledTriangles(Triangles, FVector::OneVector, Shapes);
    Shapes.Simple = Component.bUseComplexAsSimpleCollision ? Shapes.Complex : MakeBoundsBox(Box, Scale, Shapes);
    // A null complex shape beside a simple one means that the simple one serves for both, as Build
    // leaves it for boxes, spheres and capsules.
    if (Shapes.Simple == Shapes.Complex) Shapes.Complex = nullptr;
    return Shapes;
}

std::shared_ptr<btCollisionShape> FBodyShapeBuilder::BuildSimpleElements(const FKAggregateGeom& Geometry, const FVector& Scale, FBodyShapes& Owner)
{
    auto Compound = std::make_shared<btCompoundShape>(false);
    const FVector AbsScale = Scale.GetAbs();
    auto AddChild = [&](std::shared_ptr<btCollisionShape> Child, const FVector& Center, const FRotator& Rotation) {
        // Centres use the signed scale so that they mirror with the mesh, while the sizes passed
        // in use its absolute value.
        Compound->addChildShape(ToBullet(Rotation.Quaternion(), Center * Scale), Child.get());
        Owner.Owned.push_back(std::move(Child));
    };
    for (const FKBoxElem& Box : Geometry.BoxElems) AddChild(MakeBox(FVector(Box.X, Box.Y, Box.Z) * 0.5 * AbsScale), Box.Center, Box.Rotation);
    for (const FKSphereElem& Sphere : Geometry.SphereElems)
        AddChild(std::make_shared<btSphereShape>(FMath::Max(0.001, Sphere.Radius * AbsScale.GetMin())), Sphere.Center, FRotator::ZeroRotator);
    for (const FKSphylElem& Sphyl : Geometry.SphylElems)
    {
        const double Radius = Sphyl.Radius * FMath::Min(AbsScale.X, AbsScale.Y);
        // Length covers only the straight part, so the radius is added to get the half height
        // MakeCapsule expects: radius 10 and length 40 give 20 + 10 = 30, which it turns back into
        // 40.
        AddChild(MakeCapsule(Radius, Sphyl.Length * 0.5 * AbsScale.Z + Radius), Sphyl.Center, Sphyl.Rotation);
    }
    for (const FKConvexElem& Convex : Geometry.ConvexElems)
    {
        // Fewer than four points cannot enclose a volume.
        if (Convex.VertexData.Num() < 4) continue;
        auto Hull = std::make_shared<btConvexHullShape>();
        // Passing false postpones the bounds update to one call after the loop. That call and the
        // margin must precede AddChild, since the compound reads the child's bounds when it is
        // added.
        for (const FVector& Point : Convex.VertexData) Hull->addPoint(ToBullet(Point * Scale), false);
        Hull->recalcLocalAabb();
        Hull->setMargin(ConvexMargin);
        AddChild(Hull, FVector::ZeroVector, FRotator::ZeroRotator);
    }
    // Null instead of an empty compound lets BuildStaticMesh fall back to the triangles.
    return Compound->getNumChildShapes() > 0 ? Compound : nullptr;
}

std::shared_ptr<FTriangleMesh> FBodyShapeBuilder::FindOrBuildTriangles(const UStaticMesh& Mesh)
{
    const std::pair<int32, uint32> Key(Mesh.GetUniqueID(), Mesh.GetGeometryVersion());
    // The lookup inserts an empty entry for a new key; the purge below removes it along with those
    // whose last user is gone, and the result is stored afterwards.
    if (std::shared_ptr<FTriangleMesh> Cached = MeshCache[Key].lock()) return Cached;
    std::erase_if(MeshCache, [](const auto& Entry) { return Entry.second.expired(); });
    std::vector<btScalar> Vertices;
    std::vector<int> Indices;
    TArray<FVector> Positions;
    for (const FStaticMeshVertex& Vertex : Mesh.Vertices) Positions.Add(Vertex.Position);
    AppendTriangles(Positions, Mesh.Indices.GetData(), Mesh.Indices.Num(), Vertices, Indices);
    std::shared_ptr<FTriangleMesh> Built = MakeTriangleMesh(std::move(Vertices), std::move(Indices));
    // Stored weakly, so the BVH is freed with its last body. A mesh without triangles stores null,
    // which reads as expired, and is tried again on the next call.
    MeshCache[Key] = Built;
    return Built;
}
