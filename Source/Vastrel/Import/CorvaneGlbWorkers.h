// Spreading independent jobs of one GLB parse over a few threads. Internal to Import/.
#pragma once

#include "Core/CoreTypes.h"

#include <functional>

namespace CorvaneGlb
{
// Runs Run(Job, Worker) once for every Job in 0 .. JobCount - 1 on up to MaxWorkers threads, the calling thread
// among them, and returns when all are done. Worker (0 .. MaxWorkers - 1) names the running thread, for scratch
// memory of its own. When no thread can be started, the calling thread runs every job.
void RunGlbJobs(int64 JobCount, int32 MaxWorkers, const std::function<void(int64 Job, int32 Worker)>& Run);
} // namespace CorvaneGlb
