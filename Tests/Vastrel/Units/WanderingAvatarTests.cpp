// The wandering avatar: idling, wandering inside its rectangle, move commands (walk, run, arrival), steering,
// auto jumps, the held placement facing, the tuning clamps, selection and the model subclasses.
#include "UnitsTestWorld.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/Log.h"
#include "Physics/CharacterMovementComponent.h"
#include "Units/CorvaneModelAvatars.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Capsule half height plus the floor gap: a unit standing on the floor at Z = 0.
const FVector Origin(0.0, 0.0, 93.0);

// Sets the flag between deferred construction and FinishSpawning. Set after the spawn, it would
// come too late in a playing world, because BeginPlay would already have run with the default,
// which is to wander.
ACorvaneWanderingAvatar* SpawnUnit(FUnitsWorld& World, const FVector& Location, bool bWander)
{
    return World.SpawnWith<ACorvaneWanderingAvatar>(Location, [bWander](ACorvaneWanderingAvatar& Unit) { Unit.bWanderingEnabled = bWander; });
}

// The actor's location is the capsule centre, so the feet are one half height of 92 below it: a
// unit at Origin, Z = 93, has them at 1, which is the floor gap.
double FootOf(const ACorvaneWanderingAvatar* Unit)
{
    return Unit->GetActorLocation().Z - 92.0;
}

// A sequence that is set but stopped gives null, as does a mesh without a single node instance, so
// comparing the result with an animation checks playback as well as choice.
UAnimSequence* PlayingSequence(const ACorvaneWanderingAvatar* Unit)
{
    const UAnimSingleNodeInstance* Instance = Unit->GetMesh()->GetSingleNodeInstance();
    return Instance && Instance->IsPlaying() ? Instance->GetAnimationAsset() : nullptr;
}
} // namespace

TEST(WanderingAvatar, UnitPlacedWithoutWanderingIdlesAndNeverMoves)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    // Asserted first, because a missing idle animation would be null and so would
    // PlayingSequence() with nothing playing, and the last check would then pass for the wrong
    // reason.
    ASSERT_NE(Unit->IdleAnimation, nullptr);
    World.TickSeconds(5.0);
    // Measured in 2D, so settling onto the floor does not count as movement.
    EXPECT_LT(FVector::Dist2D(Unit->GetActorLocation(), Origin), 1.0);
    EXPECT_EQ(Unit->DirectionChangeCount, 0);
    EXPECT_EQ(PlayingSequence(Unit), Unit->IdleAnimation.Get());
}

// The command line switch asks for the report and is set before the world is built; the log
// capture starts before play so that it can see the line. The rectangle is small on purpose: a
// probe point 500 cm ahead must stay 220 cm inside the edge, which leaves 680 cm along X and 480
// along Y, so turns come early.
TEST(WanderingAvatar, WandersInsideItsRectangleAndReportsThePassingRun)
{
    FUnitsWorld World(FString("-CorvaneWanderVerify"));
    FScopedLogCapture Log;
    World.Start();
    ACorvaneWanderingAvatar* Unit = World.SpawnWith<ACorvaneWanderingAvatar>(Origin, [](ACorvaneWanderingAvatar& Avatar) {
        Avatar.WanderAreaHalfExtent = FVector2D(900.0, 700.0);
    });
    bool bLeftRectangle = false;
    // Twelve seconds at 60 frames each, plus two frames so that rounding in the summed frame times
    // cannot leave the report just short of its moment.
    for (int32 Frame = 0; Frame < 12 * 60 + 2; ++Frame)
    {
        World.Tick();
        const FVector Offset = Unit->GetActorLocation() - Origin;
        // Collected on each frame, since a look at the final position alone would miss a unit that
        // left the rectangle and came back.
        bLeftRectangle |= FMath::Abs(Offset.X) > 900.0 || FMath::Abs(Offset.Y) > 700.0;
    }
    EXPECT_FALSE(bLeftRectangle);
    EXPECT_GE(Unit->DirectionChangeCount, 3);
    EXPECT_GE(Unit->WanderDistance, 350.0f);
    EXPECT_TRUE(Unit->bWalkAnimationSeen);
    EXPECT_TRUE(Log.Contains(FString("TRIMBAL_WANDER_VERIFY PASS"))) << "the report runs once after 12 s";
}

