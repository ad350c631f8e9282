/*
 * Implements the stateless scalar and geometric helpers of FMath: angle wrapping, easing, stepping
 * towards a target, range mapping and intersection tests. The "InterpTo" functions cover a
 * fraction of the remaining way per call and slow down near the target, while the "ConstantTo"
 * functions move by at most a fixed step. Both kinds are meant to be called repeatedly, with the
 * last result passed back in as Current.
 */
#include "Core/Math/MathUtility.h"

#include "Core/Math/Box.h"
#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"

namespace
{
// The fraction of the remaining way one interp step covers.
double InterpFraction(double DeltaTime, double Speed)
{
    // Capped at 1 so a long frame lands on the target instead of passing it; a negative DeltaTime
    // gives 0. With 0.1 s and speed 5, half the way is covered.
    return FMath::Clamp(DeltaTime * Speed, 0.0, 1.0);
}
} // namespace

double FMath::UnwindDegrees(double Degrees)
{
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough. The result lies in (-180, 180]: 190 becomes -170, and -180 becomes 180.
    double Result = std::fmod(Degrees, 360.0);
    if (Result <= -180.0) Result += 360.0;
    else if (Result > 180.0) Result -= 360.0;
    return Result;
}

double FMath::UnwindRadians(double Radians)
{
    double Result = std::fmod(Radians, TwoPi);
    if (Result <= -Pi) Result += TwoPi;
    else if (Result > Pi) Result -= TwoPi;
    return Result;
}

double FMath::InterpEaseInOut(double A, double B, double Alpha, double Exponent)
{
    // Two mirrored power curves that meet at 0.5. With exponent 2, Alpha 0.25 gives 0.125 and
    // Alpha 0.75 gives 0.875.
    const double Eased = Alpha < 0.5 ? 0.5 * Pow(2.0 * Alpha, Exponent) : 1.0 - 0.5 * Pow(2.0 * (1.0 - Alpha), Exponent);
    return Lerp(A, B, Eased);
}

double FMath::FInterpTo(double Current, double Target, double DeltaTime, double Speed)
{
    // A speed of zero or less means "no smoothing", so the value jumps to the target.
    if (Speed <= 0.0) return Target;
    const double Delta = Target - Current;
    // Steps that cover a fraction only creep closer, so a tiny remainder is snapped to the target
    // to end the motion.
    if (Square(Delta) < SMALL_NUMBER) return Target;
    return Current + Delta * InterpFraction(DeltaTime, Speed);
}

double FMath::FInterpConstantTo(double Current, double Target, double DeltaTime, double Speed)
{
    if (Speed <= 0.0) return Target;
    // Never negative, which keeps the clamp bounds below in order. From 0 towards 10 with 0.5 s
    // and speed 4, the result is 2.
    const double Step = Max(DeltaTime * Speed, 0.0);
    return Current + Clamp(Target - Current, -Step, Step);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime, double Speed)
{
    if (Speed <= 0.0) return Target;
    const FVector Delta = Target - Current;
    if (Delta.SizeSquared() < SMALL_NUMBER) return Target;
    return Current + Delta * InterpFraction(DeltaTime, Speed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime, double Speed)
{
    if (Speed <= 0.0) return Target;
    const FVector Delta = Target - Current;
    const double Distance = Delta.Size();
    const double Step = Max(DeltaTime * Speed, 0.0);
    // Also covers Distance 0, which would otherwise divide by zero below.
    if (Distance <= Step) return Target;
    return Current + Delta * (Step / Distance);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double Speed)
{
    if (Speed <= 0.0) return Target;
    // Normalizing the difference picks the short way round: from yaw 170 to -170 the raw -340
    // becomes 20, so half a step ends at 180 and not at 0.
    const FRotator Delta = (Target - Current).GetNormalized();
    if (Delta.IsNearlyZero(SMALL_NUMBER)) return Target;
    return (Current + Delta * InterpFraction(DeltaTime, Speed)).GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double Speed)
{
    if (Speed <= 0.0 || Current.Equals(Target, SMALL_NUMBER)) return Target;
    return FQuat::Slerp(Current, Target, InterpFraction(DeltaTime, Speed));
}

double FMath::GetRangePct(double A, double B, double Value)
{
    const double Divisor = B - A;
    // An empty range has no meaningful fraction, so it reports 0 and the mapping functions return
    // the start of the output range.
    return IsNearlyZero(Divisor) ? 0.0 : (Value - A) / Divisor;
}

double FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
    return Lerp(OutputRange.X, OutputRange.Y, GetRangePct(InputRange.X, InputRange.Y, Value));
}

double FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
    // Clamping the fraction and not the output lets OutputRange run downwards, for example from 1
    // to 0.
    const double Pct = Clamp(GetRangePct(InputRange.X, InputRange.Y, Value), 0.0, 1.0);
    return Lerp(OutputRange.X, OutputRange.Y, Pct);
}

bool FMath::LineBoxIntersection(const FBox& Box, const FVector& Start, const FVector& End, const FVector& Direction)
{
    if (!Box.IsValid()) return false;
    // Slabs: narrow the parameter interval [0, 1] of Start + t * Direction axis by axis.
    double Enter = 0.0;
    // t = 1 is Start + Direction, so Direction must carry the segment's full length, not just its
    // heading.
    double Exit = 1.0;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Origin = Start[Axis];
        const double Dir = Direction[Axis];
        // Parallel to this slab: no t changes the coordinate, so the origin is either within the
        // slab for the whole segment or outside it.
        if (Dir == 0.0)
        {
            if (Origin < Box.Min[Axis] || Origin > Box.Max[Axis]) return false;
            continue;
        }
        double T0 = (Box.Min[Axis] - Origin) / Dir;
        double T1 = (Box.Max[Axis] - Origin) / Dir;
        // With a negative Dir the segment meets the Max face first.
        if (T0 > T1) std::swap(T0, T1);
        Enter = Max(Enter, T0);
        Exit = Min(Exit, T1);
        // The stretches inside the slabs do not overlap. Equal values pass, so touching a face or
        // corner counts as a hit.
        if (Enter > Exit) return false;
    }
    return true;
}

bool FMath::RayPlaneIntersection(const FVector& Origin, const FVector& Direction, const FVector& PlaneOrigin,
                                 const FVector& PlaneNormal, FVector& OutPoint)
{
    const double Facing = Direction | PlaneNormal;
    // The ray runs along the plane, and the division below would blow up.
    if (Abs(Facing) < SMALL_NUMBER) return false;
    const double T = ((PlaneOrigin - Origin) | PlaneNormal) / Facing;
    // The plane lies behind the origin. OutPoint is left unwritten here and in the parallel case.
    if (T < 0.0) return false;
    OutPoint = Origin + Direction * T;
    return true;
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& Start, const FVector& End)
{
    const FVector Segment = End - Start;
    const double LengthSquared = Segment.SizeSquared();
    if (LengthSquared < SMALL_NUMBER) return Start;
    // The projection onto the segment as a fraction of its length; clamping makes points beyond
    // either end resolve to that end.
    const double T = Clamp(((Point - Start) | Segment) / LengthSquared, 0.0, 1.0);
    return Start + Segment * T;
}

double FMath::PointDistToSegment(const FVector& Point, const FVector& Start, const FVector& End)
{
    return FVector::Dist(Point, ClosestPointOnSegment(Point, Start, End));
}
