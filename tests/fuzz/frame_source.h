#pragma once
// What the fuzz targets that feed the connection share: the input cut into frames the way the
// socket's reader cuts them, and a sink that counts what the connection sends.

#include "protocol/frame_sink.h"
#include "protocol/frame_splitter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fuzz {

class CountingSink : public frame_sink
{
public:
    void send(const std::vector<unsigned char>&) override { ++frames; }
    std::size_t frames = 0;
};

// The rest of the input, frame by frame. The frame splitter has a fuzz target of its own; here a
// length field that does not fit the input simply ends it, so no time goes into huge frames.
class FrameSource
{
public:
    FrameSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    message_ptr next()
    {
        if (size_ - offset_ < 4)
            return nullptr;
        const std::uint32_t length = std::uint32_t{data_[offset_]} << 24 | std::uint32_t{data_[offset_ + 1]} << 16 |
                                     std::uint32_t{data_[offset_ + 2]} << 8 | std::uint32_t{data_[offset_ + 3]};
        if (length < frame_splitter::min_frame_length || length > size_ - offset_) {
            offset_ = size_;
            return nullptr;
        }
        auto message = std::make_unique<message_t>(data_ + offset_ + 4, data_ + offset_ + length);
        offset_ += length;
        return message;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

} // namespace fuzz
