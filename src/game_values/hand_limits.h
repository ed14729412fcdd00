#pragma once
// What a hand can hold in any ruleset. The server's counts are checked against these where they
// are read: the table window and the score board build an item for every tile, meld and line.

#include "game_values/scoring_names.h"

// A player's tiles: 14, one more for each of four kongs, and the eight bonus tiles.
inline constexpr int maxHandTiles = 14 + 4 + 8;
// The indicator a hand starts with and one for each of four kongs.
inline constexpr int maxDoraTiles = 1 + 4;
// The offers of one question: a tile of the hand or the discard is offered for at most two kinds
// at once (a riichi discard and a kong, say).
inline constexpr int maxMeldOffers = 2 * (maxHandTiles + 1);
// The lines of one list of a player's score (points, doubles or limit hands): an element may
// count more than once, but never more often than there are elements.
inline constexpr int maxScoreLines = static_cast<int>(scoringElementCount);
