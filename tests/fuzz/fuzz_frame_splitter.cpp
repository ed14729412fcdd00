// Feeds arbitrary bytes to the frame splitter in reads of varying sizes and checks the messages
// against a plain walk over the length fields: the same frames, whatever the reads, and a bad
// length reported exactly where it stands.

#include "seed_check.h"

#include "protocol/frame_splitter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Every announced length is allocated at once; a small cap keeps each run cheap while the cap's
// edge stays reachable within the input sizes the fuzzer tries.
constexpr std::uint32_t maxLength = 4096;

struct walk
{
    std::vector<message_t> messages;
    bool badLength = false;
};

walk walkLengths(const std::uint8_t* data, std::size_t size)
{
    walk result;
    std::size_t at = 0;
    while (size - at >= 4) {
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        if (length < frame_splitter::min_frame_length || length > maxLength) {
            result.badLength = true;
            break;
        }
        if (size - at < length)
            break;
        result.messages.emplace_back(data + at + 4, data + at + length);
        at += length;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no first byte");
        return 0;
    }
    // The first byte seeds the sizes of the reads; the rest is the stream.
    std::uint32_t state = data[0] * 2654435761u + 1;
    const std::uint8_t* stream = data + 1;
    const std::size_t streamSize = size - 1;

    frame_splitter splitter(maxLength);
    std::vector<message_t> messages;
    bool badLength = false;
    std::size_t offset = 0;
    try {
        while (offset < streamSize) {
            state = state * 1103515245u + 12345u;
            const std::size_t readSize = 1 + (state >> 16) % 16;
            const std::size_t end = std::min(streamSize, offset + readSize);
            auto source = [&](unsigned char* out, std::size_t max) {
                const std::size_t n = std::min(max, end - offset);
                std::memcpy(out, stream + offset, n);
                offset += n;
                return n;
            };
            while (message_ptr message = splitter.read_frame(source))
                messages.push_back(std::move(*message));
        }
    } catch (const server_error&) {
        badLength = true;
        if (splitter.pending_length() != 0)
            std::abort();
    }

    const walk expected = walkLengths(stream, streamSize);
    if (messages != expected.messages || badLength != expected.badLength)
        std::abort();
    if (badLength)
        refusals.refuse("a bad length field");
    return 0;
}
