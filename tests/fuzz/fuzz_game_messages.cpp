// Fuzzes the game-message readers the way the client meets them: a received transport packet whose
// bytes field nests a game message, read by the inner class id into a variant; any other first
// byte reads the rest of the input as a run of variants. Whatever is read must write back to
// bytes that read to an equal value, and a nested message read in place must equal the one read
// from a copy. Reading never holds more memory than the reader's bound for the input's size
// allows (with room for the copies this target makes).

#include "allocation_meter.h"
#include "seed_check.h"

#include "protocol/game_any.h"
#include "protocol/styx.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using game_protocol::any_t;

namespace {

// Reading a message of this size may hold at most this much at once: the reader's own bound, and
// as much again for the message copies and the texts, whose bytes the bound does not count.
std::size_t allocationLimit(std::size_t size)
{
    return 2 * styx_istream::allocation_budget(size);
}

void checkMeter(std::size_t size)
{
    if (allocation_meter::stop() > allocationLimit(size))
        std::abort();
}

// Runs the read under the allocation meter and aborts past the limit, whether the read succeeds
// or throws.
template<class Read>
auto metered(std::size_t size, Read&& read)
{
    allocation_meter::start();
    try {
        auto result = read();
        checkMeter(size);
        return result;
    } catch (...) {
        checkMeter(size);
        throw;
    }
}

// The variant's own form: class byte and fields, as the first field of a message of class 0.
message_t encode(const any_t& value)
{
    styx_ostream out(0);
    out << value;
    const auto frame = out.finalize();
    return message_t(frame.begin() + 4, frame.end());
}

void checkRoundTrip(const any_t& value)
{
    const message_t bytes = encode(value);
    styx_istream in(bytes);
    any_t again;
    in >> again;
    if (!(again == value) || !in.at_end() || encode(again) != bytes)
        std::abort();
}

// Reads the header of a transport packet, up to its bytes field.
void readTransportHeader(styx_istream& in)
{
    std::int32_t id = 0;
    std::int32_t player = 0;
    std::string service;
    std::uint8_t one = 0;
    switch (in.class_id()) {
    case 100: // game transport
    case 104: // tournament transport
        in >> id >> player;
        break;
    case 101: // service transport
        in >> player >> id >> service >> one;
        break;
    default: // local-service transport
        in >> id;
        break;
    }
}

// The nested message of a transport packet, copied out of its bytes field.
std::vector<unsigned char> nestedMessage(styx_istream& in)
{
    readTransportHeader(in);
    std::vector<unsigned char> nested;
    in >> nested;
    remove_length(nested);
    return nested;
}

// The nested game message of a transport packet read by copying, or, with inPlace, read where it
// lies in the input.
any_t readTransportMessage(const std::uint8_t* data, std::size_t size, bool inPlace)
{
    any_t message;
    if (inPlace) {
        styx_istream in{std::span<const unsigned char>(data, size)};
        readTransportHeader(in);
        styx_istream inner = in.read_nested();
        message.read(inner.class_id(), inner);
    } else {
        styx_istream in(message_t(data, data + size));
        styx_istream inner(nestedMessage(in));
        message.read(inner.class_id(), inner);
    }
    return message;
}

// The nested game message, or nothing if the packet is refused.
std::optional<any_t> readTransport(const std::uint8_t* data, std::size_t size, bool inPlace)
{
    try {
        return metered(size, [&] { return readTransportMessage(data, size, inPlace); });
    } catch (const std::runtime_error&) {
        // Unknown class ids: refused like every protocol error.
    } catch (const server_error&) {
        // Malformed data and nesting beyond the bound.
    }
    return std::nullopt;
}

// Whether the input was read; a run of variants that cannot be read throws.
bool readInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t classId = data[0];
    if (classId == 100 || classId == 101 || classId == 103 || classId == 104) {
        const std::optional<any_t> copied = readTransport(data, size, false);
        // Both ways of reading a nested message accept and refuse the same packets alike.
        if (copied != readTransport(data, size, true))
            std::abort();
        if (copied)
            checkRoundTrip(*copied);
        return copied.has_value();
    }
    styx_istream in(message_t(data, data + size));
    while (!in.at_end()) {
        any_t value = metered(size, [&] {
            any_t read;
            in >> read;
            return read;
        });
        checkRoundTrip(value);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    allocation_meter::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no class id");
        return 0;
    }
    try {
        if (!readInput(data, size))
            refusals.refuse("the transport packet or its message");
    } catch (const std::runtime_error& error) {
        // Unknown class ids: refused like every protocol error.
        refusals.refuse(error.what());
    } catch (const server_error& error) {
        // Malformed data and nesting beyond the bound.
        refusals.refuse(error.what());
    }
    return 0;
}
