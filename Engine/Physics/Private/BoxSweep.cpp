#include "BoxSweep.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

using ClosedFormSweep::EntryRoot;

namespace
{
// How closely a capsule's axis must follow a box axis, and a move follow or cross it, for the closed form.
constexpr double AxisTolerance = 1e-12;
constexpr double DirectionTolerance = 1e-9;

struct FPlacedBox
{
    btTransform Transform;
    btVector3 HalfExtent;
    int ChildIndex = -1;
};

// A sweep result in the box's own frame.
struct FLocalHit
{
    double Time = 2.0;
    btVector3 Point{0, 0, 0};
};

bool FindBox(const btCollisionShape& Shape, const btTransform& Transform, FPlacedBox& OutBox)
{
    if (Shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        OutBox = {Transform, static_cast<const btBoxShape&>(Shape).getHalfExtentsWithMargin(), -1};
        return true;
    }
    if (Shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& Compound = static_cast<const btCompoundShape&>(Shape);
    if (Compound.getNumChildShapes() != 1 || Compound.getLocalScaling() != btVector3(1, 1, 1)) return false;
    if (!FindBox(*Compound.getChildShape(0), Transform * Compound.getChildTransform(0), OutBox)) return false;
    OutBox.ChildIndex = 0;
    return true;
}

double DistanceToBox(const btVector3& Point, const btVector3& HalfExtent)
{
    btVector3 Outside;
    for (int Axis = 0; Axis < 3; ++Axis) Outside[Axis] = std::max(0.0, std::fabs(Point[Axis]) - HalfExtent[Axis]);
    return Outside.length();
}

// The rounded box (all points within Radius of the box) is bounded by its faces pushed out by Radius, a cylinder
// around each edge and a sphere around each corner; from a start outside it the earliest of those is the contact.
void SweepFaces(const btVector3& Start, const btVector3& Delta, const btVector3& Extent, double Radius, FLocalHit& Best)
{
    for (int Axis = 0; Axis < 3; ++Axis)
        for (const double Side : {-1.0, 1.0})
        {
            const double Toward = Side * Delta[Axis];
            if (Toward >= 0.0) continue;
            const double Time = (Extent[Axis] + Radius - Side * Start[Axis]) / Toward;
            if (Time < 0.0 || Time >= Best.Time) continue;
            btVector3 Point = Start + Delta * Time;
            const int First = (Axis + 1) % 3, Second = (Axis + 2) % 3;
            if (std::fabs(Point[First]) > Extent[First] || std::fabs(Point[Second]) > Extent[Second]) continue;
            Point[Axis] = Side * Extent[Axis];
            Best = {Time, Point};
        }
}

void SweepEdges(const btVector3& Start, const btVector3& Delta, const btVector3& Extent, double Radius, FLocalHit& Best)
{
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const int First = (Axis + 1) % 3, Second = (Axis + 2) % 3;
        const double DirectionSquared = Delta[First] * Delta[First] + Delta[Second] * Delta[Second];
        for (const double FirstSide : {-1.0, 1.0})
            for (const double SecondSide : {-1.0, 1.0})
            {
                const double OffsetFirst = Start[First] - FirstSide * Extent[First], OffsetSecond = Start[Second] - SecondSide * Extent[Second];
                const double Time = EntryRoot(DirectionSquared, OffsetFirst * Delta[First] + OffsetSecond * Delta[Second],
                                              OffsetFirst * OffsetFirst + OffsetSecond * OffsetSecond, Radius);
                if (Time < 0.0 || Time >= Best.Time) continue;
                const double Along = Start[Axis] + Delta[Axis] * Time;
                if (std::fabs(Along) > Extent[Axis]) continue;
                btVector3 Point;
                Point[Axis] = Along;
                Point[First] = FirstSide * Extent[First];
                Point[Second] = SecondSide * Extent[Second];
                Best = {Time, Point};
            }
    }
}

void SweepCorners(const btVector3& Start, const btVector3& Delta, const btVector3& Extent, double Radius, FLocalHit& Best)
{
    for (int Corner = 0; Corner < 8; ++Corner)
    {
        const btVector3 Point((Corner & 1) ? Extent.x() : -Extent.x(), (Corner & 2) ? Extent.y() : -Extent.y(), (Corner & 4) ? Extent.z() : -Extent.z());
        const btVector3 Offset = Start - Point;
        const double Time = EntryRoot(Delta.length2(), Offset.dot(Delta), Offset.length2(), Radius);
        if (Time >= 0.0 && Time < Best.Time) Best = {Time, Point};
    }
}

// Whether the box around the centre's path reaches the box grown by Radius; when not, no feature can be met.
bool MayReach(const btVector3& Start, const btVector3& Delta, const btVector3& Extent, double Radius)
{
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const double Low = std::min(Start[Axis], Start[Axis] + Delta[Axis]), High = std::max(Start[Axis], Start[Axis] + Delta[Axis]);
        if (Low > Extent[Axis] + Radius || High < -Extent[Axis] - Radius) return false;
    }
    return true;
}

