/*
 * Takes one engine loop from start-up to exit status, calling Exit even when Init fails.
 */
#include "Launch/Launch.h"

#include "EngineLoop.h"

int32 GuardedMain(int32 ArgC, const char* const* ArgV, const FLaunchOptions& Options)
{
    FEngineLoop Loop;
    Loop.PreInit(ArgC, ArgV, Options);
    const int32 ExitCode = Loop.Init() ? Loop.Run() : 1;
    Loop.Exit();
    return ExitCode;
}
