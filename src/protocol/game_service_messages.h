#pragma once
// The tournament and service messages of the game protocol, class ids 68 to 103.
//
// Tournament messages (68 to 73, 75) travel in the tournament transport packet; the others in the
// service transport packet, or in the local-service one where noted. A request is answered by the
// message its comment names; a service reply carries the request's sequence number in its
// transport packet. Records without fields are requests whose meaning lies in their class id.

#include "protocol/game_protocol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_protocol {

// Answered by tournament_ranking_list.
struct get_tournament_ranking_list
{
    static constexpr std::uint8_t class_id = 68;
    STYX_FIELDS()
    bool operator==(const get_tournament_ranking_list&) const = default;
};

// Answered by leave_tournament_response.
struct leave_tournament
{
    static constexpr std::uint8_t class_id = 69;
    STYX_FIELDS()
    bool operator==(const leave_tournament&) const = default;
};

// Answered by tournament_prize_configuration.
struct query_tournament_prize_configuration
{
    static constexpr std::uint8_t class_id = 70;
    STYX_FIELDS()
    bool operator==(const query_tournament_prize_configuration&) const = default;
};

struct end_of_tournament_round
{
    static constexpr std::uint8_t class_id = 71;
    bool last_round{};
    std::int32_t table_id{};
    std::vector<tournament_round_score> scores;
    STYX_FIELDS(last_round, table_id, scores)
    bool operator==(const end_of_tournament_round&) const = default;
};

struct tournament_ranking_list
{
    static constexpr std::uint8_t class_id = 72;
    std::vector<tournament_ranking> rankings;
    STYX_FIELDS(rankings)
    bool operator==(const tournament_ranking_list&) const = default;
};

struct leave_tournament_response
{
    static constexpr std::uint8_t class_id = 73;
    std::uint8_t status{};  // 0 left; otherwise the reason of the refusal
    STYX_FIELDS(status)
    bool operator==(const leave_tournament_response&) const = default;
};

struct player_discarded_from_tournament
{
    static constexpr std::uint8_t class_id = 74;
    std::int32_t tournament_id{};
    STYX_FIELDS(tournament_id)
    bool operator==(const player_discarded_from_tournament&) const = default;
};

struct tournament_prize_configuration
{
    static constexpr std::uint8_t class_id = 75;
    std::vector<prize_structure> structures;  // ascending minimum player counts
    STYX_FIELDS(structures)
    bool operator==(const tournament_prize_configuration&) const = default;
};

// Answered by current_account_balance.
struct query_account_balance
{
    static constexpr std::uint8_t class_id = 76;
    STYX_FIELDS()
    bool operator==(const query_account_balance&) const = default;
};

// Answered by ok_response.
struct log_client_uuid
{
    static constexpr std::uint8_t class_id = 77;
    std::string client_id;
    STYX_FIELDS(client_id)
    bool operator==(const log_client_uuid&) const = default;
};

// Answered by ok_response or error_response.
struct change_password
{
    static constexpr std::uint8_t class_id = 78;
    std::string new_password;
    STYX_FIELDS(new_password)
    bool operator==(const change_password&) const = default;
};

// Answered by ok_response or error_response.
struct set_screenname
{
    static constexpr std::uint8_t class_id = 79;
    std::string screen_name;
    STYX_FIELDS(screen_name)
    bool operator==(const set_screenname&) const = default;
};

// Answered by screenname_info or error_response.
struct query_screenname_info
{
    static constexpr std::uint8_t class_id = 80;
    std::string screen_name;
    STYX_FIELDS(screen_name)
    bool operator==(const query_screenname_info&) const = default;
};

struct screenname_info
{
    static constexpr std::uint8_t class_id = 81;
    bool active{};
    std::string screen_name;
    std::int32_t player_id{};
    STYX_FIELDS(active, screen_name, player_id)
    bool operator==(const screenname_info&) const = default;
};

// The player whose list is wanted is the transport packet's player id. Answered by high_score_list.
struct get_high_score_list
{
    static constexpr std::uint8_t class_id = 82;
    STYX_FIELDS()
    bool operator==(const get_high_score_list&) const = default;
};

// Answered by current_time.
struct query_current_time
{
    static constexpr std::uint8_t class_id = 83;
    STYX_FIELDS()
    bool operator==(const query_current_time&) const = default;
};

// Answered by client_config.
struct query_client_config
{
    static constexpr std::uint8_t class_id = 84;
    STYX_FIELDS()
    bool operator==(const query_client_config&) const = default;
};

// Service or local service; answered by web_page on the same carrier.
struct query_web_page
{
    static constexpr std::uint8_t class_id = 85;
    std::uint8_t page{};
    std::int32_t partner_id{};
    STYX_FIELDS(page, partner_id)
    bool operator==(const query_web_page&) const = default;
};

