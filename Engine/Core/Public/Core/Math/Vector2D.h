// FVector2D: two doubles, for screen positions, sizes and ranges.
#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/Math/MathUtility.h"

class FString;

struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    // --- construction
    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    constexpr explicit FVector2D(double InXY) : X(InXY), Y(InXY) {}
    constexpr explicit FVector2D(const FIntPoint& Point) : X(Point.X), Y(Point.Y) {}

    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;

    // --- arithmetic (* and / between vectors work per component)
    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator*(double Scale) const { return {X * Scale, Y * Scale}; }
    constexpr FVector2D operator/(double Divisor) const { return {X / Divisor, Y / Divisor}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(double Scale) { return *this = *this * Scale; }
    FVector2D& operator/=(double Divisor) { return *this = *this / Divisor; }
    constexpr bool operator==(const FVector2D& V) const = default;
    // Dot product.
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    // Z of the 3D cross product: positive when V lies clockwise of this (Y right of X).
    constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
    double& operator[](int32 Index);
    double operator[](int32 Index) const { return const_cast<FVector2D&>(*this)[Index]; }

    // --- size and direction
    constexpr double SizeSquared() const { return X * X + Y * Y; }
    double Size() const { return FMath::Sqrt(SizeSquared()); }
    // Unit vector, or zero when the squared size is below Tolerance.
    FVector2D GetSafeNormal(double Tolerance = SMALL_NUMBER) const;
    bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
    bool Equals(const FVector2D& V, double Tolerance = KINDA_SMALL_NUMBER) const { return (*this - V).IsNearlyZero(Tolerance); }
    constexpr double GetMin() const { return X < Y ? X : Y; }
    constexpr double GetMax() const { return X > Y ? X : Y; }
    FVector2D GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y)}; }
    FIntPoint IntPoint() const { return {FMath::RoundToInt(X), FMath::RoundToInt(Y)}; }
    static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
    static double DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }

    // --- text: "X=%.3f Y=%.3f"; InitFromString reads it back and leaves the vector unchanged on failure
    FString ToString() const;
    bool InitFromString(const FString& Text);
};

inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};

constexpr FVector2D operator*(double Scale, const FVector2D& V) { return V * Scale; }
