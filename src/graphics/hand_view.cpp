/*
 * Shows the own hand as a row of tile items in an SVG frame. tiles_ runs from right to left,
 * highest tile first, so the row grows leftwards from a fixed right end at the node's origin.
 * Adding, removing and clearing all end in setTiles, which sorts the tiles, reuses items and
 * refits the frame. tilePosition relies on that descending order. Changes to what may be clicked
 * or chosen are pushed to the items by tellTiles.
 */
#include "graphics/hand_view.h"

#include "game_values/orientation.h"
#include "graphics/hand_tile.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"

#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QSvgRenderer>

#include <algorithm>

namespace {

const QString frameElement = QStringLiteral("frame");
const QString frameAreaElement = QStringLiteral("frameArea");

// Width and height of the own tile's top face in the game set.
QSize handTileSize()
{
    const TileImages* images = TileGraphics::get()->gamePainter()->images();
    if (!images)
        return {0, 0};
    const TileSize& size = images->size(BOTTOM, HAND);
    return {size.width, size.height};
}

int handRectHeight(const TilePainter* painter)
{
    const TileImages* images = painter->images();
    return images ? static_cast<int>(images->rect(BOTTOM, HAND).height()) : 0;
}

} // namespace

FrameCashe::FrameCashe() = default;
FrameCashe::~FrameCashe() = default;

QSvgRenderer* FrameCashe::renderer()
{
    // Loaded on first request and then shared. The cache keeps ownership, and the frame items only
    // borrow the pointer.
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(QStringLiteral("resources:/frame.svg"));
    return renderer_.get();
}

HandView::HandView() : frame_(new QGraphicsSvgItem)
{
    frame_->setSharedRenderer(Singleton<FrameCashe>::instance()->renderer());
    frame_->setElementId(frameElement);
    frame_->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // Puts the frame behind siblings at the default z value of 0.
    frame_->setZValue(-1);
    addChild(frame_);
    // Runs the empty case once, which also hides the frame.
    setTiles({});
}

HandView::~HandView() = default;

