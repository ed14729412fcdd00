#pragma once
// The styx wire encoding: big-endian integers, u16-counted strings, i32-counted lists and bytes,
// and frames of a 4-byte length (counting itself) followed by a class id and the record's fields.
//
// A record describes its fields once with STYX_FIELDS(...) in wire order; the generic operators
// below then read and write it, and compute the least number of bytes it can occupy so that a
// hostile list count is refused before anything is allocated.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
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

// A big-endian value loaded as it lies in memory, in host order.
template<std::unsigned_integral U>
constexpr U from_big_endian(U value) noexcept
{
    if constexpr (std::endian::native == std::endian::big || sizeof(U) == 1)
        return value;
    else if constexpr (sizeof(U) == 2)
        return __builtin_bswap16(value);
    else if constexpr (sizeof(U) == 4)
        return __builtin_bswap32(value);
    else
        return __builtin_bswap64(value);
}

// The unsigned integer stored big-endian at bytes.
template<std::unsigned_integral U>
U load_big_endian(const unsigned char* bytes) noexcept
{
    U value;
    std::memcpy(&value, bytes, sizeof(U));
    return from_big_endian(value);
}

// The big-endian Ts lying one after another at some bytes, as a random-access range: a list is
// built from it, so that the vector is sized once and each element is written once, straight from
// the wire, in a loop the compiler can vectorise.
template<integer T>
class big_endian_iterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;

    big_endian_iterator() = default;
    explicit big_endian_iterator(const unsigned char* bytes) noexcept : bytes_(bytes) {}

    T operator*() const noexcept { return static_cast<T>(load_big_endian<std::make_unsigned_t<T>>(bytes_)); }
    T operator[](difference_type n) const noexcept { return *(*this + n); }

    big_endian_iterator& operator++() noexcept { bytes_ += sizeof(T); return *this; }
    big_endian_iterator operator++(int) noexcept { big_endian_iterator old = *this; ++*this; return old; }
    big_endian_iterator& operator--() noexcept { bytes_ -= sizeof(T); return *this; }
    big_endian_iterator operator--(int) noexcept { big_endian_iterator old = *this; --*this; return old; }
    big_endian_iterator& operator+=(difference_type n) noexcept { bytes_ += n * step; return *this; }
    big_endian_iterator& operator-=(difference_type n) noexcept { bytes_ -= n * step; return *this; }
    friend big_endian_iterator operator+(big_endian_iterator it, difference_type n) noexcept { return it += n; }
    friend big_endian_iterator operator+(difference_type n, big_endian_iterator it) noexcept { return it += n; }
    friend big_endian_iterator operator-(big_endian_iterator it, difference_type n) noexcept { return it -= n; }
    friend difference_type operator-(const big_endian_iterator& a, const big_endian_iterator& b) noexcept
    {
        return (a.bytes_ - b.bytes_) / step;
    }
    friend auto operator<=>(const big_endian_iterator&, const big_endian_iterator&) = default;

