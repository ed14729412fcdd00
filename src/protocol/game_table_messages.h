#pragma once
// The table messages of the game protocol, class ids 28 to 67: the play at one table. Each one
// travels nested in a game transport packet whose table id names the table.
//
// A flag is a bool (any non-zero byte reads as true); codes are read unchecked.

#include "protocol/game_protocol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_protocol {

struct client_error
{
    static constexpr std::uint8_t class_id = 28;
    std::string text;
    STYX_FIELDS(text)
    bool operator==(const client_error&) const = default;
};

// Answered with ping_response.
struct game_ping
{
    static constexpr std::uint8_t class_id = 29;
    STYX_FIELDS()
    bool operator==(const game_ping&) const = default;
};

// The tiles the receiving player draws.
struct tiles_from_wall
{
    static constexpr std::uint8_t class_id = 30;
    std::vector<tile> tiles;
    bool from_dead_wall{};
    STYX_FIELDS(tiles, from_dead_wall)
    bool operator==(const tiles_from_wall&) const = default;
};

struct tile_from_wall
{
    static constexpr std::uint8_t class_id = 31;
    game_protocol::tile tile;
    bool from_dead_wall{};
    STYX_FIELDS(tile, from_dead_wall)
    bool operator==(const tile_from_wall&) const = default;
};

// Melds the receiving player may declare from his concealed hand.
struct concealed_meld_suggestions
{
    static constexpr std::uint8_t class_id = 32;
    std::vector<meld_suggestion> suggestions;
    timeout_type time_to_act;
    STYX_FIELDS(suggestions, time_to_act)
    bool operator==(const concealed_meld_suggestions&) const = default;
};

struct player_should_act
{
    static constexpr std::uint8_t class_id = 33;
    std::int32_t player_id{};
    timeout_type time_to_act;
    STYX_FIELDS(player_id, time_to_act)
    bool operator==(const player_should_act&) const = default;
};

struct waiting_for
{
    static constexpr std::uint8_t class_id = 34;
    std::uint8_t condition{};  // 0 or 1
    timeout_type time_to_act;
    std::vector<std::int32_t> player_ids;
    STYX_FIELDS(condition, time_to_act, player_ids)
    bool operator==(const waiting_for&) const = default;
};

struct waiting_over
{
    static constexpr std::uint8_t class_id = 35;
    STYX_FIELDS()
    bool operator==(const waiting_over&) const = default;
};

// Another player draws count tiles.
struct hidden_tiles_from_wall
{
    static constexpr std::uint8_t class_id = 36;
    std::int8_t count{};
    bool from_dead_wall{};
    std::int32_t player_id{};
    STYX_FIELDS(count, from_dead_wall, player_id)
    bool operator==(const hidden_tiles_from_wall&) const = default;
};

struct declare_bonus_tiles
{
    static constexpr std::uint8_t class_id = 37;
    std::vector<tile> tiles;
    std::int32_t player_id{};
    STYX_FIELDS(tiles, player_id)
    bool operator==(const declare_bonus_tiles&) const = default;
};

// Not handled by the client; read so that it can be skipped or held by a variant.
struct hand_info
{
    static constexpr std::uint8_t class_id = 38;
    std::int32_t value{};
    std::uint8_t first_byte{};
    std::uint8_t second_byte{};
    std::uint8_t third_byte{};
    STYX_FIELDS(value, first_byte, second_byte, third_byte)
    bool operator==(const hand_info&) const = default;
};

struct start_hand
{
    static constexpr std::uint8_t class_id = 39;
    std::int64_t hand_id{};
    std::int32_t east_player{};
    std::int32_t south_player{};
    std::int32_t west_player{};
    std::int32_t north_player{};
    std::vector<round_score> round_scores;
    std::int8_t dead_wall_position{};
    std::vector<tile> dora_tiles;
    bool new_round{};
    std::int32_t table_value{};  // carried into the table state
    wind prevalent_wind{};
    std::uint8_t table_byte{};   // carried into the table state
    std::uint8_t counter_sticks{};
    std::uint8_t riichi_sticks{};  // carried over from earlier hands
    STYX_FIELDS(hand_id, east_player, south_player, west_player, north_player, round_scores, dead_wall_position,
                dora_tiles, new_round, table_value, prevalent_wind, table_byte, counter_sticks, riichi_sticks)
    bool operator==(const start_hand&) const = default;
};

