/*
 * Checks the results of world queries: line traces, sphere, box and capsule sweeps,
 * single-component traces and overlaps. Scenes are built from boxes and a ramp at round positions,
 * so that expected contact points follow from simple sums. The tests cover which components stop a
 * query, how responses, object types, ignored actors and collision switches affect that, and what
 * the hit record then holds. Precision far from the origin and the difference between simple and
 * complex collision are checked too.
 */
#include "PhysicsTestScene.h"

#include "World/ProceduralMeshComponent.h"
#include "World/SphereComponent.h"

#include <gtest/gtest.h>

namespace
{
const FVector Down(0, 0, -1);

// A trace along +X from the origin towards two walls: one at X 200 (faces at 190) and one at X 400.
struct FTwoWalls
{
    // Must come before Near and Far, which are spawned into it while the members are initialised
    // in order.
    FPhysicsTestScene Scene;
    UBoxComponent* Near = Scene.SpawnBox(FVector(200, 0, 0), FVector(10, 100, 100));
    UBoxComponent* Far = Scene.SpawnBox(FVector(400, 0, 0), FVector(10, 100, 100));

    bool Trace(FHitResult& Hit, const FCollisionQueryParams& Params = FCollisionQueryParams()) const
    {
        return Scene.GetWorld()->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, Params);
    }
};
} // namespace

TEST(PhysicsTrace, FirstBlockingHitCarriesTheWholeRecord)
{
    FTwoWalls Walls;
    FHitResult Hit;
    ASSERT_TRUE(Walls.Trace(Hit));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_NEAR(Hit.ImpactPoint.X, 190.0, 1e-6);
    // A line has no thickness, so Location and ImpactPoint coincide; in a sweep, Location is the
    // centre of the shape instead.
    EXPECT_NEAR(Hit.Location.X, 190.0, 1e-6);
    EXPECT_NEAR(Hit.Distance, 190.0, 1e-4);
    // Time is the fraction of the trace covered: 190 / 1000 = 0.19.
    EXPECT_NEAR(Hit.Time, 0.19, 1e-6);
    EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1, 0, 0), 1e-6));
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-6));
    EXPECT_EQ(Hit.TraceEnd, FVector(1000, 0, 0));
    EXPECT_EQ(Hit.GetComponent(), Walls.Near);
    EXPECT_EQ(Hit.GetActor(), Walls.Near->GetOwner());
}

