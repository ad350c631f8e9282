// The rules of the burst hearts: where each kind starts and how fast, and how a heart moves and scales over
// its life.
#include "Skills/CorvaneImpactHeart.h"

#include <gtest/gtest.h>

namespace
{
// A tilted burst, so that a mix-up of the axes with world axes shows.
FCorvaneBurstFrame TiltedFrame(float Scale)
{
    // The normal is already unit length (0.36 + 0.64 = 1) and leans away from Z, so code that used
    // world Up in its place would fail.
    FCorvaneBurstFrame Frame;
    Frame.Center = FVector(10, 20, 30);
    Frame.Normal = FVector(0, 0.6, 0.8);
    // Fills both plane axes at right angles to the normal and to each other; the angles in the
    // burst plane are measured from them.
    Frame.Normal.FindBestAxisVectors(Frame.Axis1, Frame.Axis2);
    Frame.Scale = Scale;
    return Frame;
}

// Evaluates the value once and allows 1e-4 on both sides for float rounding. The loop that runs
// once makes the macro a single statement, so it needs its semicolon and fits after an if.
#define EXPECT_IN(Value, Low, High)                                                                                                  \
    do                                                                                                                               \
    {                                                                                                                                \
        const double InValue = (Value);                                                                                              \
        EXPECT_GE(InValue, (Low) - 1e-4) << #Value;                                                                                  \
        EXPECT_LE(InValue, (High) + 1e-4) << #Value;                                                                                 \
    } while (false)

// The limits are symmetric: each angle may lie between minus and plus the given number of degrees.
void ExpectRotatorWithin(const FRotator& Rotator, double Pitch, double Yaw, double Roll)
{
    EXPECT_IN(Rotator.Pitch, -Pitch, Pitch);
    EXPECT_IN(Rotator.Yaw, -Yaw, Yaw);
    EXPECT_IN(Rotator.Roll, -Roll, Roll);
}

// The angle of a direction in the burst plane, from Axis1 towards Axis2, in 0..2 pi.
double PlaneAngle(const FCorvaneBurstFrame& Frame, const FVector& Direction)
{
    // The operator | is the dot product. Atan2 answers in -pi..pi, so a negative angle is moved up
    // by a full turn: -pi/2 becomes 3 pi/2.
    const double Angle = FMath::Atan2(Direction | Frame.Axis2, Direction | Frame.Axis1);
    return Angle < 0.0 ? Angle + 2.0 * PI : Angle;
}

// The shortest way between two angles round the circle. For 0.1 and 6.2 the difference is -6.1;
// adding 3 pi gives 3.325, and taking pi away leaves 0.183. The extra turn keeps the argument of
// Fmod positive for angles in 0..2 pi.
double AngleGap(double A, double B)
{
    const double Gap = FMath::Abs(FMath::Fmod(A - B + 3.0 * PI, 2.0 * PI) - PI);
    return Gap;
}
} // namespace

