#pragma once
// Conversions of the game protocol's values into the client's values, and back for the few the
// client sends. Each converter accepts exactly the values the client knows and throws
// server_error with a fixed English text (followed by the value where the text ends in a blank)
// for any other; the exception ends the handling of the received message.

#include "game_values/bonus_table.h"
#include "game_values/endhand_reason.h"
#include "game_values/game_type.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/meld.h"
#include "game_values/ruleset.h"
#include "game_values/server_game_state.h"
#include "game_values/tile.h"
#include "game_values/tmnt_register_failed_reason.h"
#include "game_values/wait_condition.h"
#include "game_values/web_page_request.h"
#include "game_values/wind.h"

#include <QDateTime>

#include <cstdint>
#include <string>

// A tile code from the server: 0 to 41 or the face-down 255; anything else would later index
// the tile tables out of range, so it is refused ("illegal tile ").
tile tile_from_code(std::uint8_t code);

// Protocol meld types 0..7 to CHOW, PONG, KONG, MAHJONG, PONG_TO_KONG, PAIR, RIICHI, BONUS.
meld meld_from_protocol(unsigned value);
// The meld visibility 0, 1 or 2, unchanged.
int visibility_from_protocol(unsigned value);
wind wind_from_protocol(int value);
Ruleset::enum_t ruleset_from_protocol(int value);
GameType::enum_t game_type_from_protocol(int value);
// Protocol settlements 0, 1, 2, 3 to the settlement kinds 1, 2, 3, 0.
int settlement_from_protocol(int value);
// 0..7 unchanged; 8 is the initial state as well.
server_game_state::enum_t server_game_state_from_protocol(unsigned value);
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

// Milliseconds since 1970-01-01 00:00 UTC as a date-time in UTC.
QDateTime datetime_from_protocol(qint64 milliseconds);

// "[a, b, c, d]": four integers that sum to 0, the place bonuses of the 1st to the 4th place.
BonusTable parse_bonus_table(const std::string& text);
