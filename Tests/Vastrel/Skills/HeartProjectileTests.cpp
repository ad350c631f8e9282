// The heart projectile: its flight plan and arc, what stops it, the impact (once, never on its thrower), the
// burst with its budget over all projectiles, the flash, and the ends of its life.
#include "HeartTestWorld.h"

#include "Frame/CorvanePlayerController.h"

#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"
#include "World/InstancedStaticMeshComponent.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/SphereComponent.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// Adds up the instances of the three colour meshes, so a test can compare what is drawn with the
// number of hearts the projectile keeps.
int32 BurstInstances(const ACorvaneFireballProjectile& Projectile)
{
    int32 Count = 0;
    for (int32 Color = 0; Color < 3; ++Color) Count += Projectile.GetBurstHearts(Color)->GetInstanceCount();
    return Count;
}

// Bursts the projectile where it is, as a landing with the given hit would.
void Burst(ACorvaneFireballProjectile& Projectile, const FHitResult& Hit)
{
    // Calls the hit handler directly, with no sweep and no movement, so the burst happens within
    // this call and at the point the test chose.
    Projectile.HandleImpact(Projectile.GetCollisionSphere(), Hit.GetActor(), nullptr, FVector::ZeroVector, Hit);
}

// Random draws one heart of each kind takes: spray, ring, fountain.
constexpr int32 DrawsPerSpray = 14;
// ImpactHeartTests.cpp checks the same three numbers kind by kind. A random draw added to or taken
// from one of the heart makers has to be followed in both places.
constexpr int32 DrawsPerRing = 12;
constexpr int32 DrawsPerFountain = 13;
} // namespace

// The count is held to 1..60 and the scale to 0.25..1.5. The cases take values below, above,
// exactly on and inside these limits, so a limit that is off by one step shows.
TEST(HeartProjectile, SetImpactBurstClampsCountAndScale)
{
    FHeartWorld World;
    struct FCase
    {
        int32 Count;
        float Scale;
        int32 ExpectedCount;
        float ExpectedScale;
    };
    const FCase Cases[] = {{0, 0.1f, 1, 0.25f}, {75, 2.0f, 60, 1.5f}, {-5, -1.0f, 1, 0.25f}, {1, 0.25f, 1, 0.25f}, {60, 1.5f, 60, 1.5f}, {33, 0.8f, 33, 0.8f}};
    ACorvaneFireballProjectile* Projectile = World.Fire();
    // Fire has already passed the FHeartShot values through SetImpactBurst, so these two lines
    // read 20 and 0.5 from the shot and not the defaults of the class.
    EXPECT_EQ(Projectile->GetImpactHeartCount(), 20);
    EXPECT_EQ(Projectile->GetImpactBurstScale(), 0.5f);
    for (const FCase& Case : Cases)
    {
        Projectile->SetImpactBurst(Case.Count, Case.Scale);
        EXPECT_EQ(Projectile->GetImpactHeartCount(), Case.ExpectedCount) << Case.Count;
        EXPECT_FLOAT_EQ(Projectile->GetImpactBurstScale(), Case.ExpectedScale) << Case.Scale;
    }
}