// The values are random, so the test checks ranges over 40 seeds at both ends of the scale the
// projectile allows. The burst scale stretches distance and speed, but the heart's own size,
// lifetime and delay keep their ranges.
TEST(ImpactHeart, SprayHeartsFanOutInAConeAboutTheNormal)
{
    for (const float Scale : {0.25f, 1.5f})
        for (int32 Seed = 1; Seed <= 40; ++Seed)
        {
            SCOPED_TRACE(Seed);
            FMath::RandInit(Seed);
            const FCorvaneBurstFrame Frame = TiltedFrame(Scale);
            const int32 Index = Seed % 5;
            const FCorvaneImpactHeart Heart = MakeSprayHeart(Frame, Index);
            const FVector Offset = Heart.Position - Frame.Center;
            // The dot product of this unit vector with the normal is the sine of its angle above
            // the plane, which is how the limits below are to be read.
            const FVector Direction = Offset.GetSafeNormal();
            EXPECT_IN(Offset.Size(), 20.0 * Scale, 110.0 * Scale);
            // s in 0.18..0.58 keeps the direction between about 12 and 54 degrees above the burst plane.
            EXPECT_IN(Direction | Frame.Normal, 0.2144, 0.8107);
            // Spray hearts fly straight out: the velocity has the same direction as the offset
            // from the centre.
            EXPECT_TRUE(Heart.Velocity.GetSafeNormal().Equals(Direction, 1e-6));
            EXPECT_IN(Heart.Velocity.Size(), 330.0 * Scale, 650.0 * Scale);
            ExpectRotatorWithin(Heart.Rotation, 35, 180, 45);
            ExpectRotatorWithin(Heart.Spin, 55, 105, 50);
            EXPECT_IN(Heart.BaseScale, 0.58, 1.05);
            EXPECT_IN(Heart.Lifetime, 1.2, 1.7);
            // Hearts leave in three waves 0.085 s apart, each with up to 0.035 s of its own: index
            // 4 is in wave 1 and waits 0.085 to 0.12 s.
            EXPECT_IN(Heart.Delay, 0.085 * (Index % 3), 0.085 * (Index % 3) + 0.035);
            EXPECT_IN(Heart.SwirlRate, -32.0, 32.0);
            EXPECT_EQ(Heart.ColorIndex, Index % 3);
            EXPECT_EQ(Heart.Age, 0.0f);
            // A maker only describes the heart. The index stays -1 until the projectile gives the
            // heart an instance in its colour mesh.
            EXPECT_EQ(Heart.InstanceIndex, -1);
        }
}

// Splits offset and velocity into parts along the normal, outwards and round the ring, since each
// part has its own range.
TEST(ImpactHeart, RingHeartsAreSpacedEvenlyAndSweepSideways)
{
    const int32 RingCount = 5;
    for (int32 Index = 0; Index < RingCount; ++Index)
    {
        SCOPED_TRACE(Index);
        FMath::RandInit(100 + Index);
        const FCorvaneBurstFrame Frame = TiltedFrame(1.0f);
        const FCorvaneImpactHeart Heart = MakeRingHeart(Frame, Index, RingCount);
        const FVector Offset = Heart.Position - Frame.Center;
        const FVector InPlane = Offset - Frame.Normal * (Offset | Frame.Normal);
        // The angle has no random part: five hearts stand 72 degrees apart, so index 2 is at 144
        // degrees.
        EXPECT_NEAR(PlaneAngle(Frame, InPlane), 2.0 * PI * Index / RingCount, 1e-5);
        EXPECT_IN(InPlane.Size(), 100.0, 230.0);
        EXPECT_IN(Offset | Frame.Normal, 20.0, 120.0);

        const FVector Radial = InPlane.GetSafeNormal();
        // The operator ^ is the cross product. The speed along this tangent is positive for each
        // heart, so the whole ring turns the same way.
        const FVector Tangent = (Frame.Normal ^ Radial).GetSafeNormal();
        EXPECT_IN(Heart.Velocity | Radial, 180.0, 330.0);
        EXPECT_IN(Heart.Velocity | Tangent, 150.0, 280.0);
        EXPECT_IN(Heart.Velocity | Frame.Normal, 90.0, 230.0);
        EXPECT_TRUE(Heart.Rotation.Equals(Radial.Rotation(), 1e-4));
        ExpectRotatorWithin(Heart.Spin, 70, 100, 70);
        EXPECT_IN(Heart.BaseScale, 0.48, 0.82);
        EXPECT_IN(Heart.Lifetime, 1.55, 2.05);
        EXPECT_IN(Heart.Delay, 0.12, 0.30);
        // Unlike spray and fountain, whose swirl can go either way, the ring's rate stays
        // positive.
        EXPECT_IN(Heart.SwirlRate, 35.0, 65.0);
        EXPECT_EQ(Heart.ColorIndex, (Index + 1) % 3);
    }
}

