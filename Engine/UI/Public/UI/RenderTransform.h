// FSlateRenderTransform: a uniform scale followed by a translation, the only 2D transforms the layer needs
// (layout offsets, scale boxes, UI scale and render translations). TransformPoint(P) = P * Scale + Translation.
#pragma once

#include "Core/Math/Vector2D.h"

struct FSlateRenderTransform
{
    float Scale = 1.0f;
    FVector2D Translation = FVector2D::ZeroVector;

    // --- construction
    constexpr FSlateRenderTransform() = default;
    constexpr explicit FSlateRenderTransform(const FVector2D& InTranslation) : Translation(InTranslation) {}
    constexpr FSlateRenderTransform(float InScale, const FVector2D& InTranslation) : Scale(InScale), Translation(InTranslation) {}

    // --- use
    constexpr FVector2D TransformPoint(const FVector2D& Point) const { return Point * Scale + Translation; }
    // Misuse for a zero scale.
    FSlateRenderTransform Inverse() const;
    // This transform applied after Inner: Concatenate(Inner)(P) = this(Inner(P)).
    constexpr FSlateRenderTransform Concatenate(const FSlateRenderTransform& Inner) const
    {
        return {Scale * Inner.Scale, Inner.Translation * Scale + Translation};
    }
    constexpr bool operator==(const FSlateRenderTransform&) const = default;
};