void HandView::setTiles(const tile_vector& list)
{
    tile_vector sorted = list;
    std::sort(sorted.begin(), sorted.end());
    const int n = static_cast<int>(sorted.size());
    const int w = handTileSize().width();
    while (static_cast<int>(tiles_.size()) < n) {
        const int i = static_cast<int>(tiles_.size());
        // The tile value is a placeholder; the last loop of this method sets the real one.
        auto* item = new HandTile(this, tile(0));
        tiles_.push_back(item);
        addChild(item);
        item->setPos(-(i + 1) * w, 0);
        item->handStateChanged();
    }
    while (static_cast<int>(tiles_.size()) > n) {
        HandTile* item = tiles_.back();
        tiles_.pop_back();
        // Taking the item out of the scene passes its ownership to the caller, hence the delete
        // that follows.
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    // Comes after both loops, because the frame's width is computed from the size of tiles_.
    updateFrame(n == 0);
    for (int i = 0; i < n; ++i) {
        // The sorted list ascends while the items run from the right end, so with three tiles item
        // 0 shows sorted[2], the highest. The state call must come second, as it asks whether the
        // item's current tile may be chosen.
        tiles_[i]->setTile(sorted[n - 1 - i]);
        tiles_[i]->handStateChanged();
    }
}

void HandView::clear()
{
    setTiles({});
}

tile_vector HandView::tiles() const
{
    tile_vector codes;
    codes.reserve(tiles_.size());
    for (const HandTile* item : tiles_)
        codes.push_back(item->getTile());
    return codes;
}

void HandView::removeTile(const tile& t)
{
    tile_vector rest = tiles();
    // Searching backwards finds one copy only, and next(...).base() turns the reverse iterator
    // into a forward one to the same element. A tile that is not in the hand leaves the list as it
    // was.
    const auto last = std::find(rest.rbegin(), rest.rend(), t);
    if (last != rest.rend())
        rest.erase(std::next(last).base());
    setTiles(rest);
}

void HandView::tellTiles()
{
    for (HandTile* item : tiles_)
        item->handStateChanged();
}

void HandView::setClickable(bool clickable)
{
    if (clickable == clickable_)
        return;
    // An empty list means no restriction, so without this an old selection would still apply when
    // the hand becomes clickable again.
    if (!clickable)
        selectableTiles_.clear();
    clickable_ = clickable;
    tellTiles();
}

void HandView::setSelectableTiles(const tile_vector& tiles)
{
    selectableTiles_ = tiles;
    tellTiles();
}

void HandView::clearSelectableTiles()
{
    selectableTiles_.clear();
    tellTiles();
}

bool HandView::isTileSelectable(const tile& t) const
{
    if (!clickable_)
        return false;
    // Since empty allows every tile, a hand with nothing to choose has to be made unclickable
    // instead.
    return selectableTiles_.empty() || std::find(selectableTiles_.begin(), selectableTiles_.end(), t) != selectableTiles_.end();
}

void HandView::highlightTile(const tile& t)
{
    for (HandTile* item : tiles_) {
        // Marks one copy per call and skips those already marked, so two calls for a pair
        // highlight both.
        if (item->getTile() == t && !item->isHighlighted()) {
            item->setHighlighted(true);
            return;
        }
    }
}

int HandView::clearHighlights()
{
    for (HandTile* item : tiles_)
        item->setHighlighted(false);
    // Counts the whole hand, not just the tiles that were highlighted.
    return static_cast<int>(tiles_.size());
}

void HandView::retranslate()
{
    for (HandTile* item : tiles_)
        item->retranslate();
}

QPointF HandView::leftTilePos() const
{
    const int n = static_cast<int>(tiles_.size());
    return {pos().x() - (n - 1) * handTileSize().width() / 2, pos().y()};
}

QPointF HandView::tilePosition(const tile* t) const
{
    const QSize size = handTileSize();
    // Without a tile the answer is one tile height above leftTilePos.
    if (!t) {
        const QPointF left = leftTilePos();
        return {left.x(), left.y() - size.height()};
    }
    std::size_t i = 0;
    int k = 0;
    // Counts the higher tiles, which lie to the right; this works only because tiles_ is in
    // descending order.
    for (; i < tiles_.size() && tiles_[i]->getTile() > *t; ++i)
        ++k;
    int m = 0;
    for (; i < tiles_.size() && tiles_[i]->getTile() == *t; ++i)
        ++m;
    // In half tile widths from the right end, this gives the middle of the equal tiles. With width
    // 30 and k = 2, one copy gives b = 6 and 90 units left, exactly its slot; two copies give 105,
    // halfway between their slots; none gives 75, halfway between the neighbouring slots.
    const int b = 2 * k + m + 1;
    return {pos().x() - size.width() * b / 2, pos().y() - size.height() / 2};
}

void HandView::relayout()
{
    const int w = handTileSize().width();
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setPos(-static_cast<int>(i + 1) * w, 0);
    updateFrame(tiles_.empty());
}

void HandView::updateFrame(bool empty)
{
    addChild(frame_);
    const QRectF r = frame_->boundingRect();
    QRectF area = r;
    QPointF offset = r.topLeft();
    QSvgRenderer* renderer = frame_->renderer();
    // With both elements present, the frame is fitted by its inner area; otherwise its whole
    // bounds serve as the area.
    if (renderer && renderer->elementExists(frameElement) && renderer->elementExists(frameAreaElement)) {
        area = renderer->boundsOnElement(frameAreaElement);
        const QRectF whole = renderer->boundsOnElement(frameElement);
        offset = area.topLeft() - whole.topLeft();
    }
    const int n = static_cast<int>(tiles_.size());
    const int w = handTileSize().width();
    const int hh = handRectHeight(TileGraphics::get()->gamePainter());
    // The transforms below are combined with the current one, so without a reset they would pile
    // up at each call.
    frame_->resetTransform();
    // The area reaches half a tile past both ends: 13 tiles of width 30 start at -405 and, scaled
    // to 420, end at 15.
    frame_->setPos(-(n * w + w / 2), hh / 6);
    // Keeps an empty area from causing a division by zero.
    if (area.width() > 0 && area.height() > 0) {
        frame_->setTransform(QTransform::fromScale((n * w + 2 * (w / 2)) / area.width(), hh / area.height()), true);
        // Combined this way the shift acts before the scaling, so it is in the drawing's own units
        // and brings the area's corner to the item's position.
        frame_->setTransform(QTransform::fromTranslate(-offset.x(), -offset.y()), true);
    }
    frame_->setVisible(!empty);
}

int HandView::handTileHeight()
{
    return handRectHeight(TileGraphics::get()->gamePainter());
}

int HandView::handAreaHeight()
{
    const int hh = handRectHeight(TileGraphics::get()->gamePainter());
    // The extra sixth matches the frame's downward offset in updateFrame: a height of 60 gives 70.
    return hh + hh / 6;
}

int HandView::baseHandAreaHeight()
{
    const int hh = handRectHeight(TileGraphics::get()->basePainter());
    return hh + hh / 6;
}

// The versions taking a count do nothing here, as this hand works with tile values.
std::vector<TileView::State> HandView::sourceStates(int)
{
    return {};
}

void HandView::removeTiles(int) {}

std::vector<TileView::State> HandView::sourceStates(const tile_vector& tiles)
{
    std::vector<TileView::State> states;
    states.reserve(tiles.size());
    for (const tile& t : tiles)
        states.push_back({tilePosition(&t), HAND, BOTTOM});
    return states;
}

void HandView::removeTiles(const tile_vector& tiles)
{
    for (const tile& t : tiles)
        removeTile(t);
}

std::vector<TileView::State> HandView::targetStates(int)
{
    return {};
}

void HandView::addTiles(int) {}

std::vector<TileView::State> HandView::targetStates(const tile_vector& tiles)
{
    // Depends on the hand at the time of the call: a tile not yet in it gets the point between its
    // future neighbours.
    return sourceStates(tiles);
}

void HandView::addTiles(const tile_vector& tiles)
{
    // The parameter hides the method of the same name, hence the explicit this.
    tile_vector all = this->tiles();
    all.insert(all.end(), tiles.begin(), tiles.end());
    setTiles(all);
}
