/*
 * Turns gizmo handles into line segments that are drawn, traced and bounded from the same shape.
 * Each shape supplies GetLocalSegments in its own space; the base class transforms them for
 * GetDrawLines and HitTestShape and wraps a hit into an FHitResult in LineTraceComponent. Hit
 * tolerances are given in pixels and converted to world units at the handle, so a handle is as
 * easy to pick far away as near. The box replaces the segment test with one against its solid
 * volume.
 */
#include "Render/GizmoComponents.h"

#include "World/Actor.h"
#include "World/HitResult.h"

namespace
{
// The fallback view: 90 degrees across 1280 pixels, so a pixel at depth d is 2 * tan(45) * d / 1280 wide.
constexpr double FallbackPixelSizePerDepth = 2.0 / 1280.0;
// Compared with squared lengths for segments, where it stands for a length of 1e-6, and with a
// plain axis step in the slab test.
constexpr double Epsilon = 1e-12;

// Parameters S (on A0..A1) and T (on B0..B1), both in [0, 1], of the closest points of two segments.
void ClosestPointsOnSegments(const FVector& A0, const FVector& A1, const FVector& B0, const FVector& B1, double& OutS, double& OutT)
{
    // Sets the derivatives of the squared distance to zero and solves for S and T. For A from
    // (0,0,0) to (10,0,0) and B from (4,-5,3) to (4,5,3), C is -40, F is 50 and B is 0, so S is
    // 0.4, T is 0.5 and the gap is 3.
    const FVector DA = A1 - A0;
    const FVector DB = B1 - B0;
    const FVector R = A0 - B0;
    const double LenA = DA | DA;
    const double LenB = DB | DB;
    const double F = DB | R;
    OutS = 0.0;
    OutT = 0.0;
    if (LenA <= Epsilon && LenB <= Epsilon) return;
    // With A a mere point, only T is left to find: the point projected onto B. The check also
    // keeps LenA out of the divisions below.
    if (LenA <= Epsilon)
    {
        OutT = FMath::Clamp(F / LenB, 0.0, 1.0);
        return;
    }
    const double C = DA | R;
    if (LenB <= Epsilon)
    {
        OutS = FMath::Clamp(-C / LenA, 0.0, 1.0);
        return;
    }
    const double B = DA | DB;
    const double Denominator = LenA * LenB - B * B;
    // Parallel segments: any S works; take the start and let T follow.
    OutS = Denominator > Epsilon ? FMath::Clamp((B * F - C * LenB) / Denominator, 0.0, 1.0) : 0.0;
    OutT = (B * OutS + F) / LenB;
    // When T leaves its segment, the nearest point on B is an end. S was solved for the unclamped
    // T, so it is computed again for that end.
    if (OutT < 0.0)
    {
        OutT = 0.0;
        OutS = FMath::Clamp(-C / LenA, 0.0, 1.0);
    }
    else if (OutT > 1.0)
    {
        OutT = 1.0;
        OutS = FMath::Clamp((B - C) / LenA, 0.0, 1.0);
    }
}

// Slab test of the segment Start..End (parameter 0..1) against Box; a start inside enters at 0.
bool SegmentEntersBox(const FVector& Start, const FVector& End, const FBox& Box, double& OutEntry)
{
    // The interval starts as the whole segment and each axis cuts it down to the part between its
    // two planes. From X = -10 to 10 against a box from -2 to 2, it becomes 0.4 to 0.6.
    double Enter = 0.0;
    double Leave = 1.0;
    const FVector Delta = End - Start;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double From = Start[Axis];
        const double Step = Delta[Axis];
        // A segment parallel to the planes never crosses them, and dividing by its step would blow
        // up; it only has to lie between them.
        if (FMath::Abs(Step) < Epsilon)
        {
            if (From < Box.Min[Axis] || From > Box.Max[Axis]) return false;
            continue;
        }
        double T1 = (Box.Min[Axis] - From) / Step;
        double T2 = (Box.Max[Axis] - From) / Step;
        // A segment running towards the negative side meets the Max plane first, so the two are
        // put in order of travel.
        if (T1 > T2) std::swap(T1, T2);
        Enter = FMath::Max(Enter, T1);
        Leave = FMath::Min(Leave, T2);
        if (Enter > Leave) return false;
    }
    OutEntry = Enter;
    return true;
}

FVector AnyPerpendicular(const FVector& Normal)
{
    // The helper must not be nearly parallel to Normal, or the cross product would vanish. Normal
    // is expected at unit length for the 0.9 test to hold; (0,0,1) picks the X axis and yields
    // (0,-1,0).
    const FVector Helper = FMath::Abs(Normal.Z) < 0.9 ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
    return (Helper ^ Normal).GetSafeNormal();
}
} // namespace

