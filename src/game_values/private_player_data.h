#pragma once
// What only the own player learns of himself at a table.

#include "game_values/tile.h"

#include <QMetaType>

struct PrivatePlayerData
{
    tile_vector tiles;
    bool active = false;
    bool furiten = false;

    bool operator==(const PrivatePlayerData&) const = default;
};

Q_DECLARE_METATYPE(PrivatePlayerData)
