/*
 * Handles rotations kept as pitch, yaw and roll in degrees. Work that combines or inverts
 * rotations goes through FQuat, while comparison and wrapping act on each angle by itself. Angles
 * are stored as given, so equal rotations may hold different numbers until they are normalized.
 */
#include "Core/Math/Rotator.h"

#include "Core/Math/Quat.h"
#include "Core/String.h"
#include "MathText.h"

FRotator::FRotator(const FQuat& Quat) : FRotator(Quat.Rotator())
{
}

FQuat FRotator::Quaternion() const
{
    // Roll first, then pitch, then yaw; pitch and roll are negative angles by the axis-angle rule (see FQuat).
    const FQuat YawQuat(FVector::UpVector, FMath::DegreesToRadians(Yaw));
    // A pitch of +90 must lift the X axis to +Z, while a positive turn about Y sends it to -Z.
    const FQuat PitchQuat(FVector::RightVector, -FMath::DegreesToRadians(Pitch));
    const FQuat RollQuat(FVector::ForwardVector, -FMath::DegreesToRadians(Roll));
    return YawQuat * PitchQuat * RollQuat;
}

FVector FRotator::Vector() const
{
    const double PitchRad = FMath::DegreesToRadians(Pitch);
    const double YawRad = FMath::DegreesToRadians(Yaw);
    const double CosPitch = FMath::Cos(PitchRad);
    // Where the forward axis ends up. Roll turns about that same axis and so has no effect here.
    return {CosPitch * FMath::Cos(YawRad), CosPitch * FMath::Sin(YawRad), FMath::Sin(PitchRad)};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}

FRotator FRotator::GetInverse() const
{
    // Negating the three angles would not undo them, because they apply in a fixed order that the
    // inverse reverses.
    return Quaternion().Inverse().Rotator();
}

double FRotator::ClampAxis(double Angle)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 by the addition.
    double Result = std::fmod(Angle, 360.0);
    if (Result < 0.0) Result += 360.0;
    // fmod of a tiny negative angle plus 360 can round up to exactly 360.
    return Result >= 360.0 ? 0.0 : Result;
}

double FRotator::NormalizeAxis(double Angle)
{
    return FMath::UnwindDegrees(Angle);
}

FRotator FRotator::GetNormalized() const
{
    return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
}

FRotator FRotator::Clamp() const
{
    return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)};
}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    // The difference is wrapped before it is tested, so 180 and -180 count as equal.
    return (*this - R).IsNearlyZero(Tolerance);
}

bool FRotator::IsNearlyZero(double Tolerance) const
{
    return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
}

FString FRotator::ToString() const
{
    return FString::Printf("P=%f Y=%f R=%f", Pitch, Yaw, Roll);
}

bool FRotator::InitFromString(const FString& Text)
{
    // The angles change only if all three keys are read, and are stored without wrapping.
    return Vastrel::MathText::ParseKeyedNumbers(Text, {{"P", &Pitch}, {"Y", &Yaw}, {"R", &Roll}});
}
