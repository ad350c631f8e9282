// FIntPoint: a pair of int32, for pixel positions and sizes.
#pragma once

#include "Core/CoreTypes.h"

#include <functional>

// A plain value type with per-component arithmetic, where the compound operators reuse the binary
// ones and the const index operator reuses the mutable one. Components are int32 throughout, so
// callers must keep sums and products in range; only the squared length is widened. The hash at
// the end works with the defaulted equality to let points serve as keys in hash containers such as
// TMap.
class FString;

struct FIntPoint
{
    int32 X = 0;
    int32 Y = 0;

    // --- construction
    constexpr FIntPoint() = default;
    constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
    // Explicit, so a lone integer never turns into a point unnoticed.
    constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}

    static const FIntPoint ZeroValue;
    // (INDEX_NONE, INDEX_NONE): "no point".
    static const FIntPoint NoneValue;

    // --- arithmetic (division truncates towards zero, as int32 does)
    constexpr FIntPoint operator+(const FIntPoint& Other) const { return {X + Other.X, Y + Other.Y}; }
    constexpr FIntPoint operator-(const FIntPoint& Other) const { return {X - Other.X, Y - Other.Y}; }
    constexpr FIntPoint operator*(int32 Scale) const { return {X * Scale, Y * Scale}; }
    // Divisor must not be 0.
    constexpr FIntPoint operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor}; }
    FIntPoint& operator+=(const FIntPoint& Other) { return *this = *this + Other; }
    FIntPoint& operator-=(const FIntPoint& Other) { return *this = *this - Other; }
    constexpr bool operator==(const FIntPoint& Other) const = default;
    int32& operator[](int32 Index);
    // The cast only reaches the mutable overload, and the element is read, never written.
    int32 operator[](int32 Index) const { return const_cast<FIntPoint&>(*this)[Index]; }

    // --- queries
    constexpr FIntPoint ComponentMin(const FIntPoint& Other) const { return {X < Other.X ? X : Other.X, Y < Other.Y ? Y : Other.Y}; }
    // Each axis is chosen separately: (1, 5) and (3, 2) give (3, 5), which is neither input.
    constexpr FIntPoint ComponentMax(const FIntPoint& Other) const { return {X > Other.X ? X : Other.X, Y > Other.Y ? Y : Other.Y}; }
    constexpr int32 GetMin() const { return X < Y ? X : Y; }
    constexpr int32 GetMax() const { return X > Y ? X : Y; }
    // Widened before multiplying: 50000 squared is 2500000000, too large for int32.
    constexpr int64 SizeSquared() const { return int64(X) * X + int64(Y) * Y; }
    double Size() const;

    // --- text: "X=%d Y=%d"
    FString ToString() const;
};

inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
inline constexpr FIntPoint FIntPoint::NoneValue{INDEX_NONE, INDEX_NONE};

// The casts make negative components and large products wrap instead of overflowing as signed
// values.
inline uint32 GetTypeHash(const FIntPoint& Point) { return uint32(Point.X) * 73856093u ^ uint32(Point.Y) * 19349663u; }

template <> struct std::hash<FIntPoint>
{
    size_t operator()(const FIntPoint& Point) const noexcept { return GetTypeHash(Point); }
};
