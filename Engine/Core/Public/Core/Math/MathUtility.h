// FMath: scalar helpers, angles, interpolation, simple geometry queries and the shared random generator.
// Sections: constants, basic arithmetic, rounding, angles, interpolation, ranges, geometry, randomness.
#pragma once

#include "Core/CoreTypes.h"

#include <cmath>
#include <concepts>
#include <type_traits>

struct FVector;
struct FVector2D;
struct FRotator;
struct FQuat;
struct FBox;

inline constexpr double PI = 3.141592653589793238462643383279502884;
inline constexpr double SMALL_NUMBER = 1.e-8;
inline constexpr double KINDA_SMALL_NUMBER = 1.e-4;
inline constexpr double BIG_NUMBER = 3.4e+38;

struct FMath
{
    // --- constants
    static constexpr double Pi = PI;
    static constexpr double HalfPi = PI * 0.5;
    static constexpr double TwoPi = PI * 2.0;
    static constexpr double InvPi = 1.0 / PI;

    // --- basic arithmetic (mixed argument types use their common type)
    template <typename A, typename B> static constexpr std::common_type_t<A, B> Min(A X, B Y) { return X < Y ? X : Y; }
    template <typename A, typename B> static constexpr std::common_type_t<A, B> Max(A X, B Y) { return X > Y ? X : Y; }
    template <typename T, typename L, typename H> static constexpr T Clamp(T X, L Lo, H Hi)
    {
        return X < static_cast<T>(Lo) ? static_cast<T>(Lo) : (X > static_cast<T>(Hi) ? static_cast<T>(Hi) : X);
    }
    template <typename T> static constexpr T Abs(T X) { return X < T(0) ? -X : X; }
    // -1, 0 or 1.
    template <typename T> static constexpr T Sign(T X) { return X > T(0) ? T(1) : (X < T(0) ? T(-1) : T(0)); }
    template <typename T> static constexpr T Square(T X) { return X * X; }

    template <typename T> static auto Sqrt(T X) { return std::sqrt(X); }
    // 1/sqrt(X); the caller keeps X positive.
    template <typename T> static auto InvSqrt(T X) { return decltype(std::sqrt(X))(1) / std::sqrt(X); }
    template <typename T, typename U> static auto Pow(T X, U Y) { return std::pow(X, Y); }
    template <typename T> static auto Exp(T X) { return std::exp(X); }
    template <typename T> static auto Loge(T X) { return std::log(X); }
    template <typename T> static auto Sin(T X) { return std::sin(X); }
    template <typename T> static auto Cos(T X) { return std::cos(X); }
    template <typename T> static auto Tan(T X) { return std::tan(X); }
    // Asin and Acos clamp their input to [-1, 1], so rounding noise never yields NaN.
    template <typename T> static auto Asin(T X) { return std::asin(Clamp(X, T(-1), T(1))); }
    template <typename T> static auto Acos(T X) { return std::acos(Clamp(X, T(-1), T(1))); }
    template <typename T> static auto Atan(T X) { return std::atan(X); }
    template <typename T, typename U> static auto Atan2(T Y, U X) { return std::atan2(Y, X); }
    // Remainder with the sign of X; a zero divisor yields 0 rather than NaN.
    template <typename T, typename U> static auto Fmod(T X, U Y) { return Y == U(0) ? decltype(std::fmod(X, Y))(0) : std::fmod(X, Y); }

    // --- rounding (RoundTo* rounds halves up, towards +infinity: -2.5 -> -2)
    template <typename T> static int32 FloorToInt(T X) { return static_cast<int32>(std::floor(X)); }
    template <typename T> static int32 CeilToInt(T X) { return static_cast<int32>(std::ceil(X)); }
    template <typename T> static int32 RoundToInt(T X) { return static_cast<int32>(std::floor(X + T(0.5))); }
    template <typename T> static int32 TruncToInt(T X) { return static_cast<int32>(X); }
    template <typename T> static T FloorToFloat(T X) { return std::floor(X); }
    template <typename T> static T CeilToFloat(T X) { return std::ceil(X); }
    template <typename T> static T RoundToFloat(T X) { return std::floor(X + T(0.5)); }
    template <typename T> static T TruncToFloat(T X) { return std::trunc(X); }
    // X minus its floor: always in [0, 1).
    template <typename T> static T Frac(T X) { return X - std::floor(X); }

