// Decode throughput of the styx reader in MB/s beside memcpy of the same message bytes.
// Each decode reads the received message in place (the receive path moves the message into its
// stream, which costs no more) and reads the whole record list.

#include "memcpy_baseline.h"
#include "throughput_summary.h"

#include "protocol/styx.h"

#include <benchmark/benchmark.h>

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

// Drops the first 4 bytes of a finished frame, since decode() reads the message without them. The
// frame must hold at least 4 bytes, or the iterator range is invalid.
message_t payloadOf(const std::vector<unsigned char>& frame)
{
    return message_t(frame.begin() + 4, frame.end());
}

// Built once, on the first call. The wrappers below make that call while passing the argument to
// decode(), so encoding stays outside the timed loop.
const message_t& tableListMessage()
{
    static const message_t message = [] {
        std::vector<table_row> rows(2000);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            // Values vary by row: row 7 gets ruleset 1, seated 2, buyIn 700 and open false.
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
        // 65,536 values spread over the 32-bit range, negatives included: the cast keeps the
        // product's low 32 bits, so i = 1 gives -1640531535.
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
        // Reading uses up the stream, so each pass needs a new one. The span only borrows the
        // bytes, which the static message keeps alive.
        styx_istream in{std::span<const unsigned char>(message)};
        // A fresh vector per pass puts its allocation and release into the measured time.
        std::vector<T> list;
        in >> list;
        // Keeps the compiler from discarding a decode whose result is otherwise unused.
        benchmark::DoNotOptimize(list.data());
    }
    setThroughput(state, message.size());
}

void decodeTableList(benchmark::State& state) { decode<table_row>(state, tableListMessage()); }
void memcpyTableList(benchmark::State& state) { memcpyBaseline(state, {tableListMessage()}, 0); }
void decodeIntList(benchmark::State& state) { decode<std::int32_t>(state, intListMessage()); }
void memcpyIntList(benchmark::State& state) { memcpyBaseline(state, {intListMessage()}, 0); }

// The summary in main() refers to these functions by name as strings, so a rename has to be made
// in both places.
BENCHMARK(decodeTableList);
BENCHMARK(memcpyTableList);
BENCHMARK(decodeIntList);
BENCHMARK(memcpyIntList);

} // namespace

int main(int argc, char** argv)
{
    // Only the int list row carries a goal, half of memcpy's speed.
    ThroughputSummary summary("decode MB/s", "memcpy MB/s",
                              {{"table list", "decodeTableList", "memcpyTableList"},
                               {"int list", "decodeIntList", "memcpyIntList", 0.5}});
    return runWithSummary(argc, argv, summary);
}
