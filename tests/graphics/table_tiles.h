#pragma once
// The tile graphics service for view tests: the first back and face designs installed in both
// painters straight away, with no rendering thread, so that every geometry change in a test is
// one the test made.

#include "base/search_paths.h"
#include "game_values/tile.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <initializer_list>
#include <memory>

namespace mahjong::test {

// The scale-1 set, rendered once per process (or read from the process's private cache folder).
inline const TileImages& baseTileImages()
{
    static const std::unique_ptr<TileImages> base = [] {
        setupSearchPaths({});
        return std::unique_ptr<TileImages>(loadOrRenderTileImages(TileGraphics::tileBlanks().at(0).path,
                                                                  TileGraphics::tileFaces().at(0).path, 1.0));
    }();
    return *base;
}

// Installs fresh sets: scale 1 in the base painter, gameScale in the game painter.
inline void installTableTiles(double gameScale = 1.0)
{
    TileGraphics* graphics = TileGraphics::get();
    graphics->basePainter()->setTileImages(new TileImages(baseTileImages(), 1.0));
    graphics->gamePainter()->setTileImages(new TileImages(baseTileImages(), gameScale));
}

// A tile list from codes.
inline tile_vector codes(std::initializer_list<int> list)
{
    tile_vector tiles;
    for (int c : list)
        tiles.push_back(tile(static_cast<std::uint8_t>(c)));
    return tiles;
}

inline const TileImages& gameImages()
{
    return *TileGraphics::get()->gamePainter()->images();
}

} // namespace mahjong::test
