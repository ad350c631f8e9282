// The engine switches of the command line, read once at start-up. A value that cannot be used (not a number, out
// of range) is reported as a warning and left at its default.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"

struct FLaunchSettings
{
    FString MapName;
    // 0: frames advance by measured real time.
    int32 FixedFPS = 0;
    // Negative: run until something ends the program.
    double ExitAfterSeconds = -1.0;
    // -RandSeed=N seeds the shared random generator; unset when absent.
    TOptional<int32> RandSeed;
    bool bNullRHI = false;
    // -EngineScreenshot=PATH: a PNG of the last frame, written just before -ExitAfterSeconds ends the run.
    FString EngineScreenshotPath;

    static FLaunchSettings FromCommandLine(const FString& CommandLine, const FString& DefaultMapName);
};
