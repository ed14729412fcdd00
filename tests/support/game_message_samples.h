#pragma once
// Sample values for every record of the game protocol, made from the records' own field
// descriptions: each integer, text and list gets a distinct value, each list list_length
// elements and each variant a record of a class that changes from one variant to the next.
// The round-trip tests, the fuzz seeds and the decode benchmark share these fixtures.

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/styx.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace mahjong::test {

class game_message_samples
{
public:
    explicit game_message_samples(std::size_t listLength = 2, int variantDepth = 2)
        : listLength_(listLength), variantDepth_(variantDepth)
    {
    }

    template<class T>
    T make()
    {
        T value{};
        fill(value);
        return value;
    }

    // A variant holding a sample record of class classId (1 to 103).
    game_protocol::any_t make_any(int classId)
    {
        game_protocol::any_t result;
        [&]<class... T>(game_protocol::type_list<T...>) {
            ((T::class_id == classId ? (void)(result = make<T>()) : void()), ...);
        }(game_protocol::message_types{});
        return result;
    }

private:
    template<class T>
    void fill(T& value)
    {
        if constexpr (std::same_as<T, bool>) {
            value = true;
        } else if constexpr (styx::integer<T>) {
            // Spread the values over the whole width, negative ones included.
            value = static_cast<T>(static_cast<std::uint64_t>(next()) * 0x9E3779B97F4A7C15ull >> 3);
        } else if constexpr (styx::enumeration<T>) {
            value = static_cast<T>(1 + next() % 3);
        } else if constexpr (std::same_as<T, std::string>) {
            value = "text " + std::to_string(next());
            value += '\0';
            value += '\xff';
        } else if constexpr (std::same_as<T, game_protocol::any_t>) {
            value = next_any();
        } else if constexpr (styx::is_vector<T>::value) {
            value.resize(listLength_);
            for (auto& element : value)
                fill(element);
        } else {
            std::apply([&](auto&... field) { (fill(field), ...); }, value.fields());
        }
    }

    // Variants hold the classes in turn; below the depth limit only records without variants.
    game_protocol::any_t next_any()
    {
        int classId = 1 + next() % 103;
        if (depth_ >= variantDepth_) {
            while (holds_variants(classId))
                classId = 1 + classId % 103;
        }
        ++depth_;
        game_protocol::any_t result = make_any(classId);
        --depth_;
        return result;
    }

    template<class T>
    static constexpr bool has_variant()
    {
        if constexpr (std::same_as<T, game_protocol::any_t>) {
            return true;
        } else if constexpr (styx::is_vector<T>::value) {
            return has_variant<typename T::value_type>();
        } else if constexpr (styx::record<T>) {
            using Fields = decltype(std::declval<T&>().fields());
            return []<std::size_t... I>(std::index_sequence<I...>) {
                return (false || ... || has_variant<std::remove_cvref_t<std::tuple_element_t<I, Fields>>>());
            }(std::make_index_sequence<std::tuple_size_v<Fields>>{});
        } else {
            return false;
        }
    }

    static bool holds_variants(int classId)
    {
        return []<class... T>(game_protocol::type_list<T...>, int id) {
            return ((T::class_id == id && has_variant<T>()) || ...);
        }(game_protocol::message_types{}, classId);
    }

    int next() { return counter_++; }

    std::size_t listLength_;
    int variantDepth_;
    int depth_ = 0;
    int counter_ = 1;
};

} // namespace mahjong::test
