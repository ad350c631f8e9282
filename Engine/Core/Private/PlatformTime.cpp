/*
 * Reads time from the monotonic steady_clock, so setting the wall clock cannot make it run
 * backwards; Cycles64 counts clock ticks, which GetSecondsPerCycle64 converts to seconds.
 */
#include "Core/PlatformTime.h"

#include <chrono>
#include <thread>

namespace
{
using FClock = std::chrono::steady_clock;
}

double FPlatformTime::Seconds()
{
    return std::chrono::duration<double>(FClock::now().time_since_epoch()).count();
}

uint64 FPlatformTime::Cycles64()
{
    return static_cast<uint64>(FClock::now().time_since_epoch().count());
}

double FPlatformTime::GetSecondsPerCycle64()
{
    return static_cast<double>(FClock::period::num) / static_cast<double>(FClock::period::den);
}

void FPlatformProcess::Sleep(double Seconds)
{
    if (Seconds <= 0.0)
    {
        // Nothing to wait for, but other threads get a turn.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}
