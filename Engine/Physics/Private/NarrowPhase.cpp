/*
 * Tests one query shape against one body and reports a single contact. Cast first looks for an
 * overlap at the start, since a moving cast alone would not give its depth, and then runs a ray or
 * a convex sweep. Convex sweeps and overlap tests try the closed forms first and fall back to
 * Bullet, whose results are gathered by the callback structs below. The two scratch collision
 * objects are shared by all pair tests, so one instance must not run two tests at once.
 */
#include "NarrowPhase.h"

#include "BulletMath.h"
#include "ClosedFormSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace
{
using ClosedFormSweep::AlongFaceCosine;
using ClosedFormSweep::OverlapTolerance;

// A sweep that finds its first contact this early starts touching: it only counts when it heads into the touched
// face. The contact test for that reaches this far outside the face.
constexpr double StartContactFraction = 1e-6;
constexpr double TouchReach = 0.05;
// Stand-in for a point when testing whether a line starts inside a convex shape.
constexpr double PointRadius = 0.0001;

// Normalizes the normal and flips it when it points along the move, so a face hit from behind
// still reports a normal against the direction of travel. A normal at right angles to the move is
// kept as it is.
FVector FaceQuery(const btVector3& Normal, const FVector& Direction)
{
    const FVector Unit = ToVastrel(Normal).GetSafeNormal();
    return (Unit | Direction) > 0.0 ? -Unit : Unit;
}

// Leaves the penetration fields at their defaults, as a contact found by a cast did not start
// inside.
FBodyContact CastContact(double Time, const btVector3& Point, const btVector3& Normal, int Face, const FVector& Direction)
{
    FBodyContact Contact;
    Contact.Time = Time;
    Contact.ImpactPoint = ToVastrel(Point);
    Contact.ImpactNormal = FaceQuery(Normal, Direction);
    Contact.FaceIndex = Face;
    return Contact;
}

// False when the closed form shows the shapes apart, so the full pair test would find no overlap.
bool MayOverlap(const btConvexShape& QueryShape, const btTransform& Transform, const btCollisionObject& Target, const btCollisionShape& Shape)
{
    const std::optional<double> Gap = ClosedFormSweep::Gap(QueryShape, Transform, Shape, Target.getWorldTransform());
    // A pair without a closed form has to be assumed overlapping. A small positive gap also goes
    // on to the full test, which makes the final decision.
    return !Gap || *Gap <= OverlapTolerance;
}

// Keeps the nearest hit of a ray; the stored fraction limits what Bullet reports afterwards to
// nearer hits.
struct FClosestRay : btCollisionWorld::RayResultCallback
{
    btVector3 Normal{0, 0, 0};
    int Triangle = -1;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
    {
        m_closestHitFraction = Result.m_hitFraction;
        m_collisionObject = Result.m_collisionObject;
        // A normal in the target's local space needs only the rotation, not the translation, to
        // reach world space.
        Normal = bNormalInWorldSpace ? Result.m_hitNormalLocal : m_collisionObject->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        Triangle = Result.m_localShapeInfo ? Result.m_localShapeInfo->m_triangleIndex : -1;
        return Result.m_hitFraction;
    }
};

// Keeps the nearest hit of a convex sweep. The separate flag records that something was reported,
// without relying on the value of the fraction.
struct FClosestConvex : btCollisionWorld::ConvexResultCallback
{
    btVector3 Normal{0, 0, 0};
    btVector3 Point{0, 0, 0};
    int Triangle = -1;
    bool bHit = false;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
    {
        bHit = true;
        m_closestHitFraction = Result.m_hitFraction;
        Normal = bNormalInWorldSpace ? Result.m_hitNormalLocal
                                     : Result.m_hitCollisionObject->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        Point = Result.m_hitPointLocal;
        Triangle = Result.m_localShapeInfo ? Result.m_localShapeInfo->m_triangleIndex : -1;
        return Result.m_hitFraction;
    }
};

// Keeps the deepest contact, oriented from the target towards the query.
struct FDeepestContact : btCollisionWorld::ContactResultCallback
{
    const btCollisionObject* Query = nullptr;
    double Depth = 0.0;
    FVector Normal = FVector::ZeroVector;
    FVector PointOnTarget = FVector::ZeroVector;
    int Triangle = -1;

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* First, int, int FirstIndex, const btCollisionObjectWrapper*, int,
                             int SecondIndex) override
    {
        // Bullet gives penetration as a negative distance: -0.3 becomes a depth of 0.3, and a gap
        // of 0.02 a depth of -0.02.
        const double PointDepth = -Point.getDistance();
        // Depth starts at the caller's minimum, so this one comparison both applies the threshold
        // and keeps the deepest point.
        if (PointDepth <= Depth) return 0;
        // Bullet may hand the pair over in either order. Its normal points from the second object
        // to the first, so it is right as given when the query is first and must be turned round
        // otherwise; the point and index follow the same choice.
        const bool bQueryFirst = First->getCollisionObject() == Query;
        Depth = PointDepth;
        Normal = ToVastrel(bQueryFirst ? Point.m_normalWorldOnB : -Point.m_normalWorldOnB);
        PointOnTarget = ToVastrel(bQueryFirst ? Point.getPositionWorldOnB() : Point.getPositionWorldOnA());
        Triangle = bQueryFirst ? SecondIndex : FirstIndex;
        return 0;
    }
};
} // namespace