// The two distances stand on either side of the 900 cm activation distance, which itself counts as
// running. Each case follows one order through start, slowdown, arrival and rest, starting from a
// wandering unit so that the rest also shows that wandering does not resume.
TEST(WanderingAvatar, CommandDistanceChoosesWalkingOrRunningAndTheUnitIdlesOnArrival)
{
    struct FCase
    {
        double Distance;
        bool bRuns;
        float TopSpeed;
    };
    const FCase Cases[] = {{899.0, false, 220.0f}, {900.0, true, 520.0f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Distance);
        FUnitsWorld World;
        World.Start();
        // A wandering unit gives wandering up for good once ordered.
        ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, true);
        World.TickSeconds(0.5);
        // Measured from where the unit stands now, because half a second of wandering has moved it
        // off its spawn point. Z is 0 because destinations are compared with the feet, not the
        // capsule centre.
        const FVector Destination = FVector(Unit->GetActorLocation().X + Case.Distance, Unit->GetActorLocation().Y, 0.0);
        Unit->IssueMoveCommand(Destination);
        // Read before any tick: the gait and its animation are chosen inside IssueMoveCommand.
        EXPECT_EQ(Unit->IsCommandRunning(), Case.bRuns);
        EXPECT_EQ(PlayingSequence(Unit), Case.bRuns ? Unit->RunAnimation.Get() : Unit->WalkAnimation.Get());

        float SpeedAfterSlowdown = 0.0f;
        // TickUntil calls this before each frame, so it samples the speed as well as deciding when
        // to stop. Sampling starts at 300 cm, leaving 50 cm after the slowdown at 350 for the unit
        // to brake from 520 to its walking speed of 220.
        ASSERT_TRUE(World.TickUntil([&] {
            if (FVector::Dist2D(Unit->GetActorLocation(), Destination) < 300.0)
            {
                EXPECT_FALSE(Unit->IsCommandRunning()) << "running stops within 350 cm";
                SpeedAfterSlowdown = FMath::Max(SpeedAfterSlowdown, static_cast<float>(Unit->GetVelocity().Size2D()));
            }
            return !Unit->HasActiveMoveCommand();
        }, 12.0));
        EXPECT_NEAR(Unit->CommandMaxSpeed, Case.TopSpeed, 3.0f);
        EXPECT_LE(SpeedAfterSlowdown, 221.0f);
        EXPECT_LE(FVector::Dist2D(Unit->GetActorLocation(), Destination), 55.0);

        const FVector Arrived = Unit->GetActorLocation();
        World.TickSeconds(3.0);
        EXPECT_FALSE(Unit->bWanderingEnabled);
        EXPECT_LT(FVector::Dist2D(Unit->GetActorLocation(), Arrived), 2.0);
        EXPECT_EQ(PlayingSequence(Unit), Unit->IdleAnimation.Get());
    }
}

// The destination has the unit's own X and Y, so the 2D distance is zero from the start and height
// alone keeps the command open.
TEST(WanderingAvatar, ArrivalNeedsTheFeetNearTheDestinationHeight)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    // Lets the unit settle on the floor first, since the destination height is taken from its
    // feet.
    World.Tick(5);
    // Straight above the unit, a metre up: within the 2D radius but not at the height.
    Unit->IssueMoveCommand(FVector(Unit->GetActorLocation().X, Unit->GetActorLocation().Y, FootOf(Unit) + 100.0));
    World.TickSeconds(3.0);
    EXPECT_TRUE(Unit->HasActiveMoveCommand());
    // Straight below the destination there is no direction to leap in.
    EXPECT_EQ(Unit->CommandJumpCount, 0);
}

