// Small vector and rotation types for authoring content. Everything is authored in engine space (centimetres,
// Z up, X forward, Y right); the GLB writer converts to glTF space (metres, Y up) in one place.
#pragma once

#include <cmath>
#include <numbers>

namespace ContentBuilder
{
struct FVec3
{
    double X = 0, Y = 0, Z = 0;

    FVec3 operator+(const FVec3& O) const { return {X + O.X, Y + O.Y, Z + O.Z}; }
    FVec3 operator-(const FVec3& O) const { return {X - O.X, Y - O.Y, Z - O.Z}; }
    FVec3 operator*(double S) const { return {X * S, Y * S, Z * S}; }
    FVec3 operator-() const { return {-X, -Y, -Z}; }
    double Dot(const FVec3& O) const { return X * O.X + Y * O.Y + Z * O.Z; }
    FVec3 Cross(const FVec3& O) const { return {Y * O.Z - Z * O.Y, Z * O.X - X * O.Z, X * O.Y - Y * O.X}; }
    double Length() const { return std::sqrt(Dot(*this)); }
    FVec3 Normal() const
    {
        const double L = Length();
        return L > 1e-12 ? *this * (1.0 / L) : FVec3{0, 0, 1};
    }
    FVec3 Scaled(const FVec3& S) const { return {X * S.X, Y * S.Y, Z * S.Z}; }
};

inline double Radians(double Degrees) { return Degrees * std::numbers::pi / 180.0; }

// A unit quaternion in engine space; rotating a vector uses the usual v' = q v q*.
struct FQuat
{
    double X = 0, Y = 0, Z = 0, W = 1;

    static FQuat AxisAngle(const FVec3& Axis, double Degrees)
    {
        const FVec3 A = Axis.Normal();
        const double H = Radians(Degrees) * 0.5;
        const double S = std::sin(H);
        return {A.X * S, A.Y * S, A.Z * S, std::cos(H)};
    }
    // Pitch about Y, yaw about Z, roll about X, applied roll first, then pitch, then yaw.
    static FQuat Euler(double Pitch, double Yaw, double Roll)
    {
        return AxisAngle({0, 0, 1}, Yaw) * AxisAngle({0, 1, 0}, Pitch) * AxisAngle({1, 0, 0}, Roll);
    }
    FQuat operator*(const FQuat& O) const
    {
        return {W * O.X + X * O.W + Y * O.Z - Z * O.Y, W * O.Y - X * O.Z + Y * O.W + Z * O.X,
                W * O.Z + X * O.Y - Y * O.X + Z * O.W, W * O.W - X * O.X - Y * O.Y - Z * O.Z};
    }
    FVec3 Rotate(const FVec3& V) const
    {
        const FVec3 Q{X, Y, Z};
        const FVec3 T = Q.Cross(V) * 2.0;
        return V + T * W + Q.Cross(T);
    }
};
} // namespace ContentBuilder
