/*
 * Keeps one seat's discards as a vector of tile items whose index alone decides row, column,
 * stacking and whether the tile lies turned. Adding and removing work at the end of the vector,
 * and both then refresh the row offset and the shadow. The riichi index is stored apart from the
 * items, so it can point at a discard still to come. The animation overrides at the end pass
 * single discards through the same add and remove methods.
 */
#include "graphics/discard_view.h"

#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"

#include <QGraphicsScene>
#include <QTransform>

namespace {

struct Metrics
{
    int w = 0;
    int h = 0;
    int w2 = 0;
    int h2 = 0;
};

Metrics metrics(int orientation)
{
    const TileImages* images = TileGraphics::get()->gamePainter()->images();
    // Zero sizes make every position and offset 0 until images are there; the orientation check
    // also guards the size lookup.
    if (!images || orientation < 0 || orientation >= ORIENTATION_COUNT)
        return {};
    const TileSize& upright = images->size(orientation, DECLARED);
    const TileSize& turned = images->size(orientation, SIDEWAYS);
    return {upright.width, upright.height, turned.width, turned.height};
}

} // namespace

DiscardView::DiscardView(int orientation) : orientation_(orientation) {}

DiscardView::~DiscardView() = default;

tile_vector DiscardView::tiles() const
{
    tile_vector codes;
    codes.reserve(tiles_.size());
    for (const TileView* item : tiles_)
        codes.push_back(item->getTile());
    return codes;
}

QPointF DiscardView::tilePosition(int index) const
{
    // Positions are top-left corners, so sides whose rows or columns grow toward negative
    // coordinates need one tile more. For orientation 0, row 0 lies at y = -h with its lower edge
    // on the origin, and row 1 at y = 0 until the row offset lifts both.
    const Metrics m = metrics(orientation_);
    const int row = index / rowLength;
    const int col = index % rowLength;
    int x = 0;
    int y = 0;
    switch (orientation_) {
    case 0: x = col * m.w; y = (row - 1) * m.h; break;
    case 1: x = (row - 1) * m.w; y = -(col + 1) * m.h; break;
    case 2: x = -(col + 1) * m.w; y = -row * m.h; break;
    case 3: x = -row * m.w; y = col * m.h; break;
    default: break;
    }
    const int extraW = m.w2 - m.w;
    const int extraH = m.h2 - m.h;
    // The turned tile keeps its row's edge toward the centre and the start of its slot.
    if (index == riichiIndex_) {
        switch (orientation_) {
        case 1: y -= extraH; break;
        case 2: x -= extraW; y -= extraH; break;
        case 3: x -= extraW; break;
        default: break;
        }
    }
    // Later tiles of its row move along by its extra length.
    if (riichiIndex_ >= row * rowLength && riichiIndex_ < (row + 1) * rowLength && riichiIndex_ % rowLength < col) {
        // With orientation 0, w = 30, w2 = 40 and riichi index 7, tile 7 starts at x = 30 and tile
        // 8 at 60 + 10 = 70, just past it. Tile 6 and the other rows stay put, and an index of -1
        // matches no row.
        switch (orientation_) {
        case 0: x += extraW; break;
        case 1: y -= extraH; break;
        case 2: x -= extraW; break;
        case 3: y += extraH; break;
        default: break;
        }
    }
    return {static_cast<qreal>(x), static_cast<qreal>(y)};
}

void DiscardView::updateRowOffset()
{
    const Metrics m = metrics(orientation_);
    const int n = tileCount();
    // The newest row's index: 6 tiles give 0, the seventh gives 1.
    const int r = n > 0 ? (n - 1) / rowLength : 0;
    QPointF offset;
    switch (orientation_) {
    case 0: offset = QPointF(0, -r * m.h); break;
    case 1: offset = QPointF(-r * m.w, 0); break;
    case 2: offset = QPointF(0, r * m.h); break;
    case 3: offset = QPointF(r * m.w, 0); break;
    default: break;
    }
    // The offset goes into the item's transform, which leaves its pos() to whoever places the
    // view.
    setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
}