// Calls the probe directly with a block of each height. The lower limit of 25 cm lies between the
// first two cases, and the upper one of 285 between the last two, which is below the highest jump
// of 320.
TEST(WanderingAvatar, JumpProbeTakesObstaclesBetween25CmAndTheHighestJumpLessHeadroom)
{
    struct FCase
    {
        double Rise;
        bool bJumpable;
    };
    const FCase Cases[] = {{24.0, false}, {100.0, true}, {284.999, true}, {286.0, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Rise);
        FUnitsWorld World;
        World.Start();
        ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
        World.Tick(5);
        // The rise counts from the feet, which are not exactly at floor level. With the feet at Z
        // = 1, a rise of 100 puts the top at 101, and the box below, with centre and half height
        // 50.5, spans Z = 0 to 101.
        const double Top = FootOf(Unit) + Case.Rise;
        World.AddBox(FName("Obstacle"), FVector(200.0, 0.0, Top * 0.5), FVector(50.0, 200.0, Top * 0.5));
        double FoundTop = 0.0;
        EXPECT_EQ(Unit->ProbeCommandJumpObstacle(FVector(1.0, 0.0, 0.0), FoundTop), Case.bJumpable);
        // The height is read only after a successful probe; nothing is expected of it otherwise.
        if (Case.bJumpable) EXPECT_NEAR(FoundTop, Top, 1e-6);
    }
}

// The second unit stands 150 cm ahead, clear of the first one's capsule, so the path check must
// see it as blocking while the jump probe must not offer it as an obstacle. The free +Y direction
// is what steering can then take.
TEST(WanderingAvatar, AnotherUnitAheadIsNeverJumpedButSteeredAround)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    SpawnUnit(World, Origin + FVector(150.0, 0.0, 0.0), false);
    World.Tick(5);
    double Top = 0.0;
    EXPECT_FALSE(Unit->ProbeCommandJumpObstacle(FVector(1.0, 0.0, 0.0), Top));
    EXPECT_FALSE(Unit->IsCommandPathClear(FVector(1.0, 0.0, 0.0)));
    EXPECT_TRUE(Unit->IsCommandPathClear(FVector(0.0, 1.0, 0.0)));
}

// The same ledge is met in two ways: a destination beyond it makes it an obstacle, and one on top
// of it makes the jump an elevated one. The separate counters show which rule fired and that the
// other did not. A height of 220 needs sqrt(2 * 980 * 220), about 656.7 cm/s.
TEST(WanderingAvatar, LedgesAreJumpedWithAtLeastTheLeastJumpHeight)
{
    struct FCase
    {
        const char* Name;
        FVector Destination;
        int32 ObstacleJumps;
        int32 ElevatedJumps;
    };
    // The ledge is 100 cm high over X 200..400.
    const FCase Cases[] = {
        {"past the ledge: an obstacle jump", FVector(700.0, 0.0, 0.0), 1, 0},
        {"on top of the ledge, close by: an elevated jump", FVector(330.0, 0.0, 100.0), 0, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FUnitsWorld World;
        World.Start();
        ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
        World.Tick(5);
        // Added after the unit has settled. It reaches 400 cm to either side.
        World.AddBox(FName("Ledge"), FVector(300.0, 0.0, 50.0), FVector(100.0, 400.0, 50.0));
        Unit->IssueMoveCommand(Case.Destination);
        ASSERT_TRUE(World.TickUntil([&] { return !Unit->HasActiveMoveCommand(); }, 15.0));
        EXPECT_EQ(Unit->ObstacleJumpCount, Case.ObstacleJumps);
        EXPECT_EQ(Unit->ElevatedJumpCount, Case.ElevatedJumps);
        // h = max(100 + 60, rise + 60) is at most 160 here and is raised to CommandJumpHeight (220).
        EXPECT_NEAR(Unit->GetCharacterMovement()->JumpZVelocity, std::sqrt(2.0 * 980.0 * 220.0), 0.01);
        EXPECT_LE(FVector::Dist2D(Unit->GetActorLocation(), Case.Destination), 55.0);
        // Shows that the unit stands on the right level, floor or ledge top, as the 2D distance
        // above cannot tell them apart.
        EXPECT_NEAR(FootOf(Unit), Case.Destination.Z, 2.0);
    }
}

// The wall is 400 cm high, above the 285 the probe accepts, so steering is the way past. Its half
// width of 160 plus the capsule radius of 42 means the centre must swing out about 202 cm.
TEST(WanderingAvatar, CommandSteersAroundAWallTooHighToJump)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    World.Tick(5);
    World.AddBox(FName("Wall"), FVector(350.0, 0.0, 200.0), FVector(20.0, 160.0, 200.0));
    const FVector Destination(800.0, 0.0, 0.0);
    Unit->IssueMoveCommand(Destination);
    ASSERT_TRUE(World.TickUntil([&] { return !Unit->HasActiveMoveCommand(); }, 20.0));
    EXPECT_EQ(Unit->CommandJumpCount, 0);
    EXPECT_LE(FVector::Dist2D(Unit->GetActorLocation(), Destination), 55.0);
}