// Checks the plan right after Launch, before any tick. The arc is clamped first and the clamped
// value goes into the duration: for (300, 400) the distance is 500 and the arc 1, so (500 + 2) /
// 100 = 5.02 s.
TEST(HeartProjectile, LaunchPlansDurationArcAndFacing)
{
    FHeartWorld World;
    struct FCase
    {
        const char* Name;
        FVector Target;
        float ArcHeight, Speed;
        float ExpectedArc, ExpectedDuration;
    };
    // Start (0, 0, 100); duration = (distance + 2 x arc) / speed, speed at least 1, at least 0.1 s.
    const FCase Cases[] = {
        {"plain", {1000, 0, 100}, 100.0f, 1200.0f, 100.0f, 1.0f},
        {"zero speed is 1 cm/s", {100, 0, 100}, 50.0f, 0.0f, 50.0f, 200.0f},
        {"negative speed is 1 cm/s", {100, 0, 100}, 50.0f, -30.0f, 50.0f, 200.0f},
        {"short flight lasts 0.1 s", {10, 0, 100}, 1.0f, 5000.0f, 1.0f, 0.1f},
        {"arc below 1 cm is 1 cm", {300, 400, 100}, 0.2f, 100.0f, 1.0f, 5.02f},
        {"negative arc is 1 cm", {0, 0, 100}, -40.0f, 2.0f, 1.0f, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHeartShot Shot;
        Shot.Target = Case.Target;
        Shot.ArcHeight = Case.ArcHeight;
        Shot.Speed = Case.Speed;
        ACorvaneFireballProjectile* Projectile = World.Fire(Shot);
        EXPECT_FLOAT_EQ(Projectile->GetArcHeight(), Case.ExpectedArc);
        EXPECT_NEAR(Projectile->GetFlightDuration(), Case.ExpectedDuration, 1e-4);
        EXPECT_EQ(Projectile->GetLaunchStart(), Shot.Start);
        EXPECT_EQ(Projectile->GetLaunchTarget(), Case.Target);
        // A parabola of height h over the straight line rises as 4h x t x (1 - t), whose slope at
        // t = 0 is 4h. For the plain case the heart faces along (1000, 0, 400), about 21.8 degrees
        // up; with start and target equal it faces straight up.
        const FVector StartTangent = (Case.Target - Shot.Start) + FVector(0, 0, 4.0 * Case.ExpectedArc);
        EXPECT_TRUE(Projectile->GetActorRotation().Equals(StartTangent.Rotation(), 1e-6));
        Projectile->Destroy();
    }
}

// Flies with nothing in the way, so the landing comes from the end of the planned flight and not
// from a hit.
TEST(HeartProjectile, FlightFollowsTheArcAndLandsOnTheTarget)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* Projectile = World.Fire();
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(Projectile);
    // One second of flight: a quarter of the way, the apex at the middle, the target at the end.
    struct FStep
    {
        int32 Frames;
        FVector Expected;
    };
    // 15 frames of 1/60 s are a quarter of the flight. At t = 0.25 the height is 100 + 4 x 100 x
    // 0.25 x 0.75 = 175; at 0.5 it is 200, and at 0.75 it is 175 again.
    const FStep Steps[] = {{15, {250, 0, 175}}, {15, {500, 0, 200}}, {15, {750, 0, 175}}};
    for (const FStep& Step : Steps)
    {
        World.Tick(Step.Frames);
        EXPECT_TRUE(Projectile->GetActorLocation().Equals(Step.Expected, 0.01)) << Projectile->GetActorLocation().ToString().ToUtf8();
        EXPECT_FALSE(Projectile->HasImpacted());
    }
    // Past the apex the heart faces down along the arc.
    EXPECT_LT(Projectile->GetActorRotation().Pitch, -10.0);

    // 15 frames are left of the second; one more is allowed because the summed float steps may
    // fall just short of it.
    const int32 Frames = World.TickUntilImpact(Ref);
    EXPECT_LE(Frames, 16);
    ASSERT_TRUE(Ref.IsValid());
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(FVector(1000, 0, 100), 1e-6));
    // A landing without a surface has no hit normal, so the burst opens round Up. Its centre lies
    // 12 cm along the normal from the landing point: 100 + 12 = 112.
    EXPECT_EQ(Projectile->GetBurstNormal(), FVector::UpVector);
    EXPECT_TRUE(Projectile->GetBurstCenter().Equals(FVector(1000, 0, 112), 1e-9));
    EXPECT_EQ(Projectile->GetImpactHearts().Num(), 20);
    EXPECT_EQ(BurstInstances(*Projectile), 20);
}

