// How much a piece of work raised the process's peak resident memory, for tests that a reader never allocates
// (and touches) far more than its input or output. Each test case runs in a process of its own, so the peak
// before the work is that process's start-up.
#pragma once

#include <cstdint>
#include <sys/resource.h>

inline int64_t PeakResidentBytes()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return int64_t(Usage.ru_maxrss) * 1024;
}

template <typename FWork> int64_t PeakResidentGrowth(FWork&& Work)
{
    const int64_t Before = PeakResidentBytes();
    Work();
    return PeakResidentBytes() - Before;
}
