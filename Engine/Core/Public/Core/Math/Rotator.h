// FRotator: an orientation in degrees. Pitch turns about Y (positive lifts +X towards +Z), yaw about Z
// (positive turns +X towards +Y), roll about X (positive turns +Y towards -Z). Applied to a vector: roll first,
// then pitch, then yaw.
#pragma once

#include "Core/Math/Vector.h"

class FString;
struct FQuat;

struct FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    // --- construction
    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    constexpr explicit FRotator(double InAll) : Pitch(InAll), Yaw(InAll), Roll(InAll) {}
    explicit FRotator(const FQuat& Quat);
    // From (Roll, Pitch, Yaw) as X, Y, Z, the order Euler() gives.
    static FRotator MakeFromEuler(const FVector& Euler) { return {Euler.Y, Euler.Z, Euler.X}; }

    static const FRotator ZeroRotator;

    // --- arithmetic (per axis, no normalisation)
    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(double Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
    constexpr FRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    FRotator& operator*=(double Scale) { return *this = *this * Scale; }
    constexpr bool operator==(const FRotator& R) const = default;

    // --- conversion and rotation
    FQuat Quaternion() const;
    // The direction +X turns into: (cos P cos Y, cos P sin Y, sin P).
    FVector Vector() const;
    // (Roll, Pitch, Yaw) as X, Y, Z.
    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    // The rotation that undoes this one (through a quaternion, so the axes come back normalised).
    FRotator GetInverse() const;

    // --- normalising
    // Every axis into (-180, 180].
    FRotator GetNormalized() const;
    void Normalize() { *this = GetNormalized(); }
    // Every axis into [0, 360).
    FRotator Clamp() const;
    static double NormalizeAxis(double Angle);
    static double ClampAxis(double Angle);

    // --- comparison (per axis, after normalising the difference, so 0 equals 360)
    bool Equals(const FRotator& R, double Tolerance = KINDA_SMALL_NUMBER) const;
    bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const;
    constexpr bool IsZero() const { return Pitch == 0.0 && Yaw == 0.0 && Roll == 0.0; }

    // --- text: "P=%f Y=%f R=%f"; InitFromString reads it back and leaves the rotator unchanged on failure
    FString ToString() const;
    bool InitFromString(const FString& Text);
};

inline constexpr FRotator FRotator::ZeroRotator{0.0, 0.0, 0.0};

constexpr FRotator operator*(double Scale, const FRotator& R) { return R * Scale; }