// Each wall is built from a collision profile and the flight is left to the sweep, so this covers
// the sphere's own collision settings, which the tests that call Burst do not touch.
TEST(HeartProjectile, WorldGeometryStopsTheHeartButUnitsDoNot)
{
    struct FCase
    {
        const char* Name;
        FName Profile;
        bool bStops;
    };
    const FCase Cases[] = {{"static wall", FName("BlockAll"), true}, {"dynamic wall", FName("BlockAllDynamic"), true}, {"pawn", FName("Pawn"), false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHeartWorld World;
        // A wall across the path at X 480..520, taller than the arc.
        AActor* Wall = World.AddBox("Wall", FVector(500, 0, 100), FVector(20, 500, 1000), Case.Profile);
        FHeartShot Shot;
        // The lowest arc Launch allows keeps the path almost flat, so the heart meets the wall's
        // upright face and the normal is plain -X.
        Shot.ArcHeight = 1.0f;
        TWeakObjectPtr<ACorvaneFireballProjectile> Ref(World.Fire(Shot));
        World.TickUntilImpact(Ref);
        ASSERT_TRUE(Ref.IsValid());
        // The impact moves the actor to the point of contact. That is why X reads 480 here and not
        // 452, where the sphere's centre is when it touches.
        if (Case.bStops)
        {
            // The sphere (28 cm) touches the wall's face at X 480; the burst faces back along the flight.
            EXPECT_NEAR(Ref->GetActorLocation().X, 480.0, 0.5);
            EXPECT_TRUE(Ref->GetBurstNormal().Equals(FVector(-1, 0, 0), 1e-6)) << Ref->GetBurstNormal().ToString().ToUtf8();
            // The sphere stops colliding at the impact, so the burst that stays at the wall for
            // its remaining life gives no further hits.
            EXPECT_EQ(Ref->GetCollisionSphere()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
        }
        else
        {
            // The pawn box leaves the flight alone: the heart passes through X 500 and ends
            // exactly on the target.
            EXPECT_TRUE(Ref->GetActorLocation().Equals(Shot.Target, 1e-6));
        }
        Wall->Destroy();
    }
}

// Counts bursts by the random numbers they use. A second burst would replace or add hearts in ways
// a plain count could miss, but it would also move the shared generator on.
TEST(HeartProjectile, ABlockedSweepBurstsOnceThoughBothTheHitEventAndTheFlightReportIt)
{
    FHeartWorld World;
    World.AddBox("Wall", FVector(500, 0, 100), FVector(20, 500, 1000));
    FHeartShot Shot;
    Shot.HeartCount = 20;
    // The seed is set before the shot, so the launch, the flight and the trail are covered too: a
    // draw by one of them from this generator would also fail the comparison.
    FMath::RandInit(4242);
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(World.Fire(Shot));
    World.TickUntilImpact(Ref);
    ASSERT_TRUE(Ref.IsValid() && Ref->HasImpacted());
    // Takes the next number straight after the impact frame; TickUntilImpact stops there, so both
    // reports of the hit have been handled by then.
    const int32 NextDraw = FMath::Rand();

    // One burst of 20 (12 spray, 5 ring, 3 fountain) took exactly its draws from the shared generator.
    FMath::RandInit(4242);
    // 12 x 14 + 5 x 12 + 3 x 13 = 168 + 60 + 39 = 267 draws. After as many from the same seed, the
    // next number must be the one seen above.
    for (int32 Draw = 0; Draw < 12 * DrawsPerSpray + 5 * DrawsPerRing + 3 * DrawsPerFountain; ++Draw) FMath::Rand();
    EXPECT_EQ(NextDraw, FMath::Rand());
}

// The same handler gets two hits that differ in point and actor; the one on the thrower must leave
// no trace, the one on another actor must burst.
TEST(HeartProjectile, AHitOnTheThrowerIsIgnoredAndTheHeartFliesOn)
{
    FHeartWorld World;
    AActor* Thrower = World.AddBox("Thrower", FVector(0, 0, 0), FVector(10, 10, 10));
    AActor* Stranger = World.AddBox("Stranger", FVector(0, 300, 0), FVector(10, 10, 10));
    FHeartShot Shot;
    Shot.Shooter = Thrower;
    ACorvaneFireballProjectile* Projectile = World.Fire(Shot);
    // The owner is what ties the heart to its thrower after Fire has handed the shooter to both
    // the spawn and Launch.
    EXPECT_EQ(Projectile->GetOwner(), Thrower);

    Burst(*Projectile, MakeImpactHit(FVector(5, 5, 5), FVector(0, 0, 1), Thrower));
    EXPECT_FALSE(Projectile->HasImpacted());
    // Half a second later the heart is at the apex, just as in an undisturbed flight: the ignored
    // hit neither moved it nor reset its flight time.
    World.Tick(30);
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(FVector(500, 0, 200), 0.01));

    // The heart is at Z 200 now, so reading Z 150 afterwards shows that the impact moved it to the
    // hit point.
    Burst(*Projectile, MakeImpactHit(FVector(500, 0, 150), FVector(0, 0, 1), Stranger));
    EXPECT_TRUE(Projectile->HasImpacted());
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(FVector(500, 0, 150), 1e-9));
}

