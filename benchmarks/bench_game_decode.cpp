// Decode throughput of game-protocol traffic beside memcpy of the same bytes.
//
// The stream is a recording of one hand at a table of four and the lobby's service messages
// that arrive meanwhile, each in its transport packet, built from the round-trip fixtures.
// Decoding takes each frame the way the client does: the transport header, the nested message
// taken from its bytes field, then the message read by its class id into a variant.

#include "game_message_samples.h"
#include "memcpy_baseline.h"
#include "throughput_summary.h"

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/styx.h"

#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <string>
#include <vector>

using namespace game_protocol;

namespace {

// Messages as the connection hands them on: frames without their length field.
using recording = std::vector<message_t>;

class recorder
{
public:
    template<class T>
    void table(int count)
    {
        styx_ostream outer(100);
        outer << std::int32_t{1234} << std::int32_t{42} << nested<T>();
        add(outer.finalize(), count);
    }

    template<class T>
    void service(int count)
    {
        styx_ostream outer(101);
        outer << std::int32_t{42} << std::int32_t{-1}
              << std::string("com.orvelle.mahjong.lobbysummary.LobbySummaryService") << std::uint8_t{1}
              << nested<T>();
        add(outer.finalize(), count);
    }

    recording frames;

private:
    template<class T>
    std::vector<unsigned char> nested()
    {
        styx_ostream inner(T::class_id);
        inner << samples_.make<T>();
        return inner.finalize();
    }

    void add(const std::vector<unsigned char>& frame, int count)
    {
        for (int i = 0; i < count; ++i)
            frames.emplace_back(frame.begin() + 4, frame.end());
    }

    // Lists of four (hands, discards, players); variants one level deep.
    mahjong::test::game_message_samples samples_{4, 1};
};

recording makeRecording()
{
    recorder r;
    r.table<game_data>(1);
    r.table<start_hand>(1);
    r.table<private_player_data>(1);
    r.table<tile_from_wall>(18);
    r.table<hidden_tiles_from_wall>(54);
    r.table<tile_discarded>(70);
    r.table<player_should_act>(70);
    r.table<meld_suggestions>(20);
    r.table<concealed_meld_suggestions>(18);
    r.table<waiting_for>(10);
    r.table<waiting_over>(10);
    r.table<pass>(20);
    r.table<someone_declared_pong>(4);
    r.table<declare_pong>(4);
    r.table<declare_bonus_tiles>(4);
    r.table<game_ping>(5);
    r.table<end_hand>(1);
    r.table<are_you_ready>(1);
    r.table<i_am_ready>(4);
    r.service<lobby_summary>(10);
    r.service<current_account_balance>(2);
    r.service<current_time>(2);
    r.service<coming_events>(2);
    r.service<localized_table_names>(2);
    r.service<tournament_ranking_list>(2);
    r.service<player_message>(2);
    return std::move(r.frames);
}

// Reads the transport header; the rest of in is the bytes field with the nested frame.
void readTransportHeader(styx_istream& in)
{
    std::int32_t first = 0;
    std::int32_t second = 0;
    if (in.class_id() == 100) {
        in >> first >> second;
    } else {
        std::string service;
        std::uint8_t one = 0;
        in >> first >> second >> service >> one;
    }
}

// Reads the frame in place, as the connection manager does with the message it owns, and the
// nested message as a view into it.
any_t decode(const message_t& frame)
{
    styx_istream in{std::span<const unsigned char>(frame)};
    readTransportHeader(in);
    styx_istream inner = in.read_nested();
    any_t message;
    message.read(inner.class_id(), inner);
    return message;
}

// The copying path for comparison: the frame copied into the stream, the bytes field copied out
// and its length removed by shifting.
any_t decodeCopies(const message_t& frame)
{
    styx_istream in(frame);
    readTransportHeader(in);
    std::vector<unsigned char> nested;
    in >> nested;
    remove_length(nested);
    styx_istream inner(std::move(nested));
    any_t message;
    message.read(inner.class_id(), inner);
    return message;
}

// For comparison without the variant: each class read into a record on the stack, the way the
// connection manager's game dispatch reads a table message, so the record needs no allocation.
using record_reader = void (*)(styx_istream&);
constexpr std::array<record_reader, 256> recordReaders = []<class... T>(type_list<T...>) {
    std::array<record_reader, 256> readers{};
    ((readers[T::class_id] =
          [](styx_istream& in) {
              T message;
              in >> message;
              benchmark::DoNotOptimize(message);
          }),
     ...);
    return readers;
}(message_types{});

std::uint8_t decodeToRecord(const message_t& frame)
{
    styx_istream in{std::span<const unsigned char>(frame)};
    readTransportHeader(in);
    styx_istream inner = in.read_nested();
    recordReaders[inner.class_id()](inner);
    return inner.class_id();
}

template<auto Decode>
void decodeEach(benchmark::State& state)
{
    const recording frames = makeRecording();
    for (auto _ : state) {
        for (const message_t& frame : frames)
            benchmark::DoNotOptimize(Decode(frame));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * throughputBytes(frames, 4)));
    state.counters["frames"] = static_cast<double>(frames.size());
}

void decodeRecording(benchmark::State& state) { decodeEach<decode>(state); }
void decodeRecordingCopies(benchmark::State& state) { decodeEach<decodeCopies>(state); }
void decodeRecordingToRecords(benchmark::State& state) { decodeEach<decodeToRecord>(state); }

void memcpyRecording(benchmark::State& state) { memcpyBaseline(state, makeRecording(), 4); }

} // namespace

BENCHMARK(decodeRecording);
BENCHMARK(decodeRecordingCopies);
BENCHMARK(decodeRecordingToRecords);
BENCHMARK(memcpyRecording);

int main(int argc, char** argv)
{
    ThroughputSummary summary("decode MB/s", "memcpy MB/s",
                              {{"in place", "decodeRecording", "memcpyRecording"},
                               {"copies", "decodeRecordingCopies", "memcpyRecording"},
                               {"to records", "decodeRecordingToRecords", "memcpyRecording"}});
    return runWithSummary(argc, argv, summary);
}