// Tests one fixed direction, +X, in worlds that each break a single condition. Wandering is off so
// that the unit does not choose directions itself, and its spawn point is the centre of the
// rectangle.
TEST(WanderingAvatar, WanderProbeNeedsRoomInsideTheRectangleNoWallAndWalkableGround)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FUnitsWorld&)> Build;
        FVector2D HalfExtent;
        FVector Start;
        bool bValid;
    };
    // Stands on the tower's top at Z = 1000, with the usual 93 above the surface.
    const FVector High(0.0, 0.0, 1093.0);
    // The probe point is 500 cm ahead and must lie within the half extent less 220: 700 leaves
    // 480, too little, and 721 leaves 501, just enough. The tower ends at X = 300, so at 500 there
    // is only the floor 10 m below. The slope is centred on the probe point and pitched by 65
    // degrees, so its normal has Z = cos 65, about 0.42.
    const FCase Cases[] = {
        {"open floor", [](FUnitsWorld&) {}, FVector2D(3300.0, 2200.0), Origin, true},
        {"probe point past the rectangle less 220 cm", [](FUnitsWorld&) {}, FVector2D(700.0, 2200.0), Origin, false},
        {"probe point just inside", [](FUnitsWorld&) {}, FVector2D(721.0, 2200.0), Origin, true},
        {"wall ahead", [](FUnitsWorld& W) { W.AddBox(FName("Wall"), FVector(150.0, 0.0, 150.0), FVector(10.0, 300.0, 150.0)); }, FVector2D(3300.0, 2200.0), Origin, false},
        {"no ground under the probe point",
         [](FUnitsWorld& W) { W.AddBox(FName("Tower"), FVector(0.0, 0.0, 500.0), FVector(300.0, 300.0, 500.0)); }, FVector2D(3300.0, 2200.0), High, false},
        {"steep slope at the probe point",
         [](FUnitsWorld& W) { W.AddBox(FName("Slope"), FVector(500.0, 0.0, 0.0), FVector(150.0, 300.0, 20.0), FRotator(65.0, 0.0, 0.0)); },
         FVector2D(3300.0, 2200.0), Origin, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FUnitsWorld World;
        Case.Build(World);
        World.Start();
        ACorvaneWanderingAvatar* Unit = World.SpawnWith<ACorvaneWanderingAvatar>(Case.Start, [&Case](ACorvaneWanderingAvatar& Avatar) {
            Avatar.bWanderingEnabled = false;
            Avatar.WanderAreaHalfExtent = Case.HalfExtent;
        });
        EXPECT_EQ(Unit->IsWanderDirectionValid(FVector(1.0, 0.0, 0.0)), Case.bValid);
        EXPECT_FALSE(Unit->IsWanderDirectionValid(FVector(0.0, 0.0, 1.0))) << "no horizontal part";
    }
}

