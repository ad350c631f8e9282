// FIntVector: three int32, for grid cells and integer sizes.
#pragma once

#include "Core/CoreTypes.h"

#include <functional>

// The three-component counterpart of FIntPoint, built the same way: component arithmetic in int32,
// compound operators defined through the binary ones, and a hash consistent with equality so
// vectors can be container keys. There is no widening anywhere, so results must fit int32.
class FString;

struct FIntVector
{
    int32 X = 0;
    int32 Y = 0;
    int32 Z = 0;

    // --- construction
    constexpr FIntVector() = default;
    constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FIntVector(int32 InXYZ) : X(InXYZ), Y(InXYZ), Z(InXYZ) {}

    static const FIntVector ZeroValue;
    // INDEX_NONE on all three axes; a vector matching it on only one or two compares unequal.
    static const FIntVector NoneValue;

    // --- arithmetic (division truncates towards zero)
    constexpr FIntVector operator+(const FIntVector& Other) const { return {X + Other.X, Y + Other.Y, Z + Other.Z}; }
    constexpr FIntVector operator-(const FIntVector& Other) const { return {X - Other.X, Y - Other.Y, Z - Other.Z}; }
    constexpr FIntVector operator*(int32 Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    // Divisor must not be 0; (-7, 7, 1) / 2 gives (-3, 3, 0).
    constexpr FIntVector operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor, Z / Divisor}; }
    FIntVector& operator+=(const FIntVector& Other) { return *this = *this + Other; }
    FIntVector& operator-=(const FIntVector& Other) { return *this = *this - Other; }
    constexpr bool operator==(const FIntVector& Other) const = default;
    int32& operator[](int32 Index);
    int32 operator[](int32 Index) const { return const_cast<FIntVector&>(*this)[Index]; }

    // --- text: "X=%d Y=%d Z=%d"
    FString ToString() const;
};

inline constexpr FIntVector FIntVector::ZeroValue{0, 0, 0};
inline constexpr FIntVector FIntVector::NoneValue{INDEX_NONE, INDEX_NONE, INDEX_NONE};

inline uint32 GetTypeHash(const FIntVector& Vector)
{
    // A different multiplier per axis keeps swapped components apart: (1, 0, 0) hashes to 73856093
    // and (0, 1, 0) to 19349663.
    return uint32(Vector.X) * 73856093u ^ uint32(Vector.Y) * 19349663u ^ uint32(Vector.Z) * 83492791u;
}

// Needed for std::unordered_map, and so TMap, to accept this type as a key.
template <> struct std::hash<FIntVector>
{
    size_t operator()(const FIntVector& Vector) const noexcept { return GetTypeHash(Vector); }
};
