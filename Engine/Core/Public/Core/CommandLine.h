// The process command line as one text: every argument after the program name, separated by blanks. The
// launcher sets it once at start-up, before any other thread runs; FParse reads it.
#pragma once

#include "Core/String.h"

class FCommandLine
{
public:
    // Arguments that hold blanks or quotes are quoted, so FParse reads each one back as a single token.
    static void Set(int32 ArgC, const char* const* ArgV);
    static void Set(const FString& CommandLine);
    static const FString& Get();
};
