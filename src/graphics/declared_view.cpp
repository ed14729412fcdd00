/*
 * Lays out a seat's melds and bonus tiles in rows that run in the seat's own direction. The list
 * melds_ holds them in display order, with the bonus groups behind everything else. Adding a meld
 * builds a new MeldView, replacing an old one where a pong or a bonus group grows, and insertMeld
 * then runs arrange, which places the whole list again. For moving tiles, nextMeldPosition and
 * targetStates tell where the next ones will land.
 */
#include "graphics/declared_view.h"

#include "game_values/meld.h"
#include "graphics/meld_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"

#include <QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace {

// Without images or with an unknown orientation the size is 0 by 0, so the callers' gaps and steps
// shrink to nothing instead of reading outside the images.
QSize declaredSize(const TilePainter* painter, int orientation)
{
    const TileImages* images = painter->images();
    if (!images || orientation < 0 || orientation >= ORIENTATION_COUNT)
        return {0, 0};
    const TileSize& size = images->size(orientation, DECLARED);
    return {size.width, size.height};
}

// Bonus tiles group by kind: each suit, the winds, the dragons, the flowers, the seasons.
int bonusKind(const tile& t)
{
    const int code = t.code();
    // Codes up to 26 are three suits of nine, so code 13 gives 13 / 9 = 1. The later kinds go on
    // from 3.
    if (code <= 26)
        return code / 9;
    if (code <= 30)
        return 3;
    if (code <= 33)
        return 4;
    if (code <= 37)
        return 5;
    return 6;
}

// A meld's highest tile count of tiles a move may bring at once.
constexpr int maxMovingTiles = 14;

} // namespace

DeclaredView::DeclaredView(int orientation, double maxRowLength)
    : painter_(TileGraphics::get()->gamePainter()), orientation_(orientation), maxRowLength_(maxRowLength)
{
}

DeclaredView::~DeclaredView() = default;

// Gives the end of the list when there is no bonus group. Other melds are inserted before this
// point, which keeps the bonus groups last.
std::list<MeldView*>::iterator DeclaredView::firstBonus()
{
    return std::find_if(melds_.begin(), melds_.end(), [](const MeldView* m) { return m->meldType() == BONUS; });
}

// Deletes the view and returns the position after it, where a replacement can be inserted so that
// it takes the same place. Pointers to the old view are dead after the call.
std::list<MeldView*>::iterator DeclaredView::removeMeld(std::list<MeldView*>::iterator at)
{
    MeldView* meld = *at;
    // The area is marked for repainting while the meld still belongs to the scene.
    meld->update(meld->boundingRect() | meld->childrenBoundingRect());
    // removeItem gives the item back to the caller, so the delete below is still needed.
    if (meld->scene())
        meld->scene()->removeItem(meld);
    delete meld;
    return melds_.erase(at);
}

void DeclaredView::insertMeld(std::list<MeldView*>::iterator before, MeldView* meld)
{
    // The painter is set before arrange runs, because arrange reads the meld's measured rectangle.
    meld->setTilePainter(painter_);
    addChild(meld);
    melds_.insert(before, meld);
    arrange();
}

void DeclaredView::addMeld(int meld, const tile& t, int claimIndex, int claimedPosition, int concealed, int highlight)
{
    std::list<MeldView*>::iterator before;
    MeldView* view = nullptr;
    switch (meld) {
    case CHOW:
    case PONG:
    case KONG:
    case PAIR:
        before = firstBonus();
        view = new MeldView(orientation_, meld, t, claimIndex, claimedPosition, concealed);
        break;
    case PONG_TO_KONG: {
        const auto bonus = firstBonus();
        // The search ends at the first bonus group, so a miss gives bonus and not the end of the
        // list.
        const auto pong = std::find_if(melds_.begin(), bonus, [&](const MeldView* m) {
            return m->meldType() == PONG && !m->tiles().empty() && m->tiles().front() == t;
        });
        if (pong != bonus) {
            // The kong takes the pong's place and its claim.
            concealed = (*pong)->concealed();
            claimIndex = (*pong)->claimIndex();
            claimedPosition = (*pong)->claimedPosition();
            // removeMeld deletes the pong, so its claim had to be read before this call.
            before = removeMeld(pong);
        } else {
            // With no matching pong the kong goes behind the other melds and keeps the claim the
            // caller passed.
            before = bonus;
        }
        view = new MeldView(orientation_, PONG_TO_KONG, t, claimIndex, claimedPosition, concealed);
        break;
    }
    case BONUS: {
        tile_vector group;
        const auto same = std::find_if(melds_.begin(), melds_.end(), [&](const MeldView* m) {
            return m->meldType() == BONUS && !m->tiles().empty() && bonusKind(m->tiles().front()) == bonusKind(t);
        });
        if (same != melds_.end()) {
            // The tiles are copied before the old group is deleted. A third flower thus turns a
            // group of two into a new sorted group of three in the same place.
            group = (*same)->tiles();
            before = removeMeld(same);
        } else {
            before = melds_.end();
        }
        group.push_back(t);
        std::sort(group.begin(), group.end());
        view = new MeldView(orientation_, BONUS, group);
        break;
    }
    // An unknown meld type changes nothing, not even the layout.
    default:
        return;
    }
    if (highlight > 0) {
        // In a chow the highlight counts down from the highest tile: 1 marks t + 2, 2 marks t + 1
        // and 3 marks t. Larger values mark nothing.
        if (meld == CHOW) {
            if (highlight <= 3)
                view->highlightTile(t + (3 - highlight));
        } else {
            view->highlightTile(t);
        }
    }
    insertMeld(before, view);
}

