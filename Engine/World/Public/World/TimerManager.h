// FTimerManager: one-shot and looping timers on game time, and next-frame timers.
//
// Contracts:
// - Timers due in one frame fire in due-time order; equal due times fire in arming order.
// - Arming through a handle that holds a pending timer replaces that timer (the old call never happens).
// - A next-frame timer fires in the first timer phase of a later frame than the one it was armed in.
// - A timer bound to an object never fires once the object is destroyed, and reads as inactive.
// - Callbacks may arm and clear any timer, their own included. A one-shot timer is inactive while its callback
//   runs, so the callback may re-arm its own handle.
// - A rate <= 0 clears the handle and arms nothing. A first delay < 0 means "the rate".
#pragma once

#include "Core/Array.h"
#include "Core/Templates.h"
#include "Object/ObjectPtr.h"

class UObject;

struct FTimerHandle
{
    bool IsValid() const { return Id != 0; }
    void Invalidate() { Id = 0; }
    bool operator==(const FTimerHandle&) const = default;

private:
    friend class FTimerManager;
    uint64 Id = 0;
};

// What a timer calls: a plain function, or a function bound to an object (dropped once the object dies).
class FTimerDelegate
{
public:
    FTimerDelegate() = default;

    static FTimerDelegate CreateLambda(TFunction<void()> Function);
    static FTimerDelegate CreateWeakLambda(const UObject* Object, TFunction<void()> Function);
    template <typename T> static FTimerDelegate CreateUObject(T* Object, void (T::*Method)())
    {
        return CreateWeakLambda(Object, [Object, Method]() { (Object->*Method)(); });
    }

    bool IsBound() const;
    // The bound object, or null for a plain function (and for a dead object).
    const UObject* GetBoundObject() const { return BoundObject.Get(); }
    bool IsBoundToObject(const UObject* Object) const { return bHasObject && BoundObject.Get() == Object; }
    void Execute() const;

private:
    TFunction<void()> Function;
    TWeakObjectPtr<UObject> BoundObject;
    bool bHasObject = false;
};

class FTimerManager
{
public:
    FTimerManager() = default;
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    // --- arming
    void SetTimer(FTimerHandle& InOutHandle, FTimerDelegate Delegate, float Rate, bool bLoop, float FirstDelay = -1.0f);
    void SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Function, float Rate, bool bLoop, float FirstDelay = -1.0f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateLambda(std::move(Function)), Rate, bLoop, FirstDelay);
    }
    template <typename T>
    void SetTimer(FTimerHandle& InOutHandle, T* Object, void (T::*Method)(), float Rate, bool bLoop = false, float FirstDelay = -1.0f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(Object, Method), Rate, bLoop, FirstDelay);
    }
    FTimerHandle SetTimerForNextTick(FTimerDelegate Delegate);
    FTimerHandle SetTimerForNextTick(TFunction<void()> Function)
    {
        return SetTimerForNextTick(FTimerDelegate::CreateLambda(std::move(Function)));
    }
    template <typename T> FTimerHandle SetTimerForNextTick(T* Object, void (T::*Method)())
    {
        return SetTimerForNextTick(FTimerDelegate::CreateUObject(Object, Method));
    }

    // --- clearing (the handle is invalidated)
    void ClearTimer(FTimerHandle& InOutHandle);
    void ClearAllTimersForObject(const UObject* Object);

    // --- queries (an unknown, cleared or dead-object handle is inactive: false and -1)
    bool IsTimerActive(const FTimerHandle& Handle) const;
    bool TimerExists(const FTimerHandle& Handle) const { return IsTimerActive(Handle); }
    // Seconds until the next call.
    float GetTimerRemaining(const FTimerHandle& Handle) const;
    // Seconds since the timer was armed or last fired.
    float GetTimerElapsed(const FTimerHandle& Handle) const;
    float GetTimerRate(const FTimerHandle& Handle) const;

    // --- driven by the world
    // Starts a frame: next-frame timers armed before this call may fire in this frame's Tick.
    void BeginFrame() { ++FrameNumber; }
    // The timer phase: advances timer time and fires what is due. Not called while the world is paused.
    void Tick(float DeltaSeconds);
    double GetTime() const { return Time; }

private:
    struct FTimer
    {
        uint64 Id = 0;
        uint64 Sequence = 0;
        TSharedPtr<FTimerDelegate> Delegate;
        double DueTime = 0.0;
        double PeriodStart = 0.0;
        float Rate = 0.0f;
        bool bLoop = false;
        bool bNextFrame = false;
        uint64 ArmedFrame = 0;
    };

    FTimerHandle Arm(FTimerDelegate&& Delegate, double Delay, float Rate, bool bLoop, bool bNextFrame);
    const FTimer* FindLive(const FTimerHandle& Handle) const;
    int32 IndexOf(uint64 Id) const;
    int32 FindNextDue() const;
    bool IsDue(const FTimer& Timer) const;

    TArray<FTimer> Timers;
    double Time = 0.0;
    uint64 FrameNumber = 0;
    uint64 NextId = 1;
    uint64 NextSequence = 1;
};
