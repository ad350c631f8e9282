// The game mode: class choice by switches, the demo level's collision table and spawn on a fixture level,
// lights, and the shared actor sort.
#include "FrameTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/PelloryCharacter.h"
#include "Frame/PelloryGameMode.h"
#include "Frame/PelloryPlayerController.h"
#include "Framework/DefaultPawn.h"
#include "Units/CorvaneSelectionHUD.h"
#include "World/Light.h"
#include "World/PointLightComponent.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// A world loaded from a fixture level and started by its game mode, as the launcher starts a level.
struct FLevelWorld
{
    // Must stay declared before Scene, which is built from World.Get(): members are built in this
    // order and destroyed in reverse.
    FWorldFixture World;
    FPhysicsScene Scene;
    ACorvaneGameMode* GameMode = nullptr;

    // The comma expression fixes the saved folder and the command line before the world is built;
    // only its last operand, the map name, reaches World. A null Fixture leaves the level without
    // content.
    FLevelWorld(const char* MapName, const char* Fixture) : World((FrameTestSavedDir(), FCommandLine::Set(FString("-nullrhi")), FString(MapName))), Scene(World.Get())
    {
        if (Fixture)
        {
            // A failed load is only reported and the test runs on: the fatal ASSERT macros return
            // from the function, which a constructor does not allow.
            const FLevelLoadResult Result = FLevelLoader::LoadFile(*World.Get(), FPaths::Combine(FPaths::ProjectDir(), FString("Tests/Vastrel/Frame/Fixtures"), FString(Fixture)));
            EXPECT_TRUE(Result.bSuccess) << Result.Error.ToUtf8();
        }
        GameMode = World.Spawn<APelloryGameMode>(FName("GameMode"));
        World->SetAuthGameMode(GameMode);
    }
    // Kept apart from the constructor so that a test can add actors or call single steps before
    // the game starts.
    void Start() { GameMode->StartPlay(); }
    // Null when the actor is missing and also when its root is no primitive component.
    UPrimitiveComponent* Root(const char* ActorName) const
    {
        AActor* Actor = World->FindActorByName(FName(ActorName));
        return Actor ? Cast<UPrimitiveComponent>(Actor->GetRootComponent()) : nullptr;
    }
};
} // namespace

TEST(FrameGameMode, ClassesFollowTheVerificationSwitches)
{
    // The rows fix three rules: case does not matter, a longer word such as -PelloryVerifyQuit
    // does not count as the switch it begins with, and -CorvaneWanderVerify wins over either of
    // the other switches it is paired with.
    const struct
    {
        const char* CommandLine;
        UClass* Pawn;
        UClass* Controller;
    } Cases[] = {
        {"", ABrannockPlayerCharacter::StaticClass(), ACorvanePlayerController::StaticClass()},
        {"-CorvaneRTSVerify", ADefaultPawn::StaticClass(), ACorvanePlayerController::StaticClass()},
        {"-corvanewanderverify", ADefaultPawn::StaticClass(), APlayerController::StaticClass()},
        {"-CorvaneRTSVerify -CorvaneWanderVerify", ADefaultPawn::StaticClass(), APlayerController::StaticClass()},
        {"-CorvaneWanderVerifyQuit", ABrannockPlayerCharacter::StaticClass(), ACorvanePlayerController::StaticClass()},
        // Nothing else selects the character mode's classes; its two checks bring them.
        {"-PelloryVerify", APelloryCharacter::StaticClass(), APelloryPlayerController::StaticClass()},
        {"-pellorycameraverify", APelloryCharacter::StaticClass(), APelloryPlayerController::StaticClass()},
        {"-PelloryVerify -CorvaneWanderVerify", ADefaultPawn::StaticClass(), APlayerController::StaticClass()},
        {"-PelloryVerifyQuit", ABrannockPlayerCharacter::StaticClass(), ACorvanePlayerController::StaticClass()},
    };
    // This test builds bare fixtures instead of FFrameWorld, so it has to fix the saved folder
    // itself before the first world.
    FrameTestSavedDir();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        // The classes are read right after the spawn, without StartPlay, so the switches must be
        // in place before the game mode exists.
        FCommandLine::Set(FString(Case.CommandLine));
        FWorldFixture World;
        const ACorvaneGameMode* GameMode = World.Spawn<ACorvaneGameMode>();
        EXPECT_EQ(GameMode->DefaultPawnClass.Get(), Case.Pawn);
        EXPECT_EQ(GameMode->PlayerControllerClass.Get(), Case.Controller);
        EXPECT_EQ(GameMode->HUDClass.Get(), ACorvaneSelectionHUD::StaticClass());
    }
}

