// Arbitrary bytes as a received message: the class id picks the platform packet reader.
// A packet that reads must write back to the bytes it was read from (flags aside) and read
// again to the same record; parameter values and nested frames are taken apart as the
// connection would. Malformed input may only end in server_error (or, for a parameter type
// the client does not know, the runtime_error of its decoder).

#include "seed_check.h"

#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

using namespace platform_protocol;

namespace {

// Whether a flag is somewhere in T: a flag reads any non-zero byte but writes 1.
template<class T>
constexpr bool has_flag();

template<class Tuple, std::size_t... I>
constexpr bool any_field_has_flag(std::index_sequence<I...>)
{
    return (has_flag<std::remove_cvref_t<std::tuple_element_t<I, Tuple>>>() || ...);
}

template<class T>
constexpr bool has_flag()
{
    if constexpr (std::same_as<T, bool>)
        return true;
    else if constexpr (styx::is_vector<T>::value)
        return has_flag<typename T::value_type>();
    else if constexpr (styx::record<T>) {
        using Tuple = decltype(std::declval<const T&>().fields());
        return any_field_has_flag<Tuple>(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    } else
        return false;
}

static_assert(has_flag<mtt_picked_up_packet>() && !has_flag<notify_seated_packet>());

template<class T>
void take_apart(const T& value)
{
    if constexpr (std::same_as<T, param> || std::same_as<T, param_filter>) {
        try {
            (void)param_to_string(decode_param_value(value.type, value.value));
        } catch (const server_error&) {
        } catch (const std::runtime_error&) {
        }
    } else if constexpr (std::same_as<T, bytes>) {
        // A transport's nested frame, as its dispatcher unwraps it.
        bytes nested = value;
        try {
            remove_length(nested);
            styx_istream inner(std::move(nested));
            (void)inner.class_id();
        } catch (const server_error&) {
        }
    } else if constexpr (styx::is_vector<T>::value) {
        for (const auto& element : value)
            take_apart(element);
    } else if constexpr (styx::record<T>) {
        std::apply([](const auto&... field) { (take_apart(field), ...); }, value.fields());
    }
}

// Whether the packet was read.
template<class P>
bool check(const message_t& message)
{
    styx_istream in(message);
    P packet;
    try {
        in >> packet;
    } catch (const server_error&) {
        return false;
    }
    take_apart(packet);

    const std::vector<unsigned char> frame = finished_frame(packet);
    if constexpr (!has_flag<P>()) {
        if (!std::equal(frame.begin() + 4, frame.end(), message.begin(), message.begin() + in.position()) ||
            frame.size() - 4 != in.position())
            std::abort();
    }
    styx_istream again(message_t(frame.begin() + 4, frame.end()));
    P back;
    again >> back;
    if (!(back == packet) || !again.at_end())
        std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no class id");
        return 0;
    }
    const message_t message(data, data + size);
    bool read = false;
    switch (message[0]) {
#define MAHJONG_FUZZ_PACKET(packet)        \
    case platform_protocol::packet::class_id: \
        read = check<platform_protocol::packet>(message); \
        break;
        PLATFORM_PROTOCOL_PACKETS(MAHJONG_FUZZ_PACKET)
#undef MAHJONG_FUZZ_PACKET
    default:
        break;
    }
    if (!read)
        refusals.refuse("packet of class " + std::to_string(message[0]));
    return 0;
}
