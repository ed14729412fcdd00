/*
 * Forwards moves of known tiles to the counting forms, so a view that only counts implements just
 * those.
 */
#include "graphics/tile_animation_source.h"

TileAnimationSource::~TileAnimationSource() = default;

std::vector<TileView::State> TileAnimationSource::sourceStates(const tile_vector& tiles)
{
    return sourceStates(static_cast<int>(tiles.size()));
}

void TileAnimationSource::removeTiles(const tile_vector& tiles)
{
    removeTiles(static_cast<int>(tiles.size()));
}
