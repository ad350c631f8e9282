// The Pellory character mode in a small level whose game mode names the Pellory controller: key One takes over
// the level's ThirdPersonCharacter and applies the mode's camera, speeds and flash jump.
#include "FrameTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frame/PelloryPlayerController.h"
#include "Framework/DefaultPawn.h"
#include "Framework/GameModeBase.h"
#include "World/SpringArmComponent.h"

#include <gtest/gtest.h>

// Loads a small level from a JSON fixture, lets the level's own game mode create the player
// controller, and then drives that controller with key and wheel input. This class is what the
// fixture's game mode path must resolve to, and it supplies the Pellory controller and a default
// pawn to start in. Each test builds a fresh level and taps One first, because the camera, speeds
// and flash jump under test apply to the character only once it is possessed. Time moves only
// through explicit 1/60 s ticks, so delays are checked by counting frames.
class APelloryModeTestGameMode : public AGameModeBase
{
    VASTREL_CLASS(APelloryModeTestGameMode, AGameModeBase)

public:
    APelloryModeTestGameMode()
    {
        PlayerControllerClass = APelloryPlayerController::StaticClass();
        DefaultPawnClass = ADefaultPawn::StaticClass();
    }
};

namespace
{
// Member order matters: the scene is built from the world, so World must come first. Controller
// and Character are plain pointers to actors that live in that world.
struct FPelloryLevel
{
    FWorldFixture World;
    FPhysicsScene Scene;
    APelloryPlayerController* Controller = nullptr;
    APelloryCharacter* Character = nullptr;
    TUniquePtr<FInputDriver> Input;

    // The comma expression runs left to right and yields only its last value, the world's name.
    // The saved directory and the command line are thus set up before the world is constructed.
    FPelloryLevel() : World((FrameTestSavedDir(), FCommandLine::Set(FString("-nullrhi")), FString("PelloryModeTest"))), Scene(World.Get())
    {
        const FLevelLoadResult Result =
            FLevelLoader::LoadFile(*World.Get(), FPaths::Combine(FPaths::ProjectDir(), FString("Tests/Vastrel/Frame/Fixtures/PelloryMode.json")));
        EXPECT_TRUE(Result.bSuccess) << Result.Error.ToUtf8();
        UClass* GameModeClass = LoadClass<AGameModeBase>(nullptr, Result.GameModeClassPath);
        EXPECT_EQ(GameModeClass, APelloryModeTestGameMode::StaticClass());
        AGameModeBase* GameMode = Cast<AGameModeBase>(World->SpawnActor(GameModeClass, FTransform()));
        // The game mode is registered with the world before play starts, and the controller is
        // fetched only after StartPlay.
        World->SetAuthGameMode(GameMode);
        GameMode->StartPlay();
        Controller = Cast<APelloryPlayerController>(GameMode->GetFirstPlayerController());
        Character = Cast<APelloryCharacter>(World->FindActorByName(FName("ThirdPersonCharacter_0")));
        Input = TUniquePtr<FInputDriver>(new FInputDriver(Controller));
        // Ten frames let the level settle before a test sends its first key.
        World.Tick(1.0f / 60.0f, 10);
    }
};
} // namespace

TEST(FramePelloryMode, KeyOnePossessesTheCharacterAndAppliesItsCamera)
{
    FPelloryLevel Level;
    ASSERT_NE(Level.Controller, nullptr);
    ASSERT_NE(Level.Character, nullptr);
    // Kept before the tap, since possession replaces the controller's pawn and the old one must
    // then be found hidden.
    APawn* StartPawn = Level.Controller->GetPawn();
    ASSERT_NE(StartPawn, nullptr);
    EXPECT_NE(StartPawn, Level.Character);
    // Without the start variable or a Pellory switch, nothing happens by itself.
    EXPECT_EQ(Level.Controller->ControlledThirdPersonCharacter, nullptr);

    Level.Input->Tap(EKeys::One);
    EXPECT_EQ(Level.Controller->GetPawn(), Level.Character);
    EXPECT_EQ(Level.Controller->GetViewTarget(), Level.Character);
    EXPECT_TRUE(StartPawn->IsHidden());
    EXPECT_FLOAT_EQ(Level.Character->GetCharacterMovement()->MaxWalkSpeed, 390.0f);
    USpringArmComponent* Boom = Level.Character->CameraBoom.Get();
    EXPECT_EQ(Level.Controller->CharacterCameraBoom, Boom);
    // With absolute rotation and no pawn control rotation, the boom does not turn with the
    // character; the controller sets its angles.
    EXPECT_TRUE(Boom->IsUsingAbsoluteRotation());
    EXPECT_FALSE(Boom->bUsePawnControlRotation);
    EXPECT_NEAR(Boom->GetComponentRotation().Pitch, -20.0, 1e-6);
    EXPECT_NEAR(Boom->GetComponentRotation().Yaw, 30.0, 1e-6);
    // The boom's 360 cm lies inside 300..25000 and stays.
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 360.0f);
    EXPECT_NEAR(Level.Controller->GetControlRotation().Pitch, -20.0, 1e-6);
}

