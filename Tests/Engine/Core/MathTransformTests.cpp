/*
 * Checks how transforms and matrices map points, combine and invert, and that both forms agree.
 * Hand-worked cases pin the order of operations, and loops then cross a shared set of transforms
 * with itself and with a shared set of points. Products here apply the left operand first, the
 * opposite of quaternion products. The shared transforms have uniform scale, which several of the
 * loops rely on; non-uniform scales are built inside the tests that use them.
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

const FVector Points[] = {{0, 0, 0}, {1, 0, 0}, {10, -20, 30}, {-3.5, 7, 0.25}};

// Keep these scales uniform. A rotation between two non-uniform scales produces shear, which
// location, rotation and scale cannot hold, so the transform product would no longer match the
// matrix product. The determinant check also reads the X scale alone.
const FTransform Transforms[] = {
    FTransform::Identity,
    FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2)),
    FTransform(FRotator(30, -45, 60), FVector(-5, 7, 100), FVector(0.5)),
    FTransform(FRotator(-80, 170, -20), FVector(1, 2, 3), FVector(3)),
};
} // namespace

TEST(Transform, ScaleThenRotateThenTranslate)
{
    const FTransform Transform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 1, 1));
    // (1, 0, 0) scales to (2, 0, 0), yaw turns it to (0, 2, 0), and the translation gives (10, 2,
    // 0). Rotating before scaling would give (10, 1, 0), because the factor 2 acts on X only.
    EXPECT_TRUE(Transform.TransformPosition(FVector(1, 0, 0)).Equals(FVector(10, 2, 0), 1e-12));
    EXPECT_TRUE(Transform.TransformPositionNoScale(FVector(1, 0, 0)).Equals(FVector(10, 1, 0), 1e-12));
    // Vectors take scale and rotation but no translation, so the 10 along X does not appear.
    EXPECT_TRUE(Transform.TransformVector(FVector(1, 0, 0)).Equals(FVector(0, 2, 0), 1e-12));
    EXPECT_TRUE(Transform.InverseTransformPosition(FVector(10, 2, 0)).Equals(FVector(1, 0, 0), 1e-12));
    EXPECT_TRUE(Transform.InverseTransformVector(FVector(0, 2, 0)).Equals(FVector(1, 0, 0), 1e-12));
    // A zero scale axis cannot be undone and maps to 0 instead of infinity.
    const FTransform Flat(FQuat::Identity, FVector::ZeroVector, FVector(1, 1, 0));
    EXPECT_EQ(Flat.InverseTransformPosition(FVector(1, 2, 3)), FVector(1, 2, 0));
}

TEST(Transform, ChildTimesParentGivesWorld)
{
    const FTransform Child(FRotator(0, 0, 0), FVector(100, 0, 0));
    const FTransform Parent(FRotator(0, 90, 0), FVector(0, 0, 50), FVector(2));
    const FTransform World = Child * Parent;
    // The child origin (100, 0, 0) is doubled by the parent scale, turned to (0, 200, 0) by yaw 90
    // and lifted by 50.
    EXPECT_TRUE(World.GetLocation().Equals(FVector(0, 200, 50), 1e-9)) << Text(World.GetLocation());
    EXPECT_TRUE(World.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
    EXPECT_EQ(World.GetScale3D(), FVector(2));
    for (const FTransform& A : Transforms)
    {
        for (const FTransform& B : Transforms)
        {
            const FTransform Product = A * B;
            const FMatrix MatrixProduct = A.ToMatrixWithScale() * B.ToMatrixWithScale();
            for (const FVector& Point : Points)
            {
                // A acts first and B second. This nested result is the reference for both the
                // transform product and the matrix product.
                const FVector Expected = B.TransformPosition(A.TransformPosition(Point));
                EXPECT_TRUE(Product.TransformPosition(Point).Equals(Expected, 1e-9)) << Text(A) << " * " << Text(B);
                EXPECT_TRUE(MatrixProduct.TransformPosition(Point).Equals(Expected, 1e-9));
            }
        }
    }
}

TEST(Transform, InverseAndRelativeTransform)
{
    for (const FTransform& Transform : Transforms)
    {
        EXPECT_TRUE((Transform * Transform.Inverse()).Equals(FTransform::Identity, 1e-9)) << Text(Transform);
        for (const FVector& Point : Points)
        {
            EXPECT_TRUE(Transform.Inverse().TransformPosition(Transform.TransformPosition(Point)).Equals(Point, 1e-9));
        }
        for (const FTransform& Other : Transforms)
        {
            // The relative transform is Transform expressed in the space of Other, so placing it
            // under Other again must give Transform back. This includes the pairs where both are
            // the same entry.
            EXPECT_TRUE((Transform.GetRelativeTransform(Other) * Other).Equals(Transform, 1e-9)) << Text(Transform) << " in " << Text(Other);
        }
    }
    // Non-uniform scale: the inverse mapping of positions stays exact.
    const FTransform Stretched(FRotator(20, 40, 60), FVector(5, 6, 7), FVector(1, 2, 4));
    for (const FVector& Point : Points)
    {
        EXPECT_TRUE(Stretched.InverseTransformPosition(Stretched.TransformPosition(Point)).Equals(Point, 1e-9));
    }
    const FTransform Parent(FRotator(0, 30, 0), FVector(1, 1, 1), FVector(2, 3, 4));
    // Only the location is compared. With a non-uniform parent scale, shear can keep rotation and
    // scale from being restored, while the origin still maps back.
    EXPECT_TRUE((Stretched.GetRelativeTransform(Parent) * Parent).GetLocation().Equals(Stretched.GetLocation(), 1e-9));
}

TEST(Matrix, InverseDeterminantAndTranspose)
{
    for (const FTransform& Transform : Transforms)
    {
        const FMatrix Matrix = Transform.ToMatrixWithScale();
        EXPECT_TRUE((Matrix * Matrix.Inverse()).Equals(FMatrix::Identity, 1e-9));
        // A rotation has determinant 1 and translation does not contribute, so the product of the
        // three equal scales remains: 27 for scale 3, and 0.125 for scale 0.5.
        EXPECT_NEAR(Matrix.Determinant(), FMath::Pow(Transform.GetScale3D().X, 3), 1e-9);
        // Exact equality is possible because transposing moves elements without doing arithmetic
        // on them.
        EXPECT_TRUE(Matrix.GetTransposed().GetTransposed() == Matrix);
        EXPECT_TRUE(Matrix.GetOrigin().Equals(Transform.GetLocation()));
    }
    // The zero Y scale makes the determinant zero, so no inverse exists.
    const FMatrix Singular = FTransform(FQuat::Identity, FVector(1, 2, 3), FVector(1, 0, 1)).ToMatrixWithScale();
    FMatrix Untouched = FMatrix::Identity;
    // This cell is 0 in the identity, so the marker 5 reveals a failed TryInverse that wrote to
    // its output, even if it wrote the identity.
    Untouched.M[0][1] = 5;
    EXPECT_FALSE(Singular.TryInverse(Untouched));
    EXPECT_EQ(Untouched.M[0][1], 5);
    // Unlike TryInverse, Inverse has no way to report failure and returns the identity.
    EXPECT_TRUE(Singular.Inverse() == FMatrix::Identity);
    FMatrix InPlace = Transforms[2].ToMatrixWithScale();
    // Source and output are the same object, so the elements must be read before they are
    // overwritten. The assertion stops the test on failure, since the comparison below needs a
    // real inverse.
    ASSERT_TRUE(InPlace.TryInverse(InPlace));
    EXPECT_TRUE((Transforms[2].ToMatrixWithScale() * InPlace).Equals(FMatrix::Identity, 1e-9));
}

TEST(Matrix, LookAtAndPerspectiveMapToGlClipSpace)
{
    const FMatrix View = FMatrix::MakeLookAt(FVector(0, 0, 0), FVector(100, 0, 0), FVector::UpVector);
    // View space is X right, Y up, Z forward.
    EXPECT_TRUE(View.TransformPosition(FVector(100, 10, 20)).Equals(FVector(10, 20, 100), 1e-9));
    const FMatrix Moved = FMatrix::MakeLookAt(FVector(0, 0, 500), FVector(0, 100, 500), FVector::UpVector);
    // Looking along +Y with Z up, right is -X. The offset from the eye is (-30, 200, 10), which
    // reads as 30 right, 10 up and 200 ahead.
    EXPECT_TRUE(Moved.TransformPosition(FVector(-30, 200, 510)).Equals(FVector(30, 10, 200), 1e-9));

    const double Near = 10;
    const double Far = 1000;
    const double Aspect = 16.0 / 9.0;
    const FMatrix Projection = FMatrix::MakePerspective(90, Aspect, Near, Far);
    struct FCase
    {
        FVector ViewPoint, Ndc;
    };
    // With a 90 degree horizontal view the right edge lies at x = depth, the top edge at y = depth / aspect.
    // An expected NDC Z of 0 means the depth of that case is not checked.
    const FCase Cases[] = {{{0, 0, Near}, {0, 0, -1}},
                           {{0, 0, Far}, {0, 0, 1}},
                           {{200, 0, 200}, {1, 0, 0}},
                           {{0, 200 / Aspect, 200}, {0, 1, 0}},
                           {{-50, -50 / Aspect, 50}, {-1, -1, 0}}};
    for (const FCase& Case : Cases)
    {
        const FVector4 Clip = Projection.TransformFVector4(FVector4(Case.ViewPoint, 1));
        // Clip W carries the view depth, and Project divides by it. That division is what puts x =
        // 200 at depth 200 on the right edge, 1.
        EXPECT_NEAR(Clip.W, Case.ViewPoint.Z, 1e-9);
        const FVector Ndc = Clip.Project();
        EXPECT_NEAR(Ndc.X, Case.Ndc.X, 1e-9) << Text(Case.ViewPoint);
        EXPECT_NEAR(Ndc.Y, Case.Ndc.Y, 1e-9) << Text(Case.ViewPoint);
        if (Case.Ndc.Z != 0) { EXPECT_NEAR(Ndc.Z, Case.Ndc.Z, 1e-9) << Text(Case.ViewPoint); }
    }
    const FMatrix Ortho = FMatrix::MakeOrthographic(200, 100, Near, Far);
    // Width 200 and height 100 reach 100 and 50 either side of the centre, so this point is the
    // lower right corner on the far plane. There is no division by depth, so TransformPosition is
    // enough.
    EXPECT_TRUE(Ortho.TransformPosition(FVector(100, -50, Far)).Equals(FVector(1, -1, 1), 1e-9));
    EXPECT_TRUE(Ortho.TransformPosition(FVector(0, 0, Near)).Equals(FVector(0, 0, -1), 1e-9));
}
