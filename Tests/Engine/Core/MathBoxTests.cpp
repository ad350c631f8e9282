/*
 * Checks the arithmetic of FBox and FBoxSphereBounds: growing, containment, intersection,
 * transforms and unions. Most expected values are small numbers that can be compared exactly,
 * while rotated results allow an error of 1e-9. A default FBox is invalid and stands for no volume
 * at all: adding it changes nothing, it intersects nothing, and transforming it leaves it invalid.
 */
#include "Core/Math/Math.h"
#include "Core/String.h"

#include <gtest/gtest.h>

TEST(Box, GrowsFromInvalid)
{
    FBox Box;
    EXPECT_FALSE(Box.IsValid());
    Box += FBox();
    EXPECT_FALSE(Box.IsValid());
    // The first point sets both corners. Merging it with a box at the origin would leave Min at 0,
    // 0, 0 instead of 1, 2, 3.
    Box += FVector(1, 2, 3);
    EXPECT_TRUE(Box.IsValid());
    EXPECT_EQ(Box.Min, FVector(1, 2, 3));
    Box += FVector(-1, 5, 0);
    Box += FBox(FVector(0, 0, -4), FVector(0, 0, 0));
    EXPECT_EQ(Box.Min, FVector(-1, 0, -4));
    EXPECT_EQ(Box.Max, FVector(1, 5, 3));
    EXPECT_EQ(Box.GetCenter(), FVector(0, 2.5, -0.5));
    // The extent is half the size: z runs from -4 to 3, which gives 3.5.
    EXPECT_EQ(Box.GetExtent(), FVector(1, 2.5, 3.5));
    EXPECT_EQ(Box.GetSize(), FVector(2, 5, 7));

    const FVector Points[] = {{3, 0, 0}, {-1, 4, 2}};
    EXPECT_TRUE(FBox(Points, 2).Equals(FBox(FVector(-1, 0, 0), FVector(3, 4, 2))));
    // A count of zero reads no points and gives an invalid box.
    EXPECT_FALSE(FBox(Points, 0).IsValid());
    // BuildAABB takes a centre and a half-size, so x runs from 10 - 1 to 10 + 1.
    EXPECT_TRUE(FBox::BuildAABB(FVector(10, 0, 0), FVector(1, 2, 3)).Equals(FBox(FVector(9, -2, -3), FVector(11, 2, 3))));
    // Each side moves out by 2, so the range 0 to 1 becomes -2 to 3.
    EXPECT_TRUE(FBox(FVector(0), FVector(1)).ExpandBy(2).Equals(FBox(FVector(-2), FVector(3))));
}

TEST(Box, InsideAndIntersection)
{
    const FBox Box(FVector(0), FVector(10));
    struct FPointCase
    {
        FVector Point;
        bool bInside, bInsideOrOn;
    };
    // IsInside is strict: a point on a face or a corner counts only for IsInsideOrOn.
    const FPointCase Points[] = {{{5, 5, 5}, true, true}, {{10, 5, 5}, false, true}, {{11, 5, 5}, false, false}, {{0, 0, 0}, false, true}};
    for (const FPointCase& Case : Points)
    {
        EXPECT_EQ(Box.IsInside(Case.Point), Case.bInside) << Case.Point.ToString().ToUtf8();
        EXPECT_EQ(Box.IsInsideOrOn(Case.Point), Case.bInsideOrOn) << Case.Point.ToString().ToUtf8();
    }
    struct FBoxCase
    {
        FBox Other;
        bool bIntersects;
        FBox Overlap;
    };
    // Boxes that merely touch do intersect. The second case shares the face x = 10, and its
    // overlap is a valid box of zero thickness. Without contact the overlap is an invalid box.
    const FBoxCase Boxes[] = {{FBox(FVector(5), FVector(15)), true, FBox(FVector(5), FVector(10))},
                              {FBox(FVector(10, 0, 0), FVector(20, 10, 10)), true, FBox(FVector(10, 0, 0), FVector(10, 10, 10))},
                              {FBox(FVector(11), FVector(12)), false, FBox()},
                              {FBox(FVector(2), FVector(3)), true, FBox(FVector(2), FVector(3))},
                              {FBox(), false, FBox()}};
    for (const FBoxCase& Case : Boxes)
    {
        EXPECT_EQ(Box.Intersect(Case.Other), Case.bIntersects) << Case.Other.ToString().ToUtf8();
        EXPECT_TRUE(Box.Overlap(Case.Other).Equals(Case.Overlap)) << Case.Other.ToString().ToUtf8();
    }
}

TEST(Box, TransformByRefitsTheCorners)
{
    const FBox Unit(FVector(-1), FVector(1));
    const FTransform Turned(FRotator(0, 45, 0), FVector(100, 0, 0), FVector(1, 1, 2));
    const double Diagonal = FMath::Sqrt(2.0);
    // Turning the square by 45 degrees puts its corners on the axes, at a distance of sqrt(2). The
    // z scale of 2 stretches the height to 2, and the translation moves the centre to x = 100.
    const FBox Expected(FVector(100 - Diagonal, -Diagonal, -2), FVector(100 + Diagonal, Diagonal, 2));
    EXPECT_TRUE(Unit.TransformBy(Turned).Equals(Expected, 1e-9)) << Unit.TransformBy(Turned).ToString().ToUtf8();
    EXPECT_TRUE(Unit.TransformBy(Turned.ToMatrixWithScale()).Equals(Expected, 1e-9));
    EXPECT_FALSE(FBox().TransformBy(Turned).IsValid());
}

TEST(BoxSphereBounds, FromBoxTransformAndUnion)
{
    const FBoxSphereBounds Bounds(FBox(FVector(0, 0, 0), FVector(2, 4, 4)));
    EXPECT_EQ(Bounds.Origin, FVector(1, 2, 2));
    EXPECT_EQ(Bounds.BoxExtent, FVector(1, 2, 2));
    // The radius reaches the corners of the box: sqrt(1 + 4 + 4) = 3.
    EXPECT_DOUBLE_EQ(Bounds.SphereRadius, 3.0);
    EXPECT_TRUE(Bounds.GetBox().Equals(FBox(FVector(0, 0, 0), FVector(2, 4, 4))));
    EXPECT_EQ(FBoxSphereBounds(FBox()).SphereRadius, 0.0);

    // Scaling turns the origin (1, 2, 2) into (2, 4, 4), the 90-degree turn gives (-4, 2, 4), and
    // the translation gives (6, 2, 4). The extent (2, 4, 4) swaps x and y, and the radius doubles
    // to 6.
    const FBoxSphereBounds Moved = Bounds.TransformBy(FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2)));
    EXPECT_TRUE(Moved.Origin.Equals(FVector(6, 2, 4), 1e-9)) << Moved.Origin.ToString().ToUtf8();
    EXPECT_TRUE(Moved.BoxExtent.Equals(FVector(4, 2, 4), 1e-9));
    EXPECT_DOUBLE_EQ(Moved.SphereRadius, 6.0);

    const FBoxSphereBounds Left(FVector(-10, 0, 0), FVector(1), 1.5);
    const FBoxSphereBounds Right(FVector(10, 0, 0), FVector(1), 1.5);
    const FBoxSphereBounds Both = Left + Right;
    EXPECT_EQ(Both.Origin, FVector::ZeroVector);
    EXPECT_EQ(Both.BoxExtent, FVector(11, 1, 1));
    // The radius encloses both spheres, 10 + 1.5 = 11.5; the corner of the joint box lies nearer,
    // at about 11.09.
    EXPECT_DOUBLE_EQ(Both.SphereRadius, 11.5);
}
