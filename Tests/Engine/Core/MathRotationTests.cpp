/*
 * Pins the rotation conventions of the math types by sending vectors with known answers through
 * them and comparing within a tolerance. The first test runs one shared table through rotator,
 * quaternion, transform and matrix, so a sign or an order that differs in one of them shows up
 * there. Later tests cover axis-angle signs, composition order, conversion round trips, angle
 * wrapping, and quaternion interpolation, distance and normalisation. The table is read-only, so
 * the tests do not depend on the order they run in.
 */
#include "Core/Math/Math.h"
#include "Core/String.h"

#include <gtest/gtest.h>

namespace
{
// Accepts any type whose ToString() result has ToUtf8(), and returns an owning string that gtest
// can stream into a failure message.
std::string Text(const auto& Value)
{
    return Value.ToString().ToUtf8();
}

// Angles are in degrees in the order pitch, yaw, roll. A row must hold both ways: Rotator takes
// Input to Expected, and undoing Rotator takes Expected back to Input.
struct FRotationCase
{
    FRotator Rotator;
    FVector Input;
    FVector Expected;
};

// Defined before the table because namespace-scope variables in one file are initialised in order
// of definition, and the rows read these values. Cos 30 is about 0.866; the matching sine is
// exactly 0.5 and is written out in the row.
const double C30 = FMath::Cos(FMath::DegreesToRadians(30.0));
const double S45 = FMath::Sin(FMath::DegreesToRadians(45.0));

// The combined rows tell the orders apart. Pitch 45 with yaw 90 first lifts +X to (S45, 0, S45),
// then yaw moves the X part onto Y, giving (0, S45, S45). Roll 90 with pitch 90 sends +Y to -Z,
// and pitch then swings -Z forward to +X.
const FRotationCase RotationCases[] = {
    {{0, 90, 0}, FVector::ForwardVector, FVector::RightVector},   // yaw turns +X towards +Y
    {{0, -90, 0}, FVector::ForwardVector, FVector::LeftVector},
    {{90, 0, 0}, FVector::ForwardVector, FVector::UpVector},      // positive pitch lifts +X towards +Z
    {{30, 0, 0}, FVector::ForwardVector, {C30, 0, 0.5}},
    {{90, 0, 0}, FVector::UpVector, FVector::BackwardVector},
    {{0, 0, 90}, FVector::RightVector, FVector::DownVector},       // positive roll turns +Y towards -Z
    {{0, 0, 90}, FVector::UpVector, FVector::RightVector},
    {{45, 90, 0}, FVector::ForwardVector, {0, S45, S45}},          // pitch applies before yaw
    {{0, 90, 90}, FVector::RightVector, FVector::DownVector},      // roll applies before yaw
    {{90, 0, 90}, FVector::RightVector, FVector::ForwardVector},   // roll, then pitch
    {{0, 180, 0}, {1, 2, 3}, {-1, -2, 3}},
};
} // namespace

TEST(RotationConventions, RotatorQuatTransformAndMatrixAgree)
{
    for (const FRotationCase& Case : RotationCases)
    {
        const FQuat Quat = Case.Rotator.Quaternion();
        // No scale is passed, and the expected vectors keep the input length, so the transform
        // must default to a scale of one.
        const FTransform Transform(Case.Rotator, FVector::ZeroVector);
        // Adds the rotator to the report of a failure inside this loop body, which is how the
        // checks without a message of their own can be traced to a row.
        SCOPED_TRACE(Text(Case.Rotator));
        EXPECT_TRUE(Case.Rotator.RotateVector(Case.Input).Equals(Case.Expected, 1e-9)) << Text(Case.Rotator.RotateVector(Case.Input));
        EXPECT_TRUE(Quat.RotateVector(Case.Input).Equals(Case.Expected, 1e-9));
        EXPECT_TRUE(Transform.TransformVector(Case.Input).Equals(Case.Expected, 1e-9));
        EXPECT_TRUE(Transform.ToMatrixWithScale().TransformVector(Case.Input).Equals(Case.Expected, 1e-9));
        EXPECT_TRUE(Case.Rotator.UnrotateVector(Case.Expected).Equals(Case.Input, 1e-9));
        // Does not use Input: the direction a rotator points in must be where its quaternion sends
        // +X.
        EXPECT_TRUE(Case.Rotator.Vector().Equals(Quat.GetForwardVector(), 1e-9));
    }
}

TEST(RotationConventions, AxisAngleRule)
{
    const double Quarter = FMath::HalfPi;
    // A positive angle about +Z is positive yaw, but positive pitch and roll match negative angles
    // about +Y and +X. The quaternion constructor takes radians, the rotator degrees.
    EXPECT_TRUE(FQuat(FVector::UpVector, Quarter).Equals(FRotator(0, 90, 0).Quaternion(), 1e-12));
    EXPECT_TRUE(FQuat(FVector::RightVector, -Quarter).Equals(FRotator(90, 0, 0).Quaternion(), 1e-12));
    EXPECT_TRUE(FQuat(FVector::ForwardVector, -Quarter).Equals(FRotator(0, 0, 90).Quaternion(), 1e-12));
    // Here the angle is in degrees, and the axis has length 5, so it must be normalised before use
    // or the result would be scaled wrongly.
    EXPECT_TRUE(FVector::ForwardVector.RotateAngleAxis(90, FVector(0, 0, 5)).Equals(FVector::RightVector, 1e-12));
}