private:
    static constexpr difference_type step = sizeof(T);
    const unsigned char* bytes_ = nullptr;
};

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
    // Reads a copy of message.
    explicit styx_istream(const message_t& message);
    explicit styx_istream(message_t&& message);
    // Reads message in place, without a copy: its owner keeps the bytes alive and unchanged for
    // as long as this stream, or a nested stream read from it, is used.
    explicit styx_istream(std::span<const unsigned char> message)
        : data_(message.data()), size_(message.size()), allocation_left_(allocation_budget(size_))
    {
        if (size_ == 0) [[unlikely]]
            throw_empty();
        classId_ = data_[0];
    }

    // Decoding a message may allocate at most this many times its size, plus a little: an
    // element's place in its list or a variant's record is charged before it is made. Honest data
    // stays below (an empty string, the densest field, takes 32 bytes in memory for its 2 on the
    // wire); a message that would take more is refused instead of filling memory.
    static constexpr std::size_t allocation_factor = 16;
    static constexpr std::size_t allocation_slack = 64 * 1024;
    static constexpr std::size_t allocation_budget(std::size_t messageSize)
    {
        return messageSize * allocation_factor + allocation_slack;
    }

    // Takes bytes from what the message may still allocate; throws server_error past its budget.
    void charge_allocation(std::size_t bytes)
    {
        if (bytes > allocation_left_) [[unlikely]]
            throw_over_budget(bytes);
        allocation_left_ -= bytes;
    }

    styx_istream(const styx_istream& other);
    styx_istream(styx_istream&& other) noexcept;
    styx_istream& operator=(const styx_istream& other);
    styx_istream& operator=(styx_istream&& other) noexcept;

    std::uint8_t class_id() const { return classId_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return size_ - position_; }
    bool at_end() const { return position_ == size_; }

    void read_string(std::string& s);
    void read(void* out, std::size_t count);
    // Passes over the next count bytes and returns them, in place.
    std::span<const unsigned char> consume(std::size_t count)
    {
        need(count);
        const std::span<const unsigned char> bytes(data_ + position_, count);
        position_ += count;
        return bytes;
    }

    // Reads an element count (an i32) and checks that count elements of at least
    // elementSize bytes each still fit in the message.
    std::size_t read_count(std::size_t elementSize)
    {
        std::int32_t count = 0;
        *this >> count;
        const auto n = static_cast<std::size_t>(count);
        if (count < 0 || (elementSize > 0 && n > remaining() / elementSize)) [[unlikely]]
            throw_bad_count(count);
        return n;
    }

    // Reads a bytes field that holds a nested frame and returns a stream over the frame's message
    // (its class id first). The nested stream reads this stream's bytes in place, so it is valid
    // only as long as they are: while this stream (or the stream it is moved into) lives, or while
    // the owner of a borrowed message keeps it.
    styx_istream read_nested();

    template<styx::integer T>
    styx_istream& operator>>(T& value)
    {
        need(sizeof(T));
        value = static_cast<T>(styx::load_big_endian<std::make_unsigned_t<T>>(data_ + position_));
        position_ += sizeof(T);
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
    friend styx_istream& operator>>(styx_istream& in, std::vector<unsigned char>& bytes);

    // Inline, so that the common case costs one compare; the throw lives out of line.
    void need(std::size_t count) const
    {
        if (count > size_ - position_) [[unlikely]]
            throw_past_end();
    }
    [[noreturn]] void throw_past_end() const;
    [[noreturn]] void throw_bad_count(std::int32_t count) const;
    [[noreturn]] void throw_over_budget(std::size_t bytes) const;
    [[noreturn]] static void throw_empty();
    void init();
    // Takes other's message and place, leaving other empty.
    void take(styx_istream& other) noexcept;

    // Holds the bytes of a copied or taken message; empty when the message is borrowed.
    message_t owned_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 1;
    std::size_t allocation_left_ = 0;
    std::uint8_t classId_ = 0;
};

// The message of a nested frame, in place: frame without its 4-byte length, the inner class id first.
std::span<const unsigned char> nested_message(std::span<const unsigned char> frame);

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

template<styx::record R>
styx_ostream& operator<<(styx_ostream& out, const R& record)
{
    std::apply([&out](const auto&... field) { (void)(out << ... << field); }, record.fields());
    return out;
}

namespace styx {

// Reads into a value that nothing else sees yet: a list element or record field being read aside,
// or a record just allocated. The caller drops the whole value if the read fails, so no temporary
// is needed here. A record is read field by field from its STYX_FIELDS.
template<class T>
void read_fresh(styx_istream& in, T& value);

namespace detail {

// Replaces list by the integers of a run of wire bytes whose length the caller has checked, in
// one pass, with the widest vector instructions the machine has. Defined in styx.cpp for every
// integer type.
template<integer T>
void assign_big_endian(std::vector<T>& list, std::span<const unsigned char> bytes);

// Fills an empty list; the count is refused before anything is allocated if it cannot fit.
template<class T>
void read_list(styx_istream& in, std::vector<T>& list)
{
    static_assert(min_wire_size<T>() > 0, "a list of zero-size elements cannot be bounded by its data");
    const std::size_t count = in.read_count(min_wire_size<T>());
    in.charge_allocation(count * sizeof(T));
    if constexpr (integer<T>) {
        // The count check has bounded the whole run.
        assign_big_endian(list, in.consume(count * sizeof(T)));
    } else {
        list.resize(count);
        for (T& element : list)
            read_fresh(in, element);
    }
}

} // namespace detail

template<class T>
void read_fresh(styx_istream& in, T& value)
{
    if constexpr (record<T>)
        std::apply([&in](auto&... field) { (read_fresh(in, field), ...); }, value.fields());
    else if constexpr (is_vector<T>::value && !std::same_as<T, std::vector<unsigned char>>)
        detail::read_list(in, value);
    else
        in >> value;
}

} // namespace styx

// A list or record is read aside and only replaces the target once all of it has been read, so a
// malformed message leaves nothing half read behind.
template<class T>
styx_istream& operator>>(styx_istream& in, std::vector<T>& list)
{
    std::vector<T> read;
    styx::detail::read_list(in, read);
    list = std::move(read);
    return in;
}

template<styx::record R>
styx_istream& operator>>(styx_istream& in, R& record)
{
    R read{};
    styx::read_fresh(in, read);
    record = std::move(read);
    return in;
}
