/*
 * Runs scalar helpers and small geometric queries against tables of hand-worked values, chosen
 * mainly at edges such as exact halves, wrap points, zero or negative steps, ranges of no width
 * and parallel rays. The tests build their own inputs and share no state. The interpolation tests
 * hold scalars, vectors, rotators and quaternions to one rule: the fraction covered is time step
 * times speed, limited to 1, and a speed of zero jumps to the target.
 */
#include "Core/Math/Math.h"
#include "Core/String.h"

#include <gtest/gtest.h>

TEST(MathRounding, HalvesRoundUpAndFloorsGoDown)
{
    struct FCase
    {
        double Value;
        int32 Floor, Ceil, Round, Trunc;
    };
    // Round behaves as the floor of value + 0.5: 2.5 gives 3, -2.5 gives -2 and -2.6 gives -3.
    // std::round would send -2.5 to -3. Trunc drops the fraction towards zero.
    const FCase Cases[] = {{2.5, 2, 3, 3, 2},   {-2.5, -3, -2, -2, -2}, {-2.6, -3, -2, -3, -2},
                           {0.49, 0, 1, 0, 0},  {-0.5, -1, 0, 0, 0},    {7.0, 7, 7, 7, 7}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
        EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil) << Case.Value;
        EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
        EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc) << Case.Value;
        EXPECT_EQ(FMath::RoundToFloat(static_cast<float>(Case.Value)), static_cast<float>(Case.Round));
    }
    // The fraction is measured from the floor: -0.25 - (-1) = 0.75, so it is not negative for
    // negative input.
    EXPECT_DOUBLE_EQ(FMath::Frac(-0.25), 0.75);
    // A zero divisor gives 0, where std::fmod would give NaN. In the next check the remainder
    // takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_EQ(FMath::Fmod(5.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(FMath::Fmod(-7.0, 3.0), -1.0);
    EXPECT_EQ(FMath::Sign(-3.0), -1.0);
    EXPECT_EQ(FMath::Sign(0), 0);
    // Rounding can push a cosine slightly past 1, where std::acos returns NaN; this version has to
    // return a number.
    EXPECT_FALSE(std::isnan(FMath::Acos(1.0000001)));
}

TEST(MathAngles, UnwindAndShortestDelta)
{
    // Results lie above -180 and up to 180 inclusive, so -180 becomes 180. More than one turn may
    // be needed: -541 + 720 = 179.
    const double Unwind[][2] = {{0, 0}, {180, 180}, {-180, 180}, {190, -170}, {-190, 170}, {720, 0}, {-541, 179}};
    for (const auto& Case : Unwind) EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(Case[0]), Case[1]) << Case[0];
    // The delta is the second angle minus the first, then wrapped: -170 - 170 = -340, which
    // becomes 20. Swapping the arguments flips the sign.
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(170, -170), 20);
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(-170, 170), -20);
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(10, 370), 0);
    EXPECT_NEAR(FMath::UnwindRadians(3 * FMath::Pi), FMath::Pi, 1e-12);
    EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(FMath::DegreesToRadians(37.0)), 37.0);
}

TEST(MathInterp, ScalarInterpAtBoundaries)
{
    struct FCase
    {
        double DeltaTime, Speed, Exp, Constant;
    };
    // From 0 towards 10.
    const FCase Cases[] = {{0.1, 0.0, 10, 10},    // no speed jumps to the target
                           {0.1, -5.0, 10, 10},
                           {0.5, 2.0, 10, 1},     // dt * speed = 1 covers the whole way
                           {1.0, 5.0, 10, 5},     // fraction clamps at 1
                           {0.05, 5.0, 2.5, 0.25},
                           {0.0, 5.0, 0, 0},
                           {-1.0, 5.0, 0, 0}};   // a negative step never moves backwards
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FMath::FInterpTo(0, 10, Case.DeltaTime, Case.Speed), Case.Exp) << Case.DeltaTime << " " << Case.Speed;
        EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0, 10, Case.DeltaTime, Case.Speed), Case.Constant) << Case.DeltaTime << " " << Case.Speed;
    }
    // The step is a distance, so it must take the sign of the direction to the target: 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(10, 0, 1, 3), 7);
    EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(9.5, 10, 1, 3), 10); // no overshoot
}

