/*
 * Checks how a game mode brings a player into a world, and how a player controller possesses
 * pawns, gates input and behaves under pause. Each test builds its own FWorldFixture, so no actor
 * carries over to the next one. The game mode tests go through StartGame and then read back the
 * controller and pawn it produced; the controller tests spawn their actors by hand and have no
 * game mode. Rotation and movement that come from added input are checked after World.Tick.
 */
#include "WorldFixture.h"

#include "Framework/Character.h"
#include "Framework/DefaultPawn.h"
#include "Framework/GameModeBase.h"
#include "Framework/HUD.h"
#include "Framework/PlayerController.h"
#include "World/CapsuleComponent.h"
#include "World/PlayerStart.h"

#include <gtest/gtest.h>

namespace
{
// Player starts have to be in the world before this call, because the callers read the player's
// pawn as soon as StartPlay has returned. The class is looked up by its script path, so the lookup
// is exercised as well.
AGameModeBase* StartGame(FWorldFixture& World)
{
    AGameModeBase* Mode = World->SpawnActor<AGameModeBase>(UClass::FindClass(FString("/Script/Engine.AGameModeBase")), FTransform());
    Mode->StartPlay();
    return Mode;
}
} // namespace

TEST(GameMode, RestartPlayerSpawnsAtTheFirstPlayerStart)
{
    FWorldFixture World;
    // The pitch of 10 must not reach the pawn: the checks below expect yaw 135 with pitch 0.
    World.Spawn<APlayerStart>(FName("StartA"), FTransform(FRotator(10, 135, 5), FVector(300, -200, 92)));
    World.Spawn<APlayerStart>(FName("StartB"), FTransform(FVector(-900, 0, 92)));
    AGameModeBase* Mode = StartGame(World);

    APlayerController* Player = Mode->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    APawn* Pawn = Player->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_TRUE(Pawn->IsA<ADefaultPawn>());
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(300, -200, 92), 1e-6));
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 135.0, 1e-6);
    EXPECT_NEAR(Pawn->GetActorRotation().Pitch, 0.0, 1e-6);
    EXPECT_NEAR(Player->GetControlRotation().Yaw, 135.0, 1e-6);
    EXPECT_EQ(Pawn->GetController(), Player);
    EXPECT_TRUE(Pawn->IsLocallyControlled());
    EXPECT_EQ(Player->GetViewTarget(), Pawn);
    ASSERT_NE(Player->GetHUD(), nullptr);
    EXPECT_EQ(Player->GetHUD()->GetOwningPlayerController(), Player);
    EXPECT_TRUE(World->HasBegunPlay());
    EXPECT_TRUE(Pawn->HasActorBegunPlay());
}

TEST(GameMode, WithoutPlayerStartThePawnStandsAtTheOrigin)
{
    FWorldFixture World;
    AGameModeBase* Mode = StartGame(World);
    ASSERT_NE(Mode->GetFirstPlayerController()->GetPawn(), nullptr);
    EXPECT_TRUE(Mode->GetFirstPlayerController()->GetPawn()->GetActorLocation().IsZero());
}

TEST(PlayerController, PossessionMovesPawnsBetweenControllers)
{
    FWorldFixture World;
    APlayerController* First = World.Spawn<APlayerController>();
    APlayerController* Second = World.Spawn<APlayerController>();
    ACharacter* Hero = World.Spawn<ACharacter>(FName("Hero"), FTransform(FRotator(0, 45, 0), FVector::ZeroVector));
    // Possessing turns the controller to the pawn's facing, here yaw 45.
    First->Possess(Hero);
    EXPECT_NEAR(First->GetControlRotation().Yaw, 45.0, 1e-6);
    // First has not let go of Hero, so this call has to clear First's pawn as well as set the new
    // controller.
    Second->Possess(Hero);
    EXPECT_EQ(First->GetPawn(), nullptr);
    EXPECT_EQ(Hero->GetController(), Second);
    Second->UnPossess();
    EXPECT_EQ(Hero->GetController(), nullptr);
    EXPECT_EQ(Hero->GetCapsuleComponent()->GetCollisionProfileName(), FName("Pawn"));
}

TEST(PlayerController, IgnoredInputIsCountedAndBlocksInput)
{
    FWorldFixture World;
    APlayerController* Player = World.Spawn<APlayerController>();
    ADefaultPawn* Pawn = World.Spawn<ADefaultPawn>();
    Player->Possess(Pawn);
    World->BeginPlay();

    struct FStep
    {
        int32 Change; // +1 ignore, -1 release, 0 reset
        bool bIgnored;
    };
    // The running count is 1, 2, 1, 0, 0, 1, 0. The fifth step releases at zero and must stay
    // there: at -1, the following +1 would only get back to 0 and input would not be ignored.
    const FStep Steps[] = {{+1, true}, {+1, true}, {-1, true}, {-1, false}, {-1, false}, {+1, true}, {0, false}};
    for (const FStep& Step : Steps)
    {
        if (Step.Change == 0) Player->ResetIgnoreInputFlags();
        else
        {
            Player->SetIgnoreMoveInput(Step.Change > 0);
            Player->SetIgnoreLookInput(Step.Change > 0);
        }
        EXPECT_EQ(Player->IsMoveInputIgnored(), Step.bIgnored);
        EXPECT_EQ(Player->IsLookInputIgnored(), Step.bIgnored);
    }

    Player->SetIgnoreMoveInput(true);
    Player->SetIgnoreLookInput(true);
    Pawn->AddMovementInput(FVector(1, 0, 0));
    // This yaw is dropped, not stored: after the reset and another 30 the controller ends at 30,
    // not 60.
    Player->AddYawInput(30.0f);
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    // The third argument forces the input through although move input is ignored.
    Pawn->AddMovementInput(FVector(0, 1, 0), 1.0f, true);
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().Equals(FVector(0, 1, 0)));

    Player->ResetIgnoreInputFlags();
    Player->AddYawInput(30.0f);
    // The 120 degrees are clamped, which leaves the pitch at 89.9 after the tick.
    Player->AddPitchInput(120.0f);
    World.Tick();
    EXPECT_NEAR(Player->GetControlRotation().Yaw, 30.0, 1e-6);
    EXPECT_NEAR(Player->GetControlRotation().Pitch, 89.9, 1e-6);
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 30.0, 1e-6);
    // The floating movement consumed the forced input and moved the pawn along +Y.
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    EXPECT_GT(Pawn->GetActorLocation().Y, 0.0);
}

TEST(PlayerController, PausingStopsTheWorldButNotTheController)
{
    FWorldFixture World;
    APlayerController* Player = World.Spawn<APlayerController>();
    World->BeginPlay();
    EXPECT_TRUE(Player->SetPause(true));
    Player->AddYawInput(10.0f);
    // Half a second passes for the tick while world time stays at 0, yet the 10 degrees of yaw are
    // applied.
    World.Tick(0.5f);
    EXPECT_TRUE(Player->IsPaused());
    EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 0.0);
    EXPECT_NEAR(Player->GetControlRotation().Yaw, 10.0, 1e-6);
}
