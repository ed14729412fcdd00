#pragma once
// A console reporter that prints the usual table, then each measured pass's MB/s beside its
// baseline's with their ratio; and the main function of a benchmark program that uses it.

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
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                megabytesPerSecond_[run.benchmark_name()] = rate->second.value / 1e6;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-18s %16s %16s %8s\n", "", measuredHeading_.c_str(), baselineHeading_.c_str(), "ratio");
        for (const ThroughputRow& row : rows_) {
            const auto measured = megabytesPerSecond_.find(row.measured);
            const auto baseline = megabytesPerSecond_.find(row.baseline);
            if (measured == megabytesPerSecond_.end() || baseline == megabytesPerSecond_.end())
                continue;
            std::printf("%-18s %16.1f %16.1f %8.3f\n", row.label.c_str(), measured->second, baseline->second,
                        measured->second / baseline->second);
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