// A hit can arrive with an empty point or normal. The point (0, 0, 0) is read as missing, which
// also means that a hit exactly at the world origin bursts at the actor's location. The tiny
// normal is about 5.2e-5 long, too short to give a direction.
TEST(HeartProjectile, ImpactFallsBackToTheActorLocationAndUpForZeroHitValues)
{
    struct FCase
    {
        const char* Name;
        FVector ImpactPoint, ImpactNormal;
        FVector ExpectedLocation, ExpectedNormal;
    };
    // The projectile stands at (0, 0, 100) when it is hit.
    const FCase Cases[] = {
        {"zero normal bursts round Up", {300, 0, 50}, {0, 0, 0}, {300, 0, 50}, {0, 0, 1}},
        {"tiny normal counts as zero", {300, 0, 50}, {1e-5, -1e-5, 5e-5}, {300, 0, 50}, {0, 0, 1}},
        {"zero point bursts at the actor", {0, 0, 0}, {0, 1, 0}, {0, 0, 100}, {0, 1, 0}},
        {"long normal is made unit", {20, 0, 0}, {0, 0, -3}, {20, 0, 0}, {0, 0, -1}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHeartWorld World;
        ACorvaneFireballProjectile* Projectile = World.Fire();
        // The hit actor and the thrower are both null here. That pair must not pass for a hit on
        // the thrower, or none of these cases would burst.
        Burst(*Projectile, MakeImpactHit(Case.ImpactPoint, Case.ImpactNormal));
        EXPECT_TRUE(Projectile->GetActorLocation().Equals(Case.ExpectedLocation, 1e-9));
        EXPECT_TRUE(Projectile->GetBurstNormal().Equals(Case.ExpectedNormal, 1e-9));
        // The 12 cm are measured along the corrected unit normal: for (0, 0, -3) at (20, 0, 0) the
        // centre is (20, 0, -12), not (20, 0, -36).
        EXPECT_TRUE(Projectile->GetBurstCenter().Equals(Case.ExpectedLocation + Case.ExpectedNormal * 12.0, 1e-9));
        EXPECT_EQ(BurstInstances(*Projectile), 20);
    }
}

// The end of the heart itself and the start of the flash belong to the impact call, so the first
// checks after it run without a tick.
TEST(HeartProjectile, ImpactHidesTheCoreStopsTheTrailAndFlashesThenFades)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* Projectile = World.Fire();
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(Projectile);
    EXPECT_TRUE(Projectile->GetHeartFlightEffect()->IsActive());
    EXPECT_TRUE(Projectile->GetHeartCore()->IsVisible());
    EXPECT_FLOAT_EQ(Projectile->GetHeartLight()->Intensity, 10500.0f);
    EXPECT_FLOAT_EQ(Projectile->GetHeartLight()->AttenuationRadius, 620.0f);

    Burst(*Projectile, MakeImpactHit(FVector(200, 0, 0), FVector(0, 0, 1)));
    EXPECT_FALSE(Projectile->GetHeartCore()->IsVisible());
    EXPECT_FALSE(Projectile->GetHeartFlightEffect()->IsActive());
    // The particles already in the air go at once; stopping the effect alone would let them live
    // out their time.
    EXPECT_TRUE(Projectile->GetHeartFlightEffect()->GetParticles().IsEmpty());
    EXPECT_FLOAT_EQ(Projectile->GetHeartLight()->Intensity, 18500.0f);
    EXPECT_FLOAT_EQ(Projectile->GetHeartLight()->AttenuationRadius, 1450.0f);

    // A linear fade over 1.15 s (at 0.575 s half the flash is left), then the actor lives on until 2.55 s.
    const float Delta = 0.025f;
    // 23 frames of 0.025 s are 0.575 s and 46 are 1.15 s, so both checks fall on whole frames:
    // 18500 x 0.5 = 9250, then nothing.
    World.Tick(23, Delta);
    EXPECT_NEAR(Projectile->GetHeartLight()->Intensity, 9250.0f, 1.0f);
    World.Tick(23, Delta);
    EXPECT_NEAR(Projectile->GetHeartLight()->Intensity, 0.0f, 1.0f);
    // The dark light does not end the actor. It stays to move its hearts, some of which start late
    // and live longer than the flash.
    World.Tick(55, Delta); // 2.525 s
    EXPECT_TRUE(Ref.IsValid());
    World.Tick(2, Delta); // 2.575 s
    EXPECT_FALSE(Ref.IsValid());
}

