// FWindowSettings: how the program shows itself, from the command line: -ResX=/-ResY= (the window's or the
// offscreen picture's size), -windowed (else full screen on the desktop), -Offscreen (no window: EGL
// surfaceless), -nullrhi (no renderer; the window layer then opens nothing either).
#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/String.h"

struct FWindowSettings
{
    FIntPoint Size = FIntPoint(1280, 720);
    bool bWindowed = false;
    bool bOffscreen = false;
    bool bNullRHI = false;
    FString Title = FString("Vastrel");
    // An .ico file for the window icon; empty for none.
    FString IconPath;

    // Sizes below 1 or above 16384 fall back to the default with a warning.
    static FWindowSettings FromCommandLine(const FString& CommandLine);
};
