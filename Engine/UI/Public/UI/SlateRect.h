// FSlateRect: an axis-aligned rectangle by its edges, in absolute (viewport pixel) or local units.
#pragma once

#include "Core/Math/Vector2D.h"

struct FSlateRect
{
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    constexpr FSlateRect() = default;
    constexpr FSlateRect(double InLeft, double InTop, double InRight, double InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}
    static constexpr FSlateRect FromPointAndExtent(const FVector2D& TopLeft, const FVector2D& Size)
    {
        return {TopLeft.X, TopLeft.Y, TopLeft.X + Size.X, TopLeft.Y + Size.Y};
    }

    constexpr FVector2D GetTopLeft() const { return {Left, Top}; }
    constexpr FVector2D GetSize() const { return {Right - Left, Bottom - Top}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Edges included, so a point on the right or bottom edge is inside.
    constexpr bool ContainsPoint(const FVector2D& Point) const
    {
        return Point.X >= Left && Point.X <= Right && Point.Y >= Top && Point.Y <= Bottom;
    }
    // The overlap; empty (IsEmpty) when the two do not meet.
    constexpr FSlateRect IntersectionWith(const FSlateRect& Other) const
    {
        return {Left > Other.Left ? Left : Other.Left, Top > Other.Top ? Top : Other.Top,
                Right < Other.Right ? Right : Other.Right, Bottom < Other.Bottom ? Bottom : Other.Bottom};
    }
    constexpr bool operator==(const FSlateRect&) const = default;
};
