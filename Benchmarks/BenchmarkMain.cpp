// The benchmarks' main: a run that reports an error (SkipWithError) makes the process exit non-zero, so a failed
// run is never read as a figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
class FFailureCountingReporter final : public benchmark::ConsoleReporter
{
public:
    int Failures = 0;

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& Each : Runs)
            if (Each.error_occurred) ++Failures;
        ConsoleReporter::ReportRuns(Runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FFailureCountingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    if (Reporter.Failures == 0) return 0;
    std::fprintf(stderr, "%d benchmark run(s) failed\n", Reporter.Failures);
    return 1;
}