void DeclaredView::addBonusTile(const tile& t)
{
    // The bonus case reads only the tile, so the claim values are mere fillers; the last 0 means
    // no highlight.
    addMeld(BONUS, t, -1, -1, 0, 0);
}

void DeclaredView::addTileGroup(const tile_vector& tiles, int markedPosition)
{
    auto* view = new MeldView(orientation_, MAHJONG, tiles);
    // The position counts from 1; zero, negative values and those beyond the group mark nothing,
    // which addTile uses by passing -1.
    if (markedPosition > 0 && markedPosition <= static_cast<int>(tiles.size()))
        view->highlightTile(tiles[markedPosition - 1]);
    insertMeld(firstBonus(), view);
}

void DeclaredView::addTile(const tile& t)
{
    addTileGroup({t}, -1);
}

void DeclaredView::clear()
{
    for (auto at = melds_.begin(); at != melds_.end();)
        at = removeMeld(at);
    // arrange does not run here, so the shadow is brought up to date separately.
    updateShadow();
}

void DeclaredView::updateLayout()
{
    // Each meld measures itself first, because arrange works from the resulting rectangles.
    for (MeldView* meld : melds_)
        meld->updateLayout();
    arrange();
}

void DeclaredView::setMaxRowLength(double length)
{
    maxRowLength_ = length;
    updateLayout();
}

void DeclaredView::setTilePainter(TilePainter* painter)
{
    painter_ = painter;
    for (MeldView* meld : melds_)
        meld->setTilePainter(painter);
    updateLayout();
}

void DeclaredView::retranslate()
{
    for (MeldView* meld : melds_)
        meld->retranslate();
}

// Walks the list with p as the next free corner and r as the depth of the current row. Rows run
// right, up, left and down for orientations 0 to 3, and further rows go down, right, up and left.
// For 2 and 3 the depth is therefore negative and grows through min.
void DeclaredView::arrange()
{
    const QSize upright = declaredSize(painter_, orientation_);
    const int halfW = upright.width() / 2;
    const int halfH = upright.height() / 2;
    QPointF p;
    double r = 0;
    if (!melds_.empty()) {
        const QRect first = melds_.front()->layoutRect();
        // For orientations 2 and 3 the first row lies above or left of the origin, so it starts
        // one meld's depth back.
        if (orientation_ == 2)
            p.setY(-first.height());
        else if (orientation_ == 3)
            p.setX(-first.width());
    }
    for (MeldView* meld : melds_) {
        const QRect rect = meld->layoutRect();
        const double x = rect.x();
        const double y = rect.y();
        const double w = rect.width();
        const double h = rect.height();
        if (orientation_ == 0 || orientation_ == 2) {
            // Coordinates can be negative, hence the absolute value. With a limit of 200, a meld
            // 60 wide at 150 would reach 210 and opens a new row.
            if (std::trunc(std::abs(p.x())) + w > maxRowLength_) {
                p.setX(0);
                p.ry() += r;
                r = 0;
            }
        } else if (std::trunc(std::abs(p.y())) + h > maxRowLength_) {
            p.setY(0);
            p.rx() += r;
            r = 0;
        }
        // Takes off the rectangle's own offset, so that its edge and not the item's origin touches
        // p. In orientation 0, p.x = 100 and x = -5 place the item at 105; with w = 60 and a gap
        // of 10, the step below moves p to 170.
        switch (orientation_) {
        case 0: p.rx() -= x; break;
        case 1: p.ry() -= h + y; break;
        case 2: p.rx() -= w + x; break;
        case 3: p.ry() -= y; break;
        default: break;
        }
        meld->setPos(p);
        // Melds lower on the screen are drawn over those above them.
        meld->setZValue(p.y());
        switch (orientation_) {
        case 0:
            p.rx() += x + w + halfW;
            r = std::max(r, halfW + h);
            break;
        case 1:
            p.ry() += y - halfH;
            r = std::max(r, halfH + w);
            break;
        case 2:
            p.rx() += x - halfW;
            r = std::min(r, -h - halfW);
            break;
        case 3:
            p.ry() += y + h + halfH;
            r = std::min(r, -w - halfH);
            break;
        default: break;
        }
    }
    updateShadow();
}

