/*
 * Works out how many hearts of each kind a burst gets, where each one starts and how it changes
 * per frame. The Make functions place a heart relative to the burst frame and draw its speed,
 * spin, size and timing. AdvanceImpactHeart then steps that record and takes its size from
 * ImpactHeartScale. Nothing is stored here between calls: the state is in the caller's records and
 * in the shared random generator.
 */
#include "Skills/CorvaneImpactHeart.h"

namespace
{
constexpr float TwoPi = 6.2831855f;
// cm/s² back against the burst normal.
constexpr double NormalPull = 105.0;

// One uniform draw of the shared generator in [Low, High], in single precision.
float Draw(float Low, float High)
{
    return Low + static_cast<float>(FMath::Rand()) * ((High - Low) / 32767.0f);
}

// The unit direction at Angle (radians, single precision) in the plane across the normal.
FVector RadialDirection(const FCorvaneBurstFrame& Frame, float Angle)
{
    return Frame.Axis1 * static_cast<double>(FMath::Cos(Angle)) + Frame.Axis2 * static_cast<double>(FMath::Sin(Angle));
}

// Draws roll, then yaw, then pitch: the order every kind of heart uses for its rotation and its spin.
FRotator DrawRotator(float PitchLimit, float YawLimit, float RollLimit)
{
    // Each draw gets its own statement because C++ does not fix the order in which function
    // arguments are evaluated. Drawing inside the FRotator call could change the sequence.
    const float Roll = Draw(-RollLimit, RollLimit);
    const float Yaw = Draw(-YawLimit, YawLimit);
    const float Pitch = Draw(-PitchLimit, PitchLimit);
    return FRotator(Pitch, Yaw, Roll);
}

// Share of Count rounded half up, in single precision.
int32 Share(int32 Count, float Fraction)
{
    return FMath::FloorToInt(static_cast<float>(Count) * Fraction + 0.5f);
}
} // namespace

FCorvaneBurstSplit SplitImpactHearts(int32 Count)
{
    FCorvaneBurstSplit Split;
    if (Count <= 0) return Split;
    // Six hearts give 4 spray and 2 ring, which leaves no fountain. The Min calls keep the
    // remainder below from going negative.
    Split.Spray = FMath::Min(Share(Count, 0.6f), Count);
    Split.Ring = FMath::Min(Share(Count, 0.25f), Count - Split.Spray);
    Split.Fountain = Count - Split.Spray - Split.Ring;
    return Split;
}

FCorvaneImpactHeart MakeSprayHeart(const FCorvaneBurstFrame& Frame, int32 Index)
{
    FCorvaneImpactHeart Heart;
    Heart.ColorIndex = Index % 3;
    const float Angle = Draw(0.0f, TwoPi);
    const float Lift = Draw(0.18f, 0.58f);
    // Lift tilts the direction off the surface: 0.18 gives about 12 degrees and 0.58 about 54.
    // Position and velocity share this direction, so a heart leaves straight out from the centre.
    const FVector Direction = (RadialDirection(Frame, Angle) * (1.0 - Lift) + Frame.Normal * static_cast<double>(Lift)).GetSafeNormal();
    const float Distance = Draw(20.0f, 110.0f);
    Heart.Position = Frame.Center + Direction * static_cast<double>(Distance * Frame.Scale);
    const float Speed = Draw(330.0f, 650.0f);
    Heart.Velocity = Direction * static_cast<double>(Speed * Frame.Scale);
    Heart.Rotation = DrawRotator(35.0f, 180.0f, 45.0f);
    Heart.Spin = DrawRotator(55.0f, 105.0f, 50.0f);
    Heart.BaseScale = Draw(0.58f, 1.05f);
    Heart.Lifetime = Draw(1.2f, 1.7f);
    // Index % 3 sends the hearts out in three waves at 0, 0.085 and 0.17 s, each blurred by up to
    // 0.035 s.
    Heart.Delay = 0.085f * static_cast<float>(Index % 3) + Draw(0.0f, 0.035f);
    Heart.SwirlRate = Draw(-32.0f, 32.0f);
    return Heart;
}