// The facing and the direction of travel are separate while a placed unit wanders: it moves, but
// its yaw is put back to the placed one. An order ends that at once, before the next tick.
TEST(WanderingAvatar, PlacedFacingHoldsWhileWanderingUntilAMoveCommand)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, true);
    // Neither unit length nor level on purpose: only the horizontal direction counts, which is +Y
    // and so a yaw of 90.
    Unit->SetPlacementFacingDirection(FVector(0.0, 3.0, 0.7));
    EXPECT_NEAR(Unit->GetActorRotation().Yaw, 90.0, 1e-6);
    double LargestTurn = 0.0;
    for (int32 Frame = 0; Frame < 180; ++Frame)
    {
        World.Tick();
        // The difference is normalised to within 180 degrees, so a yaw reported on the far side of
        // the wrap does not look like a large turn.
        LargestTurn = FMath::Max(LargestTurn, FMath::Abs(FRotator::NormalizeAxis(Unit->GetActorRotation().Yaw - 90.0)));
    }
    // Without this the hold could pass on a unit that simply stood still.
    EXPECT_GT(Unit->WanderDistance, 50.0f) << "it still wanders";
    // The movement may turn it by one frame's yaw rate before the next tick puts the facing back.
    EXPECT_LE(LargestTurn, 240.0 / 60.0 + 0.01);

    // Subtracting 92 turns the capsule centre into foot height, so the destination is level with
    // the unit. It lies toward -X, a quarter turn away from the placed facing.
    Unit->IssueMoveCommand(Unit->GetActorLocation() + FVector(-400.0, 0.0, -92.0));
    EXPECT_FALSE(Unit->IsHoldingPlacementFacing());
    World.TickSeconds(1.5);
    EXPECT_GT(FMath::Abs(FRotator::NormalizeAxis(Unit->GetActorRotation().Yaw - 90.0)), 45.0) << "it turns toward the destination";
}

