// FQueryShape: the Bullet shape of an FCollisionShape, held on the stack for the length of one query. A line
// (or a zero-sized shape) has no shape.
#pragma once

#include "BulletMath.h"
#include "World/CollisionShape.h"

#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

class FQueryShape
{
public:
    explicit FQueryShape(const FCollisionShape& Shape);

    // Null for a line.
    const btConvexShape* Get() const { return Convex; }
    // Half size of the box around the shape at Rotation (zero for a line).
    FVector GetHalfExtent(const FQuat& Rotation) const;
    // The moving shape's own normal at a contact: from the contact towards the shape's core.
    FVector NormalAt(const FVector& Centre, const FQuat& Rotation, const FVector& ImpactPoint, const FVector& ImpactNormal) const;

private:
    FCollisionShape Source;
    std::optional<btBoxShape> Box;
    std::optional<btSphereShape> Sphere;
    std::optional<btCapsuleShapeZ> Capsule;
    const btConvexShape* Convex = nullptr;
};