TEST(MathInterp, VectorRotatorAndQuatInterp)
{
    const FVector From(0, 0, 0);
    const FVector To(30, 40, 0);
    EXPECT_EQ(FMath::VInterpTo(From, To, 0.1, 0), To);
    // The fraction 0.1 * 2 = 0.2 of (30, 40, 0) is (6, 8, 0). The constant version below gets
    // there differently: a step of 10 along a length of 50.
    EXPECT_TRUE(FMath::VInterpTo(From, To, 0.1, 2).Equals(FVector(6, 8, 0), 1e-12));
    EXPECT_TRUE(FMath::VInterpConstantTo(From, To, 1, 10).Equals(FVector(6, 8, 0), 1e-12));
    EXPECT_EQ(FMath::VInterpConstantTo(From, To, 1, 100), To);

    // Across the +-180 seam the short way is 20 degrees, not 340.
    const FRotator Halfway = FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.1, 5);
    EXPECT_TRUE(Halfway.Equals(FRotator(0, 180, 0), 1e-9)) << Halfway.ToString().ToUtf8();
    // The fraction is 0.7, so 30 percent of the starting angles is left on each axis.
    EXPECT_TRUE(FMath::RInterpTo(FRotator(10, 20, 30), FRotator(0, 0, 0), 0.1, 7).Equals(FRotator(3, 6, 9), 1e-9));
    EXPECT_EQ(FMath::RInterpTo(FRotator(10, 20, 30), FRotator(1, 2, 3), 0.1, 0), FRotator(1, 2, 3));

    const FQuat Start = FQuat::Identity;
    const FQuat End = FRotator(0, 90, 0).Quaternion();
    EXPECT_TRUE(FMath::QInterpTo(Start, End, 0.1, 5).Equals(FRotator(0, 45, 0).Quaternion(), 1e-12));
    EXPECT_TRUE(FMath::QInterpTo(Start, End, 1, 5).Equals(End, 1e-12));
    EXPECT_TRUE(FMath::QInterpTo(Start, End, 0.1, 0).Equals(End, 1e-12));
}

TEST(MathInterp, LerpAndEase)
{
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
    EXPECT_TRUE(FMath::Lerp(FVector(0, 0, 0), FVector(10, 20, 30), 0.5).Equals(FVector(5, 10, 15)));
    // With exponent 2 the first half follows 0.5 * (2a)^2, so 0.25 gives 0.125 of the range, or
    // 1.25. The second half mirrors it, so 0.75 gives 8.75.
    const double Ease[][2] = {{0, 0}, {0.25, 1.25}, {0.5, 5}, {0.75, 8.75}, {1, 10}};
    for (const auto& Case : Ease) EXPECT_DOUBLE_EQ(FMath::InterpEaseInOut(0, 10, Case[0], 2), Case[1]) << Case[0];
}

TEST(MathRanges, MappedRangesAndPowersOfTwo)
{
    struct FCase
    {
        FVector2D In, Out;
        double Value, Clamped, Unclamped;
    };
    // Either range may run downwards: 2.5 within 10 to 0 is (2.5 - 10) / (0 - 10) = 0.75. An input
    // range of no width cannot be divided by, and both versions return the start of the output
    // range, 7.
    const FCase Cases[] = {{{0, 10}, {100, 200}, 5, 150, 150},  {{0, 10}, {100, 200}, -5, 100, 50},
                           {{0, 10}, {100, 200}, 15, 200, 250}, {{0, 10}, {1, 0}, 2.5, 0.75, 0.75},
                           {{10, 0}, {0, 1}, 2.5, 0.75, 0.75},  {{3, 3}, {7, 9}, 100, 7, 7}};
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(Case.In, Case.Out, Case.Value), Case.Clamped) << Case.Value;
        EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(Case.In, Case.Out, Case.Value), Case.Unclamped) << Case.Value;
    }
    // Zero needs its own check, since it passes the common Value & (Value - 1) test. 96 has two
    // bits set, 64 + 32.
    const std::pair<int32, bool> Powers[] = {{0, false}, {1, true}, {2, true}, {3, false}, {1024, true}, {-4, false}, {96, false}};
    for (const auto& [Value, bPower] : Powers) EXPECT_EQ(FMath::IsPowerOfTwo(Value), bPower) << Value;
}

