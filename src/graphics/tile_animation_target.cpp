/*
 * Reduces known tiles to their number by default, so a target that only counts needs no more.
 */
#include "graphics/tile_animation_target.h"

TileAnimationTarget::~TileAnimationTarget() = default;

std::vector<TileView::State> TileAnimationTarget::targetStates(const tile_vector& tiles)
{
    return targetStates(static_cast<int>(tiles.size()));
}

void TileAnimationTarget::addTiles(const tile_vector& tiles)
{
    addTiles(static_cast<int>(tiles.size()));
}
