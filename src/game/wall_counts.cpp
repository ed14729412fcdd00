/*
 * Applies one draw to the caller's three counters, which are passed by reference and changed in
 * place, with the ruleset deciding which wall pays for a dead-wall draw.
 */
#include "game/wall_counts.h"

#include "game_values/ruleset_info.h"

void updateWallCounts(Ruleset::enum_t ruleset, int count, bool fromDeadWall, int& liveTiles, int& deadWallTiles,
                      int& deadWallTilesDealt)
{
    if (!fromDeadWall) {
        liveTiles -= count;
        return;
    }
    switch (ruleset) {
    case Ruleset::International:
        liveTiles -= count;
        break;
    case Ruleset::Riichi:
        for (int i = 0; i < count; ++i) {
            if (liveTiles > 0)
                --liveTiles;
            else
                --deadWallTiles;
        }
        break;
    case Ruleset::Classic: {
        const int refillAt = RulesetInfo::instance(Ruleset::Classic)->deadWallSize() - 2;
        deadWallTiles -= count;
        // With a dead wall of 14, refillAt is 12: one replacement tile leaves 13 and nothing
        // moves, the next leaves 12 and two live tiles bring it back to 14.
        if (deadWallTiles <= refillAt && liveTiles > 1) {
            liveTiles -= 2;
            deadWallTiles += 2;
        }
        break;
    }
    }
    deadWallTilesDealt += count;
}
