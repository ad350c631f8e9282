/*
 * Checks how swept actor moves behave against a wall: where they stop, which hit events they
 * raise, and when they pass freely. Most of the tests share a fixture that holds a sphere and a
 * wall and records the hit events of both in the order they arrive. The others of the checks
 * concern starting positions that already touch or overlap the wall, where the direction of the
 * move decides whether it is blocked. Such positions are set with an unswept move, which the wall
 * cannot stop.
 */
#include "PhysicsTestScene.h"

#include "World/CapsuleComponent.h"
#include "World/SphereComponent.h"

#include <gtest/gtest.h>

namespace
{
struct FRecordedHit
{
    UPrimitiveComponent* Self = nullptr;
    AActor* OtherActor = nullptr;
    FVector ImpactNormal = FVector::ZeroVector;
};

// A sphere of radius 20 at the origin and a wall whose face is at X 190.
struct FMoveScene
{
    // Must be declared before Mover and Wall, whose initialisers spawn into it; members are
    // initialised in order of declaration.
    FPhysicsTestScene Scene;
    USphereComponent* Mover = Scene.SpawnWithRoot<USphereComponent>(FVector::ZeroVector, FName("BlockAllDynamic"));
    UBoxComponent* Wall = Scene.SpawnBox(FVector(200, 0, 0), FVector(10, 100, 100));
    TArray<FRecordedHit> Hits;

    FMoveScene()
    {
        Mover->SetSphereRadius(20);
        // Both sides subscribe to the same list, so one blocked move shows up as two records. The
        // lambda captures this, so the fixture must stay at the same address while its components
        // can still report hits.
        for (UPrimitiveComponent* Each : {static_cast<UPrimitiveComponent*>(Mover), static_cast<UPrimitiveComponent*>(Wall)})
            Each->OnComponentHit.AddLambda([this](UPrimitiveComponent* Self, AActor* Other, UPrimitiveComponent*, FVector, const FHitResult& Hit) {
                Hits.Add({Self, Other, Hit.ImpactNormal});
            });
    }
    AActor* MoverActor() const { return Mover->GetOwner(); }
};
} // namespace

TEST(PhysicsSweptMove, StopsAtTheWallAndTellsBothSides)
{
    FMoveScene Scene;
    FHitResult Hit;
    Scene.MoverActor()->SetActorLocation(FVector(500, 0, 0), true, &Hit);
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_NEAR(Scene.MoverActor()->GetActorLocation().X, 170.0, 0.05);
    // The sphere's centre would touch the wall at 190 - 20 = 170. The strict comparison requires
    // the move to end slightly short of contact, not on or past it.
    EXPECT_LT(Scene.MoverActor()->GetActorLocation().X, 170.0);
    EXPECT_EQ(Hit.GetComponent(), Scene.Wall);
    ASSERT_EQ(Scene.Hits.Num(), 2);
    // The order is part of the check: the mover is told first, then the wall, each with the
    // other's actor. The normal points from the wall back towards the mover.
    EXPECT_EQ(Scene.Hits[0].Self, Scene.Mover);
    EXPECT_EQ(Scene.Hits[0].OtherActor, Scene.Wall->GetOwner());
    EXPECT_TRUE(Scene.Hits[0].ImpactNormal.Equals(FVector(-1, 0, 0), 1e-3));
    EXPECT_EQ(Scene.Hits[1].Self, Scene.Wall);
    EXPECT_EQ(Scene.Hits[1].OtherActor, Scene.MoverActor());
}

