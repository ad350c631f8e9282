// The model-placement tests' world: the game frame's test world (a floor actor named "TestFloor" whose top is at
// Z 0, the character, the Corvane controller) started as the game starts it, then viewed through a fixed camera
// 10 m back and 10 m up looking 45 degrees down along +X, so the middle of the 1280 x 720 viewport sees the
// floor at the origin. The inventory counts as open. GLB files are written into a folder of the test's own, and a
// stand-in answers the open-file dialog.
#pragma once

#include "../Frame/FrameTestWorld.h"
#include "GlbTestFiles.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Platform/DesktopPlatform.h"
#include "World/CameraComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// Answers every open-file dialog with the next file (or the outcome asked for) while it lives.
class FGlbDialogStandIn
{
public:
    FGlbDialogStandIn()
    {
        FDesktopPlatform::SetOpenFileDialogHandler([this](const FOpenFileDialogParams& Params) {
            Asked.push_back(Params);
            FOpenFileDialogResult Result;
            Result.Outcome = NextOutcome;
            if (NextOutcome == EFileDialogOutcome::Picked) Result.Files.Add(NextFile);
            if (NextOutcome == EFileDialogOutcome::Failed) Result.Error = FString("no display");
            return Result;
        });
    }
    ~FGlbDialogStandIn() { FDesktopPlatform::SetOpenFileDialogHandler(nullptr); }

    void Pick(const FString& File)
    {
        NextOutcome = EFileDialogOutcome::Picked;
        NextFile = File;
    }
    void Answer(EFileDialogOutcome Outcome) { NextOutcome = Outcome; }

    std::vector<FOpenFileDialogParams> Asked;

private:
    EFileDialogOutcome NextOutcome = EFileDialogOutcome::Cancelled;
    FString NextFile;
};

// A cube 2 m across (glTF metres, so 200 cm here) with one named material.
inline std::vector<uint8_t> BuildCubeGlb(double SizeMeters = 2.0, const char* MaterialName = "Painted Wood")
{
    FGlbBuilder Builder;
    Builder.Json["materials"] = {{{"name", MaterialName}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.2, 0.1, 1.0}}, {"metallicFactor", 0.0}}}}};
    const int Mesh = Builder.AddCubeMesh(0);
    Builder.AddNode({{"mesh", Mesh}, {"scale", {SizeMeters, SizeMeters, SizeMeters}}});
    return Builder.Build();
}

class FGlbPlaceWorld
{
public:
    static inline const FVector2D ScreenCentre = FVector2D(640.0, 360.0);

    FGlbPlaceWorld() : Frame(MakeOptions())
    {
        AActor* Eye = Frame.World.Spawn<AActor>(FName("Eye"));
        UCameraComponent* Camera = NewObject<UCameraComponent>(Eye, UCameraComponent::StaticClass(), FName("Camera"));
        Eye->SetRootComponent(Camera);
        Camera->RegisterComponent();
        Eye->SetActorLocationAndRotation(FVector(-1000.0, 0.0, 1000.0), FRotator(-45.0, 0.0, 0.0));
        Frame.Start();
        Frame.Tick();
        Controller()->SetViewTarget(Eye);
        Controller()->bInventoryPanelOpen = true;
        Frame.Input->SetMousePosition(ScreenCentre);
    }

    // A wall 20 m ahead of the origin, as tall as the view: the top of the screen sees it, the middle the floor.
    void SpawnWall()
    {
        AActor* Wall = Frame.World.Spawn<AActor>(FName("TestWall"));
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall, UBoxComponent::StaticClass(), FName("Wall"));
        Box->SetCollisionProfileName(FName("BlockAll"));
        Wall->SetRootComponent(Box);
        Box->RegisterComponent();
        Box->SetBoxExtent(FVector(50.0, 20000.0, 1500.0));
        Wall->SetActorLocation(FVector(2000.0, 0.0, 1500.0));
    }
    static inline const FVector2D ScreenTop = FVector2D(640.0, 5.0);

    ACorvanePlayerController* Controller() const { return Frame.Controller; }
    FInputDriver& Input() const { return *Frame.Input; }
    FString Hint() const { return Controller()->InventoryHint.ToString(); }

    FString Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const { return Files.Write(Name, Bytes); }

    // Frames of 1/60 s until Done holds, at most MaxFrames (50 s of game time, well inside the import's time
    // limit); true when it held. The importer works on its own thread, so a waiting frame also gives it a few
    // milliseconds of real time: a busy machine must not make the game time run out first.
    bool TickUntil(const std::function<bool()>& Done, int32 MaxFrames = 3000)
    {
        for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
        {
            if (Done()) return true;
            this->Frame.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Done();
    }
    bool TickUntilIdle() { return TickUntil([this] { return !Controller()->bGlbImportInProgress && Controller()->GlbPreloadQueue.IsEmpty(); }); }

    // Picks the file through the dialog and waits until its background import has finished.
    bool PickAndPreload(const FString& Path)
    {
        Dialog.Pick(Path);
        Controller()->PickGlbFile();
        Frame.Tick();
        return TickUntilIdle();
    }

    TArray<ACorvaneCreatedProp*> PlacedModels() const
    {
        TArray<ACorvaneCreatedProp*> Placed;
        for (ACorvaneCreatedProp* Prop : Frame.GetWorld()->GetAllActorsOfClass<ACorvaneCreatedProp>())
            if (Prop != Controller()->UploadedGlbPreviewActor.Get() && Prop->ActorHasTag(FName("Corvane.UploadedGLB"))) Placed.Add(Prop);
        return Placed;
    }

    FGlbTestFolder Files;
    FGlbDialogStandIn Dialog;
    FFrameWorld Frame;

private:
    static FFrameWorldOptions MakeOptions()
    {
        FFrameWorldOptions Options;
        Options.CharacterLocation = FVector(-600.0, 0.0, 100.0);
        return Options;
    }
};