TEST(PhysicsTrace, ResponsesAndIgnoredActorsDecideWhatStopsTheTrace)
{
    struct FCase
    {
        const char* Name;
        ECollisionResponse NearResponse;
        bool bIgnoreNearActor;
        bool bExpectNear;
    };
    const FCase Cases[] = {
        {"block", ECR_Block, false, true},
        {"overlap passes", ECR_Overlap, false, false},
        {"ignore passes", ECR_Ignore, false, false},
        {"ignored actor passes", ECR_Block, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FTwoWalls Walls;
        Walls.Near->SetCollisionResponseToChannel(ECC_Visibility, Case.NearResponse);
        FCollisionQueryParams Params(FName("Test"));
        if (Case.bIgnoreNearActor) Params.AddIgnoredActor(Walls.Near->GetOwner());
        FHitResult Hit;
        // The far wall blocks in every case, so the trace must succeed even when the near one lets
        // it pass; which wall was hit tells the cases apart.
        ASSERT_TRUE(Walls.Trace(Hit, Params));
        EXPECT_EQ(Hit.GetComponent(), Case.bExpectNear ? Walls.Near : Walls.Far);
    }
}

TEST(PhysicsTrace, MultiTraceListsTouchesBeforeTheBlock)
{
    FTwoWalls Walls;
    UBoxComponent* Touch = Walls.Scene.SpawnBox(FVector(100, 0, 0), FVector(10, 100, 100));
    UBoxComponent* Behind = Walls.Scene.SpawnBox(FVector(600, 0, 0), FVector(10, 100, 100));
    Touch->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
    Behind->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
    TArray<FHitResult> Hits;
    ASSERT_TRUE(Walls.Scene.GetWorld()->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
    // The trace ends at the near wall, the first that blocks. Neither the far wall at 400 nor the
    // overlapping box at 600 may be listed, although both lie on the line.
    ASSERT_EQ(Hits.Num(), 2);
    EXPECT_EQ(Hits[0].GetComponent(), Touch);
    EXPECT_FALSE(Hits[0].bBlockingHit);
    EXPECT_EQ(Hits[1].GetComponent(), Walls.Near);
    EXPECT_TRUE(Hits[1].bBlockingHit);
}

TEST(PhysicsTrace, ObjectTypeQueriesFindOnlyTheTypesAsked)
{
    FTwoWalls Walls;
    Walls.Near->SetCollisionObjectType(ECC_WorldDynamic);
    // With every response set to ignore, a channel trace would pass this wall. The query by object
    // type must still find it, because it selects by type and not by response.
    Walls.Near->SetCollisionResponseToAllChannels(ECR_Ignore);
    FHitResult Hit;
    const FVector End(1000, 0, 0);
    ASSERT_TRUE(Walls.Scene.GetWorld()->LineTraceSingleByObjectType(Hit, FVector::ZeroVector, End, FCollisionObjectQueryParams(ECC_WorldDynamic)));
    EXPECT_EQ(Hit.GetComponent(), Walls.Near);
    ASSERT_TRUE(Walls.Scene.GetWorld()->LineTraceSingleByObjectType(Hit, FVector::ZeroVector, End, FCollisionObjectQueryParams(ECC_WorldStatic)));
    // The near wall comes first on the line but is now of the dynamic type, so it is skipped in
    // favour of the far one, which kept the type from its profile.
    EXPECT_EQ(Hit.GetComponent(), Walls.Far);
}

TEST(PhysicsTrace, ComplexHitsTrianglesWhereSimpleHitsTheBounds)
{
    FPhysicsTestScene Scene;
    UStaticMeshComponent* Ramp = Scene.SpawnMesh(Scene.MakeRampMesh(), FVector(1000, 0, 0));
    const FVector Start(975, 0, 300);
    for (const bool bComplex : {false, true})
    {
        SCOPED_TRACE(bComplex ? "complex" : "simple");
        FHitResult Hit;
        ASSERT_TRUE(Scene.GetWorld()->LineTraceSingleByChannel(Hit, Start, Start + Down * 600, ECC_Visibility, FCollisionQueryParams(FName("Ramp"), bComplex)));
        EXPECT_EQ(Hit.GetComponent(), Ramp);
        // The ramp is 25 cm high 25 cm in from its low edge; its bounds box top is at 100.
        EXPECT_NEAR(Hit.ImpactPoint.Z, bComplex ? 25.0 : 100.0, 1e-6);
        // The ramp climbs 100 over a run of 100, a slope of 45 degrees, so its normal leans
        // towards -X by as much as it points up, about (-0.707, 0, 0.707).
        const FVector ExpectedNormal = bComplex ? FVector(-1, 0, 1).GetSafeNormal() : FVector(0, 0, 1);
        EXPECT_TRUE(Hit.ImpactNormal.Equals(ExpectedNormal, 1e-6)) << Hit.ImpactNormal.ToString().ToUtf8();
        // A face index names a triangle, so it is expected for the complex hit and must stay
        // INDEX_NONE for the bounds box.
        EXPECT_EQ(Hit.FaceIndex != INDEX_NONE, bComplex);
    }
}

TEST(PhysicsTrace, StaysExactTenKilometresFromTheOrigin)
{
    FPhysicsTestScene Scene;
    // At a coordinate of 1,000,000 neighbouring single-precision values are 0.0625 apart, so the
    // 1e-6 tolerances below hold only if positions keep double precision throughout.
    const FVector Far(1000000.0, -1000000.0, 1000000.0);
    Scene.SpawnBox(Far, FVector(50, 50, 50));
    // Offset by 500 in Y, the ramp covers Y 450 to 550 from Far and stays clear of the first
    // trace, which crosses the box at about 12.
    UStaticMeshComponent* Ramp = Scene.SpawnMesh(Scene.MakeRampMesh(), Far + FVector(0, 500, 0));
    FHitResult Hit;
    ASSERT_TRUE(Scene.GetWorld()->LineTraceSingleByChannel(Hit, Far + FVector(-500.0, 12.345678, 0.000321), Far + FVector(500, 12.345678, 0.000321), ECC_Visibility));
    EXPECT_NEAR(Hit.ImpactPoint.X - Far.X, -50.0, 1e-6);
    EXPECT_NEAR(Hit.ImpactPoint.Y - Far.Y, 12.345678, 1e-6);
    EXPECT_NEAR(Hit.Distance, 450.0, 1e-3);

    // The ramp's low edge is at X -50, so X -12.5 is 37.5 further in, and the 1:1 slope makes the
    // surface 37.5 high there.
    const FVector Above = Far + FVector(-12.5, 500.0, 400.0);
    ASSERT_TRUE(Scene.GetWorld()->LineTraceSingleByChannel(Hit, Above, Above + Down * 1000, ECC_Visibility, FCollisionQueryParams(FName("Far"), true)));
    EXPECT_EQ(Hit.GetComponent(), Ramp);
    EXPECT_NEAR(Hit.ImpactPoint.Z - Far.Z, 37.5, 1e-6);
}

TEST(PhysicsTrace, SweepsReportFirstContactOrStartPenetration)
{
    FPhysicsTestScene Scene;
    Scene.SpawnBox(FVector(200, 0, 0), FVector(10, 100, 100));
    struct FCase
    {
        const char* Name;
        FCollisionShape Shape;
        FVector Start;
        bool bStartPenetrating;
        double ExpectedX; // centre of the shape where it stops
    };
    // A shape stops with its centre its own half width short of the face at 190: 190 - 20 = 170,
    // 190 - 30 = 160, and 190 - 25 = 165 for the capsule, which stands upright and meets the wall
    // with its radius. The last sphere starts at 185 and reaches 205, already inside, so it stays
    // at its start.
    const FCase Cases[] = {
        {"sphere", FCollisionShape::MakeSphere(20), FVector(0, 0, 0), false, 170.0},
        {"box", FCollisionShape::MakeBox(FVector(30, 30, 30)), FVector(0, 0, 0), false, 160.0},
        {"capsule", FCollisionShape::MakeCapsule(25, 60), FVector(0, 0, 0), false, 165.0},
        {"sphere starting inside", FCollisionShape::MakeSphere(20), FVector(185, 0, 0), true, 185.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHitResult Hit;
        ASSERT_TRUE(Scene.GetWorld()->SweepSingleByChannel(Hit, Case.Start, FVector(1000, 0, 0), FQuat::Identity, ECC_Visibility, Case.Shape));
        EXPECT_EQ(Hit.bStartPenetrating, Case.bStartPenetrating);
        EXPECT_NEAR(Hit.Location.X, Case.ExpectedX, 0.01);
        if (Case.bStartPenetrating)
        {
            EXPECT_EQ(Hit.Time, 0.0f);
            EXPECT_GT(Hit.PenetrationDepth, 0.0f);
            // The sweep still returns true for a shape that starts inside, so callers need this
            // check to tell a real first contact from an initial penetration.
            EXPECT_FALSE(Hit.IsValidBlockingHit());
        }
        else
        {
            EXPECT_NEAR(Hit.ImpactPoint.X, 190.0, 0.01);
            EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1, 0, 0), 1e-3));
        }
    }
}