TEST(RotationConventions, CompositionAppliesRightOperandFirst)
{
    const FQuat Yaw90 = FRotator(0, 90, 0).Quaternion();
    const FQuat Pitch90 = FRotator(90, 0, 0).Quaternion();
    // Pitch first sends +X up, and yaw leaves up alone; yaw first sends +X right, where pitch has no effect.
    EXPECT_TRUE((Yaw90 * Pitch90).RotateVector(FVector::ForwardVector).Equals(FVector::UpVector, 1e-12));
    EXPECT_TRUE((Pitch90 * Yaw90).RotateVector(FVector::ForwardVector).Equals(FVector::RightVector, 1e-12));
    const FVector Point(3, -4, 5);
    // The product must equal the nested calls for a point with no zero component, so an error
    // along one axis cannot hide as it could with +X alone.
    EXPECT_TRUE((Yaw90 * Pitch90).RotateVector(Point).Equals(Yaw90.RotateVector(Pitch90.RotateVector(Point)), 1e-12));
}

TEST(RotationRoundTrip, RotatorToQuatAndBack)
{
    // The pitches stay strictly between -90 and 90, where the three angles can be recovered from
    // the rotation; 89.999 probes the edge of that range. Roll 180 may return as -180, since
    // rotator comparison wraps at the seam.
    const FRotator Rotators[] = {{0, 0, 0},       {10, 20, 30},     {-45, 170, -120}, {89, -179, 45},
                                 {-89.5, 0, 179}, {30, -90, -90},   {0, 180, 0},      {60, 135, 180},
                                 {-10, -45, 5},   {89.999, 10, 20}};
    for (const FRotator& Rotator : Rotators)
    {
        const FQuat Quat = Rotator.Quaternion();
        const FRotator Back = Quat.Rotator();
        EXPECT_TRUE(Back.Equals(Rotator, 1e-6)) << Text(Rotator) << " came back as " << Text(Back);
        EXPECT_NEAR(Quat.Size(), 1.0, 1e-12);
        EXPECT_TRUE(FQuat(Back).Equals(Quat, 1e-9));
    }
}

TEST(RotationRoundTrip, UnnormalisedAndGimbalLockedRotators)
{
    // Yaw 370 - 360 = 10 and roll -190 + 360 = 170, so both rotators name the same rotation.
    EXPECT_TRUE(FRotator(0, 370, -190).Quaternion().Rotator().Equals(FRotator(0, 10, 170), 1e-9));
    // Straight up only yaw minus roll is defined: the rotator may differ, the rotation may not.
    for (const FRotator& Locked : {FRotator(90, 30, 20), FRotator(-90, -60, 45)})
    {
        const FQuat Quat = Locked.Quaternion();
        const FRotator Back = Quat.Rotator();
        // With pitch at 90 or -90, yaw and roll turn about the same line and can trade amounts.
        // Pitch is therefore the one angle compared by itself, and the quaternions check the
        // combined turn.
        EXPECT_NEAR(Back.Pitch, Locked.Pitch, 1e-6);
        EXPECT_TRUE(Back.Quaternion().Equals(Quat, 1e-9)) << Text(Back);
    }
}

TEST(Rotator, NormalizeClampAndCompareAxes)
{
    struct FAxisCase
    {
        // Normalized lies above -180 and up to 180 inclusive; Clamped lies from 0 up to but not
        // including 360.
        double Angle, Normalized, Clamped;
    };
    // Both -180 and 540 normalise to +180, never to -180. In the last row, adding 360 to -1e-15
    // rounds to exactly 360 in a double, which is outside the clamped range, so the result must be
    // 0.
    const FAxisCase Cases[] = {{0, 0, 0},        {180, 180, 180},  {-180, 180, 180}, {540, 180, 180},
                               {190, -170, 190}, {-190, 170, 170}, {360, 0, 0},      {725, 5, 5},
                               {-10, -10, 350},  {-1e-15, -1e-15, 0}};
    for (const FAxisCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
        EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
    }
    EXPECT_EQ(FRotator(370, -190, 540).GetNormalized(), FRotator(10, 170, 180));
    EXPECT_EQ(FRotator(-90, 720, -360).Clamp(), FRotator(270, 0, 0));
    EXPECT_TRUE(FRotator(0, 360, 0).Equals(FRotator::ZeroRotator));
    // The two yaws are 0.00001 degrees apart across the seam, though their plain difference is
    // almost 360. Comparison has to wrap the difference first.
    EXPECT_TRUE(FRotator(0, 179.99999, 0).Equals(FRotator(0, -180, 0)));
    EXPECT_FALSE(FRotator(0, 1, 0).Equals(FRotator::ZeroRotator, 0.5));
    EXPECT_TRUE(FRotator(720, -360, 1e-6).IsNearlyZero());
}

