// FVector4: four doubles, for homogeneous positions (W = 1) and directions (W = 0).
#pragma once

#include "Core/Math/Vector.h"

struct FVector4
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 0.0;

    // --- construction
    constexpr FVector4() = default;
    constexpr FVector4(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    constexpr explicit FVector4(const FVector& V, double InW = 1.0) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}

    // --- arithmetic
    constexpr FVector4 operator+(const FVector4& V) const { return {X + V.X, Y + V.Y, Z + V.Z, W + V.W}; }
    constexpr FVector4 operator-(const FVector4& V) const { return {X - V.X, Y - V.Y, Z - V.Z, W - V.W}; }
    constexpr FVector4 operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
    constexpr bool operator==(const FVector4& V) const = default;
    double& operator[](int32 Index);
    double operator[](int32 Index) const { return const_cast<FVector4&>(*this)[Index]; }

    // --- queries
    constexpr FVector XYZ() const { return {X, Y, Z}; }
    // XYZ divided by W (perspective divide); the caller keeps W away from zero.
    constexpr FVector Project() const { return {X / W, Y / W, Z / W}; }
    bool Equals(const FVector4& V, double Tolerance = KINDA_SMALL_NUMBER) const
    {
        return XYZ().Equals(V.XYZ(), Tolerance) && FMath::Abs(W - V.W) <= Tolerance;
    }
};
