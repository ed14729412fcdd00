/*
 * Builds the tile items of one exposed meld and lays them out along its player's edge. The
 * constructors choose each tile's code and style, and addTile() places it at a running cursor: one
 * coordinate holds the meld's fixed depth, the other moves on by the size of each placed tile.
 * updateLayout() repeats that walk from the start, for a new painter or to stack the extra tile of
 * an extended pong. Placing reads its sizes through painter_, which therefore has to be set first.
 */
#include "graphics/meld_view.h"

#include "game_values/meld.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Without images, or with an unknown orientation, the size is zero, so the tiles fall on one point
// instead of failing.
QSize sizeOf(const TilePainter* painter, int orientation, int style)
{
    const TileImages* images = painter->images();
    if (!images || orientation < 0 || orientation >= ORIENTATION_COUNT)
        return {0, 0};
    const TileSize& size = images->size(orientation, style);
    return {size.width, size.height};
}

// Offsets from the lowest tile of a chow in display order, by claimed tile (row) and claim index
// (column): the claimed tile at the claim index, the other two ascending.
constexpr int chowOffsets[3][3][3] = {
    {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}},
    {{1, 0, 2}, {0, 1, 2}, {0, 2, 1}},
    {{2, 0, 1}, {0, 2, 1}, {0, 1, 2}},
};

bool inRange(int value)
{
    return value >= 0 && value <= 2;
}

} // namespace

MeldView::MeldView(int orientation, int meldType, const tile& t, int claimIndex, int claimedPosition, int concealed)
    : painter_(TileGraphics::get()->gamePainter()),
      orientation_(orientation),
      meldType_(meldType),
      concealed_(concealed),
      claimIndex_(claimIndex),
      claimedPosition_(claimedPosition)
{
    resetCursor();
    // A claim index outside the three other seats (the declarer's own discard) turns nothing.
    const int k = inRange(claimIndex) ? claimIndex : -1;
    const int c = concealed;
    switch (meldType) {
    case CHOW:
        for (int position = 0; position < 3; ++position) {
            // t is the lowest tile of the chow. With the highest tile claimed (2) and k at 0 the
            // offsets are 2, 0, 1, so 3-4-5 is shown as 5, 3, 4 with the 5 turned. A claimed
            // position out of range keeps the ascending order.
            const int offset = k >= 0 && inRange(claimedPosition) ? chowOffsets[claimedPosition][k][position] : position;
            addTile(t + offset, false, position == k);
        }
        break;
    case PONG:
        for (int position = 0; position < 3; ++position) {
            // A value of 1 hides just the third tile, 2 hides all three. A turned tile is still
            // shown, because addTile() lets turned win over face down.
            const bool faceDown = position < 2 ? c == 2 : c != 0;
            addTile(t, faceDown, position == k);
        }
        break;
    case PONG_TO_KONG:
        for (int position = 0; position < 4; ++position)
            addTile(t, false, k >= 0 && (position == k || position == k + 1));
        // addTile() has set the four tiles side by side; this pass moves tile k and its neighbour
        // into one slot.
        updateLayout();
        break;
    case KONG:
        for (int position = 0; position < 4; ++position) {
            const bool outer = position == 0 || position == 3;
            // A value of 1 hides the outer two, 2 hides all four.
            const bool faceDown = outer ? c != 0 : c == 2;
            // The third tile is never the turned one: the right-hand claim turns the fourth.
            const bool turned = (k == 0 && position == 0) || (k == 1 && position == 1) || (k == 2 && position == 3);
            addTile(t, faceDown, turned);
        }
        break;
    case PAIR:
        for (int position = 0; position < 2; ++position)
            addTile(t, false, position == k);
        break;
    case BONUS:
    case RIICHI:
        addTile(t, false, false);
        break;
    default:
        throw std::runtime_error("can't create view for unhandled meld-type");
    }
}

MeldView::MeldView(int orientation, int meldType, const tile_vector& tiles)
    : painter_(TileGraphics::get()->gamePainter()), orientation_(orientation), meldType_(meldType)
{
    // With no tiles yet this just sets the cursor. The claim index stays -1 here, so later layouts
    // stack nothing.
    updateLayout();
    for (const tile& t : tiles)
        addTile(t, false, false);
}

MeldView::~MeldView() = default;

int MeldView::rowHeight(int orientation)
{
    if (orientation != 0 && orientation != 2)
        return 0;
    const TilePainter* base = TileGraphics::get()->basePainter();
    return std::max(sizeOf(base, orientation, DECLARED).height(), 2 * sizeOf(base, orientation, SIDEWAYS).height());
}

int MeldView::rowWidth(int orientation)
{
    if (orientation != 1 && orientation != 3)
        return 0;
    const TilePainter* base = TileGraphics::get()->basePainter();
    return std::max(sizeOf(base, orientation, DECLARED).width(), 2 * sizeOf(base, orientation, SIDEWAYS).width());
}