// --- view

double FGizmoViewContext::GetWorldSizeOfPixel(const FVector& Point, const FVector& TraceStart) const
{
    if (View && View->GetViewportSize().X > 0) return View->GetWorldSizeOfPixel(Point);
    // Without a usable view the distance from the trace's start serves as depth: at 640 cm a pixel
    // is 1 cm wide.
    return FVector::Dist(Point, TraceStart) * FallbackPixelSizePerDepth;
}

// --- base

UGizmoBaseComponent::UGizmoBaseComponent()
{
    CastShadow = false;
    bCastDynamicShadow = false;
    bReceivesDecals = false;
    // Handles stay out of ordinary collision; LineTraceComponent tests their shape without relying
    // on it.
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void UGizmoBaseComponent::UpdateHoverState(bool bInHovering)
{
    // Hovering is likely to be reported repeatedly, and only a change affects the line thickness
    // and needs the render state refreshed.
    if (bHovering == bInHovering) return;
    bHovering = bInHovering;
    MarkRenderStateDirty();
}

double UGizmoBaseComponent::GetWorldSizeOfPixel(const FVector& Point, const FVector& TraceStart) const
{
    if (ViewContext) return ViewContext->GetWorldSizeOfPixel(Point, TraceStart);
    return FGizmoViewContext().GetWorldSizeOfPixel(Point, TraceStart);
}

void UGizmoBaseComponent::GetWorldSegments(TArray<FSegment>& OutSegments) const
{
    GetLocalSegments(OutSegments);
    const FTransform& ToWorld = GetComponentTransform();
    for (FSegment& Segment : OutSegments)
    {
        Segment.Start = ToWorld.TransformPosition(Segment.Start);
        Segment.End = ToWorld.TransformPosition(Segment.End);
    }
}

void UGizmoBaseComponent::GetDrawLines(TArray<FGizmoLine>& OutLines) const
{
    TArray<FSegment> Segments;
    GetWorldSegments(Segments);
    const float Thickness = GetLineThickness() * (bHovering ? HoverSizeMultiplier : 1.0f);
    for (const FSegment& Segment : Segments) OutLines.Add(FGizmoLine{Segment.Start, Segment.End, Color, Thickness});
}

bool UGizmoBaseComponent::HitTestShape(const FVector& Start, const FVector& End, double& OutDistance) const
{
    TArray<FSegment> Segments;
    GetWorldSegments(Segments);
    const double TraceLength = FVector::Dist(Start, End);
    bool bHit = false;
    for (const FSegment& Segment : Segments)
    {
        double AlongTrace = 0.0;
        double AlongSegment = 0.0;
        ClosestPointsOnSegments(Start, End, Segment.Start, Segment.End, AlongTrace, AlongSegment);
        const FVector OnTrace = Start + (End - Start) * AlongTrace;
        const FVector OnHandle = Segment.Start + (Segment.End - Segment.Start) * AlongSegment;
        // The pixel size is taken at the handle's point, not at the trace's start. A threshold of
        // 7 pixels on a handle 640 cm away allows 7 cm in the fallback view.
        const double Tolerance = PixelHitDistanceThreshold * GetWorldSizeOfPixel(OnHandle, Start);
        if (FVector::Dist(OnTrace, OnHandle) > Tolerance) continue;
        const double Distance = AlongTrace * TraceLength;
        // Among segments within tolerance the one met first along the trace wins, even if the
        // trace passes closer to another. OutDistance is read only once bHit says it was set.
        if (!bHit || Distance < OutDistance) OutDistance = Distance;
        bHit = true;
    }
    return bHit;
}

bool UGizmoBaseComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionQueryParams& Params) const
{
    OutHit = FHitResult(Start, End);
    const double TraceLength = FVector::Dist(Start, End);
    double Distance = 0.0;
    // A trace without length is rejected first, as the time and normal below divide by it. OutHit
    // then stays the miss it was reset to.
    if (TraceLength <= 0.0 || !HitTestShape(Start, End, Distance)) return false;
    OutHit.bBlockingHit = true;
    OutHit.Distance = static_cast<float>(Distance);
    OutHit.Time = static_cast<float>(Distance / TraceLength);
    OutHit.Location = Start + (End - Start) * (Distance / TraceLength);
    OutHit.ImpactPoint = OutHit.Location;
    // A line has no surface, so the normal simply points back along the trace.
    OutHit.Normal = OutHit.ImpactNormal = (Start - End) / TraceLength;
    OutHit.HitActor = GetOwner();
    OutHit.Component = const_cast<UGizmoBaseComponent*>(this);
    return true;
}

