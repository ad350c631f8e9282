// FVector: a point or direction in centimetres (X forward, Y right, Z up; left-handed).
#pragma once

#include "Core/Math/MathUtility.h"
#include "Core/Math/Vector2D.h"

class FString;
struct FRotator;
struct FQuat;

struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    // --- construction
    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FVector(double InXYZ) : X(InXYZ), Y(InXYZ), Z(InXYZ) {}
    constexpr FVector(const FVector2D& XY, double InZ) : X(XY.X), Y(XY.Y), Z(InZ) {}

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector DownVector;
    static const FVector ForwardVector;
    static const FVector BackwardVector;
    static const FVector RightVector;
    static const FVector LeftVector;

    // --- arithmetic (* and / between vectors work per component)
    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    constexpr FVector operator/(double Divisor) const { return {X / Divisor, Y / Divisor, Z / Divisor}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator*=(double Scale) { return *this = *this * Scale; }
    FVector& operator/=(double Divisor) { return *this = *this / Divisor; }
    constexpr bool operator==(const FVector& V) const = default;
    // Dot product.
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product; in our left-handed axes Up ^ Forward = Right and Forward ^ Right = Up.
    constexpr FVector operator^(const FVector& V) const { return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X}; }
    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    // 0 = X, 1 = Y, 2 = Z; other indices are misuse.
    double& operator[](int32 Index);
    double operator[](int32 Index) const { return const_cast<FVector&>(*this)[Index]; }

    // --- size
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    double Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }
    double Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
    bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const;
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    bool Equals(const FVector& V, double Tolerance = KINDA_SMALL_NUMBER) const { return (*this - V).IsNearlyZero(Tolerance); }
    // Whether the size is 1 within a small tolerance.
    bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < 0.01; }

    // --- direction
    // Unit vector, or zero when the squared size is at most Tolerance.
    FVector GetSafeNormal(double Tolerance = SMALL_NUMBER) const;
    // Unit vector of the XY part (Z = 0), or zero when that part's squared size is at most Tolerance.
    FVector GetSafeNormal2D(double Tolerance = SMALL_NUMBER) const;
    // Normalises in place; a vector too small to normalise stays as it is and false is returned.
    bool Normalize(double Tolerance = SMALL_NUMBER);
    // The same vector shortened to MaxSize when longer; a MaxSize below a small number gives zero.
    FVector GetClampedToMaxSize(double MaxSize) const;
    // Rotated by AngleDegrees about Axis (normalised here), with the FQuat axis-angle rule.
    FVector RotateAngleAxis(double AngleDegrees, const FVector& Axis) const;
    // Two unit axes perpendicular to this unit vector and to each other (Axis2 = Axis1 ^ this). Axis1 starts from
    // +X when Z is the largest component by magnitude, else from +Z, with its part along this vector removed.
    void FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const;
    // The rotator that turns +X onto this direction (roll 0); zero for a zero vector.
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;
    FQuat ToOrientationQuat() const;

    // --- components
    FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    // Smallest and largest component.
    double GetMin() const { return FMath::Min(X, FMath::Min(Y, Z)); }
    double GetMax() const { return FMath::Max(X, FMath::Max(Y, Z)); }
    double GetAbsMax() const { return GetAbs().GetMax(); }
    FVector ComponentMin(const FVector& V) const { return {FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)}; }
    FVector ComponentMax(const FVector& V) const { return {FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)}; }
    FVector2D XY() const { return {X, Y}; }

    // --- distances
    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    static double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
    static double DistSquared2D(const FVector& A, const FVector& B) { return (B - A).SizeSquared2D(); }

    // --- text: "X=%.3f Y=%.3f Z=%.3f"; InitFromString reads "X=.. Y=.. Z=.." in any order and leaves the vector
    // unchanged when a component is missing or unreadable
    FString ToString() const;
    bool InitFromString(const FString& Text);
};

inline constexpr FVector FVector::ZeroVector{0.0, 0.0, 0.0};
inline constexpr FVector FVector::OneVector{1.0, 1.0, 1.0};
inline constexpr FVector FVector::UpVector{0.0, 0.0, 1.0};
inline constexpr FVector FVector::DownVector{0.0, 0.0, -1.0};
inline constexpr FVector FVector::ForwardVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::BackwardVector{-1.0, 0.0, 0.0};
inline constexpr FVector FVector::RightVector{0.0, 1.0, 0.0};
inline constexpr FVector FVector::LeftVector{0.0, -1.0, 0.0};

constexpr FVector operator*(double Scale, const FVector& V) { return V * Scale; }
