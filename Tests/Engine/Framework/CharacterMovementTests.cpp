/*
 * Walks, jumps and launches a character through small physics scenes and checks where it ends up.
 * A single table describes the cases, and the loop at the end gives each one a new
 * FCharacterScene, so nothing carries over between them. Setup runs once after the character is
 * spawned, EachFrame runs before every tick to give input or take a reading, and Check runs after
 * the last tick. Readings from the middle of a run reach Check through HighestZ and Scratch in the
 * scene.
 */
#include "../Physics/PhysicsTestScene.h"

#include "Framework/Character.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/CapsuleComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class ALandingCharacter : public ACharacter
{
    VASTREL_CLASS(ALandingCharacter, ACharacter)

public:
    // Only counts the calls, so a case can tell one clean landing from none or several.
    void Landed(const FHitResult& Hit) override { ++Landings; }
    int32 Landings = 0;
};

// Capsule half height 88 hovering 1 cm above a floor whose top is at Z 0.
constexpr double StandingZ = 89.0;

// Holds the world and the values a case measures. Character and Movement are null until
// SpawnCharacter has run, so Setup may use them but the constructor may not.
struct FCharacterScene
{
    FPhysicsTestScene Scene;
    ALandingCharacter* Character = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
    double StartZ = 0.0;
    double HighestZ = 0.0;
    double Scratch = 0.0;

    FCharacterScene()
    {
        // Box sizes are half extents: centre -50 and half height 50 put the top of the floor at Z
        // 0.
        Scene.SpawnBox(FVector(0, 0, -50), FVector(10000, 10000, 50));
        Scene.GetWorld()->BeginPlay();
    }
    void SpawnCharacter()
    {
        Character = Scene.GetWorld()->SpawnActor<ALandingCharacter>(FVector(0, 0, 100), FRotator::ZeroRotator);
        Movement = Character->GetCharacterMovement();
        // No controller is created in these scenes, so the component has to be told to move
        // without one.
        Movement->bRunPhysicsWithNoController = true;
        // HighestZ starts at the spawned height, so it can only go up from there as the cases
        // record it.
        StartZ = HighestZ = Location().Z;
    }
    FVector Location() const { return Character->GetActorLocation(); }
    // The direction is cut to length one, so a diagonal such as (1, 0.5, 0) asks for no more speed
    // than a straight walk.
    void Walk(const FVector& Direction) { Character->AddMovementInput(Direction.GetSafeNormal()); }
    // A box whose top face is a slope rising along +X at Degrees, meeting the floor at X 200.
    void AddSlope(double Degrees)
    {
        const double Radians = FMath::DegreesToRadians(Degrees);
        const FVector Normal(-FMath::Sin(Radians), 0, FMath::Cos(Radians));
        const FVector Along(FMath::Cos(Radians), 0, FMath::Sin(Radians));
        // The centre lies 50 below the top face along its normal and 800 up the slope from X 200.
        // As the half length is 1000, the face starts 200 before that point, so its lower end is
        // buried in the floor and leaves no edge to step over.
        UBoxComponent* Slope = Scene.SpawnWithRoot<UBoxComponent>(FVector(200, 0, 0) - Normal * 50 + Along * 800, FName("BlockAll"), FRotator(Degrees, 0, 0));
        Slope->SetBoxExtent(FVector(1000, 500, 50));
    }
};

struct FMovementCase
{
    const char* Name;
    std::function<void(FCharacterScene&)> Setup;
    // The frame number starts at 0, and a value read here shows the state after exactly that many
    // ticks.
    std::function<void(FCharacterScene&, int32 Frame)> EachFrame;
    float DeltaSeconds;
    int32 Frames;
    std::function<void(FCharacterScene&)> Check;
};

const FVector Forward(1, 0, 0);
} // namespace

