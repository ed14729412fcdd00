#pragma once
// A packet of the harness's own set-up handed to the connection as the socket's reader hands a frame
// over.

#include "connection/cm.h"
#include "protocol/senders.h"

#include <memory>
#include <vector>

namespace fuzz {

template<styx_message P>
void deliver(ConnectionManager& cm, const P& packet)
{
    const std::vector<unsigned char> frame = finished_frame(packet);
    auto message = std::make_unique<message_t>(frame.begin() + 4, frame.end());
    cm.onMessage(message);
}

} // namespace fuzz