// The materials are read before any impact, as the meshes and their dynamic instances exist once
// the projectile has been fired. The order of the cases is the order of the colour indices that
// the hearts carry.
TEST(HeartProjectile, BurstMaterialsCarryTheirColours)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* Projectile = World.Fire();
    struct FCase
    {
        const char* Name;
        FLinearColor Color;
    };
    const FCase Cases[] = {{"HeartImpact_PastelPink", {6.0f, 1.8f, 4.2f, 1.0f}}, {"HeartImpact_Lavender", {3.4f, 2.1f, 6.5f, 1.0f}},
                           {"HeartImpact_PearlPink", {7.0f, 3.8f, 6.0f, 1.0f}}};
    for (int32 Color = 0; Color < 3; ++Color)
    {
        SCOPED_TRACE(Cases[Color].Name);
        UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Projectile->GetBurstHearts(Color)->GetMaterial(0));
        ASSERT_NE(Material, nullptr);
        EXPECT_EQ(Material->GetName(), FString(Cases[Color].Name));
        // Both parameters carry the same colour, so it has to be set twice; a change to only one
        // fails here.
        for (const char* Parameter : {"Color", "EmissiveColor"})
        {
            FLinearColor Value;
            ASSERT_TRUE(Material->GetVectorParameterValue(FName(Parameter), Value));
            EXPECT_TRUE(Value.Equals(Cases[Color].Color, 1e-6f)) << Parameter;
        }
    }
}

