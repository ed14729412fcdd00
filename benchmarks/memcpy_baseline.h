#pragma once
// The baseline of the decode benchmarks: the same received messages copied, one memcpy each,
// into one buffer where they lie as their frames would, each after a gap for its length field.

#include "protocol/styx.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

// The bytes a decode of messages counts: each message plus the length field it came with, if any.
inline std::size_t throughputBytes(const std::vector<message_t>& messages, std::size_t lengthField)
{
    std::size_t total = 0;
    for (const message_t& message : messages)
        total += message.size() + lengthField;
    return total;
}

inline void memcpyBaseline(benchmark::State& state, const std::vector<message_t>& messages, std::size_t lengthField)
{
    const std::size_t total = throughputBytes(messages, lengthField);
    std::vector<unsigned char> target(total);
    for (auto _ : state) {
        std::size_t offset = 0;
        for (const message_t& message : messages) {
            std::memcpy(target.data() + offset, message.data(), message.size());
            offset += message.size() + lengthField;
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}
