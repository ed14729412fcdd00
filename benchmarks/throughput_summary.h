#pragma once
// A console reporter that prints the usual table, then each measured pass's MB/s beside its
// baseline's with their ratio and, where the row has one, the ratio it must reach and whether it
// does; and the main function of a benchmark program that uses it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct ThroughputRow
{
    std::string label;
    std::string measured;
    std::string baseline;
    // The least ratio that meets the goal; 0 for a row without one.
    double goal = 0;
};

class ThroughputSummary : public benchmark::ConsoleReporter
{
public:
    ThroughputSummary(std::string measuredHeading, std::string baselineHeading, std::vector<ThroughputRow> rows)
        : measuredHeading_(std::move(measuredHeading)), baselineHeading_(std::move(baselineHeading)),
          rows_(std::move(rows))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median of the repetitions stands for the benchmark.
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end())
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                megabytesPerSecond_[run.run_name.str()] = rate->second.value / 1e6;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-18s %16s %16s %8s  %s\n", "", measuredHeading_.c_str(), baselineHeading_.c_str(), "ratio",
                    "goal");
        for (const ThroughputRow& row : rows_) {
            const auto measured = megabytesPerSecond_.find(row.measured);
            const auto baseline = megabytesPerSecond_.find(row.baseline);
            if (measured == megabytesPerSecond_.end() || baseline == megabytesPerSecond_.end())
                continue;
            const double ratio = measured->second / baseline->second;
            std::printf("%-18s %16.1f %16.1f %8.3f", row.label.c_str(), measured->second, baseline->second, ratio);
            if (row.goal > 0)
                std::printf("  >= %.3f %s", row.goal, ratio >= row.goal ? "met" : "not met");
            std::printf("\n");
        }
    }

private:
    std::string measuredHeading_;
    std::string baselineHeading_;
    std::vector<ThroughputRow> rows_;
    std::map<std::string, double> megabytesPerSecond_;
};

inline int runWithSummary(int argc, char** argv, ThroughputSummary& summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return 0;
}
