#pragma once
// A view that tiles can arrive at. A move asks for the states of the places first and fills them
// with addTiles when it ends.

#include "game_values/tile.h"
#include "graphics/tile_view.h"

#include <vector>

class TileAnimationTarget
{
public:
    virtual ~TileAnimationTarget();

    virtual std::vector<TileView::State> targetStates(int count) = 0;
    // Adds tiles whose faces the view does not know.
    virtual void addTiles(int count) = 0;
    // Forms for moves whose tiles are known; views that only count keep these.
    virtual std::vector<TileView::State> targetStates(const tile_vector& tiles);
    virtual void addTiles(const tile_vector& tiles);
};