// Checks the split alone, then the hearts and instances of a real burst with the same count, so
// the two cannot drift apart.
TEST(HeartProjectile, BurstSplitsItsHeartsAndGivesEachItsColourMesh)
{
    struct FCase
    {
        int32 Count;
        int32 Spray, Ring, Fountain;
    };
    // The numbers fit 60 % spray and 25 % ring, each rounded with halves going up, and the
    // fountain takes the rest: 6 gives 3.6 -> 4 and 1.5 -> 2, which leaves 0.
    const FCase Cases[] = {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 2, 1, 0}, {4, 2, 1, 1}, {6, 4, 2, 0}, {20, 12, 5, 3}, {60, 36, 15, 9}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Count);
        const FCorvaneBurstSplit Split = SplitImpactHearts(Case.Count);
        EXPECT_EQ(Split.Spray, Case.Spray);
        EXPECT_EQ(Split.Ring, Case.Ring);
        EXPECT_EQ(Split.Fountain, Case.Fountain);

        FHeartWorld World;
        FHeartShot Shot;
        Shot.HeartCount = Case.Count;
        ACorvaneFireballProjectile* Projectile = World.Fire(Shot);
        Burst(*Projectile, MakeImpactHit(FVector(200, 0, 0), FVector(0, 0, 1)));
        const TArray<FCorvaneImpactHeart>& Hearts = Projectile->GetImpactHearts();
        // The loop below indexes by these counts, so a wrong number of hearts has to end the test
        // here.
        ASSERT_EQ(Hearts.Num(), Case.Count);
        // Spray colours start at 0, ring colours at 1, fountain colours at 2; each heart owns one instance.
        int32 PerColor[3] = {0, 0, 0};
        for (int32 Index = 0; Index < Hearts.Num(); ++Index)
        {
            // The hearts are stored spray first, then ring, then fountain, so the index alone
            // tells the kind.
            const int32 Group = Index < Split.Spray ? 0 : (Index < Split.Spray + Split.Ring ? 1 : 2);
            const int32 InGroup = Index - (Group == 0 ? 0 : (Group == 1 ? Split.Spray : Split.Spray + Split.Ring));
            EXPECT_EQ(Hearts[Index].ColorIndex, (InGroup + Group) % 3) << Index;
            // Instances are numbered per colour mesh, across all kinds, in the order of the
            // hearts. In a burst of 20 the spray uses four of each colour, so heart 12, the first
            // of the ring, has colour 1 and instance 4.
            EXPECT_EQ(Hearts[Index].InstanceIndex, PerColor[Hearts[Index].ColorIndex]++) << Index;
        }
        for (int32 Color = 0; Color < 3; ++Color) EXPECT_EQ(Projectile->GetBurstHearts(Color)->GetInstanceCount(), PerColor[Color]);
    }
}

// The budget is 240 hearts over all projectiles of the world. A burst that finds it used up still
// counts as an impact and still flashes; it only has no hearts.
TEST(HeartProjectile, BurstHeartsStayWithinTheLiveBudgetOfTheWorld)
{
    FHeartWorld World;
    // Twelve bursts of 20 fill the budget exactly.
    TArray<TWeakObjectPtr<ACorvaneFireballProjectile>> Full;
    for (int32 Shot = 0; Shot < 12; ++Shot)
    {
        ACorvaneFireballProjectile* Projectile = World.Fire();
        Burst(*Projectile, MakeImpactHit(FVector(100.0 * Shot, 500, 0), FVector(0, 0, 1)));
        EXPECT_EQ(Projectile->GetImpactHearts().Num(), 20);
        Full.Add(Projectile);
    }
    ACorvaneFireballProjectile* Late = World.Fire();
    TWeakObjectPtr<ACorvaneFireballProjectile> LateRef(Late);
    // The 0.1 s between the full bursts and the late one keeps their ends apart, so the two
    // lifetimes can be told from each other below.
    World.Tick(6);
    Burst(*Late, MakeImpactHit(FVector(0, -500, 0), FVector(0, 0, 1)));
    EXPECT_TRUE(Late->HasImpacted());
    EXPECT_EQ(Late->GetImpactHearts().Num(), 0);
    EXPECT_EQ(BurstInstances(*Late), 0);
    EXPECT_FLOAT_EQ(Late->GetHeartLight()->Intensity, 18500.0f);

    // The full ones go 2.55 s after their impact (here 2.6 s), which frees their hearts; the empty burst still
    // ends on its own time (2.5 s: not yet).
    World.Tick(150);
    for (const auto& Ref : Full) EXPECT_FALSE(Ref.IsValid());
    ASSERT_TRUE(LateRef.IsValid());
    // Now 2.6 s have passed since the late impact, which is over the 2.55 s a burst lives, with or
    // without hearts.
    World.Tick(6);
    EXPECT_FALSE(LateRef.IsValid());

    ACorvaneFireballProjectile* Next = World.Fire();
    // The zero point makes this burst open at the actor's location; only its number of hearts
    // matters here, and 20 shows that the budget was given back.
    Burst(*Next, MakeImpactHit(FVector(0, 0, 0), FVector(0, 0, 1)));
    EXPECT_EQ(Next->GetImpactHearts().Num(), 20);
}

