#pragma once
// How a tile is drawn on the table; the same numbers are a tile item's style.

enum TileStyle : int {
    DECLARED = 0,    // face up, lying (discards, exposed melds)
    FACE_DOWN = 1,   // face down, lying; drawn with the one-tile wall picture
    SIDEWAYS = 2,    // face up, lying a quarter turned (claimed tile, riichi discard)
    HAND = 3,        // the player's own standing tile; BOTTOM only
    HIDDEN = 4,      // another player's standing tile, seen from behind
    WALL_SINGLE = 5, // wall stacks of one, two and three tiles
    WALL_DOUBLE = 6,
    WALL_TRIPLE = 7,
    NO_STYLE = 8,    // nothing is drawn
    WALL_DORA = 9,   // a face-up dora indicator lying on a stack of two
};

inline constexpr int TILE_STYLE_COUNT = 10;
inline constexpr int ORIENTATION_COUNT = 4;
inline constexpr int TILE_FACE_COUNT = 42;
