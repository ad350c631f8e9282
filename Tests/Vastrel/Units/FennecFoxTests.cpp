// The fennec fox: greeting the player's pawn, the wander probe against walls, ramps, steps and drops, the walk
// home and the pause when no direction is left, fitting the mesh to the capsule, its yaw fix, the walk
// statistics and the speech bubble.
#include "UnitsTestWorld.h"

#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Animation/Skeleton.h"
#include "Physics/CharacterMovementComponent.h"
#include "UI/STextBlock.h"
#include "UI/WidgetComponent.h"
#include "Units/CorvaneFennecBubbleWidget.h"
#include "Units/CorvaneFennecFox.h"
#include "World/MaterialInterface.h"
#include "WidgetDriver.h"

#include <gtest/gtest.h>

namespace
{
// Capsule half height plus the floor gap: a fox standing on the floor at Z = 0.
const FVector Home(0.0, 0.0, 43.0);

// Spawns through the world's own helper at a point that also becomes the fox's home. The probe
// tests rely on this: they move the fox afterwards and still measure the wander radius from the
// spawn spot.
ACorvaneFennecFox* SpawnFox(FUnitsWorld& World, const FVector& Location = Home)
{
    return World.SpawnWith<ACorvaneFennecFox>(Location);
}

// Two bones, hips at the origin and the head at HeadOffset, over vertices spanning Bottom..Bottom + Height.
USkeletalMesh* MakeFoxLikeMesh(UObject* Outer, double Bottom, double Height, const FVector& HeadOffset)
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Outer, FName("TestFoxMesh"));
    USkeleton* Skeleton = NewObject<USkeleton>(Mesh, FName("TestFoxSkeleton"));
    FReferenceSkeleton& Reference = Skeleton->GetMutableReferenceSkeleton();
    Reference.AddBone(FName("Hips"), -1, FTransform());
    // Parent index 0 makes the head a child of the hips, which were added with -1 as the root.
    // With the hips at the origin, HeadOffset is also the hips-to-head line that the yaw test
    // measures.
    Reference.AddBone(FName("head"), 0, FTransform(HeadOffset));
    Mesh->SetSkeleton(Skeleton);
    Mesh->CalculateInvRefMatrices();
    // Two vertices are enough to give the mesh its vertical extent. With Height = 0 both land on
    // the same point, which is how the scale test gets a mesh of no height.
    for (double Z : {Bottom, Bottom + Height})
    {
        FSkeletalMeshVertex& Vertex = Mesh->Vertices.AddDefaulted_GetRef();
        Vertex.Position = FVector(10.0, 0.0, Z);
    }
    // The vertices were written straight into the array, so the mesh has to be told about them
    // before anything reads its size.
    Mesh->MarkGeometryChanged();
    return Mesh;
}

bool IsStopped(const ACorvaneFennecFox* Fox)
{
    return Fox->GetVelocity().Size() < 1e-6;
}
} // namespace

TEST(FennecFox, GreetsAPawnNearbyOnTheSameLevelAndLetsGoBeyondTheReleaseDistance)
{
    struct FStep
    {
        FVector PawnOffset;
        bool bGreeting;
    };
    // A table of steps: each moves the pawn relative to the fox, ticks once and reads the state.
    const FStep Steps[] = {
        {FVector(4000.0, 0.0, 0.0), false}, {FVector(260.0, 0.0, 100.0), true},  {FVector(300.0, 0.0, 100.0), true},
        {FVector(351.0, 0.0, 100.0), false}, {FVector(100.0, 0.0, 160.0), false}, {FVector(100.0, 0.0, 159.0), true},
        {FVector(100.0, 0.0, -160.0), false}, {FVector(265.0, 0.0, 0.0), true},   {FVector(0.0, 350.0, 0.0), true},
    };
    FUnitsWorld World;
    APawn* Pawn = World.AddPlayerPawn(FVector(4000.0, 0.0, 43.0));
    World.Start();
    ACorvaneFennecFox* Fox = SpawnFox(World);
    // The pawn is 4000 cm away during this second, so the table starts with a fox that is not
    // greeting anyone.
    World.TickSeconds(1.0);
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.PawnOffset.ToString().ToUtf8());
        // The offset is taken from where the fox is now, because it may wander whenever it is not
        // greeting. A fixed pawn position would make the tested distances drift.
        Pawn->SetActorLocation(Fox->GetActorLocation() + Step.PawnOffset);
        World.Tick();
        EXPECT_EQ(Fox->IsGreetingPlayer(), Step.bGreeting);
        EXPECT_EQ(Fox->IsSpeechBubbleVisible(), Step.bGreeting);
    }
}