// --- casts

bool FNarrowPhase::Cast(const btConvexShape* QueryShape, const FQuat& Rotation, const FVector& Start, const FVector& End,
                        const btCollisionObject& Target, const btCollisionShape& Shape, FBodyContact& OutContact)
{
    // The start-overlap test is a full pair test: only worth running where the boxes around both meet.
    btVector3 TargetMin, TargetMax;
    Shape.getAabb(Target.getWorldTransform(), TargetMin, TargetMax);
    if (QueryShape)
    {
        btVector3 QueryMin, QueryMax;
        QueryShape->getAabb(ToBullet(Rotation, Start), QueryMin, QueryMax);
        // The overlap test must come before the sweep: a query already inside reports time 0 with
        // the depth and the way out, not a later contact along its path.
        if (TestAabbAgainstAabb2(QueryMin, QueryMax, TargetMin, TargetMax) && Overlaps(*QueryShape, Rotation, Start, Target, Shape, &OutContact))
            return true;
        return ConvexCast(*QueryShape, Rotation, Start, End, Target, Shape, OutContact);
    }
    const btVector3 Point = ToBullet(Start);
    // A line has no volume to overlap with, so a tiny sphere at its start takes its place. Concave
    // shapes skip this and go straight to the ray.
    if (Shape.isConvex() && TestPointAgainstAabb2(TargetMin, TargetMax, Point))
    {
        static const btSphereShape PointShape(PointRadius);
        if (Overlaps(PointShape, FQuat::Identity, Start, Target, Shape, &OutContact)) return true;
    }
    return RayCast(Start, End, Target, Shape, OutContact);
}

bool FNarrowPhase::RayCast(const FVector& Start, const FVector& End, const btCollisionObject& Target, const btCollisionShape& Shape,
                           FBodyContact& OutContact)
{
    FClosestRay Result;
    const btTransform From(btQuaternion::getIdentity(), ToBullet(Start));
    const btTransform To(btQuaternion::getIdentity(), ToBullet(End));
    btCollisionWorld::rayTestSingle(From, To, const_cast<btCollisionObject*>(&Target), &Shape, Target.getWorldTransform(), Result);
    if (!Result.hasHit()) return false;
    const FVector Delta = End - Start;
    OutContact = FBodyContact();
    OutContact.Time = Result.m_closestHitFraction;
    // Computed from the fraction along the line: a line from 0 to 200 that hits at 0.25 has its
    // impact point at 50.
    OutContact.ImpactPoint = Start + Delta * OutContact.Time;
    OutContact.ImpactNormal = FaceQuery(Result.Normal, Delta);
    OutContact.FaceIndex = Result.Triangle;
    return true;
}