// Runs each of the three places with ten seeds. The trace number holds both: 205 is index 2 with
// seed 5.
TEST(ImpactHeart, FountainHeartsRiseSteeplyAroundTheNormal)
{
    const int32 FountainCount = 3;
    for (int32 Index = 0; Index < FountainCount; ++Index)
        for (int32 Seed = 1; Seed <= 10; ++Seed)
        {
            SCOPED_TRACE(Index * 100 + Seed);
            FMath::RandInit(Seed);
            const FCorvaneBurstFrame Frame = TiltedFrame(0.5f);
            const FCorvaneImpactHeart Heart = MakeFountainHeart(Frame, Index, FountainCount);
            const FVector Offset = Heart.Position - Frame.Center;
            const FVector Direction = Offset.GetSafeNormal();
            // d = normal of (radial x 0.68 + N x 0.52): always 37 degrees above the plane.
            EXPECT_NEAR(Direction | Frame.Normal, 0.52 / FMath::Sqrt(0.68 * 0.68 + 0.52 * 0.52), 1e-6);
            // Each heart may stray up to 0.22 rad, about 12.6 degrees, from its even place. Heart
            // 0 can land just below a full turn, so the gap has to be measured round the circle.
            EXPECT_LE(AngleGap(PlaneAngle(Frame, Direction), 2.0 * PI * Index / FountainCount), 0.22 + 1e-5);
            EXPECT_IN(Offset.Size(), 35.0 * 0.5, 95.0 * 0.5);
            // What is left of the velocity without its outward part. It may point only towards the
            // normal or be zero, so a fountain heart gets extra rise but no sideways push.
            const FVector Rise = Heart.Velocity - Direction * (Heart.Velocity | Direction);
            EXPECT_GT(Heart.Velocity | Frame.Normal, 0.0);
            EXPECT_TRUE(Rise.IsNearlyZero(1e-6) || Rise.GetSafeNormal().Equals((Frame.Normal - Direction * (Frame.Normal | Direction)).GetSafeNormal(), 1e-6));
            ExpectRotatorWithin(Heart.Rotation, 20, 180, 28);
            ExpectRotatorWithin(Heart.Spin, 35, 75, 35);
            EXPECT_IN(Heart.BaseScale, 1.05, 1.48);
            EXPECT_IN(Heart.Lifetime, 1.05, 1.38);
            // The delay has no random part here: 0, 0.075 and 0.15 s for the three hearts.
            EXPECT_FLOAT_EQ(Heart.Delay, 0.075f * (Index % 3));
            EXPECT_IN(Heart.SwirlRate, -18.0, 18.0);
            EXPECT_EQ(Heart.ColorIndex, (Index + 2) % 3);
        }
}

// Equal numbers after the maker and after plain draws from the same seed show that it took exactly
// that many. The projectile test that counts bursts by their draws relies on these totals.
TEST(ImpactHeart, EachKindTakesItsDrawsInAFixedNumber)
{
    struct FCase
    {
        const char* Kind;
        int32 Draws;
    };
    const FCase Cases[] = {{"spray", 14}, {"ring", 12}, {"fountain", 13}};
    const FCorvaneBurstFrame Frame = TiltedFrame(1.0f);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Kind);
        FMath::RandInit(77);
        // The three numbers differ, so they also choose the maker; two kinds with the same number
        // would need another way to choose.
        if (Case.Draws == 14) MakeSprayHeart(Frame, 0);
        else if (Case.Draws == 12) MakeRingHeart(Frame, 0, 1);
        else MakeFountainHeart(Frame, 0, 1);
        const int32 After = FMath::Rand();
        FMath::RandInit(77);
        for (int32 Draw = 0; Draw < Case.Draws; ++Draw) FMath::Rand();
        EXPECT_EQ(After, FMath::Rand());
    }
}

