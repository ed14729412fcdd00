/*
 * Keeps a row of concealed tile items in step with a plain count. Direct changes and the animation
 * calls both go through setTileCount(). Places are computed from the index alone, so a position
 * can be given for a tile that does not exist yet. The state calls read the present count, so they
 * belong before the matching add or remove changes it.
 */
#include "graphics/hidden_hand_view.h"

#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"

#include <QGraphicsScene>

#include <algorithm>

HiddenHandView::HiddenHandView(int orientation) : orientation_(orientation) {}

HiddenHandView::~HiddenHandView() = default;

QPointF HiddenHandView::tilePosition(int i) const
{
    const TileImages* images = TileGraphics::get()->gamePainter()->images();
    if (!images || orientation_ < 0 || orientation_ >= ORIENTATION_COUNT)
        return {};
    // The step along the row comes from the tile size, the shift across it from the picture's
    // rectangle. With a width of 20, orientation 0 puts tiles 0 and 2 at x -20 and -60.
    const TileSize& size = images->size(orientation_, HIDDEN);
    const QRectF& rect = images->rect(orientation_, HIDDEN);
    switch (orientation_) {
    case 0: return {static_cast<qreal>(-(i + 1) * size.width), 0};
    case 1: return {0, static_cast<qreal>(i * size.height)};
    case 2: return {static_cast<qreal>(i * size.width), -rect.height()};
    case 3: return {-rect.width(), static_cast<qreal>(-(i + 1) * size.height)};
    default: return {};
    }
}

QPointF HiddenHandView::tileScenePos(int i) const
{
    return scenePos() + tilePosition(i);
}

double HiddenHandView::zValueOf(int i) const
{
    // The lower tile of a column is drawn over the one above it.
    if (orientation_ == 1)
        return i;
    // This column grows upwards, so a higher index lies higher on the screen and has to be drawn
    // earlier.
    if (orientation_ == 3)
        return -i;
    return 0;
}

void HiddenHandView::setTileCount(int n)
{
    if (n < 0 || n > maxTiles || n == tileCount())
        return;
    while (tileCount() < n) {
        const int i = tileCount();
        auto* item = new TileView(orientation_, HIDDEN);
        tiles_.push_back(item);
        addChild(item);
        item->setPos(tilePosition(i));
        item->setZValue(zValueOf(i));
    }
    while (tileCount() > n) {
        TileView* item = tiles_.back();
        tiles_.pop_back();
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    updateShadow();
}

void HiddenHandView::relayout()
{
    for (int i = 0; i < tileCount(); ++i) {
        tiles_[i]->setPos(tilePosition(i));
        tiles_[i]->updateShadowGeometry();
    }
    updateShadow();
}

std::vector<TileView::State> HiddenHandView::sourceStates(int count)
{
    std::vector<TileView::State> states;
    const int n = tileCount();
    for (int k = 0; k < std::min(count, maxTiles); ++k)
        states.push_back({tileScenePos(n - 1 - k), HIDDEN, orientation_});
    return states;
}

void HiddenHandView::removeTiles(int count)
{
    // Asking for more than is held gives a negative count, which is ignored: 3 tiles less 5 leaves
    // all 3.
    setTileCount(tileCount() - count);
}

std::vector<TileView::State> HiddenHandView::targetStates(int count)
{
    std::vector<TileView::State> states;
    const int n = tileCount();
    for (int k = 0; k < std::min(count, maxTiles); ++k)
        states.push_back({tileScenePos(n + k), HIDDEN, orientation_});
    return states;
}

void HiddenHandView::addTiles(int count)
{
    // A sum above 14 adds nothing at all: with 13 tiles and a count of 2 the hand stays at 13.
    setTileCount(tileCount() + count);
}
