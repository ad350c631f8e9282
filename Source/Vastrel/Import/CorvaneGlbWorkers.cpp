#include "Import/CorvaneGlbWorkers.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace CorvaneGlb
{
void RunGlbJobs(int64 JobCount, int32 MaxWorkers, const std::function<void(int64 Job, int32 Worker)>& Run)
{
    std::atomic<int64> NextJob{0};
    const auto Work = [&](int32 Worker) {
        for (int64 Job = NextJob++; Job < JobCount; Job = NextJob++) Run(Job, Worker);
    };
    std::vector<std::jthread> Helpers;
    const int64 HelperCount = std::min<int64>(MaxWorkers, JobCount) - 1;
    try
    {
        for (int32 Worker = 1; Worker <= HelperCount; ++Worker) Helpers.emplace_back(Work, Worker);
    }
    catch (const std::system_error&)
    {
        // Fewer threads only make the parse slower; the jobs still all run.
    }
    Work(0);
}
} // namespace CorvaneGlb