// The values go in before construction finishes and are read back without starting play or
// ticking, so the clamping has to happen during construction and not in BeginPlay.
TEST(WanderingAvatar, ConstructionClampsTheTuning)
{
    struct FCase
    {
        const char* Name;
        std::function<void(ACorvaneWanderingAvatar&)> Set;
        std::function<void(const ACorvaneWanderingAvatar&)> Check;
    };
    // Limits that depend on another value use its clamped form, so the order of clamping matters.
    // A slowdown of 10 becomes 80, and the activation must then be 100 above it: 180. A command
    // walk speed of 10 becomes 50, which lifts a run speed of 20 to 50. A jump height of 10
    // becomes 80, which lifts the highest jump from 50 to 80.
    const FCase Cases[] = {
        {"slowdown above the acceptance radius, activation above the slowdown",
         [](ACorvaneWanderingAvatar& U) {
             U.RunSlowdownDistance = 10.0f;
             U.RunActivationDistance = 0.0f;
         },
         [](const ACorvaneWanderingAvatar& U) {
             EXPECT_FLOAT_EQ(U.RunSlowdownDistance, 80.0f);
             EXPECT_FLOAT_EQ(U.RunActivationDistance, 180.0f);
         }},
        {"a long activation distance stays",
         [](ACorvaneWanderingAvatar& U) { U.RunSlowdownDistance = 10.0f; },
         [](const ACorvaneWanderingAvatar& U) { EXPECT_FLOAT_EQ(U.RunActivationDistance, 900.0f); }},
        {"walk speed at least 10, and the movement follows",
         [](ACorvaneWanderingAvatar& U) { U.WalkSpeed = 1.0f; },
         [](const ACorvaneWanderingAvatar& U) {
             EXPECT_FLOAT_EQ(U.WalkSpeed, 10.0f);
             EXPECT_FLOAT_EQ(U.GetCharacterMovement()->MaxWalkSpeed, 10.0f);
         }},
        {"command speeds: walk at least 50, run at least walk",
         [](ACorvaneWanderingAvatar& U) {
             U.CommandWalkSpeed = 10.0f;
             U.CommandRunSpeed = 20.0f;
         },
         [](const ACorvaneWanderingAvatar& U) {
             EXPECT_FLOAT_EQ(U.CommandWalkSpeed, 50.0f);
             EXPECT_FLOAT_EQ(U.CommandRunSpeed, 50.0f);
         }},
        {"half extents at least 500, and the preview box follows",
         [](ACorvaneWanderingAvatar& U) { U.WanderAreaHalfExtent = FVector2D(100.0, 600.0); },
         [](const ACorvaneWanderingAvatar& U) {
             EXPECT_EQ(U.WanderAreaHalfExtent, FVector2D(500.0, 600.0));
             EXPECT_EQ(U.WanderAreaPreview->GetUnscaledBoxExtent(), FVector(500.0, 600.0, 8.0));
         }},
        {"jump heights and look-ahead at least 80, the highest at least the least",
         [](ACorvaneWanderingAvatar& U) {
             U.CommandJumpHeight = 10.0f;
             U.MaximumCommandJumpHeight = 50.0f;
             U.JumpLookAheadDistance = 10.0f;
         },
         [](const ACorvaneWanderingAvatar& U) {
             EXPECT_FLOAT_EQ(U.CommandJumpHeight, 80.0f);
             EXPECT_FLOAT_EQ(U.MaximumCommandJumpHeight, 80.0f);
             EXPECT_FLOAT_EQ(U.JumpLookAheadDistance, 80.0f);
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FUnitsWorld World;
        ACorvaneWanderingAvatar* Unit = World.SpawnWith<ACorvaneWanderingAvatar>(Origin, Case.Set);
        Case.Check(*Unit);
    }
}

// Selection switches two separate signs on the unit, the disc under it and the outline on its
// mesh, and the disc's angle advances only while it is selected.
TEST(WanderingAvatar, SelectionShowsASpinningDiscAndTheStencilOutline)
{
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    ASSERT_NE(Unit->SelectionDiscMaterial, nullptr);
    EXPECT_EQ(Unit->SelectionDisc->GetMaterial(0), Unit->SelectionDiscMaterial.Get());
    EXPECT_FALSE(Unit->SelectionDisc->IsVisible());

    Unit->SetUnitSelected(true);
    EXPECT_TRUE(Unit->SelectionDisc->IsVisible());
    // The stencil value is written in the custom depth pass, so the flag and the value have to be
    // set together for an outline to appear.
    EXPECT_TRUE(Unit->GetMesh()->bRenderCustomDepth);
    EXPECT_EQ(Unit->GetMesh()->CustomDepthStencilValue, 2);
    World.TickSeconds(1.0);
    // One second of ticks gives 42 degrees, 0.7 for each of the 60 frames. The disc's own yaw is
    // compared next, since the counter alone would not turn it.
    EXPECT_NEAR(Unit->SelectionSpinDegrees, 42.0f, 0.01f);
    EXPECT_NEAR(Unit->SelectionDisc->GetRelativeRotation().Yaw, 42.0, 0.01);

    Unit->SetUnitSelected(false);
    World.TickSeconds(1.0);
    EXPECT_FALSE(Unit->SelectionDisc->IsVisible());
    EXPECT_FALSE(Unit->GetMesh()->bRenderCustomDepth);
    EXPECT_NEAR(Unit->SelectionSpinDegrees, 42.0f, 0.01f) << "the disc rests while deselected";
}

// All three spawn at the same point in one world, which works because units do not block each
// other.
TEST(WanderingAvatar, ModelUnitsCarryTheirOwnMeshAndSequences)
{
    struct FCase
    {
        UClass* Class;
        const char* Mesh;
        const char* Walk;
    };
    const FCase Cases[] = {
        {ACorvaneWanderingAvatar::StaticClass(), "SK_Tavinne_FaceFixed_20260725", "A_Tavinne_Walk"},
        {ACorvaneModel2Avatar::StaticClass(), "SK_Model2_Character", "A_Model2_Character_Walk"},
        {ACorvaneModel3Avatar::StaticClass(), "SK_Model3_Character", "A_Model3_Character_Walk"},
    };
    FUnitsWorld World;
    World.Start();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Mesh);
        // Spawned through the class pointer, as the static type is the base for all three.
        // SpawnUnit is not used, so the wandering flag keeps its default, which the last check
        // depends on.
        ACorvaneWanderingAvatar* Unit = World.GetWorld()->SpawnActor<ACorvaneWanderingAvatar>(Case.Class, FTransform(Origin));
        ASSERT_NE(Unit, nullptr);
        ASSERT_NE(Unit->GetMesh()->GetSkeletalMeshAsset(), nullptr);
        EXPECT_EQ(Unit->GetMesh()->GetSkeletalMeshAsset()->GetName(), FString(Case.Mesh));
        ASSERT_NE(Unit->WalkAnimation, nullptr);
        EXPECT_EQ(Unit->WalkAnimation->GetName(), FString(Case.Walk));
        EXPECT_NE(Unit->IdleAnimation, nullptr);
        EXPECT_NE(Unit->RunAnimation, nullptr);
        EXPECT_NE(Unit->JumpAnimation, nullptr);
        EXPECT_EQ(Unit->GetMesh()->GetAnimationMode(), EAnimationMode::AnimationSingleNode);
        EXPECT_EQ(PlayingSequence(Unit), Unit->WalkAnimation.Get()) << "placed units wander by default";
    }
}

