#pragma once
// The table that sends each received platform packet, by its class id, to its reader and then to
// the handler of its packet family. A row is added from the handler alone: the handler's parameter
// type names the packet, whose class id picks the row.

#include "protocol/styx.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

template<class Owner>
class PlatformDispatchTable
{
public:
    // Reads the packet completely from the stream, then calls its handler on the owner.
    using Row = void (*)(Owner&, styx_istream&);

    // Adds the row of a handler `void Owner::handler(const Packet&)`. Two handlers for one class id
    // are a programming error.
    template<auto Handler>
    void add()
    {
        using Packet = typename handler_traits<decltype(Handler)>::packet;
        Row& row = rows_[Packet::class_id];
        if (row)
            throw std::logic_error("two handlers for platform class id " + std::to_string(Packet::class_id));
        row = [](Owner& owner, styx_istream& in) {
            Packet packet;
            in >> packet;
            (owner.*Handler)(packet);
        };
    }

    // The row of a class id; null for a packet without a handler.
    Row row(std::uint8_t classId) const { return rows_[classId]; }

private:
    template<class>
    struct handler_traits;
    template<class Packet>
    struct handler_traits<void (Owner::*)(const Packet&)>
    {
        using packet = Packet;
    };

    std::array<Row, 256> rows_{};
};
