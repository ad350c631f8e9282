/*
 * Checks a team of workers that runs numbered jobs, and the splitting of a count of elements into
 * consecutive ranges. The first test counts how often each job ran; the second walks the ranges
 * and compares each start with the end before it.
 */
#include "Import/CorvaneGlbWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{
using CorvaneGlb::FCorvaneGlbRanges;
using CorvaneGlb::FCorvaneGlbWorkers;

// One team through rounds of fewer, as many and more jobs than it has workers: each job runs once per round, on
// a worker the team names, and the round is over when Run returns.
TEST(GlbWorkers, EveryJobOfEveryRoundRunsOnceBeforeRunReturns)
{
    for (const int32 Size : {1, 3, 8})
    {
        FCorvaneGlbWorkers Workers(Size);
        EXPECT_EQ(Workers.Num(), Size);
        for (const int64 JobCount : {0, 1, 2, 7, 200})
        {
            // Atomic because jobs may add to them from several threads; they are read only after
            // Run has returned.
            std::vector<std::atomic<int32>> Runs(static_cast<size_t>(JobCount));
            std::atomic<bool> bUnknownWorker{false};
            Workers.Run(JobCount, [&](int64 Job, int32 Worker) {
                ++Runs[size_t(Job)];
                if (Worker < 0 || Worker >= Size) bUnknownWorker = true;
            });
            EXPECT_FALSE(bUnknownWorker);
            for (int64 Job = 0; Job < JobCount; ++Job) EXPECT_EQ(Runs[size_t(Job)].load(), 1) << Size << " workers, job " << Job << " of " << JobCount;
        }
    }
}

TEST(GlbWorkers, RangesCoverEveryElementOnceInOrder)
{
    struct FCase
    {
        int64 Count, MinRange, MaxRanges, ExpectedRanges;
    };
    // 100 elements at 16 or more each would allow 6 ranges and are capped at 4; at 30 or more they
    // make 3. A count of 0 still gives one range, which is empty.
    for (const FCase& Case : {FCase{0, 16, 4, 1}, FCase{10, 16, 4, 1}, FCase{100, 16, 4, 4}, FCase{100, 30, 8, 3}, FCase{1000003, 16384, 32, 32}})
    {
        const FCorvaneGlbRanges Ranges = FCorvaneGlbRanges::Split(Case.Count, Case.MinRange, Case.MaxRanges);
        ASSERT_EQ(Ranges.RangeCount, Case.ExpectedRanges) << Case.Count;
        EXPECT_EQ(Ranges.First(0), 0);
        EXPECT_EQ(Ranges.End(Ranges.RangeCount - 1), Case.Count);
        for (int64 Range = 0; Range < Ranges.RangeCount; ++Range)
        {
            if (Range > 0)
            {
                EXPECT_EQ(Ranges.First(Range), Ranges.End(Range - 1));
            }
            // A lone range may be shorter than the minimum, as with 10 elements and a minimum of
            // 16.
            if (Ranges.RangeCount > 1)
            {
                EXPECT_GE(Ranges.End(Range) - Ranges.First(Range), Case.MinRange) << Case.Count << " range " << Range;
            }
        }
    }
}
} // namespace
