// The request to end the frame loop with an exit status. Anything may ask; the launcher ends the loop after the
// frame in which the first request arrived and returns that status. Later requests keep the first status.
#pragma once

#include "Core/CoreTypes.h"

class FExitRequest
{
public:
    static void Request(int32 ExitCode);
    static bool IsRequested();
    static int32 GetExitCode();
    // For tests and for a launcher that runs more than once in one process.
    static void Clear();
};

inline void RequestExit(int32 ExitCode) { FExitRequest::Request(ExitCode); }
