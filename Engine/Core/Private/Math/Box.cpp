/*
 * Implements an axis-aligned box that grows to enclose points and other boxes. The bIsValid flag
 * marks whether it encloses anything yet: the first point or box sets the bounds, later ones widen
 * them, and the tests treat an invalid box as containing and touching nothing. Transforming maps
 * the eight corners and builds a new box around them.
 */
#include "Core/Math/Box.h"

#include "Core/Math/Matrix.h"
#include "Core/Math/Transform.h"
#include "Core/String.h"

namespace
{
template <typename FMapPoint> FBox TransformCorners(const FBox& Box, const FMapPoint& MapPoint)
{
    if (!Box.IsValid()) return FBox();
    FBox Result;
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        // The bits of Corner choose Min or Max per axis: 5 is binary 101, giving Max.X, Min.Y,
        // Max.Z.
        const FVector Point((Corner & 1) ? Box.Max.X : Box.Min.X, (Corner & 2) ? Box.Max.Y : Box.Min.Y,
                            (Corner & 4) ? Box.Max.Z : Box.Min.Z);
        Result += MapPoint(Point);
    }
    return Result;
}
} // namespace

// With a Count of zero no point is added and the box stays invalid.
FBox::FBox(const FVector* Points, int32 Count)
{
    for (int32 Index = 0; Index < Count; ++Index) *this += Points[Index];
}

FBox& FBox::operator+=(const FVector& Point)
{
    if (bIsValid)
    {
        Min = Min.ComponentMin(Point);
        Max = Max.ComponentMax(Point);
    }
    else
    {
        // Replaces Min and Max outright, since the old values of an invalid box must not widen the
        // result.
        Min = Max = Point;
        bIsValid = true;
    }
    return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
    if (!Other.bIsValid) return *this;
    if (bIsValid)
    {
        Min = Min.ComponentMin(Other.Min);
        Max = Max.ComponentMax(Other.Max);
    }
    else
    {
        *this = Other;
    }
    return *this;
}

// The result encloses the turned box and can be larger: a unit square turned by 45 degrees needs a
// side of about 1.41. Turning it back does not restore the original.
FBox FBox::TransformBy(const FTransform& Transform) const
{
    return TransformCorners(*this, [&Transform](const FVector& P) { return Transform.TransformPosition(P); });
}

FBox FBox::TransformBy(const FMatrix& Matrix) const
{
    return TransformCorners(*this, [&Matrix](const FVector& P) { return Matrix.TransformPosition(P); });
}

// Strict on every side, so a box that is flat on one axis has no inside.
bool FBox::IsInside(const FVector& Point) const
{
    return bIsValid && Point.X > Min.X && Point.X < Max.X && Point.Y > Min.Y && Point.Y < Max.Y && Point.Z > Min.Z &&
           Point.Z < Max.Z;
}

bool FBox::IsInsideOrOn(const FVector& Point) const
{
    return bIsValid && Point.X >= Min.X && Point.X <= Max.X && Point.Y >= Min.Y && Point.Y <= Max.Y &&
           Point.Z >= Min.Z && Point.Z <= Max.Z;
}

bool FBox::Intersect(const FBox& Other) const
{
    if (!bIsValid || !Other.bIsValid) return false;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        // One separated axis is enough to rule out contact. Boxes that merely touch do intersect,
        // and their Overlap is flat.
        if (Min[Axis] > Other.Max[Axis] || Other.Min[Axis] > Max[Axis]) return false;
    }
    return true;
}

FBox FBox::Overlap(const FBox& Other) const
{
    if (!Intersect(Other)) return FBox();
    return FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
}

bool FBox::Equals(const FBox& Other, double Tolerance) const
{
    if (bIsValid != Other.bIsValid) return false;
    // Two invalid boxes are equal whatever their Min and Max hold.
    return !bIsValid || (Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance));
}

FString FBox::ToString() const
{
    return FString::Printf("IsValid=%s, Min=(%s), Max=(%s)", bIsValid ? "true" : "false", Min, Max);
}