TEST(FennecFox, GreetingStopsTheFoxAndTurnsItTowardThePawnAtSpeedSeven)
{
    FUnitsWorld World;
    APawn* Pawn = World.AddPlayerPawn(FVector(4000.0, 0.0, 43.0));
    World.Start();
    ACorvaneFennecFox* Fox = SpawnFox(World);
    World.TickSeconds(1.0);
    // Facing +X with the pawn placed along +Y makes the turn exactly 90 degrees, which the
    // expected yaw below is worked out from: 90 x 7 / 60 = 10.5 degrees after one frame.
    Fox->SetActorRotation(FRotator::ZeroRotator);
    Pawn->SetActorLocation(Fox->GetActorLocation() + FVector(0.0, 200.0, 0.0));
    World.Tick();
    ASSERT_TRUE(Fox->IsGreetingPlayer());
    // One frame covers 7 / 60 of the 90 degrees.
    EXPECT_NEAR(Fox->GetActorRotation().Yaw, 90.0 * 7.0 / 60.0, 1e-6);
    // While greeting, the movement component must not turn the fox as well, or the two would
    // compete for its yaw. The end of the test checks that the flag comes back on release.
    EXPECT_FALSE(Fox->GetCharacterMovement()->bOrientRotationToMovement);

    const FVector Stood = Fox->GetActorLocation();
    // Each frame covers 7/60 of the angle still left, so the turn slows down as it closes in.
    // After these 90 frames about 0.001 of the 90 degrees remains, well inside the 0.05 allowed
    // below.
    for (int32 Frame = 0; Frame < 90; ++Frame)
    {
        World.Tick();
        EXPECT_TRUE(IsStopped(Fox));
    }
    EXPECT_LT(FVector::Dist(Fox->GetActorLocation(), Stood), 1e-3);
    EXPECT_NEAR(Fox->GetActorRotation().Yaw, 90.0, 0.05);
    EXPECT_FALSE(Fox->GetMesh()->IsPlaying()) << "it stands in the first walk frame";

    // 400 cm is past the 350 cm at which a greeting is let go, so a single tick has to end it.
    Pawn->SetActorLocation(Fox->GetActorLocation() + FVector(0.0, 400.0, 0.0));
    World.Tick();
    EXPECT_FALSE(Fox->IsGreetingPlayer());
    EXPECT_TRUE(Fox->GetCharacterMovement()->bOrientRotationToMovement);
}