TEST(HeartProjectile, APartlyUsedBudgetGivesTheRest)
{
    FHeartWorld World;
    for (int32 Shot = 0; Shot < 4; ++Shot)
    {
        FHeartShot Big;
        // 55 is under the limit of 60 per burst, so four of them make 220. Four of 60 would use up
        // all 240 and leave nothing to share.
        Big.HeartCount = 55;
        Burst(*World.Fire(Big), MakeImpactHit(FVector(100.0 * Shot, 500, 0), FVector(0, 0, 1)));
    }
    // 220 live: a burst that asks for 60 gets 20, split 12/5/3.
    FHeartShot Shot;
    Shot.HeartCount = 60;
    ACorvaneFireballProjectile* Projectile = World.Fire(Shot);
    Burst(*Projectile, MakeImpactHit(FVector(0, 0, 0), FVector(0, 0, 1)));
    EXPECT_EQ(Projectile->GetImpactHearts().Num(), 20);
    EXPECT_EQ(BurstInstances(*Projectile), 20);
}

// The count and scale are read at the impact. Setting them earlier changes the coming burst;
// setting them later leaves the hearts already made as they are.
TEST(HeartProjectile, NewBurstValuesReachAHeartInTheAirButNotABurstUnderWay)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* InAir = World.Fire();
    ACorvaneFireballProjectile* Bursting = World.Fire();
    Burst(*Bursting, MakeImpactHit(FVector(0, 300, 0), FVector(0, 0, 1)));
    // A copy, so it can be compared after the heart has moved.
    const FVector FirstHeart = Bursting->GetImpactHearts()[0].Position;

    InAir->SetImpactBurst(7, 1.5f);
    Bursting->SetImpactBurst(7, 1.5f);
    World.Tick(10);
    EXPECT_EQ(Bursting->GetImpactHearts().Num(), 20);

    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(InAir);
    World.TickUntilImpact(Ref);
    ASSERT_TRUE(Ref.IsValid());
    // Of seven hearts the first four are spray, which is where the loop below stops; ring and
    // fountain start by other distances.
    EXPECT_EQ(InAir->GetImpactHearts().Num(), 7);
    // The larger scale throws hearts further: every spray heart starts at least 20 x 1.5 cm from the centre.
    for (int32 Index = 0; Index < 4; ++Index)
        EXPECT_GE(FVector::Dist(InAir->GetImpactHearts()[Index].Position, InAir->GetBurstCenter()), 30.0 - 1e-3);
    // The burst under way ignored the new values but was not frozen by them: its hearts kept
    // moving.
    EXPECT_NE(Bursting->GetImpactHearts()[0].Position, FirstHeart);
}