// Takes the area covered so far, in scene coordinates, and steps half a tile past its end in the
// row's direction. In orientation 0, a view at (100, 500) with an area 120 wide from its origin,
// tiles of 20 by 26 and a row height of 30 gives (230, 504).
QPointF DeclaredView::nextMeldPosition() const
{
    QRectF r = childrenBoundingRect();
    // The area always reaches the view's origin.
    r = QRectF(QPointF(std::min(r.left(), 0.0), std::min(r.top(), 0.0)),
               QPointF(std::max(r.right(), 0.0), std::max(r.bottom(), 0.0)));
    const TileImages* images = painter_->images();
    const double s = images ? images->scale() : 1.0;
    // The row sizes are multiplied by the images' scale, since they are combined with tile sizes
    // already taken from those images.
    const int a = static_cast<int>(MeldView::rowHeight(orientation_) * s);
    const int b = static_cast<int>(MeldView::rowWidth(orientation_) * s);
    // An empty area has no depth, so for orientations 2 and 3 it is moved back by one row, much as
    // arrange does for its first meld.
    if (r.width() == 0 || r.height() == 0) {
        if (orientation_ == 2)
            r.translate(0, -a);
        else if (orientation_ == 3)
            r.translate(-b, 0);
    }
    const QSize upright = declaredSize(painter_, orientation_);
    const int w0 = upright.width();
    const int h0 = upright.height();
    const double x = scenePos().x() + r.x();
    const double y = scenePos().y() + r.y();
    switch (orientation_) {
    case 0: return {x + r.width() + w0 / 2, y + a - h0};
    case 1: return {x + b - w0, y - h0 - h0 / 2};
    case 2: return {x - w0 - w0 / 2, y};
    case 3: return {x, y + r.height() + h0 / 2};
    default: return {};
    }
}

int DeclaredView::reservedHeight(int orientation)
{
    if (orientation != 0 && orientation != 2)
        return 0;
    // Room for two rows and a gap of half a tile: a tile width of 20 and a row height of 30
    // reserve 70. The base painter is used here, not the view's own.
    return declaredSize(TileGraphics::get()->basePainter(), orientation).width() / 2 + 2 * MeldView::rowHeight(orientation);
}

int DeclaredView::reservedWidth(int orientation)
{
    if (orientation != 1 && orientation != 3)
        return 0;
    return declaredSize(TileGraphics::get()->basePainter(), orientation).height() / 2 + 2 * MeldView::rowWidth(orientation);
}

// Lines the tiles up from the next free place without gaps, each one tile further in the seat's
// direction. At most maxMovingTiles are returned, and none for a count of 0 or less.
std::vector<TileView::State> DeclaredView::targetStates(int count)
{
    const QSize upright = declaredSize(painter_, orientation_);
    QPointF step;
    switch (orientation_) {
    case 0: step = QPointF(upright.width(), 0); break;
    case 1: step = QPointF(0, -upright.height()); break;
    case 2: step = QPointF(-upright.width(), 0); break;
    case 3: step = QPointF(0, upright.height()); break;
    default: break;
    }
    std::vector<TileView::State> states;
    QPointF at = nextMeldPosition();
    for (int k = 0; k < std::min(count, maxMovingTiles); ++k) {
        states.push_back({at, DECLARED, orientation_});
        at += step;
    }
    return states;
}

// A bare count adds nothing here, as melds need their tiles and come in through addMeld or
// addTileGroup.
void DeclaredView::addTiles(int) {}