TEST(FrameGameMode, DemoLevelCollisionTable)
{
    FLevelWorld Level("Demo_Voziruzadovar", "DemoCollision.json");
    Level.Start();
    // The two channels are decided separately: Front_Stairs blocks both, Stair_Guard and Column_1
    // stop the camera but let the pawn through, and the other three stop neither.
    const struct
    {
        const char* Actor;
        ECollisionResponse Pawn;
        ECollisionResponse Camera;
    } Cases[] = {
        {"SM_RR_FloorA", ECR_Ignore, ECR_Ignore},
        {"Inlay_1", ECR_Ignore, ECR_Ignore},
        {"Front_Stairs", ECR_Block, ECR_Block},
        {"Stair_Guard", ECR_Ignore, ECR_Block},
        {"Hidden_Stairs", ECR_Ignore, ECR_Ignore},
        {"Column_1", ECR_Ignore, ECR_Block},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Actor);
        const UPrimitiveComponent* Component = Level.Root(Case.Actor);
        ASSERT_NE(Component, nullptr);
        EXPECT_EQ(Component->GetCollisionResponseToChannel(ECC_Pawn), Case.Pawn);
        EXPECT_EQ(Component->GetCollisionResponseToChannel(ECC_Camera), Case.Camera);
    }
    // A component that is no static mesh keeps its settings.
    AActor* Shape = Level.World->FindActorByName(FName("Shape_Blocker"));
    ASSERT_NE(Shape, nullptr);
    for (UPrimitiveComponent* Component : Shape->GetComponentsByClass<UPrimitiveComponent>())
    {
        EXPECT_EQ(Component->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);
    }

    // The safety floor's top lies at the main floor's local Z 72.6236; the terrace floor takes the content's box.
    EXPECT_NEAR(Level.GameMode->FreeTraversalSafetyFloor->GetComponentLocation().Z + 10.0, 72.62359619140625, 1e-4);
    EXPECT_TRUE(Level.GameMode->FreeTraversalSafetyFloor->IsCollisionEnabled());
    // The floor collides, yet traces on the visibility channel pass through it.
    EXPECT_EQ(Level.GameMode->FreeTraversalSafetyFloor->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
    // Extents are half sizes, so the floor is about 9921 by 4045 units and 20 thick.
    const FVector Terrace = Level.GameMode->FrontTerraceSupportFloor->GetScaledBoxExtent();
    EXPECT_NEAR(Terrace.X, 4960.61, 0.01);
    EXPECT_NEAR(Terrace.Y, 2022.31, 0.01);
    EXPECT_NEAR(Terrace.Z, 10.0, 1e-6);

    // A second preparation changes nothing.
    Level.Root("Front_Stairs")->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
    Level.GameMode->SetupDemoMap();
    // Overlap is a response the table never gives to Front_Stairs; a second pass that did its work
    // again would have turned it back to Block.
    EXPECT_EQ(Level.Root("Front_Stairs")->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
}

TEST(FrameGameMode, DemoSpawnStandsOnTheTerraceNearestOrnament)
{
    FLevelWorld Level("Demo_Voziruzadovar", "DemoCollision.json");
    Level.Start();
    // Of the ornaments at X -300 and 120 the nearer to X 0 wins: start (36, 600), down onto the terrace floor.
    APawn* Pawn = Level.GameMode->GetFirstPlayerController()->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    // The ornament at 120 lies nearer to 0 than the one at -300, and the start is 84 units short
    // of it: 120 - 84 = 36.
    EXPECT_NEAR(Pawn->GetActorLocation().X, 36.0, 1e-3);
    EXPECT_NEAR(Pawn->GetActorLocation().Y, 600.0, 1e-3);
    EXPECT_NEAR(Pawn->GetActorLocation().Z, 99.9591 + 92.0 + 1.0, 0.05);
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 90.0, 1e-6);
}

