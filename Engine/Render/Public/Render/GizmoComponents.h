// Gizmo handles: primitives that draw themselves as lines over the scene (after post-process, never hidden by
// geometry) and hit-test their own shape with a tolerance in pixels, so a handle is as easy to grab far away as
// near. They need no collision: LineTraceComponent answers from the shape alone.
//
// Contracts:
// - A handle's pixel tolerance is converted to world units at the point of the handle nearest the ray, through
//   the view of its FGizmoViewContext; without a context (or before it has a view) the trace start is taken as
//   the eye of a 90 degree view 1280 pixels wide (the logical viewport).
// - A hovered handle draws its lines HoverSizeMultiplier times as thick; hovering never changes the hit test.
// - Among several hits along one trace the nearest distance along the trace wins; a trace starting inside a
//   box handle hits it at distance 0.
#pragma once

#include "Core/Templates.h"
#include "Physics/ViewportProjection.h"
#include "World/PrimitiveComponent.h"

// One line of a handle in world space; Thickness in pixels.
struct FGizmoLine
{
    FVector Start = FVector::ZeroVector;
    FVector End = FVector::ZeroVector;
    FLinearColor Color = FLinearColor::White;
    float Thickness = 1.0f;
};

// The view a gizmo's handles are seen from, shared by them; whoever knows the camera keeps it current.
class FGizmoViewContext
{
public:
    void SetView(const FViewportProjection& InView) { View = InView; }
    void ResetView() { View.reset(); }
    // The world size of one pixel at Point (see the contract above for the fallback without a view).
    double GetWorldSizeOfPixel(const FVector& Point, const FVector& TraceStart) const;

private:
    TOptional<FViewportProjection> View;
};

class UGizmoBaseComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UGizmoBaseComponent, UPrimitiveComponent)

public:
    UGizmoBaseComponent();

    // --- view and hover
    void SetViewContext(const TSharedPtr<const FGizmoViewContext>& InContext) { ViewContext = InContext; }
    void UpdateHoverState(bool bInHovering);
    bool IsHovering() const { return bHovering; }

    // --- drawing
    // The handle's lines in world space, in Color, thickened while hovered.
    void GetDrawLines(TArray<FGizmoLine>& OutLines) const;

    // --- lifecycle overrides
    // Hits the shape within the pixel tolerance; fills distance, time, location and component.
    bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionQueryParams& Params) const override;
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings
    FLinearColor Color = FLinearColor::White;
    float HoverSizeMultiplier = 2.0f;
    float PixelHitDistanceThreshold = 7.0f;

protected:
    struct FSegment
    {
        FVector Start;
        FVector End;
    };
    // The outline in component space.
    virtual void GetLocalSegments(TArray<FSegment>& OutSegments) const = 0;
    virtual float GetLineThickness() const = 0;
    // The smallest distance along Start..End (world space) at which the shape counts as hit; the default is the
    // nearest approach to any outline segment within the tolerance.
    virtual bool HitTestShape(const FVector& Start, const FVector& End, double& OutDistance) const;
    double GetWorldSizeOfPixel(const FVector& Point, const FVector& TraceStart) const;
    void GetWorldSegments(TArray<FSegment>& OutSegments) const;

private:
    TSharedPtr<const FGizmoViewContext> ViewContext;
    bool bHovering = false;
};

// A straight handle from Gap to Gap + Length along Direction.
class UGizmoArrowComponent : public UGizmoBaseComponent
{
    VASTREL_CLASS(UGizmoArrowComponent, UGizmoBaseComponent)

public:
    UGizmoArrowComponent() = default;

    // --- settings
    FVector Direction = FVector(1.0, 0.0, 0.0);
    float Gap = 5.0f;
    float Length = 60.0f;
    float Thickness = 2.0f;

protected:
    void GetLocalSegments(TArray<FSegment>& OutSegments) const override;
    float GetLineThickness() const override { return Thickness; }
};

// A full circle of NumSides straight sides around the component's origin in the plane facing Normal; hit from
// either side.
class UGizmoCircleComponent : public UGizmoBaseComponent
{
    VASTREL_CLASS(UGizmoCircleComponent, UGizmoBaseComponent)

public:
    UGizmoCircleComponent() = default;

    // --- settings
    FVector Normal = FVector(0.0, 0.0, 1.0);
    float Radius = 100.0f;
    int32 NumSides = 64;
    float Thickness = 2.0f;

protected:
    void GetLocalSegments(TArray<FSegment>& OutSegments) const override;
    float GetLineThickness() const override { return Thickness; }
};

// A solid box of Dimensions centred on Origin, drawn by its twelve edges; a ray through its inside (widened by
// the tolerance) hits it.
class UGizmoBoxComponent : public UGizmoBaseComponent
{
    VASTREL_CLASS(UGizmoBoxComponent, UGizmoBaseComponent)

public:
    UGizmoBoxComponent() = default;

    // --- settings
    FVector Origin = FVector::ZeroVector;
    FVector Dimensions = FVector(20.0, 20.0, 20.0);
    float LineThickness = 2.0f;

protected:
    void GetLocalSegments(TArray<FSegment>& OutSegments) const override;
    float GetLineThickness() const override { return LineThickness; }
    bool HitTestShape(const FVector& Start, const FVector& End, double& OutDistance) const override;
};