TEST(FennecFox, WanderProbeRejectsWallsStepsDropsAndPointsBeyondTheRadius)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FUnitsWorld&)> Build;
        FVector Start;
        FVector Direction;
        bool bAccepted;
    };
    // The ramp's lower edge lies on the floor 75 cm ahead, rising at 30 degrees along +X.
    const FVector RampNormal(-0.5, 0.0, std::sqrt(3.0) * 0.5);
    const FVector RampUp(std::sqrt(3.0) * 0.5, 0.0, 0.5);
    // The box is placed by its centre, so this starts at the lower edge, goes half the ramp's
    // length (300) up the slope and half its thickness (10) down into it. The result is about
    // (339.8, 0, 141.3), with the top face passing through (75, 0, 0).
    const FVector RampCentre = FVector(75.0, 0.0, 0.0) + RampUp * 300.0 - RampNormal * 10.0;
    // The box spans X = 165 to 405 and stands on the floor with its top at Height. The probe point
    // 180 cm ahead therefore falls on top of the step, 15 cm behind its front face.
    auto Step = [](double Height) { return [Height](FUnitsWorld& W) { W.AddBox(FName("Step"), FVector(285.0, 0.0, Height * 0.5), FVector(120.0, 300.0, Height * 0.5)); }; };
    // The ledge spans X = -450 to 150 with its top at Height. A fox standing at X = 0 on top has
    // its probe point at X = 180, 30 cm past the edge and over the floor at Z = 0.
    auto Ledge = [](double Height) { return [Height](FUnitsWorld& W) { W.AddBox(FName("Ledge"), FVector(-150.0, 0.0, Height * 0.5), FVector(300.0, 300.0, Height * 0.5)); }; };
    // The step and drop rows come in pairs that bracket the height limit: 60 cm is accepted and 70
    // cm refused, both up and down. The drop rows raise the start by the ledge height so that the
    // fox stands on the ledge and not inside it.
    const FCase Cases[] = {
        {"open ground", [](FUnitsWorld&) {}, Home, FVector(1.0, 0.0, 0.0), true},
        {"no horizontal part", [](FUnitsWorld&) {}, Home, FVector(0.0, 0.0, -1.0), false},
        {"a wall ahead", [](FUnitsWorld& W) { W.AddBox(FName("Wall"), FVector(100.0, 0.0, 100.0), FVector(5.0, 300.0, 100.0)); }, Home, FVector(1.0, 0.0, 0.0), false},
        {"a 30 degree ramp is no wall",
         [RampCentre](FUnitsWorld& W) { W.AddBox(FName("Ramp"), RampCentre, FVector(300.0, 300.0, 10.0), FRotator(30.0, 0.0, 0.0)); }, Home,
         FVector(1.0, 0.0, 0.0), true},
        {"a 60 cm step past the sweep", Step(60.0), Home, FVector(1.0, 0.0, 0.0), true},
        {"a 70 cm step past the sweep", Step(70.0), Home, FVector(1.0, 0.0, 0.0), false},
        {"a 60 cm drop", Ledge(60.0), Home + FVector(0.0, 0.0, 60.0), FVector(1.0, 0.0, 0.0), true},
        {"a 70 cm drop", Ledge(70.0), Home + FVector(0.0, 0.0, 70.0), FVector(1.0, 0.0, 0.0), false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Every case gets a fresh world, since a wall or ramp left over from an earlier row would
        // change the next answer.
        FUnitsWorld World;
        Case.Build(World);
        World.Start();
        ACorvaneFennecFox* Fox = SpawnFox(World, Case.Start);
        EXPECT_EQ(Fox->TryWanderDirection(Case.Direction), Case.bAccepted);
    }
}

TEST(FennecFox, ProbePointMustStayWithinTheWanderRadiusOfHome)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneFennecFox* Fox = SpawnFox(World);
    // 670 + 180 = 850 is still inside; 671 + 180 is not.
    Fox->SetActorLocation(Home + FVector(670.0, 0.0, 0.0));
    EXPECT_TRUE(Fox->TryWanderDirection(FVector(1.0, 0.0, 0.0)));
    Fox->SetActorLocation(Home + FVector(671.0, 0.0, 0.0));
    EXPECT_FALSE(Fox->TryWanderDirection(FVector(1.0, 0.0, 0.0)));
    // From 671 cm out, turning back puts the probe point at 491 cm. It is the probe point that has
    // to lie inside the radius, so a fox near the rim can still turn inward.
    EXPECT_TRUE(Fox->TryWanderDirection(FVector(-1.0, 0.0, 0.0)));
}

