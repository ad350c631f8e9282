// FQuat: a rotation as a unit quaternion (X, Y, Z, W).
// Axis-angle follows the plain algebraic rule: about +Z, +X turns towards +Y; about +Y, +Z turns towards +X;
// about +X, +Y turns towards +Z. So yaw is a positive angle about +Z, while positive pitch and roll are negative
// angles about +Y and +X (see FRotator). A * B applies B first, then A.
#pragma once

#include "Core/Math/Vector.h"

class FString;
struct FRotator;

struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    // --- construction
    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Axis must be a unit vector; AngleRadians turns by the rule above.
    FQuat(const FVector& Axis, double AngleRadians);
    explicit FQuat(const FRotator& Rotator);
    // The shortest rotation that turns unit vector From onto unit vector To.
    static FQuat FindBetweenNormals(const FVector& From, const FVector& To);

    static const FQuat Identity;

    // --- composition and arithmetic
    FQuat operator*(const FQuat& Q) const;
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    constexpr FQuat operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr bool operator==(const FQuat& Q) const = default;
    // Dot product of the four components.
    constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

    // --- rotation
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
    // The conjugate: the inverse of a unit quaternion.
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
    FRotator Rotator() const;
    FVector GetAxisX() const { return RotateVector(FVector::ForwardVector); }
    FVector GetAxisY() const { return RotateVector(FVector::RightVector); }
    FVector GetAxisZ() const { return RotateVector(FVector::UpVector); }
    FVector GetForwardVector() const { return GetAxisX(); }
    FVector GetRightVector() const { return GetAxisY(); }
    FVector GetUpVector() const { return GetAxisZ(); }
    FVector Vector() const { return GetAxisX(); }
    // Angle of the rotation in radians, in [0, 2 pi].
    double GetAngle() const { return 2.0 * FMath::Acos(W); }
    // Unit axis and angle in radians; the identity gives axis +X.
    void ToAxisAndAngle(FVector& OutAxis, double& OutAngle) const;
    // Smallest angle in radians that turns this rotation into Q, in [0, pi].
    double AngularDistance(const FQuat& Q) const;

    // --- normalising and comparison
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    double Size() const { return FMath::Sqrt(SizeSquared()); }
    // Scales to unit size; a quaternion too small to normalise becomes the identity.
    void Normalize(double Tolerance = SMALL_NUMBER);
    FQuat GetNormalized(double Tolerance = SMALL_NUMBER) const;
    bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < 0.01; }
    // Q and -Q are the same rotation and compare equal.
    bool Equals(const FQuat& Q, double Tolerance = KINDA_SMALL_NUMBER) const;
    bool IsIdentity(double Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

    // --- interpolation: shortest path, normalised result; Alpha 0 gives A and 1 gives B (or -B)
    static FQuat Slerp(const FQuat& A, const FQuat& B, double Alpha);

    // --- text: "X=%.9f Y=%.9f Z=%.9f W=%.9f"
    FString ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.0, 0.0, 0.0, 1.0};

// The hot few stay in the header so that pose loops inline them.

inline FQuat FQuat::operator*(const FQuat& Q) const
{
    return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
            W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
            W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
            W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
}

inline FVector FQuat::RotateVector(const FVector& V) const
{
    // q v q* expanded for a unit quaternion.
    const FVector Q(X, Y, Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

inline void FQuat::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    *this = SquareSum >= Tolerance ? *this * FMath::InvSqrt(SquareSum) : Identity;
}

inline FQuat FQuat::GetNormalized(double Tolerance) const
{
    FQuat Result = *this;
    Result.Normalize(Tolerance);
    return Result;
}
