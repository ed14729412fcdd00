#pragma once
// Cuts a byte stream into messages by the frames' 4-byte big-endian length field, which counts
// itself. It owns no input buffer: the reader asks where the next bytes go, reads at most that
// many straight into place and commits them. Each message is allocated once, sized exactly to its
// payload, so memory is bounded by the largest frame allowed whatever the peer sends.

#include "protocol/styx.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class frame_splitter
{
public:
    // A frame holds at least its length field and a class id.
    static constexpr std::uint32_t min_frame_length = 5;
    static constexpr std::uint32_t max_frame_length = 16u * 1024u * 1024u;

    // Where the bytes still missing for the current step go: the rest of the length field or the
    // rest of the payload. Never empty.
    std::span<unsigned char> next_buffer();

    // Takes the first count bytes of next_buffer() as received. Returns the message when they
    // complete a frame, else null. A length field outside the limits throws server_error and
    // leaves the splitter waiting for a new length field.
    message_ptr commit(std::size_t count);

    // Drops a partly received frame.
    void reset();

    // Payload bytes of the frame whose length field has been read; 0 while a length field is awaited.
    std::uint32_t pending_length() const { return message_ ? static_cast<std::uint32_t>(message_->size()) : 0; }

private:
    std::array<unsigned char, 4> length_{};
    std::size_t lengthFill_ = 0;
    message_ptr message_;
    std::size_t payloadFill_ = 0;
};
