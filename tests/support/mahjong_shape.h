#pragma once
// The standard winning shape of the robot tables: four sets (chows or pongs) and a pair, where the
// melds a player has declared count as sets. Tiles are the protocol's codes 0 to 33; bonus tiles
// (flowers and seasons) are never part of a shape.

#include <optional>
#include <vector>

namespace mahjong_shape {

struct Group
{
    enum Kind { Chow, Pong, Pair };
    Kind kind;
    // A chow's lowest tile, else the tile of the group.
    int tile;

    bool operator==(const Group&) const = default;
};

// One way to split the concealed tiles into the sets the declared melds leave open and a pair,
// sets in ascending order of their first tile, the pair first; none when there is no such way.
std::optional<std::vector<Group>> standardShape(const std::vector<int>& concealed, int declaredSets);

bool isStandardShape(const std::vector<int>& concealed, int declaredSets);

} // namespace mahjong_shape