TEST(PhysicsTrace, ComponentTraceRespectsOnlyThatComponentsSwitch)
{
    FPhysicsTestScene Scene;
    UBoxComponent* Target = Scene.SpawnBox(FVector(200, 0, 0), FVector(10, 100, 100));
    // This box stands in front of the target and blocks, yet a trace against one component must
    // not see it. The target's own ignored channels must not matter either.
    Scene.SpawnBox(FVector(100, 0, 0), FVector(10, 100, 100));
    Target->SetCollisionResponseToAllChannels(ECR_Ignore);
    FHitResult Hit;
    const FCollisionQueryParams Params(FName("One"));
    ASSERT_TRUE(Target->LineTraceComponent(Hit, FVector::ZeroVector, FVector(1000, 0, 0), Params));
    EXPECT_NEAR(Hit.ImpactPoint.X, 190.0, 1e-6);
    EXPECT_EQ(Hit.GetComponent(), Target);

    Target->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Target->LineTraceComponent(Hit, FVector::ZeroVector, FVector(1000, 0, 0), Params));
    // Turns the component's own switch back on first, so that the miss below can come only from
    // the actor's switch.
    Target->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Target->GetOwner()->SetActorEnableCollision(false);
    EXPECT_FALSE(Target->LineTraceComponent(Hit, FVector::ZeroVector, FVector(1000, 0, 0), Params));
}

TEST(PhysicsTrace, OverlapsFindTouchingAndBlockingComponents)
{
    FPhysicsTestScene Scene;
    UBoxComponent* Blocker = Scene.SpawnBox(FVector(0, 0, 0), FVector(50, 50, 50));
    UBoxComponent* Toucher = Scene.SpawnBox(FVector(90, 0, 0), FVector(20, 20, 20));
    Toucher->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
    Scene.SpawnBox(FVector(300, 0, 0), FVector(20, 20, 20));
    TArray<FOverlapResult> Overlaps;
    // The sphere covers X 40 to 80. It reaches 10 into the blocker, which ends at 50, and 10 into
    // the other box, which starts at 70; the box at 300 is out of reach. The call returns true
    // because one of the two blocks.
    EXPECT_TRUE(Scene.GetWorld()->OverlapMultiByChannel(Overlaps, FVector(60, 0, 0), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(20)));
    ASSERT_EQ(Overlaps.Num(), 2);
    for (const FOverlapResult& Overlap : Overlaps) EXPECT_EQ(Overlap.bBlockingHit, Overlap.GetComponent() == Blocker);
    // A sphere at X 200 covers 180 to 220, in the empty space between the boxes that end at 110
    // and start at 280.
    EXPECT_FALSE(Scene.GetWorld()->OverlapAnyTestByChannel(FVector(200, 0, 0), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(20)));
    // A sphere exactly touching a face does not overlap it.
    EXPECT_FALSE(Scene.GetWorld()->OverlapBlockingTestByChannel(FVector(0, 0, 70), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(20)));
}
