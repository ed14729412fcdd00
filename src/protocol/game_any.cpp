#include "protocol/game_any.h"

#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace game_protocol {

namespace {

// What a variant needs to do with a record it knows only by class id.
struct record_ops
{
    void* (*clone)(const void* record);
    void (*assign)(void* target, const void* source);
    void (*destroy)(void* record) noexcept;
    bool (*equal)(const void* a, const void* b);
    // A new record read from in; and a read into a record of this class, which is left as it
    // was if the read fails.
    void* (*read_new)(styx_istream& in);
    void (*read_into)(styx_istream& in, void* target);
    void (*write)(styx_ostream& out, const void* record);
};

template<class T>
constexpr record_ops ops_of{
    [](const void* record) -> void* { return new T(*static_cast<const T*>(record)); },
    // Copy first, then move in: a failing copy leaves the target untouched.
    [](void* target, const void* source) {
        T copy(*static_cast<const T*>(source));
        *static_cast<T*>(target) = std::move(copy);
    },
    [](void* record) noexcept { delete static_cast<T*>(record); },
    [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
    [](styx_istream& in) -> void* {
        // What the allocator takes for it, its bookkeeping included: a record without fields costs
        // nothing on the wire but a class byte, so this is what bounds a list of them.
        in.charge_allocation((sizeof(T) + 15) / 16 * 16 + 16);
        // Read straight into its allocation; nothing else sees it until it is complete.
        auto record = std::make_unique<T>();
        styx::read_fresh(in, *record);
        return record.release();
    },
    [](styx_istream& in, void* target) { in >> *static_cast<T*>(target); },
    [](styx_ostream& out, const void* record) { out << *static_cast<const T*>(record); },
};

template<class... T, std::size_t... I>
constexpr bool ids_follow_list_order(type_list<T...>, std::index_sequence<I...>)
{
    return ((T::class_id == I + 1) && ...);
}
static_assert(ids_follow_list_order(message_types{}, std::make_index_sequence<message_types::size>{}),
              "message_types must list the records in class-id order");

template<class... T>
constexpr std::array<record_ops, sizeof...(T)> make_table(type_list<T...>)
{
    return {ops_of<T>...};
}

constexpr auto ops_table = make_table(message_types{});

const record_ops& ops(int classId)
{
    return ops_table[static_cast<std::size_t>(classId - 1)];
}

bool in_space(int classId)
{
    return classId >= 1 && classId <= static_cast<int>(ops_table.size());
}

// Depth of the variants being read on this thread.
thread_local int readDepth = 0;

class depth_guard
{
public:
    depth_guard()
    {
        if (readDepth >= any_t::max_depth)
            throw server_error("any_t nested deeper than " + std::to_string(any_t::max_depth) + " levels");
        ++readDepth;
    }
    ~depth_guard() { --readDepth; }
    depth_guard(const depth_guard&) = delete;
    depth_guard& operator=(const depth_guard&) = delete;
};

} // namespace

any_t::any_t(const any_t& other)
{
    if (!other.empty()) {
        value_ = ops(other.type_).clone(other.value_);
        type_ = other.type_;
    }
}

any_t::any_t(any_t&& other) noexcept : type_(other.type_), value_(other.value_)
{
    other.type_ = empty_type;
    other.value_ = nullptr;
}

any_t::~any_t()
{
    clear();
}

any_t& any_t::operator=(const any_t& other)
{
    if (this == &other)
        return *this;
    if (other.empty()) {
        clear();
    } else if (type_ == other.type_) {
        ops(type_).assign(value_, other.value_);
    } else {
        void* fresh = ops(other.type_).clone(other.value_);
        clear();
        type_ = other.type_;
        value_ = fresh;
    }
    return *this;
}

any_t& any_t::operator=(any_t&& other) noexcept
{
    if (this != &other) {
        clear();
        type_ = std::exchange(other.type_, empty_type);
        value_ = std::exchange(other.value_, nullptr);
    }
    return *this;
}

void any_t::clear() noexcept
{
    if (in_space(type_))
        ops(type_).destroy(value_);
    type_ = empty_type;
    value_ = nullptr;
}

void any_t::read(int classId, styx_istream& in)
{
    if (!in_space(classId))
        throw std::runtime_error("unknown class-id for any_t");
    depth_guard guard;
    const record_ops& record = ops(classId);
    if (type_ == classId) {
        record.read_into(in, value_);
        return;
    }
    void* fresh = record.read_new(in);
    clear();
    type_ = classId;
    value_ = fresh;
}

void any_t::write(styx_ostream& out) const
{
    if (empty())
        return;
    out << static_cast<std::uint8_t>(type_);
    ops(type_).write(out, value_);
}

bool any_t::operator==(const any_t& other) const
{
    if (type_ != other.type_)
        return false;
    return empty() || ops(type_).equal(value_, other.value_);
}

styx_istream& operator>>(styx_istream& in, any_t& value)
{
    std::uint8_t classId = 0;
    in >> classId;
    value.read(classId, in);
    return in;
}

styx_ostream& operator<<(styx_ostream& out, const any_t& value)
{
    value.write(out);
    return out;
}

} // namespace game_protocol