FCorvaneImpactHeart MakeRingHeart(const FCorvaneBurstFrame& Frame, int32 Index, int32 RingCount)
{
    FCorvaneImpactHeart Heart;
    // The ring starts one colour on from the spray and the fountain two, so the first hearts of
    // the three kinds differ.
    Heart.ColorIndex = (Index + 1) % 3;
    // Five hearts stand 72 degrees apart. The Max avoids a division by zero.
    const float Angle = TwoPi * static_cast<float>(Index) / static_cast<float>(FMath::Max(RingCount, 1));
    const FVector Radial = RadialDirection(Frame, Angle);
    const FVector Tangent = (Frame.Normal ^ Radial).GetSafeNormal();
    const float RadialOffset = Draw(100.0f, 230.0f);
    const float NormalOffset = Draw(20.0f, 120.0f);
    Heart.Position = Frame.Center + (Radial * RadialOffset + Frame.Normal * NormalOffset) * Frame.Scale;
    const float RadialSpeed = Draw(180.0f, 330.0f);
    const float TangentSpeed = Draw(150.0f, 280.0f);
    const float NormalSpeed = Draw(90.0f, 230.0f);
    Heart.Velocity = (Radial * RadialSpeed + Tangent * TangentSpeed + Frame.Normal * NormalSpeed) * Frame.Scale;
    // Faces outward without a random draw, unlike the other two kinds.
    Heart.Rotation = Radial.Rotation();
    Heart.Spin = DrawRotator(70.0f, 100.0f, 70.0f);
    Heart.BaseScale = Draw(0.48f, 0.82f);
    Heart.Lifetime = Draw(1.55f, 2.05f);
    Heart.Delay = Draw(0.12f, 0.30f);
    // Positive throughout, so the swirl turns the same way as the tangent speed; the other kinds
    // may turn either way.
    Heart.SwirlRate = Draw(35.0f, 65.0f);
    return Heart;
}

FCorvaneImpactHeart MakeFountainHeart(const FCorvaneBurstFrame& Frame, int32 Index, int32 FountainCount)
{
    FCorvaneImpactHeart Heart;
    Heart.ColorIndex = (Index + 2) % 3;
    const float Jitter = Draw(-0.22f, 0.22f);
    const float Angle = TwoPi * static_cast<float>(Index) / static_cast<float>(FMath::Max(FountainCount, 1)) + Jitter;
    // Leans about 37 degrees off the surface before the extra NormalSpeed steepens the flight.
    const FVector Direction = (RadialDirection(Frame, Angle) * 0.68 + Frame.Normal * 0.52).GetSafeNormal();
    const float Distance = Draw(35.0f, 95.0f);
    Heart.Position = Frame.Center + Direction * static_cast<double>(Distance * Frame.Scale);
    const float OutwardSpeed = Draw(210.0f, 430.0f);
    const float NormalSpeed = Draw(80.0f, 190.0f);
    Heart.Velocity = (Direction * OutwardSpeed + Frame.Normal * NormalSpeed) * Frame.Scale;
    Heart.Rotation = DrawRotator(20.0f, 180.0f, 28.0f);
    Heart.Spin = DrawRotator(35.0f, 75.0f, 35.0f);
    Heart.BaseScale = Draw(1.05f, 1.48f);
    Heart.Lifetime = Draw(1.05f, 1.38f);
    Heart.Delay = 0.075f * static_cast<float>(Index % 3);
    Heart.SwirlRate = Draw(-18.0f, 18.0f);
    return Heart;
}

bool AdvanceImpactHeart(FCorvaneImpactHeart& Heart, const FCorvaneBurstFrame& Frame, float DeltaSeconds, float& OutScale)
{
    Heart.Age += DeltaSeconds;
    const float Local = Heart.Age - Heart.Delay;
    if (Local <= 0.0f) return false;
    const float Progress = FMath::Clamp(Local / FMath::Max(Heart.Lifetime, 0.0001f), 0.0f, 1.0f);
    // Turns the offset about the normal without changing its length. The velocity itself is not
    // turned.
    const FVector Offset = (Heart.Position - Frame.Center).RotateAngleAxis(Heart.SwirlRate * DeltaSeconds, Frame.Normal);
    Heart.Position = Frame.Center + Offset + Heart.Velocity * DeltaSeconds;
    Heart.Velocity -= Frame.Normal * (NormalPull * DeltaSeconds);
    Heart.Rotation += Heart.Spin * DeltaSeconds;
    // Past its lifetime a heart stays at Progress 1 and still returns true, so the caller writes
    // scale 0 instead of leaving the last visible size.
    OutScale = ImpactHeartScale(Heart.BaseScale, Progress);
    return true;
}

float ImpactHeartScale(float BaseScale, float Progress)
{
    // Two sine cycles under a falling exponential; at Progress 0.125 the factor is about 1.08.
    const float Pop = 1.0f + 0.22f * FMath::Exp(-8.0f * Progress) * FMath::Sin(4.0f * static_cast<float>(PI) * Progress);
    // 15.384616 is 1 / 0.065, so the heart reaches full size after 6.5 % of its life.
    const float FadeIn = FMath::Clamp(Progress * 15.384616f, 0.0f, 1.0f);
    float Shrink = 0.0f;
    if (Progress >= 1.0f) Shrink = 1.0f;
    else if (Progress >= 0.58f)
    {
        // U runs from 0 to 1 between Progress 0.58 and 1. The smoothstep below has no jump in
        // speed at either end and is at one half at 0.79.
        const float U = (Progress - 0.58f) / 0.42f;
        Shrink = U * U * (3.0f - 2.0f * U);
    }
    return BaseScale * FadeIn * Pop * (1.0f - Shrink);
}
