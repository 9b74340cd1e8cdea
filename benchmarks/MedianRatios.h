#pragma once
// Runs the registered benchmarks with repetitions and prints, for every pair "<name>/ours" and
// "<name>/zint", our time per iteration over zint's, each the median of the repetitions (both sides
// of a pair do the same work in an iteration).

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
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string ours = "/ours";
        for (const auto& [name, seconds] : seconds_) {
            if (name.size() <= ours.size() || name.compare(name.size() - ours.size(), ours.size(), ours) != 0) continue;
            const std::string pair = name.substr(0, name.size() - ours.size());
            const auto zint = seconds_.find(pair + "/zint");
            if (zint != seconds_.end() && zint->second > 0)
                std::printf("%s: ours / zint time per item (medians) = %.3f\n", pair.c_str(), seconds / zint->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

// Initialises Google Benchmark with 9 repetitions unless the command line sets its own, runs
// everything registered and prints the ratios.
inline int RunWithMedianRatios(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* arg : args) repetitionsGiven = repetitionsGiven || std::strstr(arg, "--benchmark_repetitions") == arg;
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
