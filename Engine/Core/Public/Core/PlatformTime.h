// Monotonic process time for profiling and timeouts. Game logic takes its time from the world's tick instead.
#pragma once

#include "Core/CoreTypes.h"

struct FPlatformTime
{
    // Seconds on a monotonic clock with an arbitrary origin; never goes backwards.
    static double Seconds();
    // Ticks of the same clock; GetSecondsPerCycle64 converts a difference to seconds.
    static uint64 Cycles64();
    static double GetSecondsPerCycle64();
};

struct FPlatformProcess
{
    // Blocks the calling thread; zero or negative only yields.
    static void Sleep(double Seconds);
};
