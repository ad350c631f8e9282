// FBox: an axis-aligned box. A default box is invalid (empty); adding the first point makes it valid.
#pragma once

#include "Core/Math/Vector.h"

class FString;
struct FTransform;
struct FMatrix;

struct FBox
{
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    bool bIsValid = false;

    // --- construction
    FBox() = default;
    FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}
    // The bounding box of Count points; invalid when Count is 0.
    FBox(const FVector* Points, int32 Count);
    static FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

    // --- growing (an invalid operand leaves the other unchanged)
    FBox& operator+=(const FVector& Point);
    FBox& operator+=(const FBox& Other);
    FBox operator+(const FVector& Point) const { return FBox(*this) += Point; }
    FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }
    FBox ExpandBy(double W) const { return ExpandBy(FVector(W)); }
    FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
    FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
    // The box around this box after the transform (all eight corners); an invalid box stays invalid.
    FBox TransformBy(const FTransform& Transform) const;
    FBox TransformBy(const FMatrix& Matrix) const;

    // --- queries
    bool IsValid() const { return bIsValid; }
    FVector GetCenter() const { return (Min + Max) * 0.5; }
    // Half the size.
    FVector GetExtent() const { return (Max - Min) * 0.5; }
    FVector GetSize() const { return Max - Min; }
    double GetVolume() const { const FVector S = GetSize(); return S.X * S.Y * S.Z; }
    void GetCenterAndExtents(FVector& OutCenter, FVector& OutExtent) const { OutCenter = GetCenter(); OutExtent = GetExtent(); }
    // Strictly inside (a point on a face is outside).
    bool IsInside(const FVector& Point) const;
    // Inside or on a face.
    bool IsInsideOrOn(const FVector& Point) const;
    // Whether the boxes overlap; touching faces count.
    bool Intersect(const FBox& Other) const;
    // The common part of two boxes, or an invalid box when they do not intersect.
    FBox Overlap(const FBox& Other) const;
    FVector GetClosestPointTo(const FVector& Point) const { return Point.ComponentMax(Min).ComponentMin(Max); }
    bool Equals(const FBox& Other, double Tolerance = KINDA_SMALL_NUMBER) const;

    // --- text: "IsValid=%s, Min=(%s), Max=(%s)"
    FString ToString() const;
};
