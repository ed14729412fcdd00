#pragma once
// What the fuzz targets that feed the connection share: the input cut into frames the way the
// socket's reader cuts them, a sink that counts what the connection sends, and the numbers that let
// an input answer the connection's requests.

#include "seed_check.h"

#include "protocol/frame_sink.h"
#include "protocol/frame_splitter.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

class CountingSink : public frame_sink
{
public:
    void send(const std::vector<unsigned char>&) override { ++frames; }
    std::size_t frames = 0;
};

// The client numbers its service, local-service and filtered-join requests with counters of the
// whole process, which an input cannot know. A harness makes its requests first; a reply in the
// input that carries the number k (1, 2, ...) then answers the k-th request of its kind made for
// this input. Every other number stays as it is: -1 marks a message the server sends on its own,
// and any other is a reply nobody asked for. The requests left unanswered are forgotten with this
// object, so that a long run does not pile them up.
class ReplyNumbers
{
public:
    ReplyNumbers() = default;
    ReplyNumbers(const ReplyNumbers&) = delete;
    ReplyNumbers& operator=(const ReplyNumbers&) = delete;

    ~ReplyNumbers()
    {
        forget(service_requests(), service_);
        forget(local_service_requests(), local_);
        forget(filter_join_requests(), filterJoin_);
    }

    // A message the client sent, without its length field.
    void sent(const message_t& message)
    {
        namespace pp = platform_protocol;
        if (message.empty())
            return;
        switch (message[0]) {
        case pp::service_transport_packet::class_id:
            record(service_, message, 5);
            break;
        case pp::local_service_transport_packet::class_id:
            record(local_, message, 1);
            break;
        case pp::filtered_join_table_request_packet::class_id:
            record(filterJoin_, message, 1);
            break;
        default:
            break;
        }
    }

    // A message for the client, its reply number replaced.
    void renumber(message_t& message) const
    {
        namespace pp = platform_protocol;
        if (message.empty())
            return;
        switch (message[0]) {
        case pp::service_transport_packet::class_id:
            replace(service_, message, 5);
            break;
        case pp::local_service_transport_packet::class_id:
            replace(local_, message, 1);
            break;
        case pp::filtered_join_table_response_packet::class_id:
        case pp::filtered_join_cancel_response_packet::class_id:
            replace(filterJoin_, message, 1);
            break;
        default:
            break;
        }
    }

private:
    static std::int32_t load(const message_t& message, std::size_t at)
    {
        return static_cast<std::int32_t>(std::uint32_t{message[at]} << 24 | std::uint32_t{message[at + 1]} << 16 |
                                         std::uint32_t{message[at + 2]} << 8 | std::uint32_t{message[at + 3]});
    }

    static void record(std::vector<std::int32_t>& numbers, const message_t& message, std::size_t at)
    {
        if (message.size() >= at + 4)
            numbers.push_back(load(message, at));
    }

    static void replace(const std::vector<std::int32_t>& numbers, message_t& message, std::size_t at)
    {
        if (message.size() < at + 4)
            return;
        const std::int32_t k = load(message, at);
        if (k < 1 || static_cast<std::size_t>(k) > numbers.size())
            return;
        const auto seq = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(k) - 1]);
        const unsigned char bytes[4] = {static_cast<unsigned char>(seq >> 24), static_cast<unsigned char>(seq >> 16),
                                        static_cast<unsigned char>(seq >> 8), static_cast<unsigned char>(seq)};
        std::memcpy(message.data() + at, bytes, 4);
    }

    static void forget(request_handler& handler, const std::vector<std::int32_t>& numbers)
    {
        for (const std::int32_t seq : numbers) {
            try {
                handler.incoming_request(seq);
            } catch (const std::runtime_error&) {
                // answered by the input
            }
        }
    }

    std::vector<std::int32_t> service_;
    std::vector<std::int32_t> local_;
    std::vector<std::int32_t> filterJoin_;
};

// A sink that counts the frames the connection sends and records its requests for the reply numbers.
class RequestSink : public frame_sink
{
public:
    explicit RequestSink(ReplyNumbers& numbers) : numbers_(numbers) {}
    void send(const std::vector<unsigned char>& frame) override
    {
        ++frames;
        if (frame.size() > 4)
            numbers_.sent(message_t(frame.begin() + 4, frame.end()));
    }
    std::size_t frames = 0;

private:
    ReplyNumbers& numbers_;
};

// The rest of the input, frame by frame. The frame splitter has a fuzz target of its own; here a
// length field that does not fit the input simply ends it, so no time goes into huge frames. Such
// a length, and bytes too few for a length field, are refused: a seed holds whole frames only.
class FrameSource
{
public:
    FrameSource(const std::uint8_t* data, std::size_t size, Refusals& refusals)
        : data_(data), size_(size), refusals_(refusals)
    {
    }

    message_ptr next()
    {
        if (offset_ == size_)
            return nullptr;
        if (size_ - offset_ < 4) {
            cut(std::to_string(size_ - offset_) + " bytes after the last frame");
            return nullptr;
        }
        const std::uint32_t length = std::uint32_t{data_[offset_]} << 24 | std::uint32_t{data_[offset_ + 1]} << 16 |
                                     std::uint32_t{data_[offset_ + 2]} << 8 | std::uint32_t{data_[offset_ + 3]};
        if (length < frame_splitter::min_frame_length || length > size_ - offset_) {
            cut("a frame length of " + std::to_string(length) + " with " + std::to_string(size_ - offset_) +
                " bytes left");
            return nullptr;
        }
        auto message = std::make_unique<message_t>(data_ + offset_ + 4, data_ + offset_ + length);
        offset_ += length;
        ++frames_;
        if (numbers_)
            numbers_->renumber(*message);
        return message;
    }

    // Replies numbered by k answer the harness's own requests (see ReplyNumbers).
    void renumberWith(const ReplyNumbers& numbers) { numbers_ = &numbers; }

    // Whether bytes follow the frame last handed out.
    bool more() const { return offset_ < size_; }

    // The frame last handed out was refused: the harness plays nothing after it.
    void refuseLast(const std::string& reason)
    {
        refusals_.refuse("frame " + std::to_string(frames_) + ": " + reason, more());
        offset_ = size_;
    }

private:
    void cut(const std::string& reason)
    {
        offset_ = size_;
        refusals_.refuse(reason);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    Refusals& refusals_;
    const ReplyNumbers* numbers_ = nullptr;
    std::size_t offset_ = 0;
    int frames_ = 0;
};

} // namespace fuzz