TEST(Rotator, InverseUndoesTheRotation)
{
    const FRotator Rotator(25, -70, 40);
    const FVector Point(10, 20, -30);
    // Negating the three angles would not be enough for a mixed rotator, because the three turns
    // must also be undone in reverse order.
    EXPECT_TRUE(Rotator.GetInverse().RotateVector(Rotator.RotateVector(Point)).Equals(Point, 1e-9));
    EXPECT_TRUE((Rotator.Quaternion().Inverse() * Rotator.Quaternion()).IsIdentity(1e-12));
}

TEST(Quat, SlerpTakesTheShortPath)
{
    const FQuat Start = FQuat::Identity;
    const FQuat End = FRotator(0, 90, 0).Quaternion();
    EXPECT_TRUE(FQuat::Slerp(Start, End, 0.0).Equals(Start, 1e-12));
    EXPECT_TRUE(FQuat::Slerp(Start, End, 1.0).Equals(End, 1e-12));
    EXPECT_TRUE(FQuat::Slerp(Start, End, 0.5).Equals(FRotator(0, 45, 0).Quaternion(), 1e-12));
    // -End is the same rotation on the other hemisphere; the halfway point must still be yaw 45, not 225.
    EXPECT_TRUE(FQuat::Slerp(Start, End * -1.0, 0.5).Equals(FRotator(0, 45, 0).Quaternion(), 1e-12));
    // For so small an angle the slerp weights divide by a sine close to zero, yet the result must
    // still have unit length.
    EXPECT_TRUE(FQuat::Slerp(Start, FRotator(0, 1e-4, 0).Quaternion(), 0.5).IsNormalized());
}

TEST(Quat, AnglesAxesAndDistances)
{
    const FQuat Yaw90 = FRotator(0, 90, 0).Quaternion();
    EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90), FMath::HalfPi, 1e-12);
    // Negating a quaternion keeps its rotation, so the distance stays 90 degrees. Using the signed
    // dot product would give 270.
    EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90 * -1.0), FMath::HalfPi, 1e-12);
    // The tolerance is wider here because an arc cosine near 1 turns an input error of 1e-16 into
    // an angle error of about 1e-8.
    EXPECT_NEAR(Yaw90.AngularDistance(Yaw90), 0.0, 1e-6);

    FVector Axis;
    double Angle = 0.0;
    FQuat(FVector(0, 1, 0), 1.25).ToAxisAndAngle(Axis, Angle);
    EXPECT_TRUE(Axis.Equals(FVector::RightVector, 1e-12));
    EXPECT_NEAR(Angle, 1.25, 1e-12);
    // The identity has no axis of its own, so +X is the fallback. Both outputs still hold (0, 1,
    // 0) and 1.25 from the call above, so this call must overwrite both.
    FQuat::Identity.ToAxisAndAngle(Axis, Angle);
    EXPECT_EQ(Axis, FVector::ForwardVector);
    EXPECT_NEAR(Angle, 0.0, 1e-12);

    const FRotator Rotator(10, 20, 30);
    const FQuat Quat = Rotator.Quaternion();
    EXPECT_TRUE(Quat.GetRightVector().Equals(Rotator.RotateVector(FVector::RightVector), 1e-12));
    EXPECT_TRUE(Quat.GetUpVector().Equals(Rotator.RotateVector(FVector::UpVector), 1e-12));
}

TEST(Quat, NormalizeAndFindBetween)
{
    // Dividing by the length, the square root of 8, gives about (0, 0, 0.707, 0.707), the sine and
    // cosine of the 45 degree half angle of yaw 90.
    FQuat Scaled(0, 0, 2, 2);
    Scaled.Normalize();
    EXPECT_TRUE(Scaled.Equals(FRotator(0, 90, 0).Quaternion(), 1e-12));
    // Too short to normalise, so it becomes the identity. Scaling it up would give (0, 0, 1, 0), a
    // half turn made out of noise.
    FQuat Tiny(0, 0, 1e-6, 0);
    Tiny.Normalize();
    EXPECT_EQ(Tiny, FQuat::Identity);

    // Inputs must have unit length. The two opposite pairs have a zero cross product and therefore
    // no unique axis; a half turn about any perpendicular axis passes, because only the rotated
    // vector is compared.
    const FVector Pairs[][2] = {{FVector::ForwardVector, FVector::RightVector},
                                {FVector::UpVector, FVector(1, 1, 0).GetSafeNormal()},
                                {FVector::ForwardVector, FVector::BackwardVector},
                                {FVector::UpVector, FVector::DownVector}};
    for (const auto& Pair : Pairs)
    {
        const FQuat Between = FQuat::FindBetweenNormals(Pair[0], Pair[1]);
        EXPECT_TRUE(Between.RotateVector(Pair[0]).Equals(Pair[1], 1e-9)) << Text(Pair[0]) << " -> " << Text(Pair[1]);
        EXPECT_TRUE(Between.IsNormalized());
    }
}
