// Decode throughput of the styx reader in MB/s beside memcpy of the same message bytes.
// Each decode reads the received message in place (the receive path moves the message into its
// stream, which costs no more) and reads the whole record list.

#include "protocol/styx.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// Shaped like a lobby table list: numbers, short texts and nested lists.
struct table_row
{
    std::int32_t id = 0;
    std::string name;
    std::uint8_t ruleset = 0;
    std::int16_t seated = 0;
    std::int64_t buyIn = 0;
    std::vector<std::string> players;
    bool open = false;
    STYX_FIELDS(id, name, ruleset, seated, buyIn, players, open)
};

message_t payloadOf(const std::vector<unsigned char>& frame)
{
    return message_t(frame.begin() + 4, frame.end());
}

const message_t& tableListMessage()
{
    static const message_t message = [] {
        std::vector<table_row> rows(2000);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            row.id = static_cast<std::int32_t>(i);
            row.name = "Table " + std::to_string(i) + " East Wind";
            row.ruleset = static_cast<std::uint8_t>(i % 3);
            row.seated = static_cast<std::int16_t>(i % 5);
            row.buyIn = 100 * static_cast<std::int64_t>(i);
            row.players = {"north_player", "south", "west_wind_" + std::to_string(i)};
            row.open = i % 2 == 0;
        }
        styx_ostream out(42);
        out << rows;
        return payloadOf(out.finalize());
    }();
    return message;
}

const message_t& intListMessage()
{
    static const message_t message = [] {
        std::vector<std::int32_t> values(64 * 1024);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<std::int32_t>(i * 2654435761u);
        styx_ostream out(43);
        out << values;
        return payloadOf(out.finalize());
    }();
    return message;
}

void setThroughput(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template<class T>
void decode(benchmark::State& state, const message_t& message)
{
    for (auto _ : state) {
        styx_istream in{std::span<const unsigned char>(message)};
        std::vector<T> list;
        in >> list;
        benchmark::DoNotOptimize(list.data());
    }
    setThroughput(state, message.size());
}

void copy(benchmark::State& state, const message_t& message)
{
    std::vector<unsigned char> target(message.size());
    for (auto _ : state) {
        std::memcpy(target.data(), message.data(), message.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, message.size());
}

void decodeTableList(benchmark::State& state) { decode<table_row>(state, tableListMessage()); }
void memcpyTableList(benchmark::State& state) { copy(state, tableListMessage()); }
void decodeIntList(benchmark::State& state) { decode<std::int32_t>(state, intListMessage()); }
void memcpyIntList(benchmark::State& state) { copy(state, intListMessage()); }

BENCHMARK(decodeTableList);
BENCHMARK(memcpyTableList);
BENCHMARK(decodeIntList);
BENCHMARK(memcpyIntList);

// Prints the usual table, then decode and memcpy MB/s side by side with their ratio.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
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
        std::printf("\n%-12s %14s %14s %8s\n", "message", "decode MB/s", "memcpy MB/s", "ratio");
        print("table list", "decodeTableList", "memcpyTableList");
        print("int list", "decodeIntList", "memcpyIntList");
    }

private:
    void print(const char* label, const std::string& decodeName, const std::string& copyName)
    {
        const auto decoded = megabytesPerSecond_.find(decodeName);
        const auto copied = megabytesPerSecond_.find(copyName);
        if (decoded == megabytesPerSecond_.end() || copied == megabytesPerSecond_.end())
            return;
        std::printf("%-12s %14.1f %14.1f %8.3f\n", label, decoded->second, copied->second,
                    decoded->second / copied->second);
    }

    std::map<std::string, double> megabytesPerSecond_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