// Answered by allowed_tournaments.
struct query_allowed_tournaments
{
    static constexpr std::uint8_t class_id = 86;
    STYX_FIELDS()
    bool operator==(const query_allowed_tournaments&) const = default;
};

// Local service; answered by new_player_registered or error_response.
struct register_new_player
{
    static constexpr std::uint8_t class_id = 87;
    std::int32_t partner_id{};
    std::string affiliate_code;
    std::string user_name;
    std::string password;
    std::string email;
    STYX_FIELDS(partner_id, affiliate_code, user_name, password, email)
    bool operator==(const register_new_player&) const = default;
};

// The request of the same sequence number succeeded.
struct ok_response
{
    static constexpr std::uint8_t class_id = 88;
    STYX_FIELDS()
    bool operator==(const ok_response&) const = default;
};

// The request of the same sequence number failed; laid out like localized_string.
struct error_response
{
    static constexpr std::uint8_t class_id = 89;
    std::uint8_t text_id{};
    std::vector<any_t> arguments;
    STYX_FIELDS(text_id, arguments)
    bool operator==(const error_response&) const = default;
};

struct current_account_balance
{
    static constexpr std::uint8_t class_id = 90;
    std::int64_t balance{};
    STYX_FIELDS(balance)
    bool operator==(const current_account_balance&) const = default;
};

struct high_score_list
{
    static constexpr std::uint8_t class_id = 91;
    std::vector<high_score_entry> entries;
    STYX_FIELDS(entries)
    bool operator==(const high_score_list&) const = default;
};

struct new_player_registered
{
    static constexpr std::uint8_t class_id = 92;
    bool active{};
    STYX_FIELDS(active)
    bool operator==(const new_player_registered&) const = default;
};

// The server's time, milliseconds since 1970-01-01 00:00 UTC.
struct current_time
{
    static constexpr std::uint8_t class_id = 93;
    std::int64_t time{};
    STYX_FIELDS(time)
    bool operator==(const current_time&) const = default;
};

// An empty string leaves the client's default for that setting.
struct client_config
{
    static constexpr std::uint8_t class_id = 94;
    std::string chat_server;  // host, optionally ":port"
    std::string conference_service;
    std::string lobby_room;
    std::string search_service;
    STYX_FIELDS(chat_server, conference_service, lobby_room, search_service)
    bool operator==(const client_config&) const = default;
};

struct web_page
{
    static constexpr std::uint8_t class_id = 95;
    std::uint8_t page{};
    std::string url;
    STYX_FIELDS(page, url)
    bool operator==(const web_page&) const = default;
};

// The lobby paths of the tournaments the player may see.
struct allowed_tournaments
{
    static constexpr std::uint8_t class_id = 96;
    std::vector<std::string> paths;
    STYX_FIELDS(paths)
    bool operator==(const allowed_tournaments&) const = default;
};

// Answered by coming_events.
struct query_coming_events
{
    static constexpr std::uint8_t class_id = 97;
    STYX_FIELDS()
    bool operator==(const query_coming_events&) const = default;
};

// Only ever an element of coming_events.
struct coming_event
{
    static constexpr std::uint8_t class_id = 98;
    std::uint8_t type{};  // 0, maintenance, is the only type the client accepts
    std::int64_t time{};
    STYX_FIELDS(type, time)
    bool operator==(const coming_event&) const = default;
};

struct coming_events
{
    static constexpr std::uint8_t class_id = 99;
    std::vector<coming_event> events;
    STYX_FIELDS(events)
    bool operator==(const coming_events&) const = default;
};

// Answered by localized_table_names.
struct query_localized_table_names
{
    static constexpr std::uint8_t class_id = 100;
    std::string locale;
    std::vector<std::string> lobby_paths;
    STYX_FIELDS(locale, lobby_paths)
    bool operator==(const query_localized_table_names&) const = default;
};

struct localized_table_names
{
    static constexpr std::uint8_t class_id = 101;
    std::string locale;
    std::vector<localized_table_name> names;
    STYX_FIELDS(locale, names)
    bool operator==(const localized_table_names&) const = default;
};

// Answered by lobby_summary.
struct query_lobby_summary
{
    static constexpr std::uint8_t class_id = 102;
    STYX_FIELDS()
    bool operator==(const query_lobby_summary&) const = default;
};

struct lobby_summary
{
    static constexpr std::uint8_t class_id = 103;
    std::int32_t players_online{};
    std::vector<std::int32_t> player_ids;  // shown in the lobby summary's player list
    std::int32_t tables_in_play{};
    STYX_FIELDS(players_online, player_ids, tables_in_play)
    bool operator==(const lobby_summary&) const = default;
};

} // namespace game_protocol
