// FTransform: scale, then rotate, then translate. A * B applies A first, then B, so Child * Parent is the child's
// world transform. With non-uniform scale under a rotation a product can only approximate the true shear; the
// position functions (TransformPosition, InverseTransformPosition) are always exact for the stored parts.
#pragma once

#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"

class FString;
struct FMatrix;

struct FTransform
{
    // --- construction
    FTransform() = default;
    explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
    FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : FTransform(InRotation.Quaternion(), InTranslation, InScale3D) {}

    static const FTransform Identity;

    // --- transforming points and directions
    FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
    FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    // Inverse mappings; a zero scale component maps to 0 on that axis.
    FVector InverseTransformPosition(const FVector& V) const { return SafeUnscale(Rotation.UnrotateVector(V - Translation)); }
    FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
    FVector InverseTransformVector(const FVector& V) const { return SafeUnscale(Rotation.UnrotateVector(V)); }
    FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
    FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
    FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

    // --- composition
    FTransform operator*(const FTransform& Other) const;
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    // Exact for uniform scale.
    FTransform Inverse() const;
    // This transform expressed in Other's space: GetRelativeTransform(Other) * Other == *this.
    FTransform GetRelativeTransform(const FTransform& Other) const;

    // --- parts
    const FVector& GetLocation() const { return Translation; }
    const FVector& GetTranslation() const { return Translation; }
    void SetLocation(const FVector& V) { Translation = V; }
    void SetTranslation(const FVector& V) { Translation = V; }
    const FQuat& GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    const FVector& GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& V) { Scale3D = V; }
    double GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
    FVector GetUnitAxisX() const { return Rotation.GetAxisX(); }
    FVector GetUnitAxisY() const { return Rotation.GetAxisY(); }
    FVector GetUnitAxisZ() const { return Rotation.GetAxisZ(); }

    // --- comparison and conversion
    bool Equals(const FTransform& Other, double Tolerance = KINDA_SMALL_NUMBER) const;
    // Row-vector matrix: P * M == TransformPosition(P).
    FMatrix ToMatrixWithScale() const;
    FMatrix ToMatrixNoScale() const;
    // "Translation|Rotator|Scale3D" with the three parts' own texts.
    FString ToString() const;

private:
    FVector SafeUnscale(const FVector& V) const;

    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity{};

// Inline: component-space poses compose one product per bone.
inline FTransform FTransform::operator*(const FTransform& Other) const
{
    const FQuat WorldRotation = Other.Rotation * Rotation;
    const FVector WorldTranslation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
    return FTransform(WorldRotation, WorldTranslation, Scale3D * Other.Scale3D);
}
