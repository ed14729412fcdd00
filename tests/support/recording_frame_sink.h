#pragma once
// A frame_sink that keeps every frame written to it, for tests of code that sends.
// An optional hook runs inside send(), where a test can look at state at the moment of sending.

#include "protocol/frame_sink.h"
#include "protocol/styx.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mahjong::test {

class RecordingFrameSink : public frame_sink
{
public:
    void send(const std::vector<unsigned char>& frame) override
    {
        if (onSend)
            onSend(frame);
        frames.push_back(frame);
    }

    std::vector<std::vector<unsigned char>> frames;
    std::function<void(const std::vector<unsigned char>&)> onSend;
};

// Reads a sent frame (length field included) as a record of class P; throws when it is another class.
template<class P>
P readPacket(const std::vector<unsigned char>& frame)
{
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    if (in.class_id() != P::class_id)
        throw std::runtime_error("unexpected packet class " + std::to_string(in.class_id()));
    P packet;
    in >> packet;
    return packet;
}

} // namespace mahjong::test
