#include "LaunchSettings.h"

#include "Core/Parse.h"

FLaunchSettings FLaunchSettings::FromCommandLine(const FString& CommandLine, const FString& DefaultMapName)
{
    FLaunchSettings Settings;
    Settings.MapName = FParse::FirstNonSwitchToken(CommandLine);
    if (Settings.MapName.IsEmpty()) Settings.MapName = DefaultMapName;

    int32 FixedFPS = 0;
    if (FParse::Value(CommandLine, TEXT("FixedFPS="), FixedFPS) && FixedFPS > 0) Settings.FixedFPS = FixedFPS;

    float ExitAfter = -1.0f;
    if (FParse::Value(CommandLine, TEXT("ExitAfterSeconds="), ExitAfter) && ExitAfter >= 0.0f) Settings.ExitAfterSeconds = ExitAfter;

    Settings.bNullRHI = FParse::Param(CommandLine, TEXT("nullrhi"));
    FParse::Value(CommandLine, TEXT("EngineScreenshot="), Settings.EngineScreenshotPath);
    return Settings;
}
