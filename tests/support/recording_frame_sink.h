#pragma once
// A frame_sink that keeps every frame written to it, for tests of code that sends.
// An optional hook runs inside send(), where a test can look at state at the moment of sending.

#include "protocol/frame_sink.h"

#include <functional>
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

} // namespace mahjong::test
