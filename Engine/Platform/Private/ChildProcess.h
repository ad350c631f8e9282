// Runs a helper program to its end and collects what it wrote: posix_spawnp with an argument vector, so no
// shell ever reads the arguments. Standard input is /dev/null; the caller's thread blocks until the child exits.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

#include <string>

struct FChildProcessResult
{
    // False when the program could not be started (not found, not executable); Error says why.
    bool bStarted = false;
    // The exit status, or -1 when a signal ended the child.
    int32 ExitCode = -1;
    // Raw bytes, each stream cut at MaxCapturedBytes.
    std::string Stdout;
    std::string Stderr;
    bool bOutputTruncated = false;
    FString Error;
};

struct FChildProcess
{
    // More than any dialog prints; past it the child keeps running and the rest is read and dropped.
    static constexpr size_t MaxCapturedBytes = 16u << 20;

    // Arguments[0] is the program, looked up in PATH. An empty vector does not start anything.
    static FChildProcessResult Run(const TArray<FString>& Arguments);
};