TEST(FennecFox, WalksHomeWhenOnlyThatWayIsLeftAndPausesWhenNoneIs)
{
    FUnitsWorld World;
    World.Start();
    // With a tiny radius no probe point from home is near enough: the fox pauses where it stands.
    ACorvaneFennecFox* Fox = World.SpawnWith<ACorvaneFennecFox>(Home, [](ACorvaneFennecFox& F) { F.WanderRadius = 0.01f; });
    ASSERT_TRUE(Fox->IsPausing());
    // 180 cm out, only the way home puts the probe point back at home.
    Fox->SetActorLocation(Home + FVector(180.0, 0.0, 0.0));
    // Both conditions are needed: the direction alone could match while the fox is still pausing.
    // The second allowed here gives the current pause time to run out and the next search to
    // happen.
    const bool bHeadingHome = World.TickUntil([&] { return !Fox->IsPausing() && Fox->GetWanderDirection().Equals(FVector(-1.0, 0.0, 0.0), 1e-6); }, 1.0);
    EXPECT_TRUE(bHeadingHome);
    World.TickSeconds(0.5);
    EXPECT_LT(Fox->GetActorLocation().X, 175.0);

    FUnitsWorld Boxed;
    Boxed.AddPen(FVector::ZeroVector, 55.0, 5.0, 200.0);
    Boxed.Start();
    ACorvaneFennecFox* Penned = SpawnFox(Boxed);
    EXPECT_TRUE(Penned->IsPausing());
    EXPECT_TRUE(Penned->GetWanderDirection().IsZero()) << "at home there is no way home either";
    // The flag latches, so one walking frame among the 180 fails the test, even if the fox has
    // gone back to pausing by the end.
    bool bEverWalked = false;
    for (int32 Frame = 0; Frame < 180; ++Frame)
    {
        Boxed.Tick();
        bEverWalked |= !Penned->IsPausing();
    }
    EXPECT_FALSE(bEverWalked);
    EXPECT_LT(FVector::Dist2D(Penned->GetActorLocation(), Home), 1.0);
}

TEST(FennecFox, MeshIsScaledTo72CmWithItsLowestPointOnTheCapsuleBottom)
{
    struct FCase
    {
        double Bottom;
        double Height;
        double Scale;
    };
    // A zero-height mesh would be scaled 72000 times; the scale stops at 10000.
    const FCase Cases[] = {{0.0, 36.0, 2.0}, {-10.0, 144.0, 0.5}, {5.0, 0.0, 10000.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Height);
        FUnitsWorld World;
        World.Start();
        USkeletalMesh* Mesh = MakeFoxLikeMesh(World.GetWorld(), Case.Bottom, Case.Height, FVector(20.0, 0.0, 10.0));
        ACorvaneFennecFox* Fox = World.SpawnWith<ACorvaneFennecFox>(Home, [Mesh](ACorvaneFennecFox& F) { F.GetMesh()->SetSkeletalMesh(Mesh); });
        const FVector Scale = Fox->GetMesh()->GetRelativeScale3D();
        EXPECT_NEAR(Scale.X, Case.Scale, 1e-9);
        EXPECT_NEAR(Scale.Z, Case.Scale, 1e-9);
        // Bottom x Scale is where the lowest vertex sits below the mesh origin, and adding the
        // mesh's own offset must give the capsule bottom, 42 cm under the actor. For the second
        // row that is -10 x 0.5 = -5, so the mesh sits at -37.
        EXPECT_NEAR(Fox->GetMesh()->GetRelativeLocation().Z + Case.Bottom * Case.Scale, -42.0, 1e-6);
    }
}

TEST(FennecFox, MeshYawPutsTheHipsToHeadLineAlongTheActorsForwardAxis)
{
    struct FCase
    {
        FVector Head;
        double Yaw;
    };
    // The fix is the opposite of the head's yaw seen from the hips. A head along +Y is at 90
    // degrees and needs -90; the height of 5 cm must not affect the result.
    const FCase Cases[] = {{FVector(20.0, 0.0, 5.0), 0.0}, {FVector(0.0, 20.0, 5.0), -90.0}, {FVector(-20.0, 0.0, 5.0), -180.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Yaw);
        FUnitsWorld World;
        World.Start();
        USkeletalMesh* Mesh = MakeFoxLikeMesh(World.GetWorld(), 0.0, 40.0, Case.Head);
        ACorvaneFennecFox* Fox = World.SpawnWith<ACorvaneFennecFox>(Home, [Mesh](ACorvaneFennecFox& F) { F.GetMesh()->SetSkeletalMesh(Mesh); });
        World.Tick();
        // Comparing the normalised difference lets -180 and 180 count as the same yaw, which the
        // last row needs.
        EXPECT_NEAR(FRotator::NormalizeAxis(Fox->GetMesh()->GetRelativeRotation().Yaw - Case.Yaw), 0.0, 1e-6);
        // This checks the same fix without trusting its sign: the head offset, flattened to the
        // horizontal, goes through the mesh's transform and must come out along +X. Normalising
        // removes the mesh scale.
        const FVector Forward = Fox->GetMesh()->GetRelativeTransform().TransformVector(Case.Head - FVector(0.0, 0.0, Case.Head.Z)).GetSafeNormal();
        EXPECT_TRUE(Forward.Equals(FVector(1.0, 0.0, 0.0), 1e-6)) << Forward.ToString().ToUtf8();
    }
}

