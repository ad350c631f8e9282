// FMargin: space around content as left, top, right and bottom, in slate units.
#pragma once

#include "Core/Math/Vector2D.h"

struct FMargin
{
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    // --- construction: one value for all sides, horizontal and vertical, or all four
    constexpr FMargin() = default;
    constexpr FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
    constexpr FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
    constexpr FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

    // --- queries
    constexpr FVector2D GetDesiredSize() const { return {double(Left) + Right, double(Top) + Bottom}; }
    constexpr FVector2D GetTopLeft() const { return {Left, Top}; }
    constexpr FMargin operator+(const FMargin& Other) const { return {Left + Other.Left, Top + Other.Top, Right + Other.Right, Bottom + Other.Bottom}; }
    constexpr bool operator==(const FMargin&) const = default;
};
