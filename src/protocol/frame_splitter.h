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

    // A smaller cap suits peers with smaller frames (and fuzzing, where every length is allocated).
    explicit frame_splitter(std::uint32_t maxLength = max_frame_length) : maxLength_(maxLength) {}

    // Where the bytes still missing for the current step go: the rest of the length field or the
    // rest of the payload. Never empty.
    std::span<unsigned char> next_buffer();

    // Takes the first count bytes of next_buffer() as received. Returns the message when they
    // complete a frame, else null. A length field outside the limits throws server_error and
    // leaves the splitter waiting for a new length field.
    message_ptr commit(std::size_t count);

    // Reads from a source until a frame completes. read(unsigned char* data, std::size_t max) stores
    // at most max bytes and returns how many it stored (0 or less when nothing is available now).
    // Returns the finished message, or null when the source ran dry first.
    template<class Read>
    message_ptr read_frame(Read&& read)
    {
        for (;;) {
            const std::span<unsigned char> buffer = next_buffer();
            const auto got = read(buffer.data(), buffer.size());
            if (got <= 0)
                return nullptr;
            if (message_ptr message = commit(static_cast<std::size_t>(got)))
                return message;
        }
    }

    // Drops a partly received frame.
    void reset();

    // Whether part of a frame has been taken (some of its length field, or all of it and maybe some
    // payload) and the rest is still awaited.
    bool mid_frame() const { return lengthFill_ > 0 || message_ != nullptr; }

    // Payload bytes of the frame whose length field has been read; 0 while a length field is awaited.
    std::uint32_t pending_length() const { return message_ ? static_cast<std::uint32_t>(message_->size()) : 0; }

private:
    std::uint32_t maxLength_;
    std::array<unsigned char, 4> length_{};
    std::size_t lengthFill_ = 0;
    message_ptr message_;
    std::size_t payloadFill_ = 0;
};
