#pragma once
// A scored hand end: whether it ends the game, its kind, each player's result and the indicators.

#include "game_values/endhand_reason.h"
#include "game_values/player_score.h"
#include "game_values/tile.h"

#include <QMetaType>

#include <map>

struct EndHandScoring
{
    bool endOfGame = false;
    endhand_reason_t type = 0;
    std::map<qint32, player_score> scores;
    tile_vector doraTiles;
    tile_vector uraDoraTiles;

    bool operator==(const EndHandScoring&) const = default;
};

Q_DECLARE_METATYPE(EndHandScoring)
