/*
 * Runs rounds of jobs on the calling thread and on helper threads that sleep between rounds. Run
 * publishes a round under the mutex and wakes the helpers; the workers then take job numbers one
 * at a time until none is left. The mutex guards the round's state but not the jobs, which run at
 * once and must not write the same data.
 */
#include "Import/CorvaneGlbWorkers.h"

#include <algorithm>
#include <system_error>

namespace CorvaneGlb
{
FCorvaneGlbWorkers::FCorvaneGlbWorkers(int32 MaxWorkers)
{
    try
    {
        for (int32 Worker = 1; Worker < MaxWorkers; ++Worker) Helpers.emplace_back([this, Worker] { HelperLoop(Worker); });
    }
    catch (const std::system_error&)
    {
        // Fewer threads only make the parse slower; every job still runs.
    }
}

FCorvaneGlbWorkers::~FCorvaneGlbWorkers()
{
    {
        // Setting the flag under the mutex keeps a helper that is about to wait from missing the
        // wake-up, which would leave the joins in Helpers.clear() hanging.
        const std::lock_guard Lock(Mutex);
        bStopping = true;
    }
    RoundStarted.notify_all();
    Helpers.clear();
}

void FCorvaneGlbWorkers::Run(int64 JobCount, const FCorvaneGlbJob& Run)
{
    if (Helpers.empty() || JobCount <= 1)
    {
        for (int64 Job = 0; Job < JobCount; ++Job) Run(Job, 0);
        return;
    }
    {
        const std::lock_guard Lock(Mutex);
        Round = &Run;
        RoundJobs = JobCount;
        NextJob = 0;
        BusyHelpers = int32(Helpers.size());
        ++RoundNumber;
    }
    RoundStarted.notify_all();
    // Every helper leaves the round before it ends, so none still holds Run afterwards, even when a job of the
    // calling thread throws (an allocation that fails).
    struct FRoundEnd
    {
        FCorvaneGlbWorkers& Workers;
        ~FRoundEnd()
        {
            std::unique_lock Lock(Workers.Mutex);
            Workers.RoundFinished.wait(Lock, [this] { return Workers.BusyHelpers == 0; });
            Workers.Round = nullptr;
        }
    } RoundEnd{*this};
    TakeJobs(0);
}

void FCorvaneGlbWorkers::HelperLoop(int32 Worker)
{
    int64 SeenRound = 0;
    std::unique_lock Lock(Mutex);
    for (;;)
    {
        // The round number lets a helper that comes late still join the round, and keeps it from
        // joining the same one twice.
        RoundStarted.wait(Lock, [&] { return bStopping || RoundNumber != SeenRound; });
        if (bStopping) return;
        SeenRound = RoundNumber;
        Lock.unlock();
        TakeJobs(Worker);
        Lock.lock();
        if (--BusyHelpers == 0) RoundFinished.notify_one();
    }
}

void FCorvaneGlbWorkers::TakeJobs(int32 Worker)
{
    for (;;)
    {
        int64 Job = 0;
        {
            const std::lock_guard Lock(Mutex);
            if (NextJob >= RoundJobs) return;
            Job = NextJob++;
        }
        (*Round)(Job, Worker);
    }
}

FCorvaneGlbRanges FCorvaneGlbRanges::Split(int64 Count, int64 MinRange, int64 MaxRanges)
{
    // 1000 elements with MinRange 300 and MaxRanges 8 give 3 ranges, starting at 0, 333 and 666.
    return {Count, std::clamp<int64>(Count / std::max<int64>(MinRange, 1), 1, std::max<int64>(MaxRanges, 1))};
}

void RunGlbJobs(int64 JobCount, int32 MaxWorkers, const FCorvaneGlbJob& Run)
{
    FCorvaneGlbWorkers Workers(int32(std::max<int64>(std::min<int64>(JobCount, MaxWorkers), 1)));
    Workers.Run(JobCount, Run);
}
} // namespace CorvaneGlb