TEST(FrameGameMode, DemoSpawnFallsBackWithoutContent)
{
    FLevelWorld Level("Demo_Voziruzadovar", nullptr);
    // Start is never called here, so the spawn is computed before any demo set-up has run;
    // SetupDemoMap is then called by hand.
    const FTransform Spawn = Level.GameMode->ComputeDemoSpawnTransform();
    EXPECT_EQ(Spawn.GetLocation(), FVector(85.0, 1600.0, 192.0));
    Level.GameMode->SetupDemoMap();
    // This is the floor's centre; with the 10 units that the collision test adds to reach the top,
    // the top lies at 97.
    EXPECT_NEAR(Level.GameMode->FreeTraversalSafetyFloor->GetComponentLocation().Z, 87.0, 1e-6);
    EXPECT_FALSE(Level.GameMode->FrontTerraceSupportFloor->IsCollisionEnabled());
}

TEST(FrameGameMode, LightsBecomeMovableInTheMuseumAndOutdoorsOnly)
{
    // The second name has a prefix and lower-case letters, so an exact comparison with
    // Modular_Pellory_Map would miss it.
    const struct
    {
        const char* Map;
        bool bMovable;
    } Cases[] = {{"ModernArtMuseum", true}, {"x_modular_pellory_map", true}, {"Demo_Voziruzadovar", false}, {"SomeOtherMap", false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        FLevelWorld Level(Case.Map, nullptr);
        APointLight* Lamp = Level.World.Spawn<APointLight>(FName("Lamp"));
        // Set to Static before the start, so that a movable light afterwards can only be the work
        // of the start.
        Lamp->GetLightComponent()->SetMobility(EComponentMobility::Static);
        Level.Start();
        EXPECT_EQ(Lamp->GetLightComponent()->GetMobility() == EComponentMobility::Movable, Case.bMovable);
        // Outside the demo level the hidden floors never collide.
        if (!FString(Case.Map).Contains(FString("Demo"))) EXPECT_FALSE(Level.GameMode->FreeTraversalSafetyFloor->IsCollisionEnabled());
    }
}

TEST(FrameGameMode, SortActorsByName)
{
    FWorldFixture World;
    // Mixed case makes the folding visible: a case-sensitive sort would put Fox_B, Unit, Unit_1
    // and Unit_2 ahead of fox_a and unit_10.
    const char* const Spawned[] = {"Unit_2", "unit_10", "Unit_1", "Unit", "Fox_B", "fox_a", "Ünit"};
    TArray<AActor*> Actors;
    for (const char* Name : Spawned) Actors.Add(World.Spawn<AActor>(FName(Name)));
    ACorvaneGameMode::SortActorsByName(Actors);
    TArray<FString> Names;
    for (const AActor* Actor : Actors) Names.Add(Actor->GetName());
    // Letters fold to lower case, a proper prefix first, "_10" before "_2", characters above 127 by code.
    const TArray<FString> Expected = {FString("fox_a"), FString("Fox_B"), FString("Unit"), FString("Unit_1"), FString("unit_10"), FString("Unit_2"),
                                      FString("Ünit")};
    EXPECT_EQ(Names, Expected);
}
