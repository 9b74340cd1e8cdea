#pragma once
// Runs the registered benchmarks with repetitions and prints, for every pair "<name>/ours" and
// "<name>/zint", our time per iteration over zint's, each the median of the repetitions (both sides
// of a pair do the same work in an iteration): in real time, and in the CPU time of the measuring
// thread, which a loaded machine disturbs less.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

class MedianRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string ours = "/ours";
        for (const auto& [name, times] : seconds_) {
            if (name.size() <= ours.size() || name.compare(name.size() - ours.size(), ours.size(), ours) != 0) continue;
            const std::string pair = name.substr(0, name.size() - ours.size());
            const auto zint = seconds_.find(pair + "/zint");
            if (zint != seconds_.end() && zint->second.real > 0 && zint->second.cpu > 0)
                std::printf("%s: ours / zint time per item (medians) = %.3f (CPU %.3f)\n", pair.c_str(),
                            times.real / zint->second.real, times.cpu / zint->second.cpu);
        }
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> seconds_;
};

// Initialises Google Benchmark with 9 repetitions unless the command line sets its own, runs
// everything registered and prints the ratios. Repetitions of different benchmarks are interleaved
// at random (unless the command line says otherwise), so that a change in the machine's load
// during the run falls on both sides of a ratio alike.
inline int RunWithMedianRatios(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const char* flag) {
        for (char* arg : args)
            if (std::strstr(arg, flag) == arg) return true;
        return false;
    };
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaved);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
