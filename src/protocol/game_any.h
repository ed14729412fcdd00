#pragma once
// game_protocol::any_t: one record of any class of the game protocol, tagged with its class id.
//
// The game protocol's records share one class-id space, 1 to 103. A variant owns one
// heap-allocated record of its class (or nothing), copies it deeply and frees it. The per-class
// work (copy, compare, read, write, free) comes from one table built from the type list below.

#include "protocol/styx.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace game_protocol {

// Value records, ids 1 to 27.
struct string_value;
struct int_value;
struct date_value;
struct money_value;
struct localized_string;
struct timeout_type;
struct timer_type;
struct tile_value;
struct score_tuple_value;
struct doubles_tuple_value;
struct limit_tuple;
struct meld;
struct player_data;
struct player_triple;
struct current_turn;
struct meld_suggestion;
struct tile_group;
struct score;
struct score_triple;
struct high_score_entry;
struct player_message;
struct tournament_ranking;
struct ranking_triple;
struct localized_table_name;
struct prize_structure_element;
struct prize_structure;
struct pot_share;
// Table messages, ids 28 to 67.
struct client_error;
struct game_ping;
struct tiles_from_wall;
struct tile_from_wall;
struct concealed_meld_suggestions;
struct player_should_act;
struct waiting_for;
struct waiting_over;
struct hidden_tiles_from_wall;
struct declare_bonus_tiles;
struct hand_info;
struct start_hand;
struct end_hand;
struct tile_discarded;
struct meld_suggestions;
struct rob_the_kong_meld_suggestions;
struct replacement_meld_suggestions;
struct timeout_occurred;
struct game_data;
struct private_player_data;
struct furiten_changed;
struct active_changed;
struct are_you_ready;
struct someone_declared_chow;
struct someone_declared_pong;
struct someone_declared_kong;
struct someone_declared_mahjong;
struct kan_dora;
struct declare_chow;
struct declare_pong;
struct declare_kong;
struct add_to_pong;
struct declare_riichi;
struct declare_bonus;
struct pass;
struct i_am_active;
struct i_am_ready;
struct ping_response;
struct discard_tile;
struct declare_mahjong;
// Tournament and service messages, ids 68 to 103.
struct get_tournament_ranking_list;
struct leave_tournament;
struct query_tournament_prize_configuration;
struct end_of_tournament_round;
struct tournament_ranking_list;
struct leave_tournament_response;
struct player_discarded_from_tournament;
struct tournament_prize_configuration;
struct query_account_balance;
struct log_client_uuid;
struct change_password;
struct set_screenname;
struct query_screenname_info;
struct screenname_info;
struct get_high_score_list;
struct query_current_time;
struct query_client_config;
struct query_web_page;
struct query_allowed_tournaments;
struct register_new_player;
struct ok_response;
struct error_response;
struct current_account_balance;
struct high_score_list;
struct new_player_registered;
struct current_time;
struct client_config;
struct web_page;
struct allowed_tournaments;
struct query_coming_events;
struct coming_event;
struct coming_events;
struct query_localized_table_names;
struct localized_table_names;
struct query_lobby_summary;
struct lobby_summary;

template<class... T>
struct type_list
{
    static constexpr std::size_t size = sizeof...(T);
};

