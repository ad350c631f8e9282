// FBodyShapeBuilder: turns a primitive component into Bullet shapes, in component space with its scale baked in.
// Box, sphere and capsule components are their own simple and complex shape. A static mesh's complex shape is
// its triangles (one BVH per mesh asset and version, shared by every component showing it); its simple shape is
// its collision primitives, or its bounds box when it has none. A procedural mesh collides with the triangles
// of its sections whose collision switch is on; its simple shape is those triangles too unless it does not use
// complex as simple, then their bounds box.
#pragma once

#include "CollisionBody.h"

#include <map>

class UPrimitiveComponent;
class UProceduralMeshComponent;
class UStaticMesh;
class UStaticMeshComponent;
struct FKAggregateGeom;

class FBodyShapeBuilder
{
public:
    // Empty shapes when the component has nothing to collide with (no mesh, no collision section, unknown type).
    FBodyShapes Build(const UPrimitiveComponent& Component, const FVector& Scale);
    // Changes whenever the geometry Build reads changes (another mesh asset, a new geometry version).
    static uint64 GeometryKey(const UPrimitiveComponent& Component);

private:
    FBodyShapes BuildStaticMesh(const UStaticMeshComponent& Component, const FVector& Scale);
    FBodyShapes BuildProceduralMesh(const UProceduralMeshComponent& Component, const FVector& Scale);
    std::shared_ptr<btCollisionShape> BuildSimpleElements(const FKAggregateGeom& Geometry, const FVector& Scale, FBodyShapes& Owner);
    // The shared, unscaled triangle BVH of Mesh; null for a mesh without triangles.
    std::shared_ptr<struct FTriangleMesh> FindOrBuildTriangles(const UStaticMesh& Mesh);

    std::map<std::pair<int32, uint32>, std::weak_ptr<struct FTriangleMesh>> MeshCache;
};
