// Spheres and capsules swept in closed form against spheres, upright capsules and boxes, held against Bullet's own
// iterative cast of the same pair: side by side, end onto end, grazing, moving away, starts touching the target,
// and the pairs left to Bullet (inside, tilted).
#include "ClosedFormSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Bullet's cast stops within about a millimetre of contact; the closed form is exact.
constexpr double DistanceTolerance = 0.01;
constexpr double NormalTolerance = 1e-3;

// A character's capsule (radius 34, half height 88), a smaller one and a ball.
const btCapsuleShapeZ Character(34, 2 * (88 - 34));
// Bullet takes the length of the straight part between the two cap centres and not the full
// height, so the radius comes off the half height first: 2 * (60 - 20) = 80.
const btCapsuleShapeZ Small(20, 2 * (60 - 20));
const btSphereShape Ball(15);
const btBoxShape Wall(btVector3(50, 50, 100));

using ClosedFormSweep::EResult;

// A Character placed at Z 88 stands with its lowest point at 0, because shapes are placed by their
// centres.
btTransform At(double X, double Y, double Z, const btQuaternion& Rotation = btQuaternion::getIdentity())
{
    return btTransform(Rotation, btVector3(X, Y, Z));
}

// Copies the contact out of Bullet's callback. bHit stays false when the cast reports nothing, and
// Point and Normal then mean nothing.
struct FClosest : btCollisionWorld::ConvexResultCallback
{
    btVector3 Point{0, 0, 0};
    btVector3 Normal{0, 0, 0};
    bool bHit = false;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
    {
        bHit = true;
        // Bullet passes on only contacts with a smaller fraction than this one, so storing it
        // keeps the nearest.
        m_closestHitFraction = Result.m_hitFraction;
        Point = Result.m_hitPointLocal;
        Normal = Result.m_hitNormalLocal;
        return Result.m_hitFraction;
    }
};

// Bullet's general cast of the same pair.
FClosest BulletCast(const btConvexShape& Query, const btTransform& From, const btVector3& Delta, const btCollisionShape& Target,
                    const btTransform& TargetTransform)
{
    btCollisionObject Object;
    // The setter takes a non-const pointer, while the cast itself only reads the shape. Object
    // lives on the stack and belongs to no world, as objectQuerySingle tests just the one target
    // handed to it.
    Object.setCollisionShape(const_cast<btCollisionShape*>(&Target));
    Object.setWorldTransform(TargetTransform);
    FClosest Result;
    // Keeps the start rotation, so Bullet moves the shape in a straight line without turning it,
    // the same motion the closed form describes.
    const btTransform To(From.getRotation(), From.getOrigin() + Delta);
    btCollisionWorld::objectQuerySingle(&Query, From, To, &Object, &Target, TargetTransform, Result, 0.0);
    return Result;
}

// Query and Target are references, so the shapes must outlive the case; the cases use the
// constants above. Both methods take the same inputs, which is what makes their answers
// comparable.
struct FCase
{
    const char* Name;
    const btConvexShape& Query;
    btTransform From;
    btVector3 Delta;
    const btCollisionShape& Target;
    btTransform TargetTransform;
    // Side by side the contact is a line; only its place across the axis is compared then.
    bool bContactIsAPoint;

    EResult ClosedForm(ClosedFormSweep::FHit& OutHit) const { return ClosedFormSweep::Sweep(Query, From, Delta, Target, TargetTransform, OutHit); }
    FClosest Bullet() const { return BulletCast(Query, From, Delta, Target, TargetTransform); }
};
} // namespace

