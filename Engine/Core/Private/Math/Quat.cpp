/*
 * Converts rotations between quaternion, axis and angle, and FRotator form, and compares and
 * blends them. Construction from an FRotator goes through FRotator::Quaternion, and Rotator()
 * undoes it by reading angles off the rotated axes, so the sign conventions of the two must change
 * together. Q and -Q are the same rotation, which the distance, comparison and blend methods each
 * allow for.
 */
#include "Core/Math/Quat.h"

#include "Core/Math/Rotator.h"
#include "Core/String.h"

namespace
{
// Below this the forward axis is treated as straight up or down, where only yaw minus/plus roll is defined.
constexpr double GimbalLockCosPitch = 1.e-9;

FVector ImaginaryPart(const FQuat& Q)
{
    return {Q.X, Q.Y, Q.Z};
}
} // namespace

FQuat::FQuat(const FVector& Axis, double AngleRadians)
{
    // Axis must have unit length, or the quaternion will not.
    const double HalfSin = FMath::Sin(0.5 * AngleRadians);
    X = Axis.X * HalfSin;
    Y = Axis.Y * HalfSin;
    Z = Axis.Z * HalfSin;
    W = FMath::Cos(0.5 * AngleRadians);
}

FQuat::FQuat(const FRotator& Rotator) : FQuat(Rotator.Quaternion())
{
}

FQuat FQuat::FindBetweenNormals(const FVector& From, const FVector& To)
{
    // 1 + cos(angle) with the cross product is a scaled half-angle quaternion, so normalizing
    // finishes the job without trigonometry. At 90 degrees, W is 1 / sqrt(2), the cosine of 45
    // degrees.
    const double RealPart = 1.0 + (From | To);
    if (RealPart < SMALL_NUMBER)
    {
        // Opposite directions: half a turn about any axis perpendicular to From.
        const FVector Axis = FMath::Abs(From.X) > FMath::Abs(From.Z) ? FVector(-From.Y, From.X, 0.0) : FVector(0.0, -From.Z, From.Y);
        // Picking by the larger of X and Z keeps Axis from being zero: (1, 0, 0) gives (0, 1, 0),
        // while the other formula would give nothing.
        const FVector Unit = Axis.GetSafeNormal();
        return {Unit.X, Unit.Y, Unit.Z, 0.0};
    }
    const FVector Axis = From ^ To;
    return FQuat(Axis.X, Axis.Y, Axis.Z, RealPart).GetNormalized();
}

FRotator FQuat::Rotator() const
{
    const FVector AxisX = GetAxisX();
    const FVector AxisY = GetAxisY();
    // The horizontal length of the forward axis is never negative, so pitch stays within -90..90.
    const double CosPitch = AxisX.Size2D();
    const double Pitch = FMath::RadiansToDegrees(FMath::Atan2(AxisX.Z, CosPitch));
    if (CosPitch < GimbalLockCosPitch)
    {
        // With roll 0 the right axis alone gives the yaw.
        const double Yaw = FMath::RadiansToDegrees(FMath::Atan2(-AxisY.X, AxisY.Y));
        return FRotator(Pitch, Yaw, 0.0).GetNormalized();
    }
    const FVector AxisZ = GetAxisZ();
    const double Yaw = FMath::RadiansToDegrees(FMath::Atan2(AxisX.Y, AxisX.X));
    // Both terms carry the same cos(pitch) factor, which cancels inside Atan2.
    const double Roll = FMath::RadiansToDegrees(FMath::Atan2(-AxisY.Z, AxisZ.Z));
    return FRotator(Pitch, Yaw, Roll).GetNormalized();
}

void FQuat::ToAxisAndAngle(FVector& OutAxis, double& OutAngle) const
{
    OutAngle = GetAngle();
    // Max absorbs rounding that takes W slightly past 1, where the root would be NaN.
    const double HalfSin = FMath::Sqrt(FMath::Max(1.0 - W * W, 0.0));
    // Without a noticeable turn the axis is undefined, so a fixed one is returned.
    OutAxis = HalfSin >= KINDA_SMALL_NUMBER ? ImaginaryPart(*this) / HalfSin : FVector::ForwardVector;
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    // The absolute value treats Q and -Q alike, so the angle never exceeds half a turn.
    return 2.0 * FMath::Acos(FMath::Abs(*this | Q));
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
    const auto Near = [Tolerance](const FQuat& D) {
        return FMath::Abs(D.X) <= Tolerance && FMath::Abs(D.Y) <= Tolerance && FMath::Abs(D.Z) <= Tolerance &&
               FMath::Abs(D.W) <= Tolerance;
    };
    return Near(*this - Q) || Near(*this + Q);
}

FQuat FQuat::Slerp(const FQuat& A, const FQuat& B, double Alpha)
{
    const double RawCos = A | B;
    // Negating B keeps its rotation but makes the blend take the short way round.
    const FQuat Target = RawCos < 0.0 ? B * -1.0 : B;
    const double CosOmega = FMath::Abs(RawCos);
    if (CosOmega > 0.9999)
    {
        // Nearly the same rotation: a normalised lerp is accurate and avoids dividing by sin(omega) ~ 0.
        return (A * (1.0 - Alpha) + Target * Alpha).GetNormalized();
    }
    const double Omega = FMath::Acos(CosOmega);
    const double InvSin = 1.0 / FMath::Sin(Omega);
    // The weights are 1 and 0 at Alpha 0 and swap at Alpha 1. Halfway with an omega of 60 degrees,
    // both are about 0.577.
    const double ScaleA = FMath::Sin((1.0 - Alpha) * Omega) * InvSin;
    const double ScaleB = FMath::Sin(Alpha * Omega) * InvSin;
    return (A * ScaleA + Target * ScaleB).GetNormalized();
}

FString FQuat::ToString() const
{
    return FString::Printf("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W);
}