// With every random try failing, the choice falls back to the way home. At home that direction has
// no length, so +X stands in for it; from 150 cm toward -Y, home lies along +Y.
TEST(WanderingAvatar, WithNoDirectionLeftTheWanderHeadsHomeAndFromHomeAlongX)
{
    // On a tower 400 cm across every probe 500 cm out finds no ground, whatever the draws, so all sixteen tries
    // fail: from 150 cm off its centre the farthest corner is 403 cm away.
    const FVector High(0.0, 0.0, 1093.0);
    const std::pair<FVector, FVector> Cases[] = {{High, FVector(1.0, 0.0, 0.0)}, {High + FVector(0.0, -150.0, 0.0), FVector(0.0, 1.0, 0.0)}};
    for (const auto& [Start, Expected] : Cases)
    {
        FUnitsWorld World;
        World.AddBox(FName("Tower"), FVector(0.0, 0.0, 500.0), FVector(200.0, 200.0, 500.0));
        World.Start();
        ACorvaneWanderingAvatar* Unit = SpawnUnit(World, High, true);
        // Spawning at High fixes home at the tower's centre; moving the unit afterwards changes
        // its position but not its home.
        Unit->SetActorLocation(Start);
        // Read after the spawn, which may already have counted a first choice.
        const int32 ChangesBefore = Unit->DirectionChangeCount;
        // Stops at the first new choice, so the direction checked belongs to the moved position.
        // The three seconds only bound the wait.
        for (int32 Frame = 0; Frame < 3 * 60 && Unit->DirectionChangeCount == ChangesBefore; ++Frame) World.Tick();
        ASSERT_GT(Unit->DirectionChangeCount, ChangesBefore) << Start.Y;
        EXPECT_TRUE(Unit->GetWanderDirection().Equals(Expected, 1e-6)) << Unit->GetWanderDirection().ToString().ToUtf8();
    }
}

