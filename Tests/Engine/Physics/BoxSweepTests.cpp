// Spheres and capsules swept against boxes: first contacts against faces, edges and corners of plain, turned and
// tilted boxes, with the exact geometric answer; and the starts beside a box that must not count as overlaps.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Bullet's iterative cast stops within a millimetre of contact; the closed forms are exact.
constexpr double Tolerance = 2e-3;

// Location is the centre of the swept shape when it touches, ImpactPoint lies on the box, and
// ImpactNormal points from the box towards the shape.
struct FSweepCase
{
    const char* Name;
    FCollisionShape Shape;
    FQuat Rotation;
    FVector Start;
    FVector End;
    FVector Location;
    FVector ImpactPoint;
    FVector ImpactNormal;
};

// A box of half size 50 at the origin, turned by Rotation.
struct FBoxScene
{
    // Must stay declared before Box: members are initialised in this order, and Box is spawned
    // from Scene.
    FPhysicsTestScene Scene;
    UBoxComponent* Box;

    explicit FBoxScene(const FRotator& Rotation = FRotator::ZeroRotator)
        : Box(Scene.SpawnWithRoot<UBoxComponent>(FVector::ZeroVector, FName("BlockAll"), Rotation))
    {
        Box->SetBoxExtent(FVector(50, 50, 50));
    }

    bool Sweep(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End, FHitResult& Hit) const
    {
        return Scene.GetWorld()->SweepSingleByChannel(Hit, Start, End, Rotation, ECC_Visibility, Shape);
    }
};

// A failed ASSERT leaves only this function, so the remaining cases in the caller still run.
void ExpectContact(const FBoxScene& Scene, const FSweepCase& Case)
{
    SCOPED_TRACE(Case.Name);
    FHitResult Hit;
    ASSERT_TRUE(Scene.Sweep(Case.Shape, Case.Rotation, Case.Start, Case.End, Hit));
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_TRUE(Hit.Location.Equals(Case.Location, Tolerance)) << Hit.Location.ToString().ToUtf8();
    EXPECT_TRUE(Hit.ImpactPoint.Equals(Case.ImpactPoint, Tolerance)) << Hit.ImpactPoint.ToString().ToUtf8();
    EXPECT_TRUE(Hit.ImpactNormal.Equals(Case.ImpactNormal, Tolerance)) << Hit.ImpactNormal.ToString().ToUtf8();
    // Time is the share of the path covered. The sphere falling from 100 towards -100 touches at
    // 60, so it has gone 40 of 200 and Time is 0.2.
    EXPECT_NEAR(Hit.Time, (Case.Location - Case.Start).Size() / (Case.End - Case.Start).Size(), 1e-4);
}

const FCollisionShape Ball = FCollisionShape::MakeSphere(10);
// Radius 20, core from 40 below the centre to 40 above.
const FCollisionShape Pill = FCollisionShape::MakeCapsule(20, 60);
// Heights left over once the sideways offset is taken from the radius. A ball of radius 10 set 5
// past an edge sits sqrt(100 - 25) above it, and set 5 past a corner both ways, sqrt(100 - 50). A
// capsule of radius 20 set 10 past an edge gives sqrt(400 - 100). Dividing by the radius turns the
// same number into a part of the unit normal.
const double Root75 = std::sqrt(75.0), Root50 = std::sqrt(50.0), Root300 = std::sqrt(300.0);
} // namespace

