#pragma once
// The styx wire encoding: big-endian integers, u16-counted strings, i32-counted lists and bytes,
// and frames of a 4-byte length (counting itself) followed by a class id and the record's fields.
//
// A record describes its fields once with STYX_FIELDS(...) in wire order; the generic operators
// below then read and write it, and compute the least number of bytes it can occupy so that a
// hostile list count is refused before anything is allocated.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

using message_t = std::vector<unsigned char>;
using message_ptr = std::unique_ptr<message_t>;

// Server data the client cannot accept.
class server_error : public std::logic_error
{
public:
    explicit server_error(const std::string& what) : std::logic_error(what) {}
};

// Defines const and non-const fields() returning references to the members in wire order.
#define STYX_FIELDS(...)                                          \
    auto fields() { return std::tie(__VA_ARGS__); }               \
    auto fields() const { return std::tie(__VA_ARGS__); }

namespace styx {

template<class T>
concept integer = std::integral<T> && !std::same_as<T, bool>;

template<class T>
concept enumeration = std::is_enum_v<T>;

template<class T>
concept record = requires(T& t) { t.fields(); };

template<class T>
struct is_vector : std::false_type {};
template<class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

// The smallest number of bytes a value of T takes on the wire.
template<class T>
constexpr std::size_t min_wire_size();

template<class Tuple, std::size_t... I>
constexpr std::size_t min_tuple_size(std::index_sequence<I...>)
{
    return (std::size_t{0} + ... + min_wire_size<std::remove_cvref_t<std::tuple_element_t<I, Tuple>>>());
}

template<class T>
constexpr std::size_t min_wire_size()
{
    if constexpr (std::same_as<T, bool>)
        return 1;
    else if constexpr (integer<T> || enumeration<T>)
        return sizeof(T);
    else if constexpr (std::same_as<T, std::string>)
        return 2;
    else if constexpr (is_vector<T>::value)
        return 4;
    else if constexpr (record<T>) {
        using Tuple = decltype(std::declval<T&>().fields());
        return min_tuple_size<Tuple>(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    } else
        static_assert(sizeof(T) == 0, "type has no styx encoding");
}

} // namespace styx

// Builds one frame: a length placeholder, the class id, then the appended fields.
class styx_ostream
{
public:
    explicit styx_ostream(std::uint8_t classId);

    void write(const void* data, std::size_t count);
    void write_string(const std::string& s);

    template<styx::integer T>
    styx_ostream& operator<<(T value)
    {
        using U = std::make_unsigned_t<T>;
        const auto u = static_cast<U>(value);
        unsigned char bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<unsigned char>(u >> (8 * (sizeof(T) - 1 - i)));
        write(bytes, sizeof(T));
        return *this;
    }
    styx_ostream& operator<<(bool flag) { return *this << static_cast<std::uint8_t>(flag ? 1 : 0); }

    template<styx::enumeration E>
    styx_ostream& operator<<(E value) { return *this << static_cast<std::underlying_type_t<E>>(value); }

    // Fills in the length and returns the finished frame.
    std::vector<unsigned char> finalize();

    std::uint8_t class_id() const { return buffer_[4]; }
    std::size_t size() const { return buffer_.size(); }

private:
    std::vector<unsigned char> buffer_;
};

// Reads one received message (a frame without its length field) field by field.
class styx_istream
{
public:
    explicit styx_istream(const message_t& message);
    explicit styx_istream(message_t&& message);

    std::uint8_t class_id() const { return classId_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }
    bool at_end() const { return position_ == data_.size(); }

    void read_string(std::string& s);
    void read(void* out, std::size_t count);

    // Reads an element count (an i32) and checks that count elements of at least
    // elementSize bytes each still fit in the message.
    std::size_t read_count(std::size_t elementSize);

    template<styx::integer T>
    styx_istream& operator>>(T& value)
    {
        need(sizeof(T));
        std::make_unsigned_t<T> u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<std::make_unsigned_t<T>>((u << 8) | data_[position_ + i]);
        position_ += sizeof(T);
        value = static_cast<T>(u);
        return *this;
    }
    styx_istream& operator>>(bool& flag)
    {
        std::uint8_t b = 0;
        *this >> b;
        flag = b != 0;
        return *this;
    }
    template<styx::enumeration E>
    styx_istream& operator>>(E& value)
    {
        std::underlying_type_t<E> raw{};
        *this >> raw;
        value = static_cast<E>(raw);
        return *this;
    }

private:
    void need(std::size_t count) const;

    std::uint8_t classId_ = 0;
    std::size_t position_ = 1;
    message_t data_;
};

// Strips the 4-byte length of a nested frame in place, leaving the inner class id first.
void remove_length(std::vector<unsigned char>& frame);

inline styx_ostream& operator<<(styx_ostream& out, const std::string& s)
{
    out.write_string(s);
    return out;
}

inline styx_istream& operator>>(styx_istream& in, std::string& s)
{
    in.read_string(s);
    return in;
}

styx_ostream& operator<<(styx_ostream& out, const std::vector<unsigned char>& bytes);
styx_istream& operator>>(styx_istream& in, std::vector<unsigned char>& bytes);

template<class T>
styx_ostream& operator<<(styx_ostream& out, const std::vector<T>& list)
{
    out << static_cast<std::int32_t>(list.size());
    for (const auto& element : list)
        out << element;
    return out;
}

// The list is filled aside and only replaces the target once every element has been read, so a
// malformed message leaves nothing half read behind.
template<class T>
styx_istream& operator>>(styx_istream& in, std::vector<T>& list)
{
    static_assert(styx::min_wire_size<T>() > 0, "a list of zero-size elements cannot be bounded by its data");
    const std::size_t count = in.read_count(styx::min_wire_size<T>());
    std::vector<T> read(count);
    for (auto& element : read)
        in >> element;
    list = std::move(read);
    return in;
}

template<styx::record R>
styx_ostream& operator<<(styx_ostream& out, const R& record)
{
    std::apply([&out](const auto&... field) { (void)(out << ... << field); }, record.fields());
    return out;
}

template<styx::record R>
styx_istream& operator>>(styx_istream& in, R& record)
{
    R read{};
    std::apply([&in](auto&... field) { (void)(in >> ... >> field); }, read.fields());
    record = std::move(read);
    return in;
}
