// IAudioDevice: what plays the mixer's output. The SDL device pulls on its own thread; the null device
// renders on the game thread when told how much time passed, so headless runs keep real playback positions.
#pragma once

#include "Core/String.h"

class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;

    // --- identity
    virtual FString GetName() const = 0;
    // True for the device that renders only from Update (no sound card, -nosound, tests).
    virtual bool IsNull() const = 0;

    // --- servicing (game thread, once a frame)
    // The null device renders DeltaSeconds of mixer output and drops it; a real device ignores the call.
    virtual void Update(double DeltaSeconds) = 0;
};