TEST(PhysicsBoxSweep, SpheresAndCapsulesMeetFacesEdgesAndCorners)
{
    const FBoxScene Scene;
    const FQuat Upright = FQuat::Identity;
    const FQuat Tilted = FRotator(45, 0, 0).Quaternion();
    // The lower end of the capsule's core, relative to its centre. Its Z is about -28.28, and
    // contact comes when that end is 20 above the top at 50, so the centre stops at 70 + 28.28 =
    // 98.28.
    const FVector LowerEnd = Tilted.RotateVector(FVector(0, 0, -40));
    // Slanted paths follow from the share covered. The sphere moving from X -100 to 100 touches at
    // -60, a share of 0.2, so Y is -30 + 0.2 * 60 = -18. The capsule moving down and across
    // touches at Z 110, a share of 0.45, so X is 20 - 0.45 * 40 = 2.
    const FSweepCase Cases[] = {
        {"sphere onto the top", Ball, Upright, FVector(0, 0, 100), FVector(0, 0, -100), FVector(0, 0, 60), FVector(0, 0, 50), FVector(0, 0, 1)},
        {"sphere onto an edge", Ball, Upright, FVector(55, 0, 100), FVector(55, 0, -100), FVector(55, 0, 50 + Root75), FVector(50, 0, 50),
         FVector(0.5, 0, Root75 / 10)},
        {"sphere onto a corner", Ball, Upright, FVector(55, 55, 100), FVector(55, 55, -100), FVector(55, 55, 50 + Root50), FVector(50, 50, 50),
         FVector(0.5, 0.5, Root50 / 10)},
        {"sphere slanting into a side", Ball, Upright, FVector(-100, -30, 20), FVector(100, 30, 20), FVector(-60, -18, 20), FVector(-50, -18, 20),
         FVector(-1, 0, 0)},
        {"capsule across into a side", Pill, Upright, FVector(-200, 0, 0), FVector(0, 0, 0), FVector(-70, 0, 0), FVector(-50, 0, 0), FVector(-1, 0, 0)},
        {"capsule across, its bottom over the top edge", Pill, Upright, FVector(-200, 0, 100), FVector(0, 0, 100), FVector(-50 - Root300, 0, 100),
         FVector(-50, 0, 50), FVector(-Root300 / 20, 0, 0.5)},
        {"capsule down its axis onto the top", Pill, Upright, FVector(0, 0, 200), FVector(0, 0, 0), FVector(0, 0, 110), FVector(0, 0, 50), FVector(0, 0, 1)},
        {"capsule down its axis onto an edge", Pill, Upright, FVector(60, 0, 200), FVector(60, 0, 0), FVector(60, 0, 90 + Root300), FVector(50, 0, 50),
         FVector(0.5, 0, Root300 / 20)},
        {"capsule turned about its axis", Pill, FRotator(0, 30, 0).Quaternion(), FVector(0, 0, 200), FVector(0, 0, 0), FVector(0, 0, 110), FVector(0, 0, 50),
         FVector(0, 0, 1)},
        {"capsule lying along a box axis, its end over an edge", Pill, FRotator(90, 0, 0).Quaternion(), FVector(100, 0, 200), FVector(100, 0, 0),
         FVector(100, 0, 50 + Root300), FVector(50, 0, 50), FVector(0.5, 0, Root300 / 20)},
        // Neither along nor across the capsule's axis, or tilted against the box: the general cast answers.
        {"capsule moving down and across", Pill, Upright, FVector(20, 0, 200), FVector(-20, 0, 0), FVector(2, 0, 110), FVector(2, 0, 50), FVector(0, 0, 1)},
        {"capsule tilted, its lower end onto the top", Pill, Tilted, FVector(0, 0, 200), FVector(0, 0, 0), FVector(0, 0, 70 - LowerEnd.Z),
         FVector(LowerEnd.X, LowerEnd.Y, 50), FVector(0, 0, 1)},
    };
    for (const FSweepCase& Case : Cases) ExpectContact(Scene, Case);
}

