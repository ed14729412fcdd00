// The tile set of the fuzz targets that open table pages: rendered before the first input and awaited
// within each, so that one input covers the same code in any process.
#pragma once

#include "game_window/game_window.h"
#include "graphics/tile_graphics.h"

#include <QCoreApplication>

namespace fuzz {

// The tile worker's rendering, started by a table's page, is installed before anything goes on.
inline void awaitTileRendering()
{
    while (TileGraphics::get()->isRendering())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The tile set is loaded and rendered at the pages' scale: every input then finds it as the others do.
inline void renderTileSetForPages(qint32 ownId)
{
    {
        GameWindow page(nullptr, nullptr, nullptr, ownId);
        page.grab();
        awaitTileRendering();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fuzz
