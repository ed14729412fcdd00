#pragma once
// How a draw changes the wall counters. The game model applies it to its own counters, the wall
// views to theirs.

#include "game_values/ruleset.h"

// The wall rule for `count` tiles drawn: a live-wall draw takes from the live wall. A dead-wall
// draw (a replacement tile) takes by the ruleset: International, which has no dead wall, from
// the live wall; Riichi from the live wall while it lasts, so the dead wall keeps its size, then
// from the dead wall; Classic from the dead wall, which two tiles from the live wall refill once
// it is down to 12 and the live wall has more than one tile. Any other ruleset changes neither
// wall. Every dead-wall draw adds to the dealt count.
void updateWallCounts(Ruleset::enum_t ruleset, int count, bool fromDeadWall, int& liveTiles, int& deadWallTiles,
                      int& deadWallTilesDealt);