TEST(PhysicsBoxSweep, TurnedAndTiltedBoxesAreMetWhereTheyStand)
{
    {
        const FBoxScene Turned(FRotator(0, 45, 0));
        // Half the box's diagonal, about 70.71. Turned by 45 degrees, the box points a vertical
        // edge along -X, so the ball's centre stops at -80.71 and the capsule's at -90.71.
        const double Corner = 50 * std::sqrt(2.0);
        ExpectContact(Turned, {"sphere into a turned box's edge", Ball, FQuat::Identity, FVector(-200, 0, 0), FVector(0, 0, 0),
                               FVector(-Corner - 10, 0, 0), FVector(-Corner, 0, 0), FVector(-1, 0, 0)});
        ExpectContact(Turned, {"capsule into a turned box's edge", Pill, FQuat::Identity, FVector(-200, 0, 0), FVector(0, 0, 0),
                               FVector(-Corner - 20, 0, 0), FVector(-Corner, 0, 0), FVector(-1, 0, 0)});
    }
    const FRotator Tilt(30, 0, 0);
    const FBoxScene Tilted(Tilt);
    const FVector Up = Tilt.RotateVector(FVector(0, 0, 1));
    // Touching the top face means the centre lies 60 from the box's centre measured along Up: 50
    // for the box and 10 for the ball. The centre stays on the Z axis, so Z times Up.Z must be 60,
    // which gives about 69.28 for a tilt of 30 degrees.
    const FVector Centre(0, 0, 60 / Up.Z);
    ExpectContact(Tilted, {"sphere onto a tilted top", Ball, FQuat::Identity, FVector(0, 0, 200), FVector(0, 0, -200), Centre, Centre - Up * 10, Up});
}

TEST(PhysicsBoxSweep, ShapesPassingClearOfTheBoxMissIt)
{
    const FBoxScene Scene;
    struct FCase
    {
        const char* Name;
        FCollisionShape Shape;
        FVector Start;
        FVector End;
    };
    // Each path clears the box by a small margin. The capsule's lowest point is 111 - 60 = 51 over
    // a top at 50. Beside the corner the ball's centre is 7.1 away on both axes, about 10.04 in
    // all, just more than its radius. The ball that stops at 61 ends with its underside at 51.
    const FCase Cases[] = {
        {"capsule gliding a centimetre over the top", Pill, FVector(-200, 0, 111), FVector(200, 0, 111)},
        {"sphere passing half a centimetre beside an edge", Ball, FVector(60.5, -200, 0), FVector(60.5, 200, 0)},
        {"sphere passing beside a corner", Ball, FVector(57.1, 57.1, 200), FVector(57.1, 57.1, -200)},
        {"sphere stopping short of the top", Ball, FVector(0, 0, 200), FVector(0, 0, 61)},
        {"capsule moving away", Pill, FVector(-80, 0, 0), FVector(-200, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHitResult Hit;
        EXPECT_FALSE(Scene.Sweep(Case.Shape, FQuat::Identity, Case.Start, Case.End, Hit));
    }
}

// A capsule turned about its axis has a box around it wider than itself, so its box overlaps a wall it stands
// clear of: only real overlaps may count.
TEST(PhysicsBoxSweep, OnlyRealOverlapsStartPenetrating)
{
    const FBoxScene Scene;
    const FQuat Turned = FRotator(0, 45, 0).Quaternion();
    FHitResult Hit;
    // The wall is at X -50 and the capsule's radius is 20, so a centre at -70.5 leaves a gap of
    // 0.5 for the whole slide.
    EXPECT_FALSE(Scene.Sweep(Pill, Turned, FVector(-70.5, 0, 0), FVector(-70.5, 100, 0), Hit)) << "a capsule beside the wall slides along it";
    // The same start heading inwards must travel that last 0.5 and report an ordinary contact, so
    // the start was neither ignored nor taken for an overlap.
    ASSERT_TRUE(Scene.Sweep(Pill, Turned, FVector(-70.5, 0, 0), FVector(0, 0, 0), Hit));
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_NEAR(Hit.Location.X, -70.0, Tolerance);
    // The centre is 15 from the wall with a radius of 20, hence a depth of 5. The path leads out
    // of the box, yet the overlap at the start is still reported.
    ASSERT_TRUE(Scene.Sweep(Pill, Turned, FVector(-65, 0, 0), FVector(-200, 0, 0), Hit));
    EXPECT_TRUE(Hit.bStartPenetrating) << "a capsule 5 cm inside the wall overlaps it";
    EXPECT_NEAR(Hit.PenetrationDepth, 5.0, 0.05);
}
