#pragma once
// The wall at a hand start (position and dora indicators only) or in full game data.

#include "game_values/tile.h"

#include <QMetaType>

struct WallState
{
    int deadWallPosition = 0;
    tile_vector doraTiles;
    int liveTiles = 0;
    int deadWallTiles = 0;
    int deadWallTilesDealt = 0;

    bool operator==(const WallState&) const = default;
};

Q_DECLARE_METATYPE(WallState)
