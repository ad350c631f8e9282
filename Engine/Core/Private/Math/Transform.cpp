/*
 * Inverts, compares and converts transforms that scale first, then rotate, then translate. The
 * inverse and relative forms undo these steps from the last to the first, and SafeDivide keeps a
 * zero scale from spreading infinities.
 */
#include "Core/Math/Transform.h"

#include "Core/Math/Matrix.h"
#include "Core/String.h"

namespace
{
// Per component; a zero divisor gives 0 on that axis instead of infinity.
FVector SafeDivide(const FVector& V, const FVector& Divisor)
{
    const auto Divide = [](double A, double B) { return B == 0.0 ? 0.0 : A / B; };
    return {Divide(V.X, Divisor.X), Divide(V.Y, Divisor.Y), Divide(V.Z, Divisor.Z)};
}
} // namespace

FVector FTransform::SafeUnscale(const FVector& V) const
{
    return SafeDivide(V, Scale3D);
}

FTransform FTransform::Inverse() const
{
    const FVector InverseScale = SafeDivide(FVector::OneVector, Scale3D);
    const FQuat InverseRotation = Rotation.Inverse();
    // The translation is negated, rotated back, then unscaled. With no rotation, scale 2 and
    // translation 10, the inverse has scale 0.5 and translation -5, so 14 goes back to 2.
    return FTransform(InverseRotation, InverseScale * InverseRotation.RotateVector(-Translation), InverseScale);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    const FQuat OtherInverse = Other.Rotation.Inverse();
    // The offset between the two is turned into Other's axes before the scale is divided out,
    // because scale applies along Other's own axes.
    const FVector RelativeTranslation = SafeDivide(OtherInverse.RotateVector(Translation - Other.Translation), Other.Scale3D);
    return FTransform(OtherInverse * Rotation, RelativeTranslation, SafeDivide(Scale3D, Other.Scale3D));
}

bool FTransform::Equals(const FTransform& Other, double Tolerance) const
{
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
           Scale3D.Equals(Other.Scale3D, Tolerance);
}

FMatrix FTransform::ToMatrixWithScale() const
{
    // Each axis row takes its own scale component, which amounts to scaling before rotating.
    return FMatrix(Rotation.GetAxisX() * Scale3D.X, Rotation.GetAxisY() * Scale3D.Y, Rotation.GetAxisZ() * Scale3D.Z,
                   Translation);
}

FMatrix FTransform::ToMatrixNoScale() const
{
    return FMatrix(Rotation.GetAxisX(), Rotation.GetAxisY(), Rotation.GetAxisZ(), Translation);
}

FString FTransform::ToString() const
{
    // Translation, rotation in degrees and scale, separated by '|'.
    return Translation.ToString() + "|" + Rotator().ToString() + "|" + Scale3D.ToString();
}