bool FNarrowPhase::ConvexCast(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Start, const FVector& End,
                              const btCollisionObject& Target, const btCollisionShape& Shape, FBodyContact& OutContact)
{
    ClosedFormSweep::FHit Swept;
    // The closed form takes the move as an offset, while Bullet's sweep below takes two
    // placements. A Miss is final and does not go on to Bullet.
    switch (ClosedFormSweep::Sweep(QueryShape, ToBullet(Rotation, Start), ToBullet(End - Start), Shape, Target.getWorldTransform(), Swept))
    {
    case ClosedFormSweep::EResult::Miss: return false;
    case ClosedFormSweep::EResult::Hit: OutContact = CastContact(Swept.Time, Swept.Point, Swept.Normal, Swept.ChildIndex, End - Start); return true;
    case ClosedFormSweep::EResult::Unhandled: break;
    }
    FClosestConvex Result;
    btCollisionWorld::objectQuerySingle(&QueryShape, ToBullet(Rotation, Start), ToBullet(Rotation, End), const_cast<btCollisionObject*>(&Target),
                                        &Shape, Target.getWorldTransform(), Result, 0.0);
    if (!Result.bHit) return false;
    // Touching at the start (inside the margins, not deeper than a hair): sliding along the face or leaving it
    // is free, or a mover stopped against a wall could never move along it.
    FBodyContact Touch;
    // The negative minimum depth lets shapes up to TouchReach apart count as touching, which an
    // ordinary overlap test would reject. The dot product is 0 when sliding along the face and
    // positive when leaving it; only a clearly negative one keeps the hit.
    if (Result.m_closestHitFraction <= StartContactFraction && DeepestContact(QueryShape, Rotation, Start, Target, Shape, -TouchReach, Touch) &&
        (Touch.ImpactNormal | (End - Start).GetSafeNormal()) >= -AlongFaceCosine)
    {
        return false;
    }
    OutContact = CastContact(Result.m_closestHitFraction, Result.Point, Result.Normal, Result.Triangle, End - Start);
    return true;
}

// --- overlaps

bool FNarrowPhase::DeepestContact(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Location, const btCollisionObject& Target,
                                  const btCollisionShape& Shape, double MinDepth, FBodyContact& OutContact)
{
    // Both objects are set up afresh for every test, so nothing depends on the shape pointers left
    // from the previous one. The casts only drop const to fit Bullet's interface.
    QueryObject.setCollisionShape(const_cast<btConvexShape*>(&QueryShape));
    QueryObject.setWorldTransform(ToBullet(Rotation, Location));
    TargetObject.setCollisionShape(const_cast<btCollisionShape*>(&Shape));
    TargetObject.setWorldTransform(Target.getWorldTransform());
    FDeepestContact Result;
    // Needed before the test runs, because the callback compares against it to tell which side is
    // the query.
    Result.Query = &QueryObject;
    Result.Depth = MinDepth;
    World.contactPairTest(&QueryObject, &TargetObject, Result);
    // An unchanged depth means that no point passed the threshold.
    if (Result.Depth <= MinDepth) return false;
    OutContact = FBodyContact();
    OutContact.Time = 0.0;
    OutContact.bStartPenetrating = true;
    OutContact.PenetrationDepth = Result.Depth;
    OutContact.ImpactPoint = Result.PointOnTarget;
    OutContact.ImpactNormal = Result.Normal;
    // Only a concave shape has triangles to number; for others the index would not name a face.
    OutContact.FaceIndex = Shape.isConcave() ? Result.Triangle : INDEX_NONE;
    return true;
}

bool FNarrowPhase::Overlaps(const btConvexShape& QueryShape, const FQuat& Rotation, const FVector& Location, const btCollisionObject& Target,
                            const btCollisionShape& Shape, FBodyContact* OutDeepest)
{
    if (!MayOverlap(QueryShape, ToBullet(Rotation, Location), Target, Shape)) return false;
    FBodyContact Deepest;
    // Contacts no deeper than the tolerance are not overlaps, so a shape resting on a floor does
    // not report it. OutDeepest is left untouched in that case.
    if (!DeepestContact(QueryShape, Rotation, Location, Target, Shape, OverlapTolerance, Deepest)) return false;
    if (OutDeepest) *OutDeepest = Deepest;
    return true;
}