struct end_hand
{
    static constexpr std::uint8_t class_id = 40;
    std::int64_t hand_id{};
    std::vector<score> scores;  // empty for a hand that ends without scores
    std::vector<tile> dora_tiles;
    std::vector<tile> ura_dora_tiles;
    std::uint8_t end_type{};    // 0, 1, 2, 4 with scores; 3 to 8 without
    bool end_of_game{};
    std::uint8_t unused{};
    STYX_FIELDS(hand_id, scores, dora_tiles, ura_dora_tiles, end_type, end_of_game, unused)
    bool operator==(const end_hand&) const = default;
};

struct tile_discarded
{
    static constexpr std::uint8_t class_id = 41;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const tile_discarded&) const = default;
};

// The claims the receiving player may make on a discard.
struct meld_suggestions
{
    static constexpr std::uint8_t class_id = 42;
    std::vector<meld_suggestion> suggestions;
    timeout_type time_to_act;
    STYX_FIELDS(suggestions, time_to_act)
    bool operator==(const meld_suggestions&) const = default;
};

struct rob_the_kong_meld_suggestions
{
    static constexpr std::uint8_t class_id = 43;
    std::vector<meld_suggestion> suggestions;
    timeout_type time_to_act;
    STYX_FIELDS(suggestions, time_to_act)
    bool operator==(const rob_the_kong_meld_suggestions&) const = default;
};

struct replacement_meld_suggestions
{
    static constexpr std::uint8_t class_id = 44;
    std::vector<meld_suggestion> suggestions;
    timeout_type time_to_act;
    STYX_FIELDS(suggestions, time_to_act)
    bool operator==(const replacement_meld_suggestions&) const = default;
};

struct timeout_occurred
{
    static constexpr std::uint8_t class_id = 45;
    STYX_FIELDS()
    bool operator==(const timeout_occurred&) const = default;
};

// The whole state of the table.
struct game_data
{
    static constexpr std::uint8_t class_id = 46;
    std::int64_t hand_id{};
    std::vector<player_data> players;
    game_state state{};
    std::vector<std::int32_t> current_turn;
    std::int64_t time_to_act_start{};
    std::int64_t time_to_act_end{};
    std::int16_t live_wall_tiles{};
    std::int16_t dead_wall_tiles{};
    std::int16_t dead_wall_position{};
    std::int16_t dead_wall_tiles_dealt{};
    std::vector<tile> dora_tiles;
    std::int32_t table_value{};  // as in start_hand
    wind prevalent_wind{};
    std::uint8_t table_byte{};   // as in start_hand
    std::uint8_t counter_sticks{};
    std::uint8_t riichi_sticks{};
    STYX_FIELDS(hand_id, players, state, current_turn, time_to_act_start, time_to_act_end, live_wall_tiles,
                dead_wall_tiles, dead_wall_position, dead_wall_tiles_dealt, dora_tiles, table_value, prevalent_wind,
                table_byte, counter_sticks, riichi_sticks)
    bool operator==(const game_data&) const = default;
};

// The receiving player's concealed tiles.
struct private_player_data
{
    static constexpr std::uint8_t class_id = 47;
    std::vector<tile> tiles;
    bool active{};
    bool furiten{};
    STYX_FIELDS(tiles, active, furiten)
    bool operator==(const private_player_data&) const = default;
};

struct furiten_changed
{
    static constexpr std::uint8_t class_id = 48;
    bool furiten{};
    STYX_FIELDS(furiten)
    bool operator==(const furiten_changed&) const = default;
};

