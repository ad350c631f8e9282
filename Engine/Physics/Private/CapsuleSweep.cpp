#include "CapsuleSweep.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

using ClosedFormSweep::EntryRoot;
using ClosedFormSweep::FStart;

namespace
{
// How closely two capsule axes must agree to count as parallel.
constexpr double ParallelTolerance = 1e-12;

// A sphere or capsule as its core segment (Centre +- Axis * HalfLength) and radius; a sphere has no length.
struct FCore
{
    btVector3 Centre{0, 0, 0};
    btVector3 Axis{0, 0, 1};
    double HalfLength = 0.0;
    double Radius = 0.0;
};

bool FindCore(const btCollisionShape& Shape, const btTransform& Transform, FCore& OutCore)
{
    OutCore.Centre = Transform.getOrigin();
    if (Shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    {
        OutCore.Radius = static_cast<const btSphereShape&>(Shape).getRadius();
        return true;
    }
    if (Shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& Capsule = static_cast<const btCapsuleShape&>(Shape);
    OutCore.Axis = Transform.getBasis().getColumn(Capsule.getUpAxis());
    OutCore.HalfLength = Capsule.getHalfHeight();
    OutCore.Radius = Capsule.getRadius();
    return true;
}

// The pair seen from the query's core point: the target's core lengthened by the query's own half length, and the
// two radii added, so that the query's centre touching it is the query touching the target.
struct FPair
{
    FCore Query;
    FCore Target;
    // The common axis, the lengthened core's half length and the summed radius.
    btVector3 Axis{0, 0, 1};
    double HalfLength = 0.0;
    double Radius = 0.0;

    // Where along Axis (from the target's centre) the point is nearest the lengthened core.
    double NearestAlong(const btVector3& Point) const { return std::clamp((Point - Target.Centre).dot(Axis), -HalfLength, HalfLength); }
};

bool Pair(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform, FPair& OutPair)
{
    if (!FindCore(Query, Transform, OutPair.Query) || !FindCore(Target, TargetTransform, OutPair.Target)) return false;
    const FCore& Long = OutPair.Target.HalfLength > 0.0 ? OutPair.Target : OutPair.Query;
    OutPair.Axis = Long.Axis;
    const bool bBothLong = OutPair.Query.HalfLength > 0.0 && OutPair.Target.HalfLength > 0.0;
    if (bBothLong && std::fabs(OutPair.Query.Axis.dot(OutPair.Target.Axis)) < 1.0 - ParallelTolerance) return false;
    OutPair.HalfLength = OutPair.Query.HalfLength + OutPair.Target.HalfLength;
    OutPair.Radius = OutPair.Query.Radius + OutPair.Target.Radius;
    return true;
}

// The query with its core's centre at Centre against the target: their distance, the target's nearest point and
// its normal. Side by side the cores are nearest along the stretch where both reach; the point is its middle.
FStart ContactAt(const FPair& Pair, const btVector3& Centre)
{
    const btVector3 Offset = Centre - (Pair.Target.Centre + Pair.Axis * Pair.NearestAlong(Centre));
    const double Distance = Offset.length();
    const btVector3 Normal = Distance > 0.0 ? Offset / Distance : btVector3(0, 0, 0);
    const double Along = (Centre - Pair.Target.Centre).dot(Pair.Axis);
    const double Low = std::clamp(Along - Pair.Query.HalfLength, -Pair.Target.HalfLength, Pair.Target.HalfLength);
    const double High = std::clamp(Along + Pair.Query.HalfLength, -Pair.Target.HalfLength, Pair.Target.HalfLength);
    const btVector3 Point = Pair.Target.Centre + Pair.Axis * (0.5 * (Low + High)) + Normal * Pair.Target.Radius;
    return {Distance - Pair.Radius, Point, Normal, -1};
}

// Earliest time in [0, 1] at which the point from Start moving by Delta reaches the lengthened core's surface (from
// outside it), or a negative value.
double EntryTime(const FPair& Pair, const btVector3& Start, const btVector3& Delta)
{
    double Best = 2.0;
    // The side: a cylinder about the axis, entered within the core's length.
    const btVector3 Offset = Start - Pair.Target.Centre;
    const btVector3 OffsetAcross = Offset - Pair.Axis * Offset.dot(Pair.Axis);
    const btVector3 DeltaAcross = Delta - Pair.Axis * Delta.dot(Pair.Axis);
    const double Side = EntryRoot(DeltaAcross.length2(), OffsetAcross.dot(DeltaAcross), OffsetAcross.length2(), Pair.Radius);
    if (Side >= 0.0 && std::fabs((Offset + Delta * Side).dot(Pair.Axis)) <= Pair.HalfLength) Best = Side;
    // The ends: a sphere about each.
    for (const double End : {-Pair.HalfLength, Pair.HalfLength})
    {
        const btVector3 FromEnd = Offset - Pair.Axis * End;
        const double Time = EntryRoot(Delta.length2(), FromEnd.dot(Delta), FromEnd.length2(), Pair.Radius);
        if (Time >= 0.0 && Time < Best) Best = Time;
    }
    return Best <= 1.0 ? Best : -1.0;
}
} // namespace

namespace CapsuleSweep
{
std::optional<FStart> Start(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform)
{
    FPair Pair;
    if (!::Pair(Query, Transform, Target, TargetTransform, Pair)) return std::nullopt;
    return ContactAt(Pair, Pair.Query.Centre);
}

EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit)
{
    FPair Pair;
    if (!::Pair(Query, From, Target, TargetTransform, Pair)) return EResult::Unhandled;
    const double Time = EntryTime(Pair, Pair.Query.Centre, Delta);
    if (Time < 0.0) return EResult::Miss;
    const FStart Contact = ContactAt(Pair, Pair.Query.Centre + Delta * Time);
    OutHit = {Time, Contact.Point, Contact.Normal, -1};
    return EResult::Hit;
}
} // namespace CapsuleSweep
