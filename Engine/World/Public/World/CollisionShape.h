// FCollisionShape: the shape a sweep or overlap query moves or places. A line is the shape of a line trace.
// Sizes are in centimetres; the capsule stands on its Z axis and its half height (centre to cap tip) is never
// below its radius.
#pragma once

#include "Core/Math/Math.h"

enum class ECollisionShapeType : uint8
{
    Line,
    Box,
    Sphere,
    Capsule
};

struct FCollisionShape
{
    ECollisionShapeType ShapeType = ECollisionShapeType::Line;
    // Box: half extent. Sphere: X is the radius. Capsule: X is the radius, Z the half height.
    FVector Size = FVector::ZeroVector;

    static FCollisionShape MakeBox(const FVector& HalfExtent) { return {ECollisionShapeType::Box, HalfExtent.GetAbs()}; }
    static FCollisionShape MakeSphere(double Radius) { return {ECollisionShapeType::Sphere, FVector(FMath::Abs(Radius), 0.0, 0.0)}; }
    static FCollisionShape MakeCapsule(double Radius, double HalfHeight)
    {
        const double R = FMath::Abs(Radius);
        return {ECollisionShapeType::Capsule, FVector(R, 0.0, FMath::Max(R, FMath::Abs(HalfHeight)))};
    }

    bool IsLine() const { return ShapeType == ECollisionShapeType::Line; }
    FVector GetBox() const { return Size; }
    double GetSphereRadius() const { return Size.X; }
    double GetCapsuleRadius() const { return Size.X; }
    double GetCapsuleHalfHeight() const { return Size.Z; }
};
