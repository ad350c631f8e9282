// A headless world filled from one of this folder's fixture levels, with a Corvane controller spawned into it.
// Play has not begun, so the controller's start-up does not run: the tests call the environment steps
// themselves, in the order the start-up would.
#pragma once

#include "Assets/LevelLoader.h"
#include "Core/Paths.h"
#include "Frame/CorvanePlayerController.h"
#include "World/PostProcessVolume.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>


class FEnvironmentTestLevel
{
public:
    // Fixture is a file name under Fixtures/ without ".json".
    explicit FEnvironmentTestLevel(const char* Fixture)
    {
        // From the project folder, so the path does not depend on how the compiler spelled this file's name.
        const FString File = FPaths::Combine(FPaths::ProjectDir(), "Tests/Vastrel/Atmosphere/Fixtures", FString(Fixture) + ".json");
        const FLevelLoadResult Result = FLevelLoader::LoadFile(*World.Get(), File);
        EXPECT_TRUE(Result.bSuccess) << Result.Error.ToUtf8();
        PlayerController = World.Spawn<ACorvanePlayerController>();
    }

    ACorvanePlayerController& Controller() const { return *PlayerController; }
    UWorld* GetWorld() const { return World.Get(); }

    // The live actor of that exact name, or null.
    template <typename T = AActor> T* FindActor(const char* Name) const
    {
        for (AActor* Actor : World->GetAllActorsOfClass<AActor>())
            if (Actor->GetName() == FString(Name)) return Cast<T>(Actor);
        return nullptr;
    }

    template <typename T> T* SpawnActor(const char* Name) { return World.Spawn<T>(FName(Name)); }

    // Level files cannot hold the colour-grade vectors, so tests put uniform ones on a volume themselves.
    void SetGrade(const char* VolumeName, double Saturation, double Contrast, double Gamma) const
    {
        APostProcessVolume* Volume = FindActor<APostProcessVolume>(VolumeName);
        ASSERT_NE(Volume, nullptr) << VolumeName;
        Volume->Settings.ColorSaturation = FVector4(Saturation, Saturation, Saturation, 1.0);
        Volume->Settings.ColorContrast = FVector4(Contrast, Contrast, Contrast, 1.0);
        Volume->Settings.ColorGamma = FVector4(Gamma, Gamma, Gamma, 1.0);
    }

private:
    FWorldFixture World;
    TObjectPtr<ACorvanePlayerController> PlayerController;
};
