#include "protocol/styx.h"

#include <algorithm>
#include <cstring>

styx_ostream::styx_ostream(std::uint8_t classId)
{
    buffer_.reserve(64);
    buffer_.assign({0, 0, 0, 0, classId});
}

void styx_ostream::write(const void* data, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

void styx_ostream::write_string(const std::string& s)
{
    // The count is 16 bits wide; no request carries a longer text, so longer ones are cut
    // and the count always matches the bytes that follow.
    const std::size_t count = std::min<std::size_t>(s.size(), std::numeric_limits<std::uint16_t>::max());
    *this << static_cast<std::uint16_t>(count);
    write(s.data(), count);
}

std::vector<unsigned char> styx_ostream::finalize()
{
    const auto length = static_cast<std::uint32_t>(buffer_.size());
    for (int i = 0; i < 4; ++i)
        buffer_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(length >> (8 * (3 - i)));
    return buffer_;
}

styx_istream::styx_istream(const message_t& message) : styx_istream(message_t(message)) {}

styx_istream::styx_istream(message_t&& message) : data_(std::move(message))
{
    if (data_.empty())
        throw server_error("empty message");
    classId_ = data_[0];
}

void styx_istream::need(std::size_t count) const
{
    if (count > data_.size() - position_)
        throw server_error("read past the end of message with class id " + std::to_string(classId_));
}

void styx_istream::read(void* out, std::size_t count)
{
    need(count);
    if (count > 0)
        std::memcpy(out, data_.data() + position_, count);
    position_ += count;
}

void styx_istream::read_string(std::string& s)
{
    std::uint16_t count = 0;
    *this >> count;
    need(count);
    s.assign(reinterpret_cast<const char*>(data_.data() + position_), count);
    position_ += count;
}

std::size_t styx_istream::read_count(std::size_t elementSize)
{
    std::int32_t count = 0;
    *this >> count;
    if (count < 0)
        throw server_error("negative count " + std::to_string(count) + " in message with class id " +
                           std::to_string(classId_));
    const auto n = static_cast<std::size_t>(count);
    if (elementSize > 0 && n > remaining() / elementSize)
        throw server_error("count " + std::to_string(count) + " exceeds the data of message with class id " +
                           std::to_string(classId_));
    return n;
}

void remove_length(std::vector<unsigned char>& frame)
{
    if (frame.size() < 5)
        throw server_error("nested message shorter than 5 bytes");
    frame.erase(frame.begin(), frame.begin() + 4);
}

styx_ostream& operator<<(styx_ostream& out, const std::vector<unsigned char>& bytes)
{
    out << static_cast<std::int32_t>(bytes.size());
    out.write(bytes.data(), bytes.size());
    return out;
}

styx_istream& operator>>(styx_istream& in, std::vector<unsigned char>& bytes)
{
    const std::size_t count = in.read_count(1);
    bytes.resize(count);
    in.read(bytes.data(), count);
    return in;
}
