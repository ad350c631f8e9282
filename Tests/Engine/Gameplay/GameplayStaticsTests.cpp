/*
 * Checks the static gameplay helpers that start from a context object, find its world and answer
 * questions about players, game mode, level name, actors and time. The first test asks the same
 * questions through a world, an actor and a component and expects equal answers. Both tests also
 * pass a null context, which has to give an empty result instead of a crash.
 */
#include "Framework/Character.h"
#include "Framework/GameModeBase.h"
#include "Framework/GameStateBase.h"
#include "Framework/PlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "WorldFixture.h"
#include "World/PlayerStart.h"

#include <gtest/gtest.h>

TEST(GameplayStatics, FindsPlayersAndTheGameModeThroughAnyObjectOfTheWorld)
{
    FWorldFixture World;
    // Spawn order sets the player index: First answers to 0 and Second to 1.
    APlayerController* First = World.Spawn<APlayerController>("First");
    APlayerController* Second = World.Spawn<APlayerController>("Second");
    ACharacter* Hero = World.Spawn<ACharacter>("Hero");
    APawn* Drone = World.Spawn<APawn>("Drone");
    First->Possess(Hero);
    Second->Possess(Drone);
    AGameModeBase* Mode = World.Spawn<AGameModeBase>("Mode");
    // No StartPlay runs here, so the mode is handed to the world by hand for GetGameMode to find.
    World->SetAuthGameMode(Mode);

    // Any object inside the world finds it: the world, an actor, a component.
    const UObject* Contexts[] = {World.Get(), Drone, Hero->GetRootComponent()};
    for (const UObject* Context : Contexts)
    {
        EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, 0), First);
        EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, 1), Second);
        EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, 2), nullptr);
        // A negative index counts as out of range, just like index 2 with two players.
        EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, -1), nullptr);
        EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Context, 0), Hero);
        EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Context, 0), Hero);
        EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Context, 1), Drone);
        EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Context, 1), nullptr) << "a plain pawn is no character";
        EXPECT_EQ(UGameplayStatics::GetGameMode(Context), Mode);
        EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(Context), "TestMap");
    }
    EXPECT_EQ(UGameplayStatics::GetPlayerController(nullptr, 0), nullptr);
    EXPECT_EQ(UGameplayStatics::GetGameMode(nullptr), nullptr);
    EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(nullptr), "");
}

TEST(GameplayStatics, ListsActorsOfAClassInActorOrderAndReadsGameTime)
{
    FWorldFixture World;
    APlayerStart* StartA = World.Spawn<APlayerStart>("StartA");
    World.Spawn<APawn>("Pawn");
    APlayerStart* StartB = World.Spawn<APlayerStart>("StartB");

    // The list starts with StartA in it, so a call that appended would give StartA twice.
    TArray<AActor*> Found = {StartA};
    UGameplayStatics::GetAllActorsOfClass(World.Get(), APlayerStart::StaticClass(), Found);
    EXPECT_EQ(Found, (TArray<AActor*>{StartA, StartB})) << "the list is replaced, in actor order";
    // A null class matches no actor, and the two entries from the previous call must be gone.
    UGameplayStatics::GetAllActorsOfClass(World.Get(), nullptr, Found);
    EXPECT_TRUE(Found.IsEmpty());

    // Four ticks of 0.25 add up to exactly 1.0, since 0.25 has an exact binary form.
    World.Tick(0.25f, 4);
    EXPECT_DOUBLE_EQ(UGameplayStatics::GetTimeSeconds(StartB), 1.0);
    World->SetPause(true);
    World.Tick(0.25f, 2);
    EXPECT_DOUBLE_EQ(UGameplayStatics::GetTimeSeconds(StartB), 1.0) << "game time stands still while paused";
    EXPECT_DOUBLE_EQ(UGameplayStatics::GetTimeSeconds(nullptr), 0.0);
}
