/*
 * Builds the Bullet convex shape for one query and answers questions about its extent and contact
 * normals. The constructor fills at most one optional and points Convex at it. Lines and shapes
 * below MinSize leave Convex null, giving a zero extent and the caller's own normal.
 */
#include "QueryShape.h"

namespace
{
constexpr double MinSize = 1e-4;
}

FQueryShape::FQueryShape(const FCollisionShape& Shape) : Source(Shape)
{
    switch (Shape.ShapeType)
    {
    case ECollisionShapeType::Box:
        if (Shape.GetBox().GetMin() < MinSize) break;
        Box.emplace(ToBullet(Shape.GetBox()));
        // The margin stays below the smallest half extent, so a thin box keeps a core: 0.004 gives
        // 0.002.
        Box->setMargin(FMath::Min(0.01, Shape.GetBox().GetMin() * 0.5));
        Convex = &*Box;
        break;
    case ECollisionShapeType::Sphere:
        if (Shape.GetSphereRadius() < MinSize) break;
        Sphere.emplace(Shape.GetSphereRadius());
        Convex = &*Sphere;
        break;
    case ECollisionShapeType::Capsule:
        if (Shape.GetCapsuleRadius() < MinSize) break;
        // Bullet wants the distance between the cap centres: half height 0.9 and radius 0.3 give
        // 1.2.
        Capsule.emplace(Shape.GetCapsuleRadius(), 2.0 * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
        Convex = &*Capsule;
        break;
    case ECollisionShapeType::Line: break;
    }
}

FVector FQueryShape::GetHalfExtent(const FQuat& Rotation) const
{
    if (!Convex) return FVector::ZeroVector;
    btVector3 Min, Max;
    Convex->getAabb(btTransform(ToBullet(Rotation)), Min, Max);
    return ToVastrel(Max).ComponentMax(-ToVastrel(Min));
}

FVector FQueryShape::NormalAt(const FVector& Centre, const FQuat& Rotation, const FVector& ImpactPoint, const FVector& ImpactNormal) const
{
    FVector Core = Centre;
    if (Capsule)
    {
        const FVector Axis = Rotation.GetAxisZ() * (Source.GetCapsuleHalfHeight() - Source.GetCapsuleRadius());
        Core = FMath::ClosestPointOnSegment(ImpactPoint, Centre - Axis, Centre + Axis);
    }
    if (!Sphere && !Capsule) return ImpactNormal;
    const FVector Normal = (Core - ImpactPoint).GetSafeNormal();
    // A contact lying on the core gives no direction, so the caller's normal stands in.
    return Normal.IsZero() ? ImpactNormal : Normal;
}
