/*
 * Builds geometries that carry a size with two transforms, one for layout and one for rendering,
 * which stay equal until WithRenderTransform changes the latter.
 */
#include "UI/Geometry.h"

FSlateRenderTransform FSlateRenderTransform::Inverse() const
{
    checkf(Scale != 0.0f, "FSlateRenderTransform::Inverse of a zero scale");
    const float InverseScale = 1.0f / Scale;
    // Scale 2 with translation 10 maps 10 to 30; the inverse, 0.5 with -5, maps 30 back to 10.
    return {InverseScale, -Translation * InverseScale};
}

FGeometry FGeometry::MakeRoot(const FVector2D& LocalSize, float Scale)
{
    FGeometry Root;
    Root.Size = LocalSize;
    Root.LayoutTransform = FSlateRenderTransform(Scale, FVector2D::ZeroVector);
    Root.RenderTransform = Root.LayoutTransform;
    return Root;
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalOffset, const FVector2D& ChildSize, float ChildScale) const
{
    const FSlateRenderTransform Local(ChildScale, LocalOffset);
    FGeometry Child;
    Child.Size = ChildSize;
    // Both chains take the same local step, so a render transform on a parent carries on to its
    // children.
    Child.LayoutTransform = LayoutTransform.Concatenate(Local);
    Child.RenderTransform = RenderTransform.Concatenate(Local);
    return Child;
}

FGeometry FGeometry::WithRenderTransform(const FSlateRenderTransform& Local) const
{
    FGeometry Moved = *this;
    // Size and LayoutTransform stay as they were, so the widget is drawn elsewhere without
    // changing its layout.
    Moved.RenderTransform = RenderTransform.Concatenate(Local);
    return Moved;
}