TEST(FramePelloryMode, CameraStepsPresetsAndSprint)
{
    FPelloryLevel Level;
    Level.Input->Tap(EKeys::One);
    USpringArmComponent* Boom = Level.Character->CameraBoom.Get();
    // 20 notches out add 10000 to 360, so one notch is 500 cm. Turning 30 back in would give 10360
    // - 15000 = -4640, which is clamped to 300. The boom's collision test is off at the long
    // distance and on again at the short one.
    Level.Input->Wheel(-20);
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 10360.0f);
    EXPECT_FALSE(Boom->bDoCollisionTest);
    Level.Input->Wheel(30);
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 300.0f);
    EXPECT_TRUE(Boom->bDoCollisionTest);

    // One middle click gives 10000 after 0.25 s; the arm eases toward it and snaps within 0.5 cm.
    Level.Input->Tap(EKeys::MiddleMouseButton);
    // 14 frames are 0.233 s and two more make 0.267 s, one check on each side of the delay.
    Level.World.Tick(1.0f / 60.0f, 14);
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 300.0f);
    Level.World.Tick(1.0f / 60.0f, 2);
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 10000.0f);
    Level.World.Tick(1.0f / 60.0f, 600);
    EXPECT_FLOAT_EQ(Boom->TargetArmLength, 10000.0f);
    Level.Input->Tap(EKeys::MiddleMouseButton);
    // 12 frames are 0.2 s, so the second click falls inside the delay and selects 25000 at once.
    Level.World.Tick(1.0f / 60.0f, 12);
    Level.Input->Tap(EKeys::MiddleMouseButton);
    EXPECT_FLOAT_EQ(Level.Controller->DesiredArmLength, 25000.0f);

    Level.Input->Press(EKeys::LeftShift);
    // Sprint is 2.5 times the walking speed: 390 * 2.5 = 975.
    EXPECT_FLOAT_EQ(Level.Character->GetCharacterMovement()->MaxWalkSpeed, 975.0f);
    Level.Input->Release(EKeys::LeftShift);
    EXPECT_FLOAT_EQ(Level.Character->GetCharacterMovement()->MaxWalkSpeed, 390.0f);
}

TEST(FramePelloryMode, OneFlashJumpPerAirTime)
{
    FPelloryLevel Level;
    Level.Input->Tap(EKeys::One);
    Level.World.Tick(1.0f / 60.0f, 10);
    Level.Input->Tap(EKeys::SpaceBar);
    // The second press must come in the air: it is then a flash jump that spends the charge and
    // makes 16 burst components. A third press in the same air time adds none.
    Level.World.Tick(1.0f / 60.0f, 10);
    ASSERT_TRUE(Level.Character->GetCharacterMovement()->IsFalling());
    Level.Input->Tap(EKeys::SpaceBar);
    EXPECT_EQ(Level.Controller->FlashJumpChargesUsed, 1);
    EXPECT_EQ(Level.Controller->FlashBurstComponents.Num(), 16);
    Level.Input->Tap(EKeys::SpaceBar);
    EXPECT_EQ(Level.Controller->FlashBurstComponents.Num(), 16);
    // 21 frames are 0.35 s, by which time the flash has ended. The charge comes back later, once
    // the character has landed.
    Level.World.Tick(1.0f / 60.0f, 21);
    EXPECT_FALSE(Level.Controller->bFlashJumpActive);
    Level.World.Tick(1.0f / 60.0f, 120);
    EXPECT_TRUE(Level.Character->GetCharacterMovement()->IsMovingOnGround());
    EXPECT_EQ(Level.Controller->FlashJumpChargesUsed, 0);
}