// Every record of the id space, in class-id order: the record of class id n is at index n - 1.
using message_types = type_list<
    string_value, int_value, date_value, money_value, localized_string, timeout_type, timer_type, tile_value,
    score_tuple_value, doubles_tuple_value, limit_tuple, meld, player_data, player_triple, current_turn,
    meld_suggestion, tile_group, score, score_triple, high_score_entry, player_message, tournament_ranking,
    ranking_triple, localized_table_name, prize_structure_element, prize_structure, pot_share,
    client_error, game_ping, tiles_from_wall, tile_from_wall, concealed_meld_suggestions, player_should_act,
    waiting_for, waiting_over, hidden_tiles_from_wall, declare_bonus_tiles, hand_info, start_hand, end_hand,
    tile_discarded, meld_suggestions, rob_the_kong_meld_suggestions, replacement_meld_suggestions,
    timeout_occurred, game_data, private_player_data, furiten_changed, active_changed, are_you_ready,
    someone_declared_chow, someone_declared_pong, someone_declared_kong, someone_declared_mahjong, kan_dora,
    declare_chow, declare_pong, declare_kong, add_to_pong, declare_riichi, declare_bonus, pass, i_am_active,
    i_am_ready, ping_response, discard_tile, declare_mahjong,
    get_tournament_ranking_list, leave_tournament, query_tournament_prize_configuration, end_of_tournament_round,
    tournament_ranking_list, leave_tournament_response, player_discarded_from_tournament,
    tournament_prize_configuration, query_account_balance, log_client_uuid, change_password, set_screenname,
    query_screenname_info, screenname_info, get_high_score_list, query_current_time, query_client_config,
    query_web_page, query_allowed_tournaments, register_new_player, ok_response, error_response,
    current_account_balance, high_score_list, new_player_registered, current_time, client_config, web_page,
    allowed_tournaments, query_coming_events, coming_event, coming_events, query_localized_table_names,
    localized_table_names, query_lobby_summary, lobby_summary>;

template<class T, class List>
struct is_listed : std::false_type {};
template<class T, class... U>
struct is_listed<T, type_list<U...>> : std::bool_constant<(std::is_same_v<T, U> || ...)> {};

// A record of the game protocol's id space.
template<class T>
concept message = is_listed<std::remove_cvref_t<T>, message_types>::value;

class any_t
{
public:
    static constexpr int empty_type = -1;
    // Variants nest through the arguments of texts and the prizes of prize structures; input
    // that nests deeper than this is refused instead of exhausting the stack.
    static constexpr int max_depth = 32;

    any_t() noexcept = default;
    any_t(const any_t& other);
    any_t(any_t&& other) noexcept;
    template<message T>
    any_t(T record) // implicit: a record is a value of the variant
    {
        *this = std::move(record);
    }
    ~any_t();

    any_t& operator=(const any_t& other);
    any_t& operator=(any_t&& other) noexcept;

    // Holds record from now on: assigned in place when the variant already holds its class,
    // otherwise installed in a new allocation. The record is copied (into the parameter) before
    // anything changes, so a failing copy leaves the variant as it was.
    template<message T>
    any_t& operator=(T record)
    {
        if (type_ == T::class_id) {
            *static_cast<T*>(value_) = std::move(record);
            return *this;
        }
        T* fresh = new T(std::move(record));
        clear();
        type_ = T::class_id;
        value_ = fresh;
        return *this;
    }

    // The class id of the held record, or empty_type.
    int type() const noexcept { return type_; }
    bool empty() const noexcept { return type_ == empty_type; }

    template<message T>
    const T* get_if() const noexcept
    {
        return type_ == T::class_id ? static_cast<const T*>(value_) : nullptr;
    }
    template<message T>
    T* get_if() noexcept
    {
        return type_ == T::class_id ? static_cast<T*>(value_) : nullptr;
    }

    // Frees the held record; the variant is empty afterwards.
    void clear() noexcept;

    // Reads the fields of a record of class classId, as a nested message carries them after its
    // class byte. Throws std::runtime_error for a class id outside the space and server_error
    // for malformed fields or nesting deeper than max_depth; on failure the variant keeps its
    // previous content.
    void read(int classId, styx_istream& in);

    // Writes the class byte and the fields. The client sends no variant; test servers and
    // fixtures do. An empty variant writes nothing.
    void write(styx_ostream& out) const;

    bool operator==(const any_t& other) const;

private:
    int type_ = empty_type;
    void* value_ = nullptr;
};

// One u8 class id followed by the fields of that class's record.
styx_istream& operator>>(styx_istream& in, any_t& value);
styx_ostream& operator<<(styx_ostream& out, const any_t& value);

} // namespace game_protocol

// A variant is at least its class byte; lists of variants are checked against that.
namespace styx {
template<>
constexpr std::size_t min_wire_size<game_protocol::any_t>()
{
    return 1;
}
} // namespace styx
