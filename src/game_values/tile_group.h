#pragma once
// A group of tiles of a scored hand, with the tile to mark.

#include "game_values/tile.h"

#include <QMetaType>

#include <vector>

struct tile_group
{
    tile_vector tiles;
    // 1-based position in `tiles` of the tile to mark; 0 for none. Never above tiles.size().
    int highlightIndex = 0;

    bool operator==(const tile_group&) const = default;
};

Q_DECLARE_METATYPE(tile_group)
Q_DECLARE_METATYPE(std::vector<tile_group>)
