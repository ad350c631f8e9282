// Spreading independent jobs of one GLB parse over a few threads. Internal to Import/.
#pragma once

#include "Core/CoreTypes.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace CorvaneGlb
{
using FCorvaneGlbJob = std::function<void(int64 Job, int32 Worker)>;

// A team of threads kept for several rounds of jobs, so that each step of a decode can be spread without starting
// threads again (starting one costs about as much as decoding thousands of vertices).
class FCorvaneGlbWorkers
{
public:
    // Up to MaxWorkers workers, the calling thread among them; fewer when threads cannot be started.
    explicit FCorvaneGlbWorkers(int32 MaxWorkers);
    ~FCorvaneGlbWorkers();
    FCorvaneGlbWorkers(const FCorvaneGlbWorkers&) = delete;
    FCorvaneGlbWorkers& operator=(const FCorvaneGlbWorkers&) = delete;

    int32 Num() const { return 1 + int32(Helpers.size()); }

    // Runs Run(Job, Worker) once for every Job in 0 .. JobCount - 1 and returns when all are done. Worker
    // (0 .. Num() - 1) names the running thread, for scratch memory of its own; the calling thread is worker 0.
    void Run(int64 JobCount, const FCorvaneGlbJob& Run);

private:
    void HelperLoop(int32 Worker);
    void TakeJobs(int32 Worker);

    std::vector<std::jthread> Helpers;
    std::mutex Mutex;
    std::condition_variable RoundStarted, RoundFinished;
    // One round at a time: its jobs, the next job to hand out and how many helpers are still in it.
    const FCorvaneGlbJob* Round = nullptr;
    int64 RoundJobs = 0;
    int64 NextJob = 0;
    int64 RoundNumber = 0;
    int32 BusyHelpers = 0;
    bool bStopping = false;
};

// Count elements cut into RangeCount consecutive ranges of nearly equal size.
struct FCorvaneGlbRanges
{
    int64 Count = 0;
    int64 RangeCount = 1;

    // At most MaxRanges ranges of at least MinRange elements each (one range when Count is smaller).
    static FCorvaneGlbRanges Split(int64 Count, int64 MinRange, int64 MaxRanges);
    int64 First(int64 Range) const { return Count * Range / RangeCount; }
    int64 End(int64 Range) const { return First(Range + 1); }
};

// Runs Run(Job, Worker) once for every Job in 0 .. JobCount - 1 on up to MaxWorkers threads, as one round of a
// team made for it.
void RunGlbJobs(int64 JobCount, int32 MaxWorkers, const FCorvaneGlbJob& Run);
} // namespace CorvaneGlb