// Each case asks for more than the cap by a different term: the obstacle's top gives 285 + 60 =
// 345 and the destination's height 400 + 60 = 460. Both must launch with the speed for 320, sqrt(2
// * 980 * 320), about 792 cm/s.
TEST(WanderingAvatar, JumpHeightIsCappedAtTheHighestJump)
{
    struct FCase
    {
        const char* Name;
        double LedgeHeight;
        FVector Destination;
    };
    // h = max(top - feet + 60, rise + 60) is 345 and 460 here: both come down to MaximumCommandJumpHeight (320).
    const FCase Cases[] = {
        {"an obstacle 285 cm high, the highest jumpable", 285.0, FVector(900.0, 0.0, 0.0)},
        {"a destination 400 cm up, close by", 400.0, FVector(320.0, 0.0, 400.0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FUnitsWorld World;
        World.Start();
        ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
        World.Tick(5);
        World.AddBox(FName("Ledge"), FVector(300.0, 0.0, Case.LedgeHeight * 0.5), FVector(60.0, 400.0, Case.LedgeHeight * 0.5));
        Unit->IssueMoveCommand(Case.Destination);
        // Waits for the jump itself, not for arrival: the ledge 400 cm up lies beyond a jump of
        // 320.
        ASSERT_TRUE(World.TickUntil([&] { return Unit->CommandJumpCount > 0; }, 4.0));
        EXPECT_NEAR(Unit->GetCharacterMovement()->JumpZVelocity, std::sqrt(2.0 * 980.0 * 320.0), 0.01);
    }
}

// With no free direction to steer to, the command falls back to the straight line and stays
// active. The unit therefore ends where the wall stops its capsule: the inner face at 150 less the
// radius of 42, so X = 108.
TEST(WanderingAvatar, ACommandBlockedEveryWayKeepsPushingTowardTheDestination)
{
    // A pen of walls too high to jump: the straight path and all six turns are blocked.
    FUnitsWorld World;
    World.AddPen(FVector::ZeroVector, 150.0, 20.0, 600.0);
    World.Start();
    ACorvaneWanderingAvatar* Unit = SpawnUnit(World, Origin, false);
    World.Tick(5);
    const FVector Destination(900.0, 0.0, 0.0);
    Unit->IssueMoveCommand(Destination);
    World.TickSeconds(5.0);
    EXPECT_TRUE(Unit->HasActiveMoveCommand()) << "nothing gives up or times out";
    EXPECT_EQ(Unit->CommandJumpCount, 0);
    // Pressed against the east wall, still pushing east.
    EXPECT_NEAR(Unit->GetActorLocation().X, 150.0 - 42.0, 3.0);
    // Also shows that the blocked turns did not make it slide along the wall.
    EXPECT_NEAR(Unit->GetActorLocation().Y, 0.0, 3.0);
    // Acceleration is read instead of velocity because the wall stops the movement, while the
    // acceleration still shows where the unit is trying to go.
    const FVector Push = Unit->GetCharacterMovement()->GetCurrentAcceleration().GetSafeNormal();
    EXPECT_GT(Push.X, 0.99) << Push.ToString().ToUtf8();
}

// First checks three directions with nothing but the other unit near, then adds real obstacles to
// show that ignoring an overlapped unit does not end the probe early.
TEST(WanderingAvatar, AnOverlappedUnitIsNoWallAndHidesNoObstacle)
{
    // Units pass through each other, so two may stand overlapping: the other's capsule around a probe's start
    // is no wall, or both would refuse every direction for good, and hides no ledge, or neither would jump it.
    FUnitsWorld World;
    World.Start();
    ACorvaneWanderingAvatar* First = SpawnUnit(World, Origin, false);
    // The centres are 50 cm apart and two radii of 42 make 84, so the capsules overlap.
    ACorvaneWanderingAvatar* Second = SpawnUnit(World, Origin + FVector(50.0, 0.0, 0.0), false);
    World.Tick(5);
    for (const FVector& Direction : {FVector(1.0, 0.0, 0.0), FVector(-1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0)})
    {
        EXPECT_TRUE(First->IsWanderDirectionValid(Direction)) << Direction.ToString().ToUtf8();
        EXPECT_TRUE(First->IsCommandPathClear(Direction)) << Direction.ToString().ToUtf8();
    }
    double Top = 0.0;
    EXPECT_FALSE(First->ProbeCommandJumpObstacle(FVector(1.0, 0.0, 0.0), Top)) << "the overlapped unit is nothing to jump";
    // A wall and a ledge beyond the overlapped unit still count.
    World.AddBox(FName("Wall"), FVector(150.0, -70.0, 150.0), FVector(10.0, 130.0, 150.0));
    // The near face is at Y = 140 and the top at 100, within the jumpable range. The wall covers
    // +X from X = 140 and leaves this direction free, so each obstacle answers for one direction.
    World.AddBox(FName("Ledge"), FVector(0.0, 150.0, 50.0), FVector(300.0, 10.0, 50.0));
    EXPECT_FALSE(First->IsWanderDirectionValid(FVector(1.0, 0.0, 0.0)));
    EXPECT_FALSE(First->IsCommandPathClear(FVector(1.0, 0.0, 0.0)));
    ASSERT_TRUE(First->ProbeCommandJumpObstacle(FVector(0.0, 1.0, 0.0), Top));
    EXPECT_NEAR(Top, 100.0, 1e-6);
    // The rule holds from the other side too: the first unit overlaps the start of this probe, and
    // the wall and ledge do not lie in its way.
    EXPECT_TRUE(Second->IsCommandPathClear(FVector(-1.0, 0.0, 0.0)));
}
