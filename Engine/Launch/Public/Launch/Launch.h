// The program's entry: engine start-up, the frame loop and the exit status.
//
// GuardedMain runs Vastrel [MapName] [-Switch] [-Key=Value] and returns the process exit status:
//   0  a clean exit (the window closed, -ExitAfterSeconds ran out, or RequestExit(0));
//   N  the status passed to RequestExit(N);
//   1  an unrecoverable start-up failure (missing content folder, missing map, damaged level), after one
//      clear log line saying what failed.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"

struct FLaunchOptions
{
    // The project folder (holding Content/) when VASTREL_PROJECT_DIR does not name one.
    FString DefaultProjectDir;
    // The map started when the command line names none.
    FString DefaultMapName;
};

int32 GuardedMain(int32 ArgC, const char* const* ArgV, const FLaunchOptions& Options);
