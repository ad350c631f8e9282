// The shipped levels walked as the user walks them: W (and Shift) through the controller, the real character
// movement against the levels' own collision. Stairs and ramps carry the character up; a tree's crown lets it pass
// beneath while its trunk stops it.
#include "FrameTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frame/CorvaneGameMode.h"

#include <gtest/gtest.h>

namespace
{
// Capsule half height 92 plus the 1 cm the movement hovers above its floor.
constexpr double StandingOffset = 93.0;

struct FWalkCase
{
    const char* Name;
    const char* Map;
    FVector Start;
    double Yaw;
    bool bRun;
    float SpeedPercent;
    // Walking stops once the character passes this Y (or after the time limit).
    double StopY;
    double ExpectedFloorZ;
};

// The level loaded into a frame world, character mode entered, the character at Start facing Yaw.
struct FLevelWalk
{
    explicit FLevelWalk(const char* Map, const FVector& Start, double Yaw)
        : Frame([&] {
              FFrameWorldOptions Options;
              Options.MapName = FString(Map);
              Options.CharacterLocation = Start;
              return Options;
          }())
    {
        const FLevelLoadResult Level = FLevelLoader::Load(*Frame.GetWorld(), FString(Map));
        EXPECT_TRUE(Level.bSuccess) << Level.Error.ToUtf8();
        if (FString(Map) == FString("Demo_Voziruzadovar"))
        {
            // The palace hall's pawn collision is the game mode's: floors hand over to its hidden floors.
            ACorvaneGameMode* GameMode = Frame.World.Spawn<ACorvaneGameMode>(FName("GameMode"));
            GameMode->SetupDemoMap();
        }
        Frame.Character->SetActorRotation(FRotator(0.0, Yaw, 0.0));
        Frame.Start();
        // Character mode puts the character on the garden's entry; the walk starts where the case says.
        Frame.Character->SetActorLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
        Frame.Controller->SetControlRotation(FRotator(0.0, Yaw, 0.0));
        Frame.Tick();
    }

    // Holds W (and Shift) until the character passes StopY or Seconds run out.
    void WalkUntilY(double StopY, bool bRun, double Seconds)
    {
        if (bRun) Frame.Input->Press(EKeys::LeftShift);
        Frame.Input->Press(EKeys::W);
        for (int32 Step = 0; Step < int32(Seconds * 60.0) && Frame.Character->GetActorLocation().Y < StopY; ++Step) Frame.Tick();
        Frame.Input->Release(EKeys::W);
        if (bRun) Frame.Input->Release(EKeys::LeftShift);
        Frame.TickSeconds(0.5);
    }

    FFrameWorld Frame;
};

} // namespace

TEST(LevelWalk, StairsAndRampsCarryTheCharacterUp)
{
    const FWalkCase Cases[] = {
        // The garden's entry stairs: ten 20 cm steps from the paving (2068) up to the terrace (2268).
        {"garden entry stairs, walking", "Modular_Pellory_Map", FVector(0, 0, 2068 + StandingOffset), 90, false, 100, 1300, 2268},
        {"garden entry stairs, running", "Modular_Pellory_Map", FVector(0, 0, 2068 + StandingOffset), 90, true, 100, 1300, 2268},
        {"garden entry stairs, running at 900 %", "Modular_Pellory_Map", FVector(0, 0, 2068 + StandingOffset), 90, true, 900, 1300, 2268},
        // The palace hall's front steps from the hidden hall floor (72.62) to the terrace (99.96).
        {"palace terrace steps", "Demo_Voziruzadovar", FVector(0, 0, 72.62 + StandingOffset), 90, false, 100, 800, 99.96},
        // The grand stairs from the terrace up to the walkway deck, 300 cm above the hall floor.
        {"palace grand stairs", "Demo_Voziruzadovar", FVector(-4500, 3000, 99.96 + StandingOffset), 90, false, 100, 4550, 371.63},
        // The dais on the hall's axis: a 400 cm ramp up to its deck, 40 cm above the hall floor.
        {"palace dais ramp", "Demo_Voziruzadovar", FVector(85, 6000, 72.62 + StandingOffset), 90, true, 100, 7500, 111.63},
    };
    for (const FWalkCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FLevelWalk Walk(Case.Map, Case.Start, Case.Yaw);
        ASSERT_NEAR(Walk.Frame.Character->GetActorLocation().Z, Case.Start.Z, 1.0) << "the character starts on its floor";
        Walk.Frame.Controller->SetMovementSpeedPercent(Case.SpeedPercent);
        Walk.WalkUntilY(Case.StopY, Case.bRun, 8.0);
        const FVector End = Walk.Frame.Character->GetActorLocation();
        EXPECT_GE(End.Y, Case.StopY) << "the stairs held the character back at Y " << End.Y;
        EXPECT_NEAR(End.Z, Case.ExpectedFloorZ + StandingOffset, 2.0);
        EXPECT_FALSE(Walk.Frame.Movement()->IsFalling());
    }
}

// Down the garden's back stairs the character keeps its feet on every step: it walks down, never falls.
TEST(LevelWalk, WalkingDownStairsStaysOnTheSteps)
{
    FLevelWalk Walk("Modular_Pellory_Map", FVector(0, 3300, 2268 + StandingOffset), 90);
    Walk.Frame.Input->Press(EKeys::W);
    bool bFell = false;
    for (int32 Step = 0; Step < 3 * 60 && Walk.Frame.Character->GetActorLocation().Y < 4200.0; ++Step)
    {
        Walk.Frame.Tick();
        bFell |= Walk.Frame.Movement()->IsFalling();
    }
    EXPECT_GE(Walk.Frame.Character->GetActorLocation().Y, 4200.0);
    EXPECT_NEAR(Walk.Frame.Character->GetActorLocation().Z, 2068 + StandingOffset, 2.0);
    EXPECT_FALSE(bFell) << "the character fell from a step";
}

TEST(LevelWalk, ATreeStopsTheCharacterAtItsTrunkButNotUnderItsCrown)
{
    // Garden_Tree_6, a round tree at full size with open lawn around it.
    const FVector Trunk(2000.0, -1550.0, 2066.0);
    const struct
    {
        const char* Name;
        // Sideways from the trunk's axis: inside the crown's 150 cm radius, or straight at the trunk.
        double OffsetX;
    } Cases[] = {{"under the crown, beside the trunk", 90.0}, {"into the trunk", 0.0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FLevelWalk Walk("Modular_Pellory_Map", Trunk + FVector(Case.OffsetX, -400.0, StandingOffset + 1.0), 90);
        ASSERT_NEAR(Walk.Frame.Character->GetActorLocation().Y, Trunk.Y - 400.0, 1.0);
        double Nearest = 1e9;
        Walk.Frame.Input->Press(EKeys::W);
        for (int32 Step = 0; Step < 4 * 60 && Walk.Frame.Character->GetActorLocation().Y < Trunk.Y + 400.0; ++Step)
        {
            Walk.Frame.Tick();
            Nearest = FMath::Min(Nearest, FVector::Dist2D(Walk.Frame.Character->GetActorLocation(), Trunk));
        }
        // Passing the crown takes the straight walk's time: nothing held the character back.
        if (Case.OffsetX > 0.0) EXPECT_GE(Walk.Frame.Character->GetActorLocation().Y, Trunk.Y + 400.0);
        // The capsule (radius 42) never enters the trunk (radius 22 at the foot, 15 at head height).
        EXPECT_GE(Nearest, 42.0 + 14.0);
    }
}
