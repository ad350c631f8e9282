/*
 * Provides the vector operations that need a square root, a rotation or text. Normalizing and
 * clamping compare squared lengths and take a root only when they have to rescale. The rotation
 * methods build on each other: Rotation derives the angles, and the orientation methods return
 * them directly or as a quaternion.
 */
#include "Core/Math/Vector.h"

#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/String.h"
#include "MathText.h"

double& FVector::operator[](int32 Index)
{
    checkf(Index >= 0 && Index < 3, "FVector component index must be 0, 1 or 2");
    return Index == 0 ? X : (Index == 1 ? Y : Z);
}

bool FVector::IsNearlyZero(double Tolerance) const
{
    return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
}

FVector FVector::GetSafeNormal(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    // A vector that is already unit length comes back unchanged, with no rounding added.
    if (SquareSum == 1.0) return *this;
    // Tolerance is compared with the squared length, not the length.
    if (SquareSum <= Tolerance) return ZeroVector;
    return *this * FMath::InvSqrt(SquareSum);
}

FVector FVector::GetSafeNormal2D(double Tolerance) const
{
    return FVector(X, Y, 0.0).GetSafeNormal(Tolerance);
}

bool FVector::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    // On failure the vector keeps its value, whereas GetSafeNormal returns zero.
    if (SquareSum <= Tolerance) return false;
    *this *= FMath::InvSqrt(SquareSum);
    return true;
}

FVector FVector::GetClampedToMaxSize(double MaxSize) const
{
    if (MaxSize < KINDA_SMALL_NUMBER) return ZeroVector;
    const double SquareSum = SizeSquared();
    if (SquareSum <= FMath::Square(MaxSize)) return *this;
    // A vector of length 10 with MaxSize 4 is scaled by 0.4, keeping its direction.
    return *this * (MaxSize / FMath::Sqrt(SquareSum));
}

FVector FVector::RotateAngleAxis(double AngleDegrees, const FVector& Axis) const
{
    // Axis may have any length, but the quaternion needs a unit one.
    return FQuat(Axis.GetSafeNormal(), FMath::DegreesToRadians(AngleDegrees)).RotateVector(*this);
}

void FVector::FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const
{
    const double NX = FMath::Abs(X);
    const double NY = FMath::Abs(Y);
    const double NZ = FMath::Abs(Z);
    // Start from the world axis furthest from this one, so the projection below never collapses.
    const FVector Start = (NZ > NX && NZ > NY) ? ForwardVector : UpVector;
    // Removes the part of Start along this vector. The amount is right only if this vector has
    // unit length.
    Axis1 = (Start - *this * (Start | *this)).GetSafeNormal();
    // Perpendicular to both, and of unit length without another normalization.
    Axis2 = Axis1 ^ *this;
}

FRotator FVector::Rotation() const
{
    const double Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    const double Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, Size2D()));
    // A direction says nothing about roll, so it is 0.
    return {Pitch, Yaw, 0.0};
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
    return Rotation().Quaternion();
}

FString FVector::ToString() const
{
    // Three decimals only, so reading the text back loses finer detail.
    return FString::Printf("X=%.3f Y=%.3f Z=%.3f", X, Y, Z);
}

bool FVector::InitFromString(const FString& Text)
{
    return Vastrel::MathText::ParseKeyedNumbers(Text, {{"X", &X}, {"Y", &Y}, {"Z", &Z}});
}
