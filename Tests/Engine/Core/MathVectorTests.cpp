/*
 * Checks vector and integer point arithmetic, from products and normals to basis axes, direction
 * to rotation, and text parsing. The cross product rule fixed by the first test also decides which
 * way the second basis axis points in a later one. A repeated theme is input that has no proper
 * answer, such as a zero vector or malformed text: it must give a fixed value, or report failure
 * and leave the object as it was.
 */
#include "Core/Math/Math.h"
#include "Core/String.h"

#include <gtest/gtest.h>

namespace
{
std::string Text(const auto& Value)
{
    return Value.ToString().ToUtf8();
}
} // namespace

TEST(Vector, CrossProductFollowsLeftHandedAxes)
{
    // Rows hold left operand, right operand and expected product. The first three cycle through
    // the axes; the last swaps the operands of the first, which flips the sign.
    const FVector Cases[][3] = {{FVector::UpVector, FVector::ForwardVector, FVector::RightVector},
                                {FVector::ForwardVector, FVector::RightVector, FVector::UpVector},
                                {FVector::RightVector, FVector::UpVector, FVector::ForwardVector},
                                {FVector::RightVector, FVector::ForwardVector, FVector::DownVector}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Case[0] ^ Case[1], Case[2]) << Text(Case[0]) << " ^ " << Text(Case[1]);
        EXPECT_EQ(Case[0] | Case[2], 0.0);
    }
    EXPECT_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0);
}

TEST(Vector, SafeNormalsAndClamping)
{
    struct FCase
    {
        FVector Input, Normal, Normal2D;
    };
    // Normal2D drops Z before scaling, so (0, 3, 4) gives (0, 1, 0) and a vertical input gives
    // zero. The last input has a squared size of 1e-10.
    const FCase Cases[] = {{{3, 4, 0}, {0.6, 0.8, 0}, {0.6, 0.8, 0}},
                           {{0, 0, 5}, {0, 0, 1}, {0, 0, 0}},
                           {{0, 3, 4}, {0, 0.6, 0.8}, {0, 1, 0}},
                           {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                           {{1e-5, 0, 0}, {0, 0, 0}, {0, 0, 0}}}; // squared size below the tolerance
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Case.Input.GetSafeNormal().Equals(Case.Normal, 1e-12)) << Text(Case.Input);
        EXPECT_TRUE(Case.Input.GetSafeNormal2D().Equals(Case.Normal2D, 1e-12)) << Text(Case.Input);
    }
    FVector Small(1e-5, 0, 0);
    // Normalize works in place and reports failure, keeping the short vector as it was, while
    // GetSafeNormal returns zero for the same input.
    EXPECT_FALSE(Small.Normalize());
    EXPECT_EQ(Small, FVector(1e-5, 0, 0));

    EXPECT_TRUE(FVector(30, 40, 0).GetClampedToMaxSize(10).Equals(FVector(6, 8, 0), 1e-12));
    // A length of 5 is under the limit, so the vector must come back exactly, without a scaling
    // step that could round it.
    EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(10), FVector(3, 4, 0));
    EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(0), FVector::ZeroVector);
}

TEST(Vector, SizesDistancesAndComponents)
{
    const FVector A(1, 2, 3);
    const FVector B(4, 6, 15);
    // The difference is (3, 4, 12), so the squared length is 9 + 16 + 144 = 169. Leaving out Z
    // gives 5.
    EXPECT_DOUBLE_EQ(FVector::Dist(A, B), 13.0);
    EXPECT_DOUBLE_EQ(FVector::DistSquared(A, B), 169.0);
    EXPECT_DOUBLE_EQ(FVector::Dist2D(A, B), 5.0);
    EXPECT_DOUBLE_EQ((B - A).Size2D(), 5.0);
    EXPECT_EQ(FVector(-1, 5, -7).GetAbs(), FVector(1, 5, 7));
    EXPECT_EQ(FVector(-1, 5, -7).GetMin(), -7.0);
    EXPECT_EQ(FVector(-1, 5, -7).GetMax(), 5.0);
    FVector Indexed(1, 2, 3);
    // Writing through the index must change the component itself: 1 + 2 + 9 = 12.
    Indexed[2] = 9;
    EXPECT_EQ(Indexed[0] + Indexed[1] + Indexed[2], 12.0);
    EXPECT_TRUE(FVector(1e-5, -1e-5, 0).IsNearlyZero());
    EXPECT_FALSE(FVector(0, 0, 1e-3).IsNearlyZero());
}

TEST(Vector, RotationOfDirections)
{
    struct FCase
    {
        FVector Direction;
        FRotator Expected;
    };
    // A direction says nothing about roll, so roll is 0 throughout. Length does not matter, as (0,
    // 0, 2) shows, and a zero direction gives the zero rotator.
    const FCase Cases[] = {{{1, 0, 0}, {0, 0, 0}},    {{0, 1, 0}, {0, 90, 0}},   {{-1, 0, 0}, {0, 180, 0}},
                           {{0, 0, 2}, {90, 0, 0}},    {{1, 0, -1}, {-45, 0, 0}}, {{1, -1, 0}, {0, -45, 0}},
                           {{0, 0, 0}, {0, 0, 0}}};
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Case.Direction.Rotation().Equals(Case.Expected, 1e-9)) << Text(Case.Direction);
        // The zero direction needs the IsZero way out: a quaternion keeps +X at unit length, while
        // the safe normal of zero is zero, so the two can never match.
        EXPECT_TRUE(Case.Direction.ToOrientationQuat().RotateVector(FVector::ForwardVector).Equals(Case.Direction.GetSafeNormal(), 1e-9) ||
                    Case.Direction.IsZero());
    }
}

