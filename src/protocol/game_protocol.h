#pragma once
// The records of the game protocol that larger messages are built from: the shared codes, the
// records embedded without a class id, and the value records with class ids 1 to 27.
//
// Game messages travel nested inside the transport packets of the platform protocol; their class
// ids are a number space of their own. Every record lists its fields in wire order once
// (STYX_FIELDS); the generic styx operators read and write it. Fields the client does not use
// are still read, so that the stream stays aligned.

#include "protocol/game_any.h"
#include "protocol/styx.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_protocol {

// The codes below are read and written unchecked; the game model's conversions reject values
// outside their ranges.
enum class wind : std::uint8_t { east = 0, south = 1, west = 2, north = 3 };

enum class meld_type : std::uint8_t {
    chow = 0,
    pong = 1,
    kong = 2,
    mahjong = 3,
    pong_to_kong = 4,
    pair = 5,
    riichi = 6,
    bonus = 7
};

// 0 shows every tile of the meld face up.
enum class meld_visibility : std::uint8_t {};

enum class game_state : std::uint8_t {
    initial = 0,
    start_hand = 1,
    declaring_bonus_tiles = 2,
    tile_claimed = 3,
    tile_discarded = 4,
    robbing_the_kong = 5,
    hand_ended = 6
};

// One tile code: 0 to 41 for the faces, -1 (0xFF) for a face-down tile.
struct tile
{
    std::int8_t code{};
    STYX_FIELDS(code)
    bool operator==(const tile&) const = default;
};

// Records without a class id, only ever embedded in others.

struct score_tuple
{
    std::uint8_t element{};
    std::int32_t points{};
    STYX_FIELDS(element, points)
    bool operator==(const score_tuple&) const = default;
};

struct doubles_tuple
{
    std::uint8_t element{};
    std::int16_t doubles{};
    STYX_FIELDS(element, doubles)
    bool operator==(const doubles_tuple&) const = default;
};

struct round_score
{
    std::int32_t player_id{};
    std::int32_t score{};
    std::int32_t hands_won{};
    STYX_FIELDS(player_id, score, hands_won)
    bool operator==(const round_score&) const = default;
};

struct tournament_round_score
{
    std::int32_t player_id{};
    std::int32_t first_value{};
    std::int32_t second_value{};
    STYX_FIELDS(player_id, first_value, second_value)
    bool operator==(const tournament_round_score&) const = default;
};

// Value records, class ids 1 to 27.

struct string_value
{
    static constexpr std::uint8_t class_id = 1;
    std::string value;
    STYX_FIELDS(value)
    bool operator==(const string_value&) const = default;
};

struct int_value
{
    static constexpr std::uint8_t class_id = 2;
    std::int32_t value{};
    STYX_FIELDS(value)
    bool operator==(const int_value&) const = default;
};

struct date_value
{
    static constexpr std::uint8_t class_id = 3;
    std::int64_t date{};
    STYX_FIELDS(date)
    bool operator==(const date_value&) const = default;
};

struct money_value
{
    static constexpr std::uint8_t class_id = 4;
    std::int64_t amount{};
    STYX_FIELDS(amount)
    bool operator==(const money_value&) const = default;
};

// One of the client's fixed texts; the arguments are read in full but do not shape the text.
struct localized_string
{
    static constexpr std::uint8_t class_id = 5;
    std::uint8_t text_id{};
    std::vector<any_t> arguments;
    STYX_FIELDS(text_id, arguments)
    bool operator==(const localized_string&) const = default;
};

// A time span of the server's clock, milliseconds since 1970-01-01 00:00 UTC.
struct timeout_type
{
    static constexpr std::uint8_t class_id = 6;
    std::int64_t start{};
    std::int64_t end{};
    STYX_FIELDS(start, end)
    bool operator==(const timeout_type&) const = default;
};

struct timer_type
{
    static constexpr std::uint8_t class_id = 7;
    std::int32_t first{};
    std::int32_t second{};
    STYX_FIELDS(first, second)
    bool operator==(const timer_type&) const = default;
};

struct tile_value
{
    static constexpr std::uint8_t class_id = 8;
    game_protocol::tile tile;
    STYX_FIELDS(tile)
    bool operator==(const tile_value&) const = default;
};

struct score_tuple_value
{
    static constexpr std::uint8_t class_id = 9;
    score_tuple value;
    STYX_FIELDS(value)
    bool operator==(const score_tuple_value&) const = default;
};

struct doubles_tuple_value
{
    static constexpr std::uint8_t class_id = 10;
    doubles_tuple value;
    STYX_FIELDS(value)
    bool operator==(const doubles_tuple_value&) const = default;
};

// A limit hand of a score: scoring element and value.
struct limit_tuple
{
    static constexpr std::uint8_t class_id = 11;
    std::uint8_t element{};
    std::int16_t value{};
    STYX_FIELDS(element, value)
    bool operator==(const limit_tuple&) const = default;
};

// One declared meld of a player.
struct meld
{
    static constexpr std::uint8_t class_id = 12;
    meld_type type{};
    meld_visibility visibility{};
    game_protocol::tile tile;
    std::int32_t claimed_from{};      // player id, -1 when none
    std::uint8_t claimed_position{};  // passed to the meld view, 255 when none
    STYX_FIELDS(type, visibility, tile, claimed_from, claimed_position)
    bool operator==(const meld&) const = default;
};