    template <std::integral T> static constexpr bool IsPowerOfTwo(T X) { return X > 0 && (X & (X - 1)) == 0; }
    template <typename T, typename U = T> static bool IsNearlyZero(T X, U Tolerance = U(SMALL_NUMBER)) { return Abs(X) <= Tolerance; }
    template <typename A, typename B, typename U = std::common_type_t<A, B>>
    static bool IsNearlyEqual(A X, B Y, U Tolerance = U(SMALL_NUMBER)) { return Abs(X - Y) <= Tolerance; }

    // --- angles
    template <typename T> static constexpr T DegreesToRadians(T Degrees) { return Degrees * T(PI / 180.0); }
    template <typename T> static constexpr T RadiansToDegrees(T Radians) { return Radians * T(180.0 / PI); }
    // Into (-180, 180].
    static double UnwindDegrees(double Degrees);
    // Into (-pi, pi].
    static double UnwindRadians(double Radians);
    // The shortest signed turn from A1 to A2, in (-180, 180].
    static double FindDeltaAngleDegrees(double A1, double A2) { return UnwindDegrees(A2 - A1); }

    // --- interpolation
    template <typename T, typename U> static T Lerp(const T& A, const T& B, const U& Alpha) { return A + Alpha * (B - A); }
    // Eased blend from A to B; Exponent > 1 gives a slower start and end.
    static double InterpEaseInOut(double A, double B, double Alpha, double Exponent);
    // Frame-rate independent approach: each call covers the fraction clamp(DeltaTime * Speed, 0, 1) of the
    // remaining distance. Speed <= 0 jumps straight to the target.
    static double FInterpTo(double Current, double Target, double DeltaTime, double Speed);
    // Moves at most DeltaTime * Speed towards the target; Speed <= 0 jumps to it.
    static double FInterpConstantTo(double Current, double Target, double DeltaTime, double Speed);
    static FVector VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime, double Speed);
    static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime, double Speed);
    // Rotators take the shortest way per axis; the result is normalised to (-180, 180].
    static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double Speed);
    // Spherical interpolation by the same fraction as FInterpTo.
    static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double Speed);

    // --- ranges (X is the low end and Y the high end of a range)
    // Value's position in InputRange mapped onto OutputRange; a zero-width input range maps to OutputRange.X.
    static double GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);
    // The same, with the position clamped into the input range first.
    static double GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);
    // Where Value lies between A and B (0 at A, 1 at B); a zero-width range gives 0.
    static double GetRangePct(double A, double B, double Value);

    // --- geometry
    // Whether the segment Start..End touches Box (a start inside counts). Direction is End - Start.
    static bool LineBoxIntersection(const FBox& Box, const FVector& Start, const FVector& End, const FVector& Direction);
    // Where the ray from Origin along Direction meets the plane; false when parallel to it or the plane lies behind.
    static bool RayPlaneIntersection(const FVector& Origin, const FVector& Direction, const FVector& PlaneOrigin,
                                     const FVector& PlaneNormal, FVector& OutPoint);
    static FVector ClosestPointOnSegment(const FVector& Point, const FVector& Start, const FVector& End);
    static double PointDistToSegment(const FVector& Point, const FVector& Start, const FVector& End);

    // --- randomness: one shared generator, the C library's rand(), so the draws of every user of rand() in the
    // program come from one repeatable sequence. RandInit seeds it (the -RandSeed switch).
    static constexpr int32 RandMax = 0x7FFF;
    static void RandInit(int32 Seed);
    // 15-bit draw in 0..32767.
    static int32 Rand();
    // In [0, 1), with 15 bits of resolution (Rand() / 32768).
    static float FRand();
    // Inclusive at both ends; Max < Min gives Min.
    static int32 RandRange(int32 Min, int32 Max);
    // In [Min, Max).
    static float FRandRange(float Min, float Max);
    static bool RandBool();
    // A uniformly distributed unit vector (two draws).
    static FVector VRand();
};