TEST(Vector, BestAxisVectorsAreAnOrthonormalBasis)
{
    struct FCase
    {
        FVector Normal, ExpectedAxis1;
    };
    // Z dominant starts from +X; otherwise from +Z, each with its part along the normal removed.
    const FCase Cases[] = {{{0, 0, 1}, {1, 0, 0}},
                           {{0, 0, -1}, {1, 0, 0}},
                           {{1, 0, 0}, {0, 0, 1}},
                           {{0, 1, 0}, {0, 0, 1}},
                           {FVector(1, 1, 1).GetSafeNormal(), FVector(-1, -1, 2).GetSafeNormal()},
                           {FVector(0.6, 0, 0.8), FVector(0.8, 0, -0.6)}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Text(Case.Normal));
        FVector Axis1, Axis2;
        Case.Normal.FindBestAxisVectors(Axis1, Axis2);
        EXPECT_TRUE(Axis1.Equals(Case.ExpectedAxis1, 1e-9)) << Text(Axis1);
        // Operand order matters: swapping the two would turn Axis2 around, yet the length and
        // right angle checks below would still pass.
        EXPECT_TRUE((Axis1 ^ Case.Normal).Equals(Axis2, 1e-12));
        EXPECT_NEAR(Axis2.Size(), 1.0, 1e-9);
        EXPECT_NEAR(Axis1 | Case.Normal, 0.0, 1e-9);
        EXPECT_NEAR(Axis2 | Case.Normal, 0.0, 1e-9);
        EXPECT_NEAR(Axis1 | Axis2, 0.0, 1e-9);
    }
}

TEST(Vector, TextRoundTripAndBadText)
{
    const FVector Value(1.5, -2.25, 1000);
    // Text keeps three decimals. These components need no more than that, so the exact comparison
    // after parsing can hold.
    EXPECT_EQ(Value.ToString(), FString("X=1.500 Y=-2.250 Z=1000.000"));
    FVector Parsed;
    ASSERT_TRUE(Parsed.InitFromString(Value.ToString()));
    EXPECT_EQ(Parsed, Value);
    // Components are found by their key, in any order and in either case.
    ASSERT_TRUE(Parsed.InitFromString(FString("Z=3 x=1 Y=2")));
    EXPECT_EQ(Parsed, FVector(1, 2, 3));

    // The texts are empty, short of one component, not numeric, under a longer key that merely
    // ends in X, and without keys.
    for (const char* Bad : {"", "X=1 Y=2", "X=a Y=1 Z=2", "XX=1 Y=2 Z=3", "1 2 3"})
    {
        FVector Untouched(7, 8, 9);
        EXPECT_FALSE(Untouched.InitFromString(FString(Bad))) << Bad;
        // Parsing is all or nothing: "X=1 Y=2" must not leave 1 and 2 behind when Z is missing.
        EXPECT_EQ(Untouched, FVector(7, 8, 9)) << Bad;
    }
    FRotator Rotator;
    ASSERT_TRUE(Rotator.InitFromString(FRotator(10, -20.5, 30).ToString()));
    EXPECT_EQ(Rotator, FRotator(10, -20.5, 30));
    FVector2D Point;
    ASSERT_TRUE(Point.InitFromString(FString("X=4.000 Y=-5.500")));
    EXPECT_EQ(Point, FVector2D(4, -5.5));
}

TEST(Vector2DAndIntPoint, ScreenHelpers)
{
    EXPECT_TRUE(FVector2D(3, 4).GetSafeNormal().Equals(FVector2D(0.6, 0.8), 1e-12));
    EXPECT_EQ(FVector2D(1e-5, 0).GetSafeNormal(), FVector2D::ZeroVector);
    // In two dimensions the cross product is a single number, 1 * 1 - 0 * 0 = 1.
    EXPECT_EQ(FVector2D(1, 0) ^ FVector2D(0, 1), 1.0);
    EXPECT_EQ(FVector2D(2.5, -2.5).IntPoint(), FIntPoint(3, -2)); // halves round up
    EXPECT_EQ(FVector2D(FIntPoint(7, -3)), FVector2D(7, -3));
    EXPECT_EQ(FIntPoint(7, -3).ComponentMax(FIntPoint(2, 5)), FIntPoint(7, 5));
    // Integer division truncates towards zero, so -3 / 2 is -1, unlike the upward rounding of
    // halves in IntPoint.
    EXPECT_EQ(FIntPoint(7, -3) / 2, FIntPoint(3, -1));
    EXPECT_EQ(FIntPoint(3, 4).Size(), 5.0);
    EXPECT_EQ(FIntPoint(1, 2).ToString(), FString("X=1 Y=2"));
    // The hash must depend on component order; a symmetric mix such as a plain XOR would make
    // these two points collide.
    EXPECT_NE(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(2, 1)));
    EXPECT_EQ(FIntVector(1, 2, 3) + FIntVector(1), FIntVector(2, 3, 4));
}
