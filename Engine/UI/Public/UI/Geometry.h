// FGeometry: where a widget is. A local size plus two local-to-absolute transforms: the layout transform
// (offsets and scales of layout only) and the render transform (the same plus every render translation on the
// way down). Painting, hit testing and AbsoluteToLocal use the render transform, so a widget moved by a render
// translation is hit where it is drawn.
#pragma once

#include "UI/RenderTransform.h"
#include "UI/SlateRect.h"

struct FGeometry
{
    FVector2D Size = FVector2D::ZeroVector;
    FSlateRenderTransform LayoutTransform;
    FSlateRenderTransform RenderTransform;

    // --- construction
    // The geometry of a viewport layer: Size in slate units, drawn at Scale pixels per unit.
    static FGeometry MakeRoot(const FVector2D& LocalSize, float Scale);
    // A child placed at LocalOffset (in this geometry's units) with its own size, drawn ChildScale times larger.
    FGeometry MakeChild(const FVector2D& LocalOffset, const FVector2D& ChildSize, float ChildScale = 1.0f) const;
    // The same place with a render transform applied in local space (pivot at the top-left corner).
    FGeometry WithRenderTransform(const FSlateRenderTransform& Local) const;

    // --- queries
    const FVector2D& GetLocalSize() const { return Size; }
    FVector2D GetAbsolutePosition() const { return RenderTransform.Translation; }
    FVector2D GetAbsoluteSize() const { return Size * RenderTransform.Scale; }
    float GetAccumulatedScale() const { return RenderTransform.Scale; }
    const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return RenderTransform; }
    const FSlateRenderTransform& GetAccumulatedLayoutTransform() const { return LayoutTransform; }
    FVector2D AbsoluteToLocal(const FVector2D& AbsolutePoint) const { return RenderTransform.Inverse().TransformPoint(AbsolutePoint); }
    FVector2D LocalToAbsolute(const FVector2D& LocalPoint) const { return RenderTransform.TransformPoint(LocalPoint); }
    // The drawn rectangle in absolute units.
    FSlateRect GetRenderBoundingRect() const { return FSlateRect::FromPointAndExtent(GetAbsolutePosition(), GetAbsoluteSize()); }
    // Edges included.
    bool IsUnderLocation(const FVector2D& AbsolutePoint) const { return GetRenderBoundingRect().ContainsPoint(AbsolutePoint); }
    bool operator==(const FGeometry&) const = default;
};