// Steps one heart by hand with round numbers. The frame's plane axes are left unset, as the motion
// is checked against the centre and the normal alone.
TEST(ImpactHeart, AHeartWaitsOutItsDelayThenSwirlsMovesAndFalls)
{
    FCorvaneBurstFrame Frame;
    Frame.Center = FVector(0, 0, 0);
    Frame.Normal = FVector::UpVector;
    FCorvaneImpactHeart Heart;
    Heart.Position = FVector(100, 0, 0);
    Heart.Velocity = FVector(0, 0, 50);
    Heart.Spin = FRotator(10, 20, 30);
    Heart.Delay = 0.1f;
    Heart.Lifetime = 1.0f;
    Heart.BaseScale = 1.0f;

    // A value no scale can have, to show that a waiting heart leaves the output alone.
    float Scale = -1.0f;
    EXPECT_FALSE(AdvanceImpactHeart(Heart, Frame, 0.05f, Scale));
    // This step brings the age to exactly the delay, and the heart still waits; it starts only
    // once the age is past it.
    EXPECT_FALSE(AdvanceImpactHeart(Heart, Frame, 0.05f, Scale));
    EXPECT_EQ(Heart.Position, FVector(100, 0, 0));
    EXPECT_EQ(Heart.Velocity, FVector(0, 0, 50));
    EXPECT_EQ(Scale, -1.0f);
    EXPECT_FLOAT_EQ(Heart.Age, 0.1f);

    // The first half second of life: last frame's velocity moves it, then the pull of 105 cm/s² acts.
    ASSERT_TRUE(AdvanceImpactHeart(Heart, Frame, 0.5f, Scale));
    // The order matters: moving first gives 50 x 0.5 = 25, while pulling first would give -2.5 x
    // 0.5 = -1.25. The velocity ends at 50 - 105 x 0.5 = -2.5.
    EXPECT_TRUE(Heart.Position.Equals(FVector(100, 0, 25), 1e-4));
    EXPECT_TRUE(Heart.Velocity.Equals(FVector(0, 0, -2.5), 1e-4));
    EXPECT_TRUE(Heart.Rotation.Equals(FRotator(5, 10, 15), 1e-4));
    EXPECT_NEAR(Scale, ImpactHeartScale(1.0f, 0.5f), 1e-6);

    // A swirl turns the offset about the normal through the centre, keeping its distance and height.
    FCorvaneImpactHeart Swirling;
    // 90 degrees per second for one second is a quarter turn, from X 100 to Y 100 or -100. The
    // absolute value below leaves the direction of the turn open.
    Swirling.Position = FVector(100, 0, 40);
    Swirling.SwirlRate = 90.0f;
    ASSERT_TRUE(AdvanceImpactHeart(Swirling, Frame, 1.0f, Scale));
    EXPECT_NEAR(Swirling.Position.X, 0.0, 1e-4);
    EXPECT_NEAR(FMath::Abs(Swirling.Position.Y), 100.0, 1e-4);
    EXPECT_NEAR(Swirling.Position.Z, 40.0, 1e-4);
}

TEST(ImpactHeart, ScaleFadesInPopsAndShrinksToNothing)
{
    struct FCase
    {
        float Progress;
        float Expected;
    };
    // Base scale 2: a fade-in over the first 6.5 %, a damped pop (8 % up at one eighth), full size at a quarter
    // and a half, half size at 79 % (the smooth shrink from 58 %), nothing at the end.
    const FCase Cases[] = {{0.0f, 0.0f}, {0.0325f, 1.067369f}, {0.125f, 2.161867f}, {0.25f, 2.0f},
                           {0.5f, 2.0f}, {0.58f, 2.003588f},   {0.79f, 0.999809f},  {1.0f, 0.0f}};
    // At 0.0325 the fade-in is half done and the pop has added 6.7 %, so 2 x 0.5 x 1.067 = 1.067.
    // At 0.79, midway between 0.58 and 1, the shrink has left half.
    for (const FCase& Case : Cases)
        EXPECT_NEAR(ImpactHeartScale(2.0f, Case.Progress), Case.Expected, 1e-5) << Case.Progress;

    // A heart without a lifetime is at the end of its life at once, not a division by zero.
    FCorvaneBurstFrame Frame;
    FCorvaneImpactHeart Heart;
    Heart.Lifetime = 0.0f;
    float Scale = -1.0f;
    // The call still returns true, so the caller gets a scale of 0 to apply and the heart vanishes
    // instead of keeping its last size.
    ASSERT_TRUE(AdvanceImpactHeart(Heart, Frame, 0.01f, Scale));
    EXPECT_EQ(Scale, 0.0f);
}
