#pragma once
// A view that tiles can leave. A move asks for the states first and removes the tiles at once; the
// states must be those of exactly the tiles the next removeTiles with the same argument removes.

#include "game_values/tile.h"
#include "graphics/tile_view.h"

#include <vector>

class TileAnimationSource
{
public:
    virtual ~TileAnimationSource();

    virtual std::vector<TileView::State> sourceStates(int count) = 0;
    virtual void removeTiles(int count) = 0;
    // Forms for moves whose tiles are known; views that only count keep these.
    virtual std::vector<TileView::State> sourceStates(const tile_vector& tiles);
    virtual void removeTiles(const tile_vector& tiles);
};