TEST(MathGeometry, LineBoxIntersection)
{
    const FBox Box(FVector(-10), FVector(10));
    struct FCase
    {
        FVector Start, End;
        bool bHit;
    };
    // Starting inside counts as a hit, and a segment that stops short at X = -20 does not. The
    // last row runs through both slabs but not together: Y passes 10 when X is still -20.
    const FCase Cases[] = {{{-50, 0, 0}, {50, 0, 0}, true},   {{-50, 20, 0}, {50, 20, 0}, false},
                           {{0, 0, 0}, {50, 50, 50}, true},    {{-50, 0, 0}, {-20, 0, 0}, false},
                           {{-50, -50, 0}, {50, 50, 0}, true}, {{-50, 10, 0}, {50, 10, 0}, true}, // grazing a face
                           {{-50, -50, 0}, {0, 50, 0}, false}};
    for (const FCase& Case : Cases)
    {
        // The direction argument is the full difference of the end points, not a unit vector.
        EXPECT_EQ(FMath::LineBoxIntersection(Box, Case.Start, Case.End, Case.End - Case.Start), Case.bHit)
            << Case.Start.ToString().ToUtf8() << " -> " << Case.End.ToString().ToUtf8();
    }
    // The segment passes through the origin, so a default box must count as empty and not as a
    // point at zero.
    EXPECT_FALSE(FMath::LineBoxIntersection(FBox(), FVector(-1), FVector(1), FVector(2)));
}

TEST(MathGeometry, RayPlaneAndSegments)
{
    FVector Hit;
    // The direction need not have unit length. Falling from 100 to the plane at 10 takes 90, and X
    // moves by the same amount.
    ASSERT_TRUE(FMath::RayPlaneIntersection(FVector(0, 0, 100), FVector(1, 0, -1), FVector(0, 0, 10), FVector::UpVector, Hit));
    EXPECT_TRUE(Hit.Equals(FVector(90, 0, 10), 1e-9));
    // Serves as a marker: the parallel ray and the ray pointing away from the plane must both fail
    // without writing the output.
    Hit = FVector(1, 2, 3);
    EXPECT_FALSE(FMath::RayPlaneIntersection(FVector(0, 0, 100), FVector(1, 0, 0), FVector::ZeroVector, FVector::UpVector, Hit));
    EXPECT_FALSE(FMath::RayPlaneIntersection(FVector(0, 0, 100), FVector(0, 0, 1), FVector::ZeroVector, FVector::UpVector, Hit));
    EXPECT_EQ(Hit, FVector(1, 2, 3));

    const FVector Start(0, 0, 0);
    const FVector End(10, 0, 0);
    const FVector Closest[][2] = {{{-5, 3, 0}, Start}, {{15, -3, 0}, End}, {{4, 3, 0}, {4, 0, 0}}};
    for (const auto& Case : Closest) EXPECT_EQ(FMath::ClosestPointOnSegment(Case[0], Start, End), Case[1]);
    // A segment of zero length would mean dividing by its squared length of zero; the start point
    // is returned instead.
    EXPECT_EQ(FMath::ClosestPointOnSegment(FVector(5, 5, 5), Start, Start), Start);
    // The point lies 3 past the end and 4 to the side, so the distance is measured to End and not
    // to the infinite line.
    EXPECT_DOUBLE_EQ(FMath::PointDistToSegment(FVector(13, 4, 0), Start, End), 5.0);
}