TEST(HeartProjectile, LiveProjectilesTakeNewBurstValuesTogether)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* First = World.Fire();
    ACorvaneFireballProjectile* Second = World.Fire();
    ACorvaneFireballProjectile* Dying = World.Fire();
    // No tick follows the Destroy, so the call below meets a world that has only just lost a
    // projectile and must get past it.
    Dying->Destroy();
    ACorvaneFireballProjectile::ApplyImpactBurstToLiveProjectiles(World.GetWorld(), 75, 1.2f);
    for (const ACorvaneFireballProjectile* Projectile : {First, Second})
    {
        // The shared call applies the same limits as SetImpactBurst: 75 becomes 60.
        EXPECT_EQ(Projectile->GetImpactHeartCount(), 60);
        EXPECT_FLOAT_EQ(Projectile->GetImpactBurstScale(), 1.2f);
    }
    // A null world is accepted and changes nothing, so the count is still 60.
    ACorvaneFireballProjectile::ApplyImpactBurstToLiveProjectiles(nullptr, 5, 0.5f);
    EXPECT_EQ(First->GetImpactHeartCount(), 60);
}

// The heart is fired by the test and not by the controller, so the setters have to find it through
// the world and not through shots the controller remembers.
TEST(HeartProjectile, TheControllersHeartSettersReachHeartsInTheAirButNotTheirFlight)
{
    FHeartWorld World;
    ACorvanePlayerController* Controller = World.World.Spawn<ACorvanePlayerController>(FName("PlayerController"));
    ACorvaneFireballProjectile* InAir = World.Fire();
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(InAir);
    World.Tick(10);

    Controller->SetLoveShotImpactHeartCount(9);
    EXPECT_EQ(InAir->GetImpactHeartCount(), 9);
    Controller->SetLoveShotImpactSpreadPercent(120.0f);
    // The controller takes percent and the projectile a factor: 120 becomes 1.2. The count of 9
    // set just before must survive, since both values are handed over together.
    EXPECT_FLOAT_EQ(InAir->GetImpactBurstScale(), 1.2f);
    EXPECT_EQ(InAir->GetImpactHeartCount(), 9);
    // Arc, distance and speed are read at the next shot only.
    const float Duration = InAir->GetFlightDuration();
    Controller->SetLoveShotArcHeightMeters(15.0f);
    Controller->SetLoveShotSpeedMetersPerSecond(5.0f);
    Controller->SetLoveShotLandingDistanceMeters(60.0f);
    // The new settings are far from the flight's own values, so even one of them leaking into the
    // plan would show.
    EXPECT_FLOAT_EQ(InAir->GetArcHeight(), 100.0f);
    EXPECT_FLOAT_EQ(InAir->GetFlightDuration(), Duration);
    EXPECT_EQ(InAir->GetLaunchTarget(), FHeartShot().Target);

    World.TickUntilImpact(Ref);
    ASSERT_TRUE(Ref.IsValid());
    EXPECT_EQ(InAir->GetImpactHearts().Num(), 9);
}

// The projectile's life in flight ends at 8 s, whatever the planned duration. This flight needs 12
// s, so it never gets to its target.
TEST(HeartProjectile, AFlightOfEightSecondsOrMoreEndsInTheAirWithoutABurst)
{
    FHeartWorld World;
    FHeartShot Shot;
    Shot.Speed = 100.0f; // (1000 + 200) / 100 = 12 s
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(World.Fire(Shot));
    // 479 frames are 7.98 s and 481 are 8.02 s, one frame on either side of the limit.
    World.Tick(479);
    ASSERT_TRUE(Ref.IsValid());
    EXPECT_FALSE(Ref->HasImpacted());
    World.Tick(2);
    EXPECT_FALSE(Ref.IsValid());
}

// Having no thrower is allowed: nothing is ignored then, and the landing bursts in full.
TEST(HeartProjectile, LaunchWithoutAShooterKeepsNoOwnerAndStillLands)
{
    FHeartWorld World;
    ACorvaneFireballProjectile* Projectile = World.Fire();
    EXPECT_EQ(Projectile->GetOwner(), nullptr);
    TWeakObjectPtr<ACorvaneFireballProjectile> Ref(Projectile);
    World.TickUntilImpact(Ref);
    ASSERT_TRUE(Ref.IsValid());
    EXPECT_TRUE(Projectile->HasImpacted());
    EXPECT_EQ(Projectile->GetImpactHearts().Num(), 20);
}