// One player at the table.
struct player_data
{
    static constexpr std::uint8_t class_id = 13;
    std::int32_t player_id{};
    std::uint8_t hidden_tiles{};  // concealed tiles as the other players see them
    std::vector<meld> melds;
    std::vector<tile> bonus_tiles;
    std::vector<tile> discards;   // oldest first
    std::int16_t riichi_discard{}; // index in discards, -1 when none
    wind seat_wind{};
    std::int32_t round_score{};
    std::int32_t hands_won{};
    std::uint8_t ready{};         // a flag; kept as the raw byte, which the game-data log shows
    std::int32_t first_unused{};
    std::int32_t second_unused{};
    STYX_FIELDS(player_id, hidden_tiles, melds, bonus_tiles, discards, riichi_discard, seat_wind, round_score,
                hands_won, ready, first_unused, second_unused)
    bool operator==(const player_data&) const = default;
};

struct player_triple
{
    static constexpr std::uint8_t class_id = 14;
    std::int32_t first{};
    std::int32_t second{};
    std::int32_t third{};
    STYX_FIELDS(first, second, third)
    bool operator==(const player_triple&) const = default;
};

struct current_turn
{
    static constexpr std::uint8_t class_id = 15;
    std::vector<std::int32_t> player_ids;
    timeout_type time_to_act;
    STYX_FIELDS(player_ids, time_to_act)
    bool operator==(const current_turn&) const = default;
};

struct meld_suggestion
{
    static constexpr std::uint8_t class_id = 16;
    meld_type type{};
    game_protocol::tile tile;
    STYX_FIELDS(type, tile)
    bool operator==(const meld_suggestion&) const = default;
};

// One group of a player's hand in a score; highlight indexes the group's tiles.
struct tile_group
{
    static constexpr std::uint8_t class_id = 17;
    std::uint8_t highlight{};
    std::vector<tile> tiles;
    STYX_FIELDS(highlight, tiles)
    bool operator==(const tile_group&) const = default;
};

// The result of one player in a scored hand.
struct score
{
    static constexpr std::uint8_t class_id = 18;
    std::int32_t player_id{};
    std::int32_t hand_score{};
    std::int32_t round_score{};  // after this hand
    std::int32_t unused{};
    std::vector<score_tuple> points;
    std::int32_t points_total{};
    std::vector<doubles_tuple> doubles;
    std::int32_t doubles_total{};
    std::vector<limit_tuple> limits;
    std::int32_t limits_total{};
    std::vector<tile_group> tile_groups;
    std::uint8_t won{};          // 1 for the winner, 0 otherwise
    std::int32_t settlement{};
    std::int64_t payment{};      // cents
    STYX_FIELDS(player_id, hand_score, round_score, unused, points, points_total, doubles, doubles_total, limits,
                limits_total, tile_groups, won, settlement, payment)
    bool operator==(const score&) const = default;
};

struct score_triple
{
    static constexpr std::uint8_t class_id = 19;
    std::int32_t first{};
    std::int32_t second{};
    std::int32_t third{};
    STYX_FIELDS(first, second, third)
    bool operator==(const score_triple&) const = default;
};

struct high_score_entry
{
    static constexpr std::uint8_t class_id = 20;
    std::int32_t unused{};
    std::string player_name;
    std::int64_t points{};
    STYX_FIELDS(unused, player_name, points)
    bool operator==(const high_score_entry&) const = default;
};

struct player_message
{
    static constexpr std::uint8_t class_id = 21;
    std::int64_t first_unused{};
    std::int64_t second_unused{};
    localized_string text;
    STYX_FIELDS(first_unused, second_unused, text)
    bool operator==(const player_message&) const = default;
};

struct tournament_ranking
{
    static constexpr std::uint8_t class_id = 22;
    std::int32_t player_id{};
    std::string player_name;
    std::int32_t table_points{};
    std::int32_t competition_points{};
    std::int64_t payout{};
    bool flag{};
    STYX_FIELDS(player_id, player_name, table_points, competition_points, payout, flag)
    bool operator==(const tournament_ranking&) const = default;
};

struct ranking_triple
{
    static constexpr std::uint8_t class_id = 23;
    std::int32_t first{};
    std::int32_t second{};
    std::int32_t third{};
    STYX_FIELDS(first, second, third)
    bool operator==(const ranking_triple&) const = default;
};

struct localized_table_name
{
    static constexpr std::uint8_t class_id = 24;
    std::string lobby_path;
    std::string name;
    bool flag{};
    STYX_FIELDS(lobby_path, name, flag)
    bool operator==(const localized_table_name&) const = default;
};

// Pays the places from first_place up to the next element's first place minus 1.
struct prize_structure_element
{
    static constexpr std::uint8_t class_id = 25;
    std::int32_t first_place{};
    any_t prize;  // a pot_share, or a kind the client shows as no prize
    STYX_FIELDS(first_place, prize)
    bool operator==(const prize_structure_element&) const = default;
};

// Holds from min_players registered players up to the next structure's count minus 1.
struct prize_structure
{
    static constexpr std::uint8_t class_id = 26;
    std::int32_t min_players{};
    std::vector<prize_structure_element> elements;  // ascending places
    std::int32_t last_paid_place{};
    STYX_FIELDS(min_players, elements, last_paid_place)
    bool operator==(const prize_structure&) const = default;
};

struct pot_share
{
    static constexpr std::uint8_t class_id = 27;
    std::int32_t thousandths{};
    STYX_FIELDS(thousandths)
    bool operator==(const pot_share&) const = default;
};

} // namespace game_protocol
