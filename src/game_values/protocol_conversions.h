#pragma once
// Conversions of the game protocol's values into the client's values, and back for the few the
// client sends. Each converter accepts exactly the values the client knows and throws
// server_error with a fixed English text (followed by the value where the text ends in a blank)
// for any other; the exception ends the handling of the received message.

#include "game_values/bonus_table.h"
#include "game_values/client_config.h"
#include "game_values/coming_event.h"
#include "game_values/endhand_reason.h"
#include "game_values/game_type.h"
#include "game_values/highscore_entry.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/lobby_summary.h"
#include "game_values/meld.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/player_score.h"
#include "game_values/prize_configuration.h"
#include "game_values/round_score.h"
#include "game_values/ruleset.h"
#include "game_values/server_game_state.h"
#include "game_values/tile.h"
#include "game_values/tile_group.h"
#include "game_values/time_span.h"
#include "game_values/tmnt_register_failed_reason.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "game_values/wait_condition.h"
#include "game_values/web_page_request.h"
#include "game_values/wind.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"

#include <QDateTime>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

// A tile code from the server: 0 to 41 or the face-down 255; anything else would later index
// the tile tables out of range, so it is refused ("illegal tile ").
tile tile_from_code(std::uint8_t code);

tile tile_from_protocol(const game_protocol::tile& t);
game_protocol::tile tile_to_protocol(tile t);
tile_vector tiles_from_protocol(const std::vector<game_protocol::tile>& tiles);
// Dora or ura dora indicators: at most maxDoraTiles ("illegal dora count ").
tile_vector dora_tiles_from_protocol(const std::vector<game_protocol::tile>& tiles);

// Protocol meld types 0..7 to CHOW, PONG, KONG, MAHJONG, PONG_TO_KONG, PAIR, RIICHI, BONUS.
meld meld_from_protocol(unsigned value);
meld meld_from_protocol(game_protocol::meld_type value);
// The meld visibility 0, 1 or 2, unchanged.
int visibility_from_protocol(unsigned value);
int visibility_from_protocol(game_protocol::meld_visibility value);
wind wind_from_protocol(int value);
wind wind_from_protocol(game_protocol::wind value);
Ruleset::enum_t ruleset_from_protocol(int value);
GameType::enum_t game_type_from_protocol(int value);
// Protocol settlements 0, 1, 2, 3 to the settlement kinds 1, 2, 3, 0.
int settlement_from_protocol(int value);
// 0..7 unchanged; 8 is the initial state as well.
server_game_state::enum_t server_game_state_from_protocol(unsigned value);
server_game_state::enum_t server_game_state_from_protocol(game_protocol::game_state value);
WaitCondition::enum_t wait_condition_from_protocol(int value);
// Only maintenance (0) is a coming event the client knows.
int coming_event_type_from_protocol(int value);
// The end types of a scored hand, 0, 1, 2 and 4, to the hand-end kinds 1, 2, 3 and 5.
endhand_reason_t scoring_type_from_protocol(unsigned value);
// The end types of a hand without score, 3..8, to the hand-end kinds 4..9.
endhand_reason_t endhand_reason_from_protocol(unsigned value);
WebPageRequest::enum_t web_page_request_from_protocol(unsigned value);
std::uint8_t web_page_request_to_protocol(WebPageRequest::enum_t request);
// The join reply's code: -1 is "not allowed", 1..8 keep their number.
join_failed_reason::enum_t join_failed_reason_from_protocol(int code);
// The tournament (un)registration status 1..7 to the reasons 0..6.
tmnt_register_failed_reason::enum_t register_status_from_protocol(int status);
// The reason is read as a signed 16-bit number.
kick_reason::enum_t kick_reason_from_protocol(int value);
// The won flag of a score, 0 or 1.
int winner_from_protocol(int value);

TournamentInfo::status_t tournament_status_from_protocol(unsigned value);

// The server times the client takes: 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999 UTC. Within
// them every difference of two times, and every sum with the server clock's offset, stays far from
// the ends of the 64-bit range.
inline constexpr qint64 earliestProtocolTime = -62135596800000;
inline constexpr qint64 latestProtocolTime = 253402300799999;

// Milliseconds since 1970-01-01 00:00 UTC as a date-time in UTC; a time outside the range above
// is taken as its nearer end.
QDateTime datetime_from_protocol(qint64 milliseconds);

TimeSpan timespan_from_protocol(const game_protocol::timeout_type& timeout);

// Melds of the full game data. Beyond the type and visibility, the tile must be one (a chow's a
// suit tile that begins a run) and the claimed position must lie within the meld or be 255.
std::vector<meld_tuple> melds_from_protocol(const std::vector<game_protocol::meld>& melds);
// The server's offers in its order, at most maxMeldOffers; a chow's tile must begin a run.
meld_offer_vector meld_offers_from_protocol(const std::vector<game_protocol::meld_suggestion>& suggestions);
round_score_vector round_scores_from_protocol(const std::vector<game_protocol::round_score>& scores);
TournamentRoundScore tournament_round_score_from_protocol(const game_protocol::tournament_round_score& score);
// The highlight index may name any tile of the group or none (0), never one past its end.
tile_group tile_group_from_protocol(const game_protocol::tile_group& group);
std::vector<tile_group> tile_groups_from_protocol(const std::vector<game_protocol::tile_group>& groups);
// One player's result with translated scoring-element names and the record's player id; the
// caller sets the name. Each list of lines holds at most maxScoreLines, the tile groups together
// at most maxHandTiles tiles.
player_score player_score_from_protocol(const game_protocol::score& score);
// The name the server connection's hand-end handling knows the same conversion by.
inline player_score end_hand_scoring_from_protocol(const game_protocol::score& score)
{
    return player_score_from_protocol(score);
}
TournamentRankings tournament_rankings_from_protocol(const std::vector<game_protocol::tournament_ranking>& rankings);
// Each structure holds from its minimum player count to the next structure's minimum minus 1
// (the last without upper bound); each element pays from its first place to the next element's
// first place minus 1 (the last up to the structure's last paid place).
tournament_prize_configuration_t prize_configuration_from_protocol(
    const std::vector<game_protocol::prize_structure>& structures);
// A pot_share_t for a pot share, nothing for any other kind of prize.
std::any pot_share_from_protocol(const game_protocol::any_t& prize);
// Each of the four strings that is not empty, decoded from UTF-8; empty ones stay null.
ClientConfig client_config_from_protocol(const game_protocol::client_config& config);
lobby_summary_t lobby_summary_from_protocol(const game_protocol::lobby_summary& summary);
ComingEvents coming_events_from_protocol(const game_protocol::coming_events& events);
HighscoreList highscore_list_from_protocol(const std::vector<game_protocol::high_score_entry>& entries);

// "[a, b, c, d]": four integers that sum to 0, the place bonuses of the 1st to the 4th place.
BonusTable parse_bonus_table(const std::string& text);
