/*
 * Runs delayed, repeating and next-frame callbacks against a clock that only Tick advances.
 * Setting a timer appends an entry with a fresh id, and the handle given back holds just that id.
 * Tick fires due entries one at a time and searches the list again after each, because a callback
 * may add or remove timers. A delegate bound to an object stops counting as bound once that object
 * is gone, and its timer is then dropped instead of fired.
 */
#include "World/TimerManager.h"

#include "Object/Object.h"

FTimerDelegate FTimerDelegate::CreateLambda(TFunction<void()> Function)
{
    FTimerDelegate Delegate;
    Delegate.Function = std::move(Function);
    return Delegate;
}

FTimerDelegate FTimerDelegate::CreateWeakLambda(const UObject* Object, TFunction<void()> Function)
{
    checkf(Object, "an object-bound timer needs an object; use CreateLambda for a plain function");
    FTimerDelegate Delegate;
    Delegate.Function = std::move(Function);
    Delegate.BoundObject = Object;
    Delegate.bHasObject = true;
    return Delegate;
}

bool FTimerDelegate::IsBound() const
{
    // Without bHasObject, a plain function would look the same as one whose object has died.
    return Function && (!bHasObject || BoundObject.IsValid());
}

void FTimerDelegate::Execute() const
{
    if (IsBound()) Function();
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, FTimerDelegate Delegate, float Rate, bool bLoop, float FirstDelay)
{
    // The old timer goes first, even if the new one is then refused. Passing a rate of zero or
    // less is therefore a way to cancel.
    ClearTimer(InOutHandle);
    if (Rate <= 0.0f || !Delegate.IsBound()) return;
    // A negative first delay means one full period, while zero makes the timer due at the current
    // time.
    const double Delay = FirstDelay < 0.0f ? Rate : FirstDelay;
    InOutHandle = Arm(std::move(Delegate), Delay, Rate, bLoop, false);
}

FTimerHandle FTimerManager::SetTimerForNextTick(FTimerDelegate Delegate)
{
    if (!Delegate.IsBound()) return {};
    return Arm(std::move(Delegate), 0.0, 0.0f, false, true);
}

FTimerHandle FTimerManager::Arm(FTimerDelegate&& Delegate, double Delay, float Rate, bool bLoop, bool bNextFrame)
{
    FTimer& Timer = Timers.AddDefaulted_GetRef();
    Timer.Id = NextId++;
    Timer.Sequence = NextSequence++;
    // The delegate is shared so that Tick can keep it alive while its entry is removed from the
    // array.
    Timer.Delegate = MakeShared<FTimerDelegate>(std::move(Delegate));
    Timer.PeriodStart = Time;
    Timer.DueTime = Time + Delay;
    Timer.Rate = Rate;
    Timer.bLoop = bLoop;
    Timer.bNextFrame = bNextFrame;
    Timer.ArmedFrame = FrameNumber;
    FTimerHandle Handle;
    Handle.Id = Timer.Id;
    return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
    const int32 Index = IndexOf(InOutHandle.Id);
    if (Index != INDEX_NONE) Timers.RemoveAt(Index);
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
    if (!Object) return;
    // Only timers bound to this object go. Those made with CreateLambda stay, whatever their
    // function captures.
    Timers.RemoveAll([Object](const FTimer& Timer) { return Timer.Delegate->IsBoundToObject(Object); });
}

int32 FTimerManager::IndexOf(uint64 Id) const
{
    // Id 0 stands for no timer, so such a handle never matches an entry.
    if (Id == 0) return INDEX_NONE;
    return Timers.IndexOfByPredicate([Id](const FTimer& Timer) { return Timer.Id == Id; });
}

const FTimerManager::FTimer* FTimerManager::FindLive(const FTimerHandle& Handle) const
{
    const int32 Index = IndexOf(Handle.Id);
    // A timer whose object has died counts as gone here, even before Tick removes its entry. The
    // pointer returned is into the array and is good only until the array changes.
    if (Index == INDEX_NONE || !Timers[Index].Delegate->IsBound()) return nullptr;
    return &Timers[Index];
}

bool FTimerManager::IsTimerActive(const FTimerHandle& Handle) const
{
    return FindLive(Handle) != nullptr;
}

float FTimerManager::GetTimerRemaining(const FTimerHandle& Handle) const
{
    const FTimer* Timer = FindLive(Handle);
    return Timer ? static_cast<float>(Timer->DueTime - Time) : -1.0f;
}

float FTimerManager::GetTimerElapsed(const FTimerHandle& Handle) const
{
    const FTimer* Timer = FindLive(Handle);
    return Timer ? static_cast<float>(Time - Timer->PeriodStart) : -1.0f;
}

float FTimerManager::GetTimerRate(const FTimerHandle& Handle) const
{
    const FTimer* Timer = FindLive(Handle);
    return Timer ? Timer->Rate : -1.0f;
}

// Frame times arrive as floats; a due time missed by float rounding alone (under a microsecond) is due.
bool FTimerManager::IsDue(const FTimer& Timer) const
{
    constexpr double RoundingSlack = 1e-6;
    // A next-frame timer ignores the clock: armed in frame 7, it waits until FrameNumber is at
    // least 8.
    return Timer.bNextFrame ? Timer.ArmedFrame < FrameNumber : Timer.DueTime <= Time + RoundingSlack;
}

int32 FTimerManager::FindNextDue() const
{
    int32 Best = INDEX_NONE;
    for (int32 Index = 0; Index < Timers.Num(); ++Index)
    {
        const FTimer& Timer = Timers[Index];
        if (!IsDue(Timer)) continue;
        // Equal due times are settled by arming order, so the timer set first fires first.
        if (Best == INDEX_NONE || Timer.DueTime < Timers[Best].DueTime
            || (Timer.DueTime == Timers[Best].DueTime && Timer.Sequence < Timers[Best].Sequence))
            Best = Index;
    }
    return Best;
}

void FTimerManager::Tick(float DeltaSeconds)
{
    Time += DeltaSeconds;
    // Each pass fires the earliest due timer, so timers armed or cleared by a callback are seen at once.
    // Timers armed during this phase are due later than now (rate > 0) or next frame, so the loop ends.
    for (int32 Index = FindNextDue(); Index != INDEX_NONE; Index = FindNextDue())
    {
        // This copy keeps the function alive if the callback clears its own timer.
        const TSharedPtr<FTimerDelegate> Delegate = Timers[Index].Delegate;
        if (!Delegate->IsBound())
        {
            Timers.RemoveAt(Index);
            continue;
        }
        FTimer& Timer = Timers[Index];
        if (Timer.bLoop)
        {
            Timer.PeriodStart = Timer.DueTime;
            // Adding the rate to the due time, not to the current time, prevents drift and catches
            // up after long frames. With rate 0.5 and due time 1.0, a tick reaching 2.1 fires for
            // 1.0, 1.5 and 2.0, then waits for 2.5.
            Timer.DueTime += Timer.Rate;
        }
        else
        {
            // The entry is removed before the callback runs, so the callback already sees this
            // timer as inactive and may set it again.
            Timers.RemoveAt(Index);
        }
        // The callback can reallocate the array, so neither Timer nor Index may be used after this
        // call.
        Delegate->Execute();
    }
}
