#pragma once
// A ConnectionManager without a socket: frames are handed to it as if received, what it sends is
// recorded, its boxes are answered by a RecordingConnectionUi, and a protocol error is caught the
// way the socket's receive loop catches it.

#include "recording_connection_ui.h"
#include "recording_frame_sink.h"

#include "connection/cm.h"
#include "protocol/senders.h"
#include "protocol/styx.h"

#include <QObject>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace mahjong::test {

class ConnectionManagerHarness
{
public:
    // A connection of one family's tests reads every frame as it comes; a test of the login's hold asks for
    // it.
    explicit ConnectionManagerHarness(bool useSsl = false, bool holdsUntilLogin = false) : cm(useSsl)
    {
        cm.setFrameSink(&sink);
        cm.setUi(&ui);
        cm.setHoldsUntilLogin(holdsUntilLogin);
    }

    // Hands one message (a frame without its length field) to the manager.
    void receiveMessage(message_t message)
    {
        auto pointer = std::make_unique<message_t>(std::move(message));
        try {
            cm.onMessage(pointer);
        } catch (const std::exception& e) {
            exceptions.push_back(e.what());
        }
    }

    template<styx_message P>
    void receive(const P& packet)
    {
        const std::vector<unsigned char> frame = finished_frame(packet);
        receiveMessage(message_t(frame.begin() + 4, frame.end()));
    }

    // The frames sent, length field included.
    const std::vector<std::vector<unsigned char>>& sent() const { return sink.frames; }

    ConnectionManager cm;
    RecordingFrameSink sink;
    RecordingConnectionUi ui;
    std::vector<std::string> exceptions;
};

} // namespace mahjong::test