void MeldView::resetCursor()
{
    // Deep enough for two turned tiles stacked. The meld's own painter decides, so that a meld
    // drawn at scale 1 is also laid out at scale 1.
    const QSize upright = sizeOf(painter_, orientation_, DECLARED);
    const QSize turned = sizeOf(painter_, orientation_, SIDEWAYS);
    if (orientation_ == 0 || orientation_ == 2)
        cursor_ = QPoint(0, std::max(upright.height(), 2 * turned.height()));
    else
        cursor_ = QPoint(std::max(upright.width(), 2 * turned.width()), 0);
}

QSize MeldView::tileSize(const TileView* item) const
{
    return sizeOf(painter_, orientation_, item->style());
}

// Lines the tiles up at the edge nearest the player, whatever their depth. With upright tiles of
// 20 by 30 and turned ones of 30 by 20 the depth is 40; in orientation 0 an upright tile gets y 10
// and a turned one y 20, so both end at 40. Orientations 1 and 2 run up and left, so the tile's
// own length is subtracted as well.
QPoint MeldView::slotPosition(const QSize& m) const
{
    switch (orientation_) {
    case 0: return {cursor_.x(), cursor_.y() - m.height()};
    case 1: return {cursor_.x() - m.width(), -cursor_.y() - m.height()};
    case 2: return {-cursor_.x() - m.width(), 0};
    case 3: return {0, cursor_.y()};
    default: return {0, 0};
    }
}

void MeldView::advanceCursor(const QSize& m)
{
    if (orientation_ == 0 || orientation_ == 2)
        cursor_.rx() += m.width();
    else
        cursor_.ry() += m.height();
}

void MeldView::addTile(const tile& t, bool faceDown, bool turned)
{
    auto* item = new TileView(orientation_, turned ? SIDEWAYS : faceDown ? FACE_DOWN : DECLARED, t);
    item->setTilePainter(painter_);
    addChild(item);
    const QSize m = tileSize(item);
    item->setPos(slotPosition(m));
    advanceCursor(m);
    const int n = static_cast<int>(tiles_.size());
    // Orientation 1 runs upwards: later tiles lie higher on the screen and go behind the earlier
    // ones.
    item->setZValue(orientation_ == 1 ? -n : n);
    tiles_.push_back(item);
}

void MeldView::updateLayout()
{
    resetCursor();
    // The claimed tile of an extended pong carries the added one; without a claim, or with the
    // claimed tile last, there is nothing to stack.
    const int stacked = meldType_ == PONG_TO_KONG && inRange(claimIndex_) && claimIndex_ + 1 < int(tiles_.size())
                            ? claimIndex_
                            : -1;
    for (int i = 0; i < int(tiles_.size()); ++i) {
        TileView* item = tiles_[i];
        const QSize m = tileSize(item);
        QPoint p = slotPosition(m);
        if (i == stacked) {
            // Orientations 0, 1 and 3 push this tile away from the player. Orientation 2 leaves it
            // at the edge and shifts the next tile below it, since that one has the higher z and
            // is drawn in front.
            switch (orientation_) {
            case 0: p.ry() -= m.height(); break;
            case 1: p.rx() -= m.width(); break;
            case 3: p.rx() += m.width(); break;
            default: break;
            }
            item->setPos(p);
            // The cursor stays, so the next tile starts from the same slot. With claim index 0,
            // turned tiles 30 long and upright ones 20, the meld is 30 + 20 + 20 = 70 long, not
            // 100.
            continue;
        }
        if (stacked >= 0 && i == stacked + 1 && orientation_ == 2)
            p.ry() += tileSize(tiles_[stacked]).height();
        item->setPos(p);
        advanceCursor(m);
    }
}

void MeldView::setTilePainter(TilePainter* painter)
{
    painter_ = painter;
    for (TileView* item : tiles_)
        item->setTilePainter(painter);
    // Has to follow the change of painter_, from which the new sizes are read.
    updateLayout();
}

// Repeated calls mark further copies: two calls with the code of a pong mark two of its tiles, and
// a fourth changes nothing.
void MeldView::highlightTile(const tile& t)
{
    for (TileView* item : tiles_) {
        if (item->getTile() == t && !item->isHighlighted()) {
            item->setHighlighted(true);
            return;
        }
    }
}

void MeldView::retranslate()
{
    for (TileView* item : tiles_)
        item->retranslate();
}

tile_vector MeldView::tiles() const
{
    tile_vector codes;
    codes.reserve(tiles_.size());
    for (const TileView* item : tiles_)
        codes.push_back(item->getTile());
    return codes;
}

QRect MeldView::layoutRect() const
{
    const int x = cursor_.x();
    const int y = cursor_.y();
    switch (orientation_) {
    case 0: return {0, 0, x, y};
    case 1: return {0, -y, x, y};
    case 2: return {-x, -y, x, y};
    case 3: return {-x, 0, x, y};
    default: return {};
    }
}