// First contact in [0, 1] of a sphere moving from Start by Delta with the box (box frame); false when none.
bool SweepSphere(const btVector3& Start, const btVector3& Delta, const btVector3& Extent, double Radius, FLocalHit& OutHit)
{
    if (!MayReach(Start, Delta, Extent, Radius)) return false;
    FLocalHit Best;
    SweepFaces(Start, Delta, Extent, Radius, Best);
    // A face met from outside is where the centre enters the rounded box: no edge or corner comes before it.
    if (Best.Time > 1.0)
    {
        SweepEdges(Start, Delta, Extent, Radius, Best);
        SweepCorners(Start, Delta, Extent, Radius, Best);
    }
    if (Best.Time > 1.0) return false;
    OutHit = Best;
    return true;
}

// The query's core in the box's frame: its centre for a sphere, its axis for a capsule whose axis runs along a
// box axis.
struct FCore
{
    btVector3 Centre;
    double Radius = 0.0;
    int Axis = -1;
    double HalfLength = 0.0;

    // The core point nearest the box: for a capsule along a box axis, nearest in every position across that axis.
    btVector3 NearestTo(const btVector3& Extent) const
    {
        btVector3 Nearest = Centre;
        if (Axis >= 0) Nearest[Axis] = std::clamp(std::clamp(Centre[Axis], -Extent[Axis], Extent[Axis]), Centre[Axis] - HalfLength, Centre[Axis] + HalfLength);
        return Nearest;
    }
};

bool FindCore(const btConvexShape& Query, const btMatrix3x3& Rotation, const btVector3& Centre, FCore& OutCore)
{
    OutCore.Centre = Centre;
    if (Query.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    {
        OutCore.Radius = static_cast<const btSphereShape&>(Query).getRadius();
        return true;
    }
    if (Query.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& Capsule = static_cast<const btCapsuleShape&>(Query);
    const btVector3 CoreAxis = Rotation.getColumn(Capsule.getUpAxis());
    OutCore.Axis = CoreAxis.absolute().maxAxis();
    OutCore.Radius = Capsule.getRadius();
    OutCore.HalfLength = Capsule.getHalfHeight();
    return std::fabs(CoreAxis[OutCore.Axis]) >= 1.0 - AxisTolerance;
}

// The sphere whose sweep meets the box first. Across its axis a capsule's nearest point stays the nearest; along
// its axis its leading end meets anything first. A move both along and across is not covered.
bool FindLeadingSphere(const FCore& Core, const btVector3& Delta, const btVector3& Extent, btVector3& OutCentre)
{
    OutCentre = Core.NearestTo(Extent);
    if (Core.Axis < 0) return true;
    const double Along = Delta[Core.Axis];
    const double Length = Delta.length();
    if (std::fabs(Along) <= DirectionTolerance * Length) return true;
    if (Delta.length2() - Along * Along > DirectionTolerance * DirectionTolerance * Delta.length2()) return false;
    OutCentre = Core.Centre;
    OutCentre[Core.Axis] += Along > 0.0 ? Core.HalfLength : -Core.HalfLength;
    return true;
}

// The box of Target and the query's core in its frame.
bool Place(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform,
           FPlacedBox& OutBox, FCore& OutCore)
{
    return FindBox(Target, TargetTransform, OutBox) &&
           FindCore(Query, OutBox.Transform.getBasis().transpose() * Transform.getBasis(), OutBox.Transform.invXform(Transform.getOrigin()), OutCore);
}
} // namespace

namespace BoxSweep
{
std::optional<FStart> Start(const btConvexShape& Query, const btTransform& Transform, const btCollisionShape& Target, const btTransform& TargetTransform)
{
    FPlacedBox Box;
    FCore Core;
    if (!Place(Query, Transform, Target, TargetTransform, Box, Core)) return std::nullopt;
    const btVector3 Nearest = Core.NearestTo(Box.HalfExtent);
    btVector3 OnBox;
    for (int Axis = 0; Axis < 3; ++Axis) OnBox[Axis] = std::clamp(Nearest[Axis], -Box.HalfExtent[Axis], Box.HalfExtent[Axis]);
    const double Distance = DistanceToBox(Nearest, Box.HalfExtent);
    const btVector3 Normal = Distance > 0.0 ? Box.Transform.getBasis() * ((Nearest - OnBox) / Distance) : btVector3(0, 0, 0);
    return FStart{Distance - Core.Radius, Box.Transform * OnBox, Normal, Box.ChildIndex};
}

EResult Sweep(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
              const btTransform& TargetTransform, FHit& OutHit)
{
    FPlacedBox Box;
    FCore Core;
    if (!Place(Query, From, Target, TargetTransform, Box, Core)) return EResult::Unhandled;
    const btVector3 LocalDelta = Box.Transform.getBasis().transpose() * Delta;
    btVector3 Centre;
    if (!FindLeadingSphere(Core, LocalDelta, Box.HalfExtent, Centre)) return EResult::Unhandled;
    FLocalHit Local;
    if (!SweepSphere(Centre, LocalDelta, Box.HalfExtent, Core.Radius, Local)) return EResult::Miss;
    const btVector3 Normal = (Centre + LocalDelta * Local.Time - Local.Point).normalized();
    OutHit = {Local.Time, Box.Transform * Local.Point, Box.Transform.getBasis() * Normal, Box.ChildIndex};
    return EResult::Hit;
}
} // namespace BoxSweep