TEST(CharacterMovement, Behaviours)
{
    const FMovementCase Cases[] = {
        {"stands still on a floor", [](FCharacterScene&) {}, [](FCharacterScene&, int32) {}, 1.0f / 60, 60,
         [](FCharacterScene& S) {
             EXPECT_TRUE(S.Movement->IsMovingOnGround());
             EXPECT_EQ(S.Location().X, 0.0);
             EXPECT_EQ(S.Location().Y, 0.0);
             EXPECT_NEAR(S.Location().Z, StandingZ, 0.5);
             EXPECT_EQ(S.Character->Landings, 0);
         }},
        {"slides along a wall at 60 fps", [](FCharacterScene& S) { S.Scene.SpawnBox(FVector(301, 0, 100), FVector(1, 2000, 100)); },
         [](FCharacterScene& S, int32) { S.Walk(FVector(1, 0.5, 0)); }, 1.0f / 60, 120,
         [](FCharacterScene& S) {
             // The wall is centred at 301 with half thickness 1, so its near face is at 300. The
             // capsule radius of 34 keeps the centre at or below 266.
             EXPECT_LE(S.Location().X, 300.0 - 34.0 + 0.01);
             EXPECT_GT(S.Location().X, 300.0 - 34.0 - 1.0);
             EXPECT_GT(S.Location().Y, 200.0);
         }},
        {"slides along a wall at 5 fps without tunnelling", [](FCharacterScene& S) { S.Scene.SpawnBox(FVector(301, 0, 100), FVector(1, 2000, 100)); },
         [](FCharacterScene& S, int32) { S.Walk(FVector(1, 0.5, 0)); }, 0.2f, 10,
         [](FCharacterScene& S) {
             // Steps of 0.2 seconds can be longer than the wall is thick, which is only 2 cm, so a
             // move that checked just its end point could land behind it.
             EXPECT_LE(S.Location().X, 300.0 - 34.0 + 0.01);
             EXPECT_GT(S.Location().Y, 200.0);
             EXPECT_TRUE(S.Movement->IsMovingOnGround());
         }},
        {"climbs a step 10 cm below the max step height", [](FCharacterScene& S) { S.Scene.SpawnBox(FVector(700, 0, 17.5), FVector(500, 500, 17.5)); },
         [](FCharacterScene& S, int32) { S.Walk(Forward); }, 1.0f / 60, 60,
         [](FCharacterScene& S) {
             EXPECT_GT(S.Location().X, 300.0);
             // The box is 35 high and begins at X 200, so a character that has climbed it stands
             // at 35 + 89 = 124.
             EXPECT_NEAR(S.Location().Z, 35.0 + StandingZ, 0.5);
         }},
        {"stops at a step 10 cm above the max step height", [](FCharacterScene& S) { S.Scene.SpawnBox(FVector(700, 0, 27.5), FVector(500, 500, 27.5)); },
         [](FCharacterScene& S, int32) { S.Walk(Forward); }, 1.0f / 60, 60,
         [](FCharacterScene& S) {
             // This box is 55 high. Its front face is at X 200, which stops the capsule centre at
             // 166.
             EXPECT_LE(S.Location().X, 200.0 - 34.0 + 0.01);
             EXPECT_NEAR(S.Location().Z, StandingZ, 0.5);
         }},
        {"walks up a walkable slope", [](FCharacterScene& S) { S.AddSlope(30.0); }, [](FCharacterScene& S, int32) { S.Walk(Forward); }, 1.0f / 60, 90,
         [](FCharacterScene& S) {
             EXPECT_GT(S.Location().Z, StandingZ + 100.0);
             EXPECT_TRUE(S.Movement->IsMovingOnGround());
         }},
        {"does not walk up a slope steeper than walkable", [](FCharacterScene& S) { S.AddSlope(50.0); },
         [](FCharacterScene& S, int32) {
             S.Walk(Forward);
             // The highest point is kept for each frame, because a character that climbed and slid
             // back would look fine at the end.
             S.HighestZ = FMath::Max(S.HighestZ, S.Location().Z);
         },
         1.0f / 60, 90, [](FCharacterScene& S) { EXPECT_LT(S.HighestZ, StandingZ + 5.0); }},
        {"jumps to v squared over 2g and lands", [](FCharacterScene&) {},
         [](FCharacterScene& S, int32 Frame) {
             if (Frame == 0) S.Character->Jump();
             S.HighestZ = FMath::Max(S.HighestZ, S.Location().Z);
         },
         1.0f / 60, 90,
         [](FCharacterScene& S) {
             // The peak is v squared over twice the gravity of 980, hence 1960. Heights are read
             // only once per frame and can miss the true top, so one percent is allowed.
             const double Expected = FMath::Square(S.Movement->JumpZVelocity) / 1960.0;
             EXPECT_NEAR(S.HighestZ - S.StartZ, Expected, Expected * 0.01);
             EXPECT_EQ(S.Character->Landings, 1);
             EXPECT_TRUE(S.Movement->IsMovingOnGround());
             EXPECT_NEAR(S.Location().Z, StandingZ, 0.5);
         }},
        {"launch with XY override replaces horizontal velocity and adds vertical", [](FCharacterScene& S) { S.Movement->Velocity = FVector(300, 0, 0); },
         [](FCharacterScene& S, int32 Frame) {
             if (Frame == 0) S.Character->Jump();
             if (Frame == 1)
             {
                 // The jump is already under way in frame 1, so its vertical speed is saved just
                 // before the launch adds to it.
                 S.Scratch = S.Movement->Velocity.Z;
                 S.Character->LaunchCharacter(FVector(0, 500, 200), true, false);
             }
         },
         1.0f / 60, 2,
         [](FCharacterScene& S) {
             EXPECT_NEAR(S.Movement->Velocity.X, 0.0, 1e-6);
             EXPECT_NEAR(S.Movement->Velocity.Y, 500.0, 1e-6);
             // The launch adds 200 to the saved speed, and the one tick that follows takes off
             // gravity for a sixtieth of a second, about 16.3.
             EXPECT_NEAR(S.Movement->Velocity.Z, S.Scratch + 200.0 - 980.0 / 60.0, 1e-3);
             EXPECT_TRUE(S.Movement->IsFalling());
         }},
        {"orients to movement at the rotation rate",
         [](FCharacterScene& S) {
             S.Movement->bOrientRotationToMovement = true;
             S.Movement->RotationRate = FRotator(0, 90, 0);
         },
         [](FCharacterScene& S, int32 Frame) {
             S.Walk(FVector(0, 1, 0));
             // Frame 30 is read before its own tick, so 30 ticks or half a second have passed. At
             // 90 degrees per second that makes 45.
             if (Frame == 30) S.Scratch = S.Character->GetActorRotation().Yaw;
         },
         1.0f / 60, 90,
         [](FCharacterScene& S) {
             EXPECT_NEAR(S.Scratch, 45.0, 0.01);
             // After 1.5 seconds the rate alone would allow 135 degrees, so this shows that the
             // turn stops at the direction of movement, which is 90 for +Y.
             EXPECT_NEAR(S.Character->GetActorRotation().Yaw, 90.0, 0.01);
         }},
        {"disabled movement stays put", [](FCharacterScene& S) { S.Movement->DisableMovement(); },
         [](FCharacterScene& S, int32) { S.Walk(Forward); }, 1.0f / 60, 30,
         [](FCharacterScene& S) {
             EXPECT_EQ(S.Location().X, 0.0);
             EXPECT_EQ(S.Movement->GetMovementMode(), MOVE_None);
         }},
        {"walks off a ledge into a fall",
         [](FCharacterScene& S) {
             // The platform reaches from Z 200 to 300 and ends at X 100. The character is put on
             // top at standing height.
             S.Scene.SpawnBox(FVector(0, 0, 250), FVector(100, 100, 50));
             S.Character->SetActorLocation(FVector(0, 0, 300 + StandingZ), false, nullptr, ETeleportType::TeleportPhysics);
         },
         [](FCharacterScene& S, int32 Frame) {
             // Input stops after 20 frames, so the character comes down on the floor without being
             // pushed on for the whole run.
             if (Frame < 20) S.Walk(Forward);
         },
         1.0f / 60, 120,
         [](FCharacterScene& S) {
             EXPECT_GT(S.Location().X, 100.0);
             EXPECT_NEAR(S.Location().Z, StandingZ, 0.5);
             EXPECT_EQ(S.Character->Landings, 1);
         }},
    };
    for (const FMovementCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCharacterScene Scene;
        Scene.SpawnCharacter();
        Case.Setup(Scene);
        for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
        {
            // Input has to be given before the tick that uses it, and again in every frame in
            // which the character should walk.
            Case.EachFrame(Scene, Frame);
            Scene.Scene.Tick(Case.DeltaSeconds);
        }
        Case.Check(Scene);
    }
}
