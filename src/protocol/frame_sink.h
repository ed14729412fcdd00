#pragma once
// Where finished frames go: the game-server connection in the client, a buffer in tests.

#include <vector>

class frame_sink
{
public:
    virtual ~frame_sink() = default;
    // Writes one complete frame (length field included) unchanged.
    virtual void send(const std::vector<unsigned char>& frame) = 0;
};