TEST(PhysicsSweptMove, WhatDoesNotBlockBothWaysLetsTheMoveThrough)
{
    struct FCase
    {
        const char* Name;
        bool bSweep;
        ECollisionResponse WallToMover;
        bool bIgnoreWallActor;
        double ExpectedX;
    };
    const FCase Cases[] = {
        {"no sweep", false, ECR_Block, false, 500.0},
        {"wall overlaps the mover's type", true, ECR_Overlap, false, 500.0},
        {"wall actor ignored when moving", true, ECR_Block, true, 500.0},
        {"blocking sweep", true, ECR_Block, false, 170.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FMoveScene Scene;
        // Changes just the wall's side, leaving the mover's own responses alone, so the overlap
        // case shows that both sides must block for the move to stop.
        Scene.Wall->SetCollisionResponseToChannel(Scene.Mover->GetCollisionObjectType(), Case.WallToMover);
        Scene.Mover->IgnoreActorWhenMoving(Scene.Wall->GetOwner(), Case.bIgnoreWallActor);
        Scene.MoverActor()->SetActorLocation(FVector(500, 0, 0), Case.bSweep);
        EXPECT_NEAR(Scene.MoverActor()->GetActorLocation().X, Case.ExpectedX, 0.05);
        // An expected X of 500 marks the cases that pass through, and those must raise no hit
        // event on either side.
        EXPECT_EQ(Scene.Hits.IsEmpty(), Case.ExpectedX == 500.0);
    }
}

TEST(PhysicsSweptMove, LeavingAnOverlapIsFreeButGoingDeeperIsNot)
{
    FMoveScene Scene;
    // Unswept, because a sweep would stop at 170. At 185 the sphere reaches X 205, which is 15
    // past the wall's face at 190.
    Scene.MoverActor()->SetActorLocation(FVector(185, 0, 0), false);
    FHitResult Hit;
    Scene.MoverActor()->SetActorLocation(FVector(195, 0, 0), true, &Hit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    // The deeper move is refused entirely, so the actor stays where it was and is not pushed out
    // of the wall.
    EXPECT_NEAR(Scene.MoverActor()->GetActorLocation().X, 185.0, 1e-6);
    Scene.MoverActor()->SetActorLocation(FVector(0, 0, 0), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Scene.MoverActor()->GetActorLocation(), FVector::ZeroVector);
}

TEST(PhysicsSweptMove, AMoverTouchingAWallSlidesAlongItAndAwayFromIt)
{
    // A capsule whose side touches a wall face, from a hair outside to a hair inside (where the narrow phase's
    // margins meet), moves freely along the face and away from it, and stays blocked going into it.
    struct FMove
    {
        const char* Name;
        FVector Delta;
        bool bBlocked;
    };
    const FMove Moves[] = {
        {"up along the face", FVector(0, 0, 80), false},
        {"down and sideways along the face", FVector(0, -0.7, -21), false},
        {"sideways along the face", FVector(0, 60, 0), false},
        {"away from the face", FVector(-40, 0, 0), false},
        {"into the face", FVector(30, 0, 0), true},
    };
    for (const double Gap : {0.01, 0.0005, 0.0, -0.0005})
    {
        for (const FMove& Move : Moves)
        {
            SCOPED_TRACE(testing::Message() << Move.Name << ", gap " << Gap);
            FPhysicsTestScene Scene;
            // The face is at X 200 and spans Z -50 to 50. The capsule's straight part reaches 93 -
            // 42 = 51 from its centre, so even after moving up 80 it starts at Z 29 and is still
            // beside the face: the move slides along it all the way.
            Scene.SpawnBox(FVector(210, 0, 0), FVector(10, 500, 50));
            UCapsuleComponent* Mover = Scene.SpawnWithRoot<UCapsuleComponent>(FVector::ZeroVector, FName("BlockAllDynamic"));
            Mover->SetCapsuleSize(42, 93);
            AActor* Actor = Mover->GetOwner();
            // A positive gap leaves the capsule outside the face and a negative one puts it
            // inside: 0.01 gives X 157.99 and -0.0005 gives 158.0005, where exact contact is 158.
            const FVector AtWall(200.0 - 42.0 - Gap, 0, 0);
            Actor->SetActorLocation(AtWall, false);
            FHitResult Hit;
            Actor->SetActorLocation(AtWall + Move.Delta, true, &Hit);
            EXPECT_EQ(Hit.bBlockingHit, Move.bBlocked);
            // The tight tolerance demands the whole displacement, so a move cut slightly short or
            // nudged sideways by the contact fails.
            if (!Move.bBlocked) EXPECT_TRUE(Actor->GetActorLocation().Equals(AtWall + Move.Delta, 1e-6));
            else EXPECT_NEAR(Actor->GetActorLocation().X, AtWall.X, 0.05);
        }
    }
}
