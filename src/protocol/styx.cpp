/*
 * Encodes and decodes frames of big-endian fields. An output stream starts with a five-byte head,
 * takes appended fields and patches the length in at the end. An input stream moves a position
 * over a message whose length field is already gone, checks reads against the bytes left and
 * throws server_error when they do not fit. Integer lists go through a bulk conversion that picks
 * an AVX2 build at run time.
 */
#include "protocol/styx.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define STYX_X86_DISPATCH 1
#endif

namespace {

template<styx::integer T>
void assignAll(std::vector<T>& list, std::span<const unsigned char> bytes)
{
    const styx::big_endian_iterator<T> first(bytes.data());
    // The element count comes from the byte count, 12 bytes giving three ints. With random-access
    // iterators assign knows the distance beforehand and allocates at most once.
    list.assign(first, first + static_cast<std::ptrdiff_t>(bytes.size() / sizeof(T)));
}

#ifdef STYX_X86_DISPATCH
// The same loop built for AVX2 (32 bytes a step), for machines that have it: flattened, so that
// the vector's filling loop is compiled for the wider instructions too.
template<styx::integer T>
[[gnu::target("avx2"), gnu::flatten]] void assignAllAvx2(std::vector<T>& list, std::span<const unsigned char> bytes)
{
    // Call only after haveAvx2() returned true; on other processors the wider instructions would
    // fault.
    assignAll(list, bytes);
}

bool haveAvx2()
{
    // The processor is asked once, on the first call, and the answer is kept for the process.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

} // namespace

namespace styx::detail {

template<integer T>
void assign_big_endian(std::vector<T>& list, std::span<const unsigned char> bytes)
{
#ifdef STYX_X86_DISPATCH
    // Single bytes need no swapping and take the plain loop.
    if (sizeof(T) > 1 && haveAvx2()) {
        assignAllAvx2(list, bytes);
        return;
    }
#endif
    assignAll(list, bytes);
}

// The template body is visible only in this file, so read_list in the header links only for
// integer types instantiated here.
#define STYX_ASSIGN_BIG_ENDIAN(T) template void assign_big_endian<T>(std::vector<T>&, std::span<const unsigned char>);
STYX_ASSIGN_BIG_ENDIAN(char)
STYX_ASSIGN_BIG_ENDIAN(signed char)
STYX_ASSIGN_BIG_ENDIAN(unsigned char)
STYX_ASSIGN_BIG_ENDIAN(char8_t)
STYX_ASSIGN_BIG_ENDIAN(char16_t)
STYX_ASSIGN_BIG_ENDIAN(char32_t)
STYX_ASSIGN_BIG_ENDIAN(wchar_t)
STYX_ASSIGN_BIG_ENDIAN(short)
STYX_ASSIGN_BIG_ENDIAN(unsigned short)
STYX_ASSIGN_BIG_ENDIAN(int)
STYX_ASSIGN_BIG_ENDIAN(unsigned int)
STYX_ASSIGN_BIG_ENDIAN(long)
STYX_ASSIGN_BIG_ENDIAN(unsigned long)
STYX_ASSIGN_BIG_ENDIAN(long long)
STYX_ASSIGN_BIG_ENDIAN(unsigned long long)
#undef STYX_ASSIGN_BIG_ENDIAN

} // namespace styx::detail

styx_ostream::styx_ostream(std::uint8_t classId)
{
    buffer_.reserve(64);
    // Four zero bytes hold the place of the length; the class id lands at index 4, where
    // class_id() reads it.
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
    // The length counts its own four bytes: a frame with one 16-bit field has 4 + 1 + 2 = 7 bytes
    // and starts 0, 0, 0, 7. The buffer is returned as a copy, so the stream keeps its contents.
    const auto length = static_cast<std::uint32_t>(buffer_.size());
    for (int i = 0; i < 4; ++i)
        buffer_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(length >> (8 * (3 - i)));
    return buffer_;
}

styx_istream::styx_istream(const message_t& message) : owned_(message)
{
    init();
}

styx_istream::styx_istream(message_t&& message) : owned_(std::move(message))
{
    init();
}

void styx_istream::init()
{
    // Must come before owned_[0] is read. The class id is taken here, which is why position_
    // starts at 1.
    if (owned_.empty())
        throw_empty();
    data_ = owned_.data();
    size_ = owned_.size();
    allocation_left_ = allocation_budget(size_);
    classId_ = owned_[0];
}

// An owned message moves or is copied with its stream; a borrowed one stays where it is.
styx_istream::styx_istream(const styx_istream& other)
    : owned_(other.owned_), data_(owned_.empty() ? other.data_ : owned_.data()), size_(other.size_),
      position_(other.position_), allocation_left_(other.allocation_left_), classId_(other.classId_)
{
}

styx_istream::styx_istream(styx_istream&& other) noexcept
{
    take(other);
}

styx_istream& styx_istream::operator=(const styx_istream& other)
{
    // The copy is made in a temporary and then moved in, so a failed allocation leaves this stream
    // unchanged.
    if (this != &other)
        *this = styx_istream(other);
    return *this;
}

styx_istream& styx_istream::operator=(styx_istream&& other) noexcept
{
    if (this != &other)
        take(other);
    return *this;
}

void styx_istream::take(styx_istream& other) noexcept
{
    owned_ = std::move(other.owned_);
    // init() refuses empty messages, so an empty owned_ means the bytes are borrowed and the
    // pointer itself is carried over. Otherwise the pointer must be taken again from the vector
    // now held here.
    data_ = owned_.empty() ? other.data_ : owned_.data();
    size_ = other.size_;
    position_ = other.position_;
    allocation_left_ = other.allocation_left_;
    classId_ = other.classId_;
    // The moved-from stream is left at the end of no bytes.
    other.owned_.clear();
    other.data_ = nullptr;
    other.size_ = 0;
    // Zero, not the usual 1: with size_ at 0, size_ - position_ would wrap around and let need()
    // accept nearly any count.
    other.position_ = 0;
    other.allocation_left_ = 0;
}

void styx_istream::throw_past_end() const
{
    throw server_error("read past the end of message with class id " + std::to_string(classId_));
}

void styx_istream::throw_bad_count(std::int32_t count) const
{
    // A count arrives here by being negative or too large: with 20 bytes left and 4-byte elements,
    // 6 is refused because 20 / 4 is 5.
    if (count < 0)
        throw server_error("negative count " + std::to_string(count) + " in message with class id " +
                           std::to_string(classId_));
    throw server_error("count " + std::to_string(count) + " exceeds the data of message with class id " +
                       std::to_string(classId_));
}

void styx_istream::throw_over_budget(std::size_t bytes) const
{
    throw server_error("message with class id " + std::to_string(classId_) + " of " + std::to_string(size_) +
                       " bytes would allocate more than " + std::to_string(allocation_budget(size_)) +
                       " bytes (" + std::to_string(bytes) + " more with " + std::to_string(allocation_left_) +
                       " left)");
}

void styx_istream::throw_empty()
{
    throw server_error("empty message");
}

void styx_istream::read(void* out, std::size_t count)
{
    need(count);
    // memcpy requires valid pointers even for zero bytes, so an empty read skips it.
    if (count > 0)
        std::memcpy(out, data_ + position_, count);
    position_ += count;
}

void styx_istream::read_string(std::string& s)
{
    std::uint16_t count = 0;
    *this >> count;
    // Checked before s is touched, so a text cut short leaves the old string in place, though the
    // two count bytes are already consumed.
    need(count);
    s.assign(reinterpret_cast<const char*>(data_ + position_), count);
    position_ += count;
}

styx_istream styx_istream::read_nested()
{
    const std::size_t count = read_count(1);
    // A bytes field of 9 holds a 4-byte length and a 5-byte message; the nested stream sees only
    // those 5 and gets an allocation budget computed from them.
    styx_istream nested(nested_message({data_ + position_, count}));
    position_ += count;
    return nested;
}

std::span<const unsigned char> nested_message(std::span<const unsigned char> frame)
{
    // Four length bytes and a class id are the least a frame can have, so the result is never
    // empty.
    if (frame.size() < 5)
        throw server_error("nested message shorter than 5 bytes");
    return frame.subspan(4);
}

void remove_length(std::vector<unsigned char>& frame)
{
    // nested_message throws on a short frame before anything is erased; otherwise the difference
    // is 4.
    const std::size_t length = frame.size() - nested_message(frame).size();
    frame.erase(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
}

styx_ostream& operator<<(styx_ostream& out, const std::vector<unsigned char>& bytes)
{
    out << static_cast<std::int32_t>(bytes.size());
    out.write(bytes.data(), bytes.size());
    return out;
}

styx_istream& operator>>(styx_istream& in, std::vector<unsigned char>& bytes)
{
    // The count cannot exceed the bytes left, so the vector stays within the message's size
    // without a charge to the allocation budget.
    const std::size_t count = in.read_count(1);
    const unsigned char* first = in.data_ + in.position_;
    bytes.assign(first, first + count);
    in.position_ += count;
    return in;
}