FBoxSphereBounds UGizmoBaseComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    TArray<FSegment> Segments;
    // Local segments are used because the transform to apply is the one passed in, which need not
    // be the component's current one.
    GetLocalSegments(Segments);
    if (Segments.IsEmpty()) return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
    const FVector First = LocalToWorld.TransformPosition(Segments[0].Start);
    FBox Box(First, First);
    for (const FSegment& Segment : Segments)
    {
        Box += LocalToWorld.TransformPosition(Segment.Start);
        Box += LocalToWorld.TransformPosition(Segment.End);
    }
    // The sphere's radius is the box's half diagonal, so it encloses the box: an extent of (3,4,0)
    // gives 5.
    return FBoxSphereBounds(Box.GetCenter(), Box.GetExtent(), Box.GetExtent().Size());
}

// --- shapes

void UGizmoArrowComponent::GetLocalSegments(TArray<FSegment>& OutSegments) const
{
    // A zero Direction normalises to zero and collapses the arrow into a point at the origin.
    // Otherwise a Gap of 10 and a Length of 50 run from 10 to 60 along the axis.
    const FVector Axis = Direction.GetSafeNormal();
    OutSegments.Reset();
    OutSegments.Add(FSegment{Axis * Gap, Axis * (Gap + Length)});
}

void UGizmoCircleComponent::GetLocalSegments(TArray<FSegment>& OutSegments) const
{
    OutSegments.Reset();
    const FVector Axis = Normal.GetSafeNormal();
    // The list is already reset, so a circle without a normal has no segments: it is not drawn or
    // hit, and its bounds shrink to a point.
    if (Axis.IsNearlyZero()) return;
    const FVector U = AnyPerpendicular(Axis);
    const FVector V = Axis ^ U;
    const int32 Sides = FMath::Max(NumSides, 3);
    auto PointAt = [&](int32 Index) {
        const double Angle = 2.0 * PI * Index / Sides;
        return (U * FMath::Cos(Angle) + V * FMath::Sin(Angle)) * Radius;
    };
    // The last segment ends at index Sides, a full turn, which closes the ring on the first point.
    for (int32 Side = 0; Side < Sides; ++Side) OutSegments.Add(FSegment{PointAt(Side), PointAt(Side + 1)});
}

void UGizmoBoxComponent::GetLocalSegments(TArray<FSegment>& OutSegments) const
{
    OutSegments.Reset();
    const FVector Half = Dimensions * 0.5;
    // Bits 1, 2 and 4 choose the positive side in X, Y and Z, so corner 5 is +X, -Y, +Z.
    auto Corner = [&](int32 Bits) {
        return Origin + FVector((Bits & 1) ? Half.X : -Half.X, (Bits & 2) ? Half.Y : -Half.Y, (Bits & 4) ? Half.Z : -Half.Z);
    };
    // Every pair of corners that differ in one coordinate is an edge.
    for (int32 Bits = 0; Bits < 8; ++Bits)
        for (const int32 Flip : {1, 2, 4})
            if (!(Bits & Flip)) OutSegments.Add(FSegment{Corner(Bits), Corner(Bits | Flip)});
}

bool UGizmoBoxComponent::HitTestShape(const FVector& Start, const FVector& End, double& OutDistance) const
{
    const FTransform& ToWorld = GetComponentTransform();
    // The tolerance is in world units while the test runs in local space. At scale 2, 8 cm become
    // 4 local units; the floor avoids dividing by zero.
    const double Scale = FMath::Max(ToWorld.GetMaximumAxisScale(), 1e-8);
    const double Tolerance = PixelHitDistanceThreshold * GetWorldSizeOfPixel(ToWorld.TransformPosition(Origin), Start) / Scale;
    // Negative dimensions would swap the box's Min and Max, hence the absolute value before
    // growing it.
    const FVector Half = Dimensions.GetAbs() * 0.5 + FVector(Tolerance);
    double Entry = 0.0;
    if (!SegmentEntersBox(ToWorld.InverseTransformPosition(Start), ToWorld.InverseTransformPosition(End), FBox(Origin - Half, Origin + Half), Entry)) return false;
    // Entry is a fraction of the segment, which the transform to local space leaves unchanged, so
    // it can be multiplied by the world length. A trace starting inside gives 0.
    OutDistance = Entry * FVector::Dist(Start, End);
    return true;
}
