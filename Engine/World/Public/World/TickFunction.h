// Tick settings of an actor or component. The world ticks the First group (player controllers) before every
// other actor and the PostPhysics group after all Default actors and their movement; within a group, actors
// tick in actor order, each followed by its own ticking components.
#pragma once

#include "Core/CoreTypes.h"

enum class ETickingGroup : uint8
{
    First,
    Default,
    // Sees where this frame's movement left every other actor (kinematic projectiles sweep against it).
    PostPhysics
};

struct FTickFunction
{
    // --- settings, normally fixed in the constructor
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    // Ticks while the world is paused (game time stands still, DeltaSeconds is the real frame time).
    bool bTickEvenWhenPaused = false;
    // Seconds between ticks; 0 ticks every frame. A tick after an interval receives the whole elapsed time.
    float TickInterval = 0.0f;
    ETickingGroup TickGroup = ETickingGroup::Default;

    // --- switching
    // Before the owner begins play this changes bStartWithTickEnabled; afterwards it switches ticking itself.
    void SetTickFunctionEnable(bool bEnabled);
    bool IsTickFunctionEnabled() const;

    // --- driven by the world
    // Takes bStartWithTickEnabled as the running state; runs when the owner begins play.
    void RegisterTickFunction();
    void UnregisterTickFunction();
    bool IsTickFunctionRegistered() const { return bRegistered; }
    // Adds this frame's time; returns true with the time to pass to Tick when a tick is due.
    bool ConsumeFrame(float DeltaSeconds, float& OutTickDelta);

private:
    bool bRegistered = false;
    bool bEnabled = false;
    float AccumulatedSeconds = 0.0f;
};

using FActorTickFunction = FTickFunction;
using FActorComponentTickFunction = FTickFunction;