void DiscardView::addTile(const tile& t)
{
    if (!tiles_.empty())
        tiles_.back()->setHighlighted(false);
    const int i = tileCount();
    auto* item = new TileView(orientation_, i == riichiIndex_ ? SIDEWAYS : DECLARED, t);
    tiles_.push_back(item);
    addChild(item);
    item->setPos(tilePosition(i));
    // Tiles lower on the screen are drawn over those above them.
    double z = 0;
    // For orientation 1 a row runs up the screen, so its first tile gets 6 and its sixth 1.
    switch (orientation_) {
    case 0: z = i; break;
    case 1: z = rowLength - i % rowLength; break;
    case 2: z = -i; break;
    case 3: z = i % rowLength; break;
    default: break;
    }
    item->setZValue(z);
    updateRowOffset();
    updateShadow();
}

tile DiscardView::removeLastTile()
{
    if (tiles_.empty())
        return tile(0);
    TileView* item = tiles_.back();
    item->setHighlighted(false);
    // The code is read before the item is deleted. riichiIndex_ stays as it is: when the turned
    // discard at index 8 is taken away, the next one added gets index 8 and lies turned in its
    // place.
    const tile t = item->getTile();
    tiles_.pop_back();
    // The scene gives up ownership in removeItem, so the delete is left to this view.
    if (item->scene())
        item->scene()->removeItem(item);
    delete item;
    updateRowOffset();
    updateShadow();
    return t;
}

void DiscardView::setLastTileRiichi()
{
    if (tiles_.empty())
        return;
    const tile t = removeLastTile();
    // Set between removal and adding, when the count equals the index the tile is about to get
    // again; addTile then creates it turned.
    riichiIndex_ = tileCount();
    addTile(t);
}

void DiscardView::markNextDiscardRiichi()
{
    riichiIndex_ = tileCount();
}

void DiscardView::clear()
{
    for (TileView* item : tiles_) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    tiles_.clear();
    updateRowOffset();
    updateShadow();
    riichiIndex_ = -1;
}

void DiscardView::setTiles(const tile_vector& tiles, int riichiIndex)
{
    clear();
    // Must come after clear(), which resets the index to -1, and before the loop, since addTile
    // chooses each tile's placement from it.
    riichiIndex_ = riichiIndex;
    for (const tile& t : tiles)
        addTile(t);
}

void DiscardView::setLastTileHighlighted(bool highlighted)
{
    if (!tiles_.empty())
        tiles_.back()->setHighlighted(highlighted);
}

void DiscardView::retranslate()
{
    for (TileView* item : tiles_)
        item->retranslate();
}

void DiscardView::relayout()
{
    for (int i = 0; i < tileCount(); ++i) {
        tiles_[i]->updateShadowGeometry();
        tiles_[i]->setPos(tilePosition(i));
    }
    // The offset is a multiple of the tile size, so it changes with the scale as well.
    updateRowOffset();
    updateShadow();
}

std::vector<TileView::State> DiscardView::targetStates(int)
{
    return {};
}

void DiscardView::addTiles(int) {}

std::vector<TileView::State> DiscardView::targetStates(const tile_vector&)
{
    // The slot after the newest discard. The list is not looked at, so even an empty one yields a
    // state, while addTiles adds nothing for it.
    return {{scenePos() + tilePosition(tileCount()), DECLARED, orientation_}};
}

void DiscardView::addTiles(const tile_vector& tiles)
{
    if (!tiles.empty())
        addTile(tiles.front());
}

std::vector<TileView::State> DiscardView::sourceStates(int)
{
    // Asked for a claim only; an empty view has no discard to give.
    if (tiles_.empty())
        return {};
    // Reads the item that removeTiles deletes, so it has to be called first.
    return {tiles_.back()->state()};
}

void DiscardView::removeTiles(int)
{
    removeLastTile();
}