TEST(FennecFox, ShippedFoxWalksAboutMovingItsFrontLegAndKeepsItsBubbleOverTheHead)
{
    FUnitsWorld World;
    APawn* Pawn = World.AddPlayerPawn(FVector(4000.0, 0.0, 43.0));
    World.Start();
    ACorvaneFennecFox* Fox = SpawnFox(World);
    ASSERT_NE(Fox->GetMesh()->GetSkeletalMeshAsset(), nullptr);
    const FBoxSphereBounds& Bounds = Fox->GetMesh()->GetSkeletalMeshAsset()->GetBounds();
    // BoxExtent is a half size, so it is doubled to get the mesh height before the scale is
    // applied.
    EXPECT_NEAR(Fox->GetMesh()->GetRelativeScale3D().X * 2.0 * Bounds.BoxExtent.Z, 72.0, 1e-6);
    EXPECT_EQ(Fox->GetMesh()->GetMaterial(0), Fox->FoxMaterial.Get());

    World.TickSeconds(6.0);
    EXPECT_GT(Fox->GetWanderDistance(), 100.0f);
    EXPECT_LE(FVector::Dist2D(Fox->GetActorLocation(), Fox->GetHomeLocation()), Fox->WanderRadius);
    // The clip swings frontleg2 by about 11 cm at authored size; samples 0.12 s apart see part of that, scaled.
    EXPECT_GT(Fox->GetMaxWalkFootPoseChange(), 1.0f);

    // Greeting freezes the statistics; the fox stands, so the bubble sits exactly over its head.
    Pawn->SetActorLocation(Fox->GetActorLocation() + FVector(100.0, 0.0, 0.0));
    // The greeting has to take hold before the distance is read, otherwise steps from the last
    // walking frame could still be added after the reading.
    World.Tick(2);
    const float Walked = Fox->GetWanderDistance();
    World.TickSeconds(1.0);
    // Exact equality is intended: nothing at all may be added to the distance while the fox
    // greets.
    EXPECT_EQ(Fox->GetWanderDistance(), Walked);
    const FVector Head = Fox->GetMesh()->GetBoneLocation(FName("head"), WorldSpace);
    EXPECT_TRUE(Fox->SpeechBubble->GetComponentLocation().Equals(Head + FVector(0.0, 0.0, 24.0), 1e-3));
}

TEST(FennecFox, SpeechBubbleSaysHelloInsideItsBox)
{
    FWidgetDriver Driver;
    UCorvaneFennecBubbleWidget* Bubble = NewObject<UCorvaneFennecBubbleWidget>();
    Driver.Add(Bubble->TakeWidget());
    const TSharedPtr<SWidget> Text = Driver.FindByText(FString("말걸어줘"));
    // The rectangle is read through this pointer next, so the test has to stop here if the text
    // was not found.
    ASSERT_TRUE(Text);
    const FSlateRect TextRect = FWidgetDriver::RectOf(Text);
    // The limit works out at 128.5, the last 0.5 being tolerance for measured text.
    EXPECT_LE(TextRect.GetSize().X, 156.0 - 26.0 - 2.0 + 0.5) << "the text fits between the body's margins";
    EXPECT_EQ(Driver.FindAll<STextBlock>().Num(), 3) << "the text and the two tail glyphs";
}
