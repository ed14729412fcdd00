/*
 * Collects a frame in two steps told apart by message_ alone: null while the length field fills,
 * set while the payload does.
 */
#include "protocol/frame_splitter.h"

#include <cassert>

std::span<unsigned char> frame_splitter::next_buffer()
{
    if (!message_)
        return std::span<unsigned char>(length_).subspan(lengthFill_);
    return std::span<unsigned char>(*message_).subspan(payloadFill_);
}

message_ptr frame_splitter::commit(std::size_t count)
{
    assert(count <= next_buffer().size());
    if (!message_) {
        lengthFill_ += count;
        if (lengthFill_ < length_.size())
            return nullptr;
        // Cleared before the range check, so it also holds when that throws.
        lengthFill_ = 0;
        const auto length = styx::load_big_endian<std::uint32_t>(length_.data());
        if (length < min_frame_length || length > maxLength_)
            throw server_error("frame length " + std::to_string(length) + " outside " +
                               std::to_string(min_frame_length) + ".." + std::to_string(maxLength_));
        // The smallest length, 5, leaves one payload byte, so next_buffer() is not empty here.
        message_ = std::make_unique<message_t>(length - length_.size());
        payloadFill_ = 0;
        return nullptr;
    }
    payloadFill_ += count;
    if (payloadFill_ < message_->size())
        return nullptr;
    payloadFill_ = 0;
    // Moving out leaves message_ null, which returns the splitter to the length step.
    return std::move(message_);
}

void frame_splitter::reset()
{
    lengthFill_ = 0;
    payloadFill_ = 0;
    message_.reset();
}
