#pragma once
// The server's state of a hand in full game data. 7 has no name; the client treats it like 6.

#include <QMetaType>

struct server_game_state
{
    enum enum_t : int {
        INITIAL_STATE = 0,
        START_HAND_STATE = 1,
        DECLARING_BONUS_TILES_STATE = 2,
        TILE_CLAIMED_STATE = 3,
        TILE_DISCARDED_STATE = 4,
        ROBBING_THE_KONG_STATE = 5,
        HAND_ENDED_STATE = 6,
    };
};

Q_DECLARE_METATYPE(server_game_state::enum_t)