TEST(PhysicsCapsuleSweep, MeetsTargetsWhereBulletsCastDoes)
{
    // Half a turn about X swaps the capsule's ends but leaves its axis vertical, so the closed
    // form still has to answer for it.
    const btQuaternion Flipped(btVector3(1, 0, 0), SIMD_PI);
    // Two Characters touch when their cores are 68 apart, so a path 67.5 to the side still grazes.
    // In the case over the rounded top, the moving core ends at 230 - 54 = 176 and the standing
    // one at 88 + 54 = 142. That leaves 34 between them, less than 68, so the caps meet. Against
    // Small, the cores share heights 96 to 100, which makes the contact a short line and not a
    // point.
    const FCase Cases[] = {
        {"capsules side by side", Character, At(-200, 0, 88), btVector3(200, 0, 0), Character, At(0, 0, 88), false},
        {"capsules side by side, slanting in", Character, At(-200, -40, 88), btVector3(200, 60, 0), Character, At(0, 0, 88), false},
        {"capsule across into a lower, smaller one", Character, At(-200, 0, 150), btVector3(200, 0, 0), Small, At(0, 0, 60), false},
        {"capsule down onto another's top", Character, At(10, 0, 400), btVector3(0, 0, -300), Character, At(0, 0, 88), true},
        {"capsule down and across onto another's top", Character, At(-60, 0, 400), btVector3(60, 20, -300), Character, At(0, 0, 88), true},
        {"capsule across over another's rounded top", Character, At(-200, 0, 230), btVector3(300, 0, 0), Character, At(0, 0, 88), true},
        {"upside-down capsules side by side", Character, At(-200, 0, 88, Flipped), btVector3(200, 0, 0), Character, At(0, 0, 88), false},
        {"grazing another's side", Character, At(-200, 67.5, 88), btVector3(400, 0, 0), Character, At(0, 0, 88), false},
        {"ball into a capsule's side", Ball, At(-200, 10, 50), btVector3(200, 0, 0), Character, At(0, 0, 88), true},
        {"ball onto a capsule's top", Ball, At(5, 5, 400), btVector3(0, 0, -300), Character, At(0, 0, 88), true},
        {"capsule into a ball", Character, At(-200, 0, 0), btVector3(200, 0, 0), Ball, At(0, 0, 60), true},
        {"ball into a ball", Ball, At(-100, 3, 4), btVector3(100, 0, 0), Ball, At(0, 0, 0), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ClosedFormSweep::FHit Hit;
        // Unhandled fails here as well as Miss: these pairs must be answered by the closed form
        // itself.
        ASSERT_EQ(Case.ClosedForm(Hit), EResult::Hit);
        const FClosest Bullet = Case.Bullet();
        ASSERT_TRUE(Bullet.bHit);
        // Fractions are scaled by the path length, so the tolerance is a distance and means the
        // same for short and long sweeps.
        EXPECT_NEAR(Hit.Time * Case.Delta.length(), Bullet.m_closestHitFraction * Case.Delta.length(), DistanceTolerance);
        EXPECT_NEAR(Hit.Normal.dot(Bullet.Normal.normalized()), 1.0, NormalTolerance) << Hit.Normal.x() << " " << Hit.Normal.y() << " " << Hit.Normal.z();
        const btVector3 Gap = Hit.Point - Bullet.Point;
        EXPECT_NEAR(Gap.x(), 0.0, DistanceTolerance);
        EXPECT_NEAR(Gap.y(), 0.0, DistanceTolerance);
        // Along a line contact any height is a right answer, and the two methods may choose
        // different ones.
        if (Case.bContactIsAPoint) EXPECT_NEAR(Gap.z(), 0.0, DistanceTolerance);
    }
}

TEST(PhysicsCapsuleSweep, PassesClearWhereBulletsCastFindsNothing)
{
    // Near misses against a combined radius of 68: 68.5 to the side, and over the top a core gap
    // of (265 - 54) - (88 + 54) = 69. The sweep that stops short ends 80 away, still 12 clear. The
    // balls pass 31 apart with radii adding up to 30.
    const FCase Cases[] = {
        {"passing half a centimetre beside", Character, At(-200, 68.5, 88), btVector3(400, 0, 0), Character, At(0, 0, 88), false},
        {"passing over the top", Character, At(-200, 0, 265), btVector3(400, 0, 0), Character, At(0, 0, 88), false},
        {"moving away", Character, At(-80, 0, 88), btVector3(-200, 0, 0), Character, At(0, 0, 88), false},
        {"stopping short", Character, At(-200, 0, 88), btVector3(120, 0, 0), Character, At(0, 0, 88), false},
        {"ball passing a ball", Ball, At(-100, 31, 0), btVector3(200, 0, 0), Ball, At(0, 0, 0), false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ClosedFormSweep::FHit Hit;
        // Miss is a definite answer, unlike Unhandled, which would leave the pair to Bullet.
        EXPECT_EQ(Case.ClosedForm(Hit), EResult::Miss);
        EXPECT_FALSE(Case.Bullet().bHit);
    }
}

// Touching (within 0.002 of the target): sliding along or leaving is free, heading in is blocked at once, where
// Bullet's cast finds its contact too.
TEST(PhysicsCapsuleSweep, TouchingStartsSlideAlongAndStopAtOnceHeadingIn)
{
    struct FTouchCase
    {
        const char* Name;
        btTransform From;
        btVector3 Delta;
        const btCollisionShape& Target;
        btTransform TargetTransform;
        bool bBlocked;
    };
    // Contact lies at X -68 for the capsule and at -84 for the wall, which is 50 plus the radius
    // of 34. Starts such as -68.001 and -84.0015 are therefore a thousandth or so outside, and
    // -67.9995 and -83.9995 half a thousandth inside. Even those slight overlaps must give a hit
    // and not be handed over as Unhandled. The edge case starts level with the wall's side at Y
    // -50 and moves towards its middle.
    const FTouchCase Cases[] = {
        {"beside a capsule, along it", At(-68.001, 0, 88), btVector3(0, 100, 0), Character, At(0, 0, 88), false},
        {"beside a capsule, down its side", At(-68.001, 0, 88), btVector3(0, 0, -40), Character, At(0, 0, 88), false},
        {"beside a capsule, away", At(-68.001, 0, 88), btVector3(-100, 30, 0), Character, At(0, 0, 88), false},
        {"beside a capsule, into it", At(-68.001, 0, 88), btVector3(100, 0, 0), Character, At(0, 0, 88), true},
        {"beside a capsule, slanting into it", At(-68.0015, 0, 88), btVector3(10, 30, 0), Character, At(0, 0, 88), true},
        {"a hair inside a capsule, into it", At(-67.9995, 0, 88), btVector3(100, 0, 0), Character, At(0, 0, 88), true},
        {"against a wall, along it", At(-84.0015, 0, 88), btVector3(0, 100, 0), Wall, At(0, 0, 100), false},
        {"against a wall, down it", At(-84.0015, 0, 150), btVector3(0, 0, -40), Wall, At(0, 0, 100), false},
        {"against a wall, into it", At(-84.0015, 0, 88), btVector3(100, 0, 0), Wall, At(0, 0, 100), true},
        {"against a wall's edge, slanting into it", At(-84.0015, -50, 88), btVector3(10, 30, 0), Wall, At(0, 0, 100), true},
        {"a hair inside a wall, into it", At(-83.9995, 0, 88), btVector3(100, 0, 0), Wall, At(0, 0, 100), true},
    };
    for (const FTouchCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ClosedFormSweep::FHit Hit;
        const EResult Result = ClosedFormSweep::Sweep(Character, Case.From, Case.Delta, Case.Target, Case.TargetTransform, Hit);
        // Free moves are checked against the closed form alone; Bullet's answer for them is not
        // compared.
        if (!Case.bBlocked)
        {
            EXPECT_EQ(Result, EResult::Miss);
            continue;
        }
        ASSERT_EQ(Result, EResult::Hit);
        // Stopping at once means within the tolerance and not at exactly zero. Slanting into the
        // wall from 0.0015 away with a move of (10, 30) covers about 0.0047 of path before the gap
        // closes.
        EXPECT_LT(Hit.Time * Case.Delta.length(), DistanceTolerance);
        const FClosest Bullet = BulletCast(Character, Case.From, Case.Delta, Case.Target, Case.TargetTransform);
        ASSERT_TRUE(Bullet.bHit);
        EXPECT_LT(Bullet.m_closestHitFraction * Case.Delta.length(), DistanceTolerance);
        EXPECT_NEAR(Hit.Normal.dot(Bullet.Normal.normalized()), 1.0, NormalTolerance);
    }
}

TEST(PhysicsCapsuleSweep, OverlappingAndTiltedPairsAreLeftToBullet)
{
    // The angle is in radians, about 17 degrees, so the capsule's axis is clearly no longer
    // vertical.
    const btQuaternion Tilted(btVector3(1, 0, 0), 0.3);
    ClosedFormSweep::FHit Hit;
    // The centres are 50 apart where 68 would be touching, an overlap of 18, far beyond the slight
    // ones that still count as touching.
    EXPECT_EQ(ClosedFormSweep::Sweep(Character, At(-50, 0, 88), btVector3(100, 0, 0), Character, At(0, 0, 88), Hit), EResult::Unhandled) << "inside";
    EXPECT_EQ(ClosedFormSweep::Sweep(Character, At(-200, 0, 88, Tilted), btVector3(200, 0, 0), Character, At(0, 0, 88), Hit), EResult::Unhandled)
        << "tilted";
}

TEST(PhysicsCapsuleSweep, GapIsTheDistanceBetweenTheSurfaces)
{
    struct FGapCase
    {
        const char* Name;
        const btConvexShape& Query;
        btTransform Transform;
        const btCollisionShape& Target;
        btTransform TargetTransform;
        double Gap;
    };
    // Gap is the distance between the cores less both radii, and negative when the shapes overlap.
    // End over end, the centres are 186 apart; taking off 54 for each half core leaves 78, and
    // less 68 that is 10. In the case apart across, the core ends are level, so only the sideways
    // distance counts: 30 and 40 give 50, and 50 - 68 = -18.
    const FGapCase Cases[] = {
        {"side by side", Character, At(-100, 0, 88), Character, At(0, 0, 88), 100 - 68},
        {"side by side, touching", Character, At(-68, 0, 88), Character, At(0, 0, 88), 0},
        {"overlapping by 5", Character, At(-63, 0, 88), Character, At(0, 0, 88), -5},
        {"end over end", Character, At(0, 0, 88 + 176 + 10), Character, At(0, 0, 88), 10},
        {"end over end, apart across", Character, At(30, 40, 88 + 108), Character, At(0, 0, 88), 50 - 68},
        {"ball beside a ball", Ball, At(0, 40, 0), Ball, At(0, 0, 0), 10},
    };
    for (const FGapCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const std::optional<double> Gap = ClosedFormSweep::Gap(Case.Query, Case.Transform, Case.Target, Case.TargetTransform);
        // Must come before the value is read, as dereferencing an empty optional is undefined.
        ASSERT_TRUE(Gap.has_value());
        EXPECT_NEAR(*Gap, Case.Gap, 1e-9);
    }
    // An empty result is kept apart from a gap of zero, so a caller cannot mistake a pair without
    // an answer for one that touches.
    EXPECT_FALSE(ClosedFormSweep::Gap(Character, At(0, 0, 0, btQuaternion(btVector3(1, 0, 0), 0.3)), Character, At(100, 0, 0)).has_value())
        << "tilted pairs have no closed form";
}
