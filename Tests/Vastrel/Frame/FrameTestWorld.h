// A headless world for the game frame's tests: physics, a floor, the user's character and a Corvane player
// controller started as the game starts them (BeginPlay, then character mode on the next frame). Input goes
// through the controller's InputKey with FInputDriver; time only moves through Tick.
#pragma once

#include "InputDriver.h"
#include "WorldFixture.h"

#include "Assets/AssetRegistry.h"
#include "Core/CommandLine.h"
#include "Core/Paths.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Physics/CharacterMovementComponent.h"
#include "Physics/PhysicsScene.h"
#include "World/BoxComponent.h"
#include "World/PointLightComponent.h"
#include "World/StaticMeshComponent.h"

#include "TestProcessFolder.h"

#include <filesystem>

// The saved folder of the whole test run (user settings live there), fixed before anything reads it.
inline FString FrameTestSavedDir()
{
    static const FString Dir = [] {
        // One folder per process: ctest runs the cases side by side, and each writes its own user settings.
        const std::filesystem::path Path = TestProcessFolder("VastrelFrameTests");
        FPaths::SetSavedDirOverride(FString(Path.string().c_str()));
        FAssetRegistry::Get().Install();
        return FString(Path.string().c_str());
    }();
    return Dir;
}

struct FFrameWorldOptions
{
    FString MapName = FString("FrameTestMap");
    // -nullrhi keeps the loading overlay away unless a test asks for it.
    FString CommandLine = FString("-nullrhi");
    double FloorTopZ = 0.0;
    FVector CharacterLocation = FVector(0.0, 0.0, 100.0);
    bool bSpawnCharacter = true;
    // Tests of the start-up load itself let it arm.
    bool bHoldStartupLoad = true;
};

class FFrameWorld
{
public:
    // A switch naming a verification run holds the start-up load back, as such runs do: the default track and
    // the first-run placement 0.75 s in stay out of tests that do not call StartupLoadSpace themselves.
    static constexpr const char* HoldStartupLoadSwitch = " -FrameTestWorldVerify";

    explicit FFrameWorld(const FFrameWorldOptions& InOptions = {})
        : Options((FrameTestSavedDir(), FCommandLine::Set(InOptions.CommandLine + FString(InOptions.bHoldStartupLoad ? HoldStartupLoadSwitch : "")), InOptions)), World(Options.MapName),
          Scene(World.Get())
    {
        AActor* FloorActor = World.Spawn<AActor>(FName("TestFloor"));
        UBoxComponent* Floor = NewObject<UBoxComponent>(FloorActor, UBoxComponent::StaticClass(), FName("Floor"));
        Floor->SetCollisionProfileName(FName("BlockAll"));
        FloorActor->SetRootComponent(Floor);
        Floor->RegisterComponent();
        Floor->SetBoxExtent(FVector(20000.0, 20000.0, 50.0));
        FloorActor->SetActorLocation(FVector(0.0, 0.0, Options.FloorTopZ - 50.0));
        if (Options.bSpawnCharacter) Character = World.Spawn<ABrannockPlayerCharacter>(FName("Tavinne"), FTransform(Options.CharacterLocation));
        Controller = World.Spawn<ACorvanePlayerController>(FName("PlayerController"));
        Input = TUniquePtr<FInputDriver>(new FInputDriver(Controller));
    }

    // BeginPlay of every actor, then one frame so that character mode is entered.
    void Start()
    {
        World->BeginPlay();
        Tick(1);
    }

    void Tick(int32 Frames = 1, float DeltaSeconds = 1.0f / 60.0f) { World.Tick(DeltaSeconds, Frames); }
    void TickSeconds(double Seconds, float DeltaSeconds = 1.0f / 60.0f) { Tick(static_cast<int32>(Seconds / DeltaSeconds + 0.5), DeltaSeconds); }

    UWorld* GetWorld() const { return World.Get(); }
    UCharacterMovementComponent* Movement() const { return Character->GetCharacterMovement(); }
    double HorizontalSpeed() const
    {
        const FVector Velocity = Movement()->Velocity;
        return FVector(Velocity.X, Velocity.Y, 0.0).Size();
    }

    FFrameWorldOptions Options;
    FWorldFixture World;
    FPhysicsScene Scene;
    ABrannockPlayerCharacter* Character = nullptr;
    ACorvanePlayerController* Controller = nullptr;
    TUniquePtr<FInputDriver> Input;
};
