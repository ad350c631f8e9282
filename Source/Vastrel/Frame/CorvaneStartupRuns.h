// The verification switch table of the controller's start-up: which runs a command line arms, after which delay,
// and whether the saved space is loaded. BeginPlay arms the plan's runs in its order, each on its own handle.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

class ACorvanePlayerController;

struct FCorvaneStartupRun
{
    const char* Name = "";
    float DelaySeconds = 0.0f;
    void (ACorvanePlayerController::*Run)() = nullptr;
};

struct FCorvaneStartupPlan
{
    // In arming order: the switch table, then the persistence runs or the start-up load, then the package run.
    TArray<FCorvaneStartupRun> Runs;
    bool bLoadSavedSpace = false;
    // Values of the three "=" switches, empty when absent.
    FString GlbVerifyFilePath;
    FString FrameImageVerifyFilePath;
    FString PlaylistVerifyFilePath;
};

// The branding dialog run is armed earlier in the start-up, on its own; it is not part of the plan.
FCorvaneStartupPlan PlanCorvaneStartupRuns(const FString& CommandLine);

// True when a switch of the command line ("-Name", "-Name=...", or "/Name" without a further '/'; the name taken
// up to the '=') contains Text in any case. Values, paths and the map name never count, so a folder called
// "verify" skips nothing.
bool CommandLineHasSwitchContaining(const FString& CommandLine, const FString& Text);
