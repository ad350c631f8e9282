/*
 * Decides whether a tick is due, gathering frame time until the interval is reached.
 */
#include "World/TickFunction.h"

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    if (bRegistered)
    {
        bEnabled = bInEnabled;
        AccumulatedSeconds = 0.0f;
    }
    else
    {
        // Before registration only the starting choice changes, and RegisterTickFunction copies it
        // into bEnabled.
        bStartWithTickEnabled = bInEnabled;
    }
}

bool FTickFunction::IsTickFunctionEnabled() const
{
    return bCanEverTick && (bRegistered ? bEnabled : bStartWithTickEnabled);
}

void FTickFunction::RegisterTickFunction()
{
    if (bRegistered) return;
    bRegistered = true;
    bEnabled = bStartWithTickEnabled;
    AccumulatedSeconds = 0.0f;
}

void FTickFunction::UnregisterTickFunction()
{
    bRegistered = false;
}

bool FTickFunction::ConsumeFrame(float DeltaSeconds, float& OutTickDelta)
{
    if (!bRegistered || !bEnabled || !bCanEverTick) return false;
    AccumulatedSeconds += DeltaSeconds;
    if (AccumulatedSeconds < TickInterval) return false;
    // With an interval of 0.1 and frames of 0.04, the third frame fires with 0.12 and nothing
    // carries over.
    OutTickDelta = AccumulatedSeconds;
    AccumulatedSeconds = 0.0f;
    return true;
}