struct active_changed
{
    static constexpr std::uint8_t class_id = 49;
    bool active{};
    STYX_FIELDS(active)
    bool operator==(const active_changed&) const = default;
};

struct are_you_ready
{
    static constexpr std::uint8_t class_id = 50;
    timeout_type time_to_act;
    STYX_FIELDS(time_to_act)
    bool operator==(const are_you_ready&) const = default;
};

struct someone_declared_chow
{
    static constexpr std::uint8_t class_id = 51;
    game_protocol::tile tile;  // the claimed tile
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const someone_declared_chow&) const = default;
};

struct someone_declared_pong
{
    static constexpr std::uint8_t class_id = 52;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const someone_declared_pong&) const = default;
};

struct someone_declared_kong
{
    static constexpr std::uint8_t class_id = 53;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const someone_declared_kong&) const = default;
};

struct someone_declared_mahjong
{
    static constexpr std::uint8_t class_id = 54;
    std::int32_t player_id{};
    STYX_FIELDS(player_id)
    bool operator==(const someone_declared_mahjong&) const = default;
};

// A new dora indicator; table_id names the table, not the transport packet's id.
struct kan_dora
{
    static constexpr std::uint8_t class_id = 55;
    std::int32_t table_id{};
    game_protocol::tile tile;
    STYX_FIELDS(table_id, tile)
    bool operator==(const kan_dora&) const = default;
};

// The declarations below are the client's requests and the server's notices that they took place.

struct declare_chow
{
    static constexpr std::uint8_t class_id = 56;
    game_protocol::tile tile;  // the claimed tile
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const declare_chow&) const = default;
};

struct declare_pong
{
    static constexpr std::uint8_t class_id = 57;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const declare_pong&) const = default;
};

struct declare_kong
{
    static constexpr std::uint8_t class_id = 58;
    game_protocol::tile tile;
    meld_visibility visibility{};  // 0 in every request of the client
    std::int32_t player_id{};
    STYX_FIELDS(tile, visibility, player_id)
    bool operator==(const declare_kong&) const = default;
};

// Adds tile to the player's exposed pong.
struct add_to_pong
{
    static constexpr std::uint8_t class_id = 59;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const add_to_pong&) const = default;
};

struct declare_riichi
{
    static constexpr std::uint8_t class_id = 60;
    game_protocol::tile tile;
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const declare_riichi&) const = default;
};

struct declare_bonus
{
    static constexpr std::uint8_t class_id = 61;
    game_protocol::tile tile;  // a bonus tile
    std::int32_t player_id{};
    STYX_FIELDS(tile, player_id)
    bool operator==(const declare_bonus&) const = default;
};

struct pass
{
    static constexpr std::uint8_t class_id = 62;
    std::int32_t player_id{};
    bool autopass{};
    STYX_FIELDS(player_id, autopass)
    bool operator==(const pass&) const = default;
};

// Sent with the player id -1 in its transport packet.
struct i_am_active
{
    static constexpr std::uint8_t class_id = 63;
    STYX_FIELDS()
    bool operator==(const i_am_active&) const = default;
};

struct i_am_ready
{
    static constexpr std::uint8_t class_id = 64;
    std::int32_t player_id{};
    STYX_FIELDS(player_id)
    bool operator==(const i_am_ready&) const = default;
};

// Sent with the table and player ids of the transport packet that carried the game_ping.
struct ping_response
{
    static constexpr std::uint8_t class_id = 65;
    STYX_FIELDS()
    bool operator==(const ping_response&) const = default;
};

struct discard_tile
{
    static constexpr std::uint8_t class_id = 66;
    game_protocol::tile tile;
    STYX_FIELDS(tile)
    bool operator==(const discard_tile&) const = default;
};

struct declare_mahjong
{
    static constexpr std::uint8_t class_id = 67;
    STYX_FIELDS()
    bool operator==(const declare_mahjong&) const = default;
};

} // namespace game_protocol
