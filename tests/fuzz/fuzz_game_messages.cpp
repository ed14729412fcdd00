// Fuzzes the game-message readers the way the client meets them: a received transport packet whose
// bytes field nests a game message, read by the inner class id into a variant; any other first
// byte reads the rest of the input as a run of variants. Whatever is read must write back to
// bytes that read to an equal value.

#include "protocol/game_any.h"
#include "protocol/styx.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using game_protocol::any_t;

namespace {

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

// Reads the header of a transport packet and returns its nested message.
std::vector<unsigned char> nestedMessage(styx_istream& in)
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
    std::vector<unsigned char> nested;
    in >> nested;
    remove_length(nested);
    return nested;
}

void fuzz(const std::uint8_t* data, std::size_t size)
{
    styx_istream in(message_t(data, data + size));
    const std::uint8_t classId = in.class_id();
    if (classId == 100 || classId == 101 || classId == 103 || classId == 104) {
        styx_istream inner(nestedMessage(in));
        any_t message;
        message.read(inner.class_id(), inner);
        checkRoundTrip(message);
        return;
    }
    while (!in.at_end()) {
        any_t value;
        in >> value;
        checkRoundTrip(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    try {
        fuzz(data, size);
    } catch (const std::runtime_error&) {
        // Unknown class ids: refused like every protocol error.
    } catch (const server_error&) {
        // Malformed data and nesting beyond the bound.
    }
    return 0;
}
