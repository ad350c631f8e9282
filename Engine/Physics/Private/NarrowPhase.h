// FNarrowPhase: exact tests of one query shape against one body's shape: casts (a line when the query shape
// is null, else a convex sweep) and overlaps. Results are in world space; normals face the query.
#pragma once

#include "Core/Math/Math.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

class btCollisionShape;
class btCollisionWorld;
class btConvexShape;

struct FBodyContact
{
    double Time = 1.0;
    FVector ImpactPoint = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
    bool bStartPenetrating = false;
    double PenetrationDepth = 0.0;
    int32 FaceIndex = INDEX_NONE;
};

class FNarrowPhase
{
public:
    explicit FNarrowPhase(btCollisionWorld& InWorld) : World(InWorld) {}

    // --- casts
    // First contact of QueryShape (null: a line) moving from Start to End at Rotation with Shape placed as
    // Target. A query that starts overlapping Shape reports time 0, start-penetrating, with the depth and the
    // direction that pushes it out; a line starts inside only convex shapes (mesh triangles have no inside).
    bool Cast(const btConvexShape* QueryShape, const FQuat& Rotation, const FVector& Start, const FVector& End, const btCollisionObject& Target,
              const btCollisionShape& Shape, FBodyContact& OutContact);

    // --- overlaps
    // True when QueryShape at (Rotation, Location) penetrates Shape deeper than a hair; OutDeepest (optional)
    // gets the deepest contact.
    bool Overlaps(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Location, const btCollisionObject& Target,
                  const btCollisionShape& Shape, FBodyContact* OutDeepest = nullptr);

private:
    // The deepest contact deeper than MinDepth (negative: that far apart still counts), as a start-penetrating
    // contact whose normal points from the target towards the query.
    bool DeepestContact(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Location, const btCollisionObject& Target,
                        const btCollisionShape& Shape, double MinDepth, FBodyContact& OutContact);
    bool RayCast(const FVector& Start, const FVector& End, const btCollisionObject& Target, const btCollisionShape& Shape, FBodyContact& OutContact);
    bool ConvexCast(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Start, const FVector& End,
                    const btCollisionObject& Target, const btCollisionShape& Shape, FBodyContact& OutContact);

    btCollisionWorld& World;
    // Scratch objects for pair tests: the query shape and the target's shape as the query needs it.
    btCollisionObject QueryObject;
    btCollisionObject TargetObject;
};
